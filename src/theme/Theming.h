#pragma once
// clang-format off
// src/theme: the look: one Theme data asset (ui/Theme.asset.json) of named colours, font sizes
// and shapes, and ThemeStyle, the component that dresses its own entity's image or label from it
// when it is created. The screens' recipes give every style the theme by rule (the README's
// "Screens").
//
//   {"type": "Melodex.UI.ThemeStyle", "fields": {"theme": "ui/Theme.asset.json", "color": "primary"}}
//
// Reads and writes: no variable or event.
//
// Depends on engine/core, engine/reflection, engine/ui.
// Does not: change a style after creation unless asked (Apply), animate, or know the screens.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterThemeTypes();
