// The stack of open menus: rising sorting orders, closing only from the top, full screens hiding
// and showing again what they cover, and misuse logged with the menu's class name.
#include "MenuFixture.h"

#include "engine/core/Errors.h"

namespace {

using namespace menustest;

using MenuStack = MenuStage;

// Works a MenuManager directly, without the transition manager, so pushes, closes and shows are
// checked straight after the call and no frames are stepped. Each test adds its menus under the
// inactive root, calls Wake to create the manager, then drives the stack and reads back canvases,
// sorting orders and the log. Menus are added before Wake because the manager's creation is what
// wakes them. An empty stack reports a null top and a count of zero rather than raising.
TEST_F(MenuStack, TheManagersCreationWakesItsChildMenusHiddenAndNothingElse) {
    PlainMenu* a = AddMenu<PlainMenu>("A", true);
    engine::Entity* other = scene->CreateEntity("NotAMenu", root);
    other->SetActive(false);
    MenuManager* manager = Wake();
    EXPECT_TRUE(a->GetEntity().IsActiveSelf());
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(a->GetEntity().GetComponent<engine::UiHitTester>()->IsEnabled());
    EXPECT_FALSE(other->IsActiveSelf());
    EXPECT_EQ(manager->PeekCurrentTopMenu(), nullptr);
    EXPECT_EQ(manager->Count(), 0);
    ExpectNoLog();
}

// The first menu keeps its own order and each later push takes the top's order plus one: A stays
// at 5, B becomes 6 and C 7, although B and C were authored at 0. AddMenu ranks a menu as OpenMenu
// does but leaves its canvas off.
TEST_F(MenuStack, PushedMenusRiseAboveTheTopAndAPoppedOneRisesAgain) {
    PlainMenu* a = AddMenu<PlainMenu>("A", true, 5);
    PlainMenu* b = AddMenu<PlainMenu>("B", false, 0);
    PlainMenu* c = AddMenu<PlainMenu>("C", false, 0);
    MenuManager* manager = Wake();
    manager->OpenMenu(a);
    manager->OpenMenu(b);
    manager->AddMenu(c); // pushed, not shown
    EXPECT_EQ(Order(a), 5);
    EXPECT_EQ(Order(b), 6);
    EXPECT_EQ(Order(c), 7);
    EXPECT_TRUE(Shown(a) && Shown(b));
    EXPECT_FALSE(Shown(c));
    manager->CloseMenu(c);
    manager->CloseMenu(b);
    // With C and B closed, A at 5 is the top again, so C is ranked from it as 5 + 1 and not from
    // the 7 it had.
    manager->OpenMenu(c);
    EXPECT_EQ(Order(c), 6) << "one above the new top, not its earlier order";
    EXPECT_TRUE(manager->IsInStack(a) && manager->IsInStack(c));
    EXPECT_FALSE(manager->IsInStack(b));
    ExpectNoLog();
}

TEST_F(MenuStack, ClosingAMenuNotOnTopOrOnAnEmptyStackIsLoggedAndChangesNothing) {
    PlainMenu* a = AddMenu<PlainMenu>("A", true);
    PlainMenu* b = AddMenu<PlainMenu>("B", false);
    SimpleTweensitioningMenu* c = AddScreen("C", false);
    MenuManager* manager = Wake();

    // Nothing has been opened yet, so this takes the empty-stack message rather than the
    // not-on-top one.
    manager->CloseMenu(a);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "menustest.PlainMenu cannot be hidden because menu stack is empty");
    EXPECT_EQ(log.Entries()[0].contextId, a->GetInstanceId());
    log.Clear();

    manager->OpenMenu(a);
    manager->OpenMenu(b);
    manager->OpenMenu(c);
    manager->CloseMenu(b);
    manager->CloseMenu(a);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "menustest.PlainMenu cannot be hidden because it is not on top of stack");
    EXPECT_EQ(log.Entries()[0].contextId, b->GetInstanceId());
    EXPECT_EQ(log.Entries()[1].contextId, a->GetInstanceId());
    log.Clear();
    EXPECT_EQ(manager->Count(), 3);
    EXPECT_TRUE(Shown(a) && Shown(b) && Shown(c));

    // A registered menu is named by its registered name, namespaces and all.
    manager->CloseMenu(c);
    // C has just left the stack while A and B remain, so a menu that is not in the stack gets the
    // same message as one buried in it.
    manager->CloseMenu(c);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "MenuSystem.Tweensitions.SimpleTweensitioningMenu cannot be hidden because it is not on top of stack");
    log.Clear();
    ExpectNoLog();
}

TEST_F(MenuStack, ClosingAnOverlayHidesOnlyItAndClosingAFullScreenShowsDownToTheNextFullScreen) {
    PlainMenu* under = AddMenu<PlainMenu>("Under", true);
    PlainMenu* a = AddMenu<PlainMenu>("A", true);
    PlainMenu* b = AddMenu<PlainMenu>("B", false);
    PlainMenu* c = AddMenu<PlainMenu>("C", true);
    PlainMenu* d = AddMenu<PlainMenu>("D", false);
    MenuManager* manager = Wake();
    // AddMenu pushes without showing, so this builds Under, A, B, C with all four canvases off; C
    // is then shown by hand.
    for (Menu* m : {static_cast<Menu*>(under), static_cast<Menu*>(a), static_cast<Menu*>(b), static_cast<Menu*>(c)})
        manager->AddMenu(m); // covered menus are hidden, as a transition would leave them
    c->Show();
    manager->OpenMenu(d);

    manager->CloseMenu(d); // an overlay: nothing below changes
    EXPECT_FALSE(Shown(d));
    EXPECT_TRUE(Shown(c));
    EXPECT_FALSE(Shown(b) || Shown(a) || Shown(under));

    manager->CloseMenu(c); // a full screen: B and A come back, and the walk stops at A
    EXPECT_FALSE(Shown(c));
    EXPECT_TRUE(Shown(b) && Shown(a));
    EXPECT_FALSE(Shown(under));
    ExpectNoLog();
}

TEST_F(MenuStack, CloseTopMenuByHandsOverTheTopAndWhatToShowAgain) {
    PlainMenu* a = AddMenu<PlainMenu>("A", true);
    PlainMenu* b = AddMenu<PlainMenu>("B", false);
    PlainMenu* c = AddMenu<PlainMenu>("C", false);
    MenuManager* manager = Wake();
    std::vector<MenuManager::ClosedMenu> handed;
    const auto record = engine::Callback<MenuManager::ClosedMenu>::FromFunction(
        [&](const MenuManager::ClosedMenu& closed) { handed.push_back(closed); });

    EXPECT_THROW(manager->CloseTopMenuBy(record), engine::InvalidOperationError) << "an empty stack";
    manager->OpenMenu(a);
    manager->OpenMenu(b);
    manager->OpenMenu(c);
    try {
        // An empty callback is refused before anything is popped, which the count of three below
        // confirms.
        manager->CloseTopMenuBy({});
        ADD_FAILURE() << "no action";
    } catch (const engine::ArgumentMissingError& e) {
        EXPECT_STREQ(e.what(), "hideAction");
    }
    EXPECT_EQ(manager->Count(), 3);

    manager->CloseTopMenuBy(record);
    // One entry, so the earlier call on the empty stack never ran the action.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, c);
    // C is an overlay, yet the list still names the menus below it, nearest first, down to and
    // including the full screen A.
    EXPECT_EQ(handed[0].second, (std::vector<Menu*>{b, a}));
    EXPECT_TRUE(Shown(c)) << "hiding is the action's";
    manager->CloseMenu(b);
    // A is the last menu, so nothing is left to show again and the action gets an empty list.
    manager->CloseTopMenuBy(record);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].first, a);
    EXPECT_TRUE(handed[1].second.empty());
    ExpectNoLog();
}

TEST_F(MenuStack, ClosingDownToAMenuAndClosingEverything) {
    PlainMenu* a = AddMenu<PlainMenu>("A", true);
    PlainMenu* b = AddMenu<PlainMenu>("B", true);
    PlainMenu* c = AddMenu<PlainMenu>("C", false);
    PlainMenu* absent = AddMenu<PlainMenu>("Absent", false);
    MenuManager* manager = Wake();
    manager->CloseAllMenus(); // empty: nothing
    manager->OpenMenu(a);
    manager->OpenMenu(b);
    manager->OpenMenu(c);
    // C is already the top, so there is nothing above it to close. Absent is not in the stack, and
    // asking for it must leave all three open rather than empty the stack in search of it.
    manager->CloseMenusInStackUntil(c);
    manager->CloseMenusInStackUntil(absent);
    EXPECT_EQ(manager->Count(), 3);
    manager->CloseMenusInStackUntil(a);
    EXPECT_EQ(manager->PeekCurrentTopMenu(), a);
    EXPECT_FALSE(Shown(b) || Shown(c));
    EXPECT_TRUE(Shown(a));
    manager->OpenMenu(b);
    manager->CloseAllMenus();
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_FALSE(Shown(a) || Shown(b));
    ExpectNoLog();
}

TEST_F(MenuStack, PushingAMenuWithoutACanvasOntoTheStackIsRefused) {
    PlainMenu* a = AddMenu<PlainMenu>("A", true);
    engine::Entity* bare = scene->CreateEntity("Bare", root);
    bare->SetActive(false);
    auto* b = bare->AddComponent<PlainMenu>();
    MenuManager* manager = Wake();
    manager->AddMenu(b); // the first keeps its own order: no canvas needed
    manager->CloseAllMenus();
    manager->OpenMenu(a);
    // With A below, the new order has to be set on a canvas that B lacks. The count shows that the
    // failed push leaves nothing behind.
    EXPECT_THROW(manager->AddMenu(b), engine::NullReferenceError);
    EXPECT_EQ(manager->Count(), 1);
    ExpectNoLog();
}

} // namespace
