#pragma once
// Registers every stored type of the game (components, data assets, records) with the engine's
// type registry, so that scenes and data assets can name them. Call once at start-up, after the
// engine's own registration; calling again does nothing.
void RegisterGameTypes();
