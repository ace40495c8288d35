/*
 * Shows and hides a menu by switching its Canvas and hit-tester, without deactivating the entity.
 * OnCreate looks up the three components once and keeps handles to them; the other methods skip
 * whichever is absent. Visibility through the CanvasGroup is a separate route,
 * ChangeCanvasGroupState, which Show and Hide do not use.
 */
#include "src/menus/Menu.h"

#include "engine/core/Entity.h"
#include "engine/reflection/TypeRegistry.h"

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace MenuSystem {

Menu::~Menu() = default;

void Menu::OnCreate() {
    canvasGroup_ = GetEntity().GetComponent<engine::CanvasGroup>();
    canvas_ = GetEntity().GetComponent<engine::Canvas>();
    hitTester_ = GetEntity().GetComponent<engine::UiHitTester>();
    // Comes after the lookups, since it hides the menu through the handles they fill.
    InitializeDefaults();
}

bool Menu::IsInteractable() const {
    const engine::CanvasGroup* group = canvasGroup_.Get();
    return group && group->GetInteractable();
}

void Menu::SetIsInteractable(bool value) {
    if (engine::CanvasGroup* group = canvasGroup_.Get())
        group->SetInteractable(value);
}

void Menu::Show() { ToggleCanvasComponents(true); }

void Menu::Hide() { ToggleCanvasComponents(false); }

void Menu::InitializeDefaults() { ToggleCanvasComponents(false); }

void Menu::ToggleCanvasComponents(bool isOn) {
    engine::Canvas* c = canvas_.Get();
    engine::UiHitTester* hits = hitTester_.Get();
    if (!c && !hits)
        return;
    if (hits)
        hits->SetEnabled(isOn);
    if (c)
        c->SetEnabled(isOn);
}

void Menu::ChangeCanvasGroupState(bool isVisible) {
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group)
        return;
    group->SetBlocksRaycasts(isVisible);
    group->SetAlpha(isVisible ? 1.0f : 0.0f);
    group->SetInteractable(isVisible);
}

std::string Menu::ClassName() const {
    // A registered type answers with its registry name; for the rest a dotted name is derived from
    // the C++ type.
    if (const engine::TypeInfo* type = engine::TypeRegistry::FindFor(*this))
        return type->Name();
    std::string name = typeid(*this).name();
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                      std::free);
    if (status == 0 && demangled)
        name = demangled.get();
#endif
    // Turns MenuSystem::Menu into MenuSystem.Menu; the search resumes just after the dot it wrote.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

void Menu::Reflect(engine::TypeBuilder<Menu>& t) {
    t.Field("hideMenusUnderneath", &Menu::hideMenusUnderneath);
    t.EntryPoint("Show", &Menu::Show);
    t.EntryPoint("Hide", &Menu::Hide);
}

} // namespace MenuSystem
