// Tweened menus: the transition their settings name, its easing each way, and the fixed order of
// what happens at a transition's start and end, for the simple and the modal menu.
#include "MenuFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/Errors.h"

#include <limits>
#include <utility>

namespace {

using namespace menustest;
using MenuSystem::Tweensitions::TransitionInfo;

// Adds a journal to the menu stage. Tests pass Note callbacks to ToggleMenu or to a menu's own
// events, step a known number of frames, then compare the journal for order and the scale or alpha
// for progress.
struct TweenedMenu : MenuStage {
    std::vector<std::string> journal;

    engine::Callback<> Note(const std::string& what, Menu* menu) {
        // The state is read when the callback runs, not when it is made, so each entry shows what
        // the menu looked like at that point of the transition.
        return engine::Callback<>::FromFunction([this, what, menu] {
            journal.push_back(what + (menu->IsInteractable() ? " (taking input)" : " (no input)") +
                              (Shown(menu) ? " shown" : " hidden"));
        });
    }
};

TEST(TweensitioningMenuSettings, DefaultsToAQuarterSecondLinearBothWays) {
    const TweensitioningMenuSettings settings;
    EXPECT_FLOAT_EQ(settings.duration, 0.25f);
    EXPECT_EQ(settings.openingEaseType, engine::Ease::Linear);
    EXPECT_EQ(settings.closingEaseType, engine::Ease::Linear);
    EXPECT_EQ(settings.transitionInfo.TheSelectedTween, nullptr);
    EXPECT_TRUE(settings.transitionInfo.methodName.empty());
}

TEST(TransitionInfo, ResolvesItsNameToATransitionAndRaisesForAnUnknownOne) {
    TransitionInfo scale;
    scale.methodName = "ScalingTransition";
    scale.OnAfterLoad();
    EXPECT_EQ(scale.TheSelectedTween, &Transitions::ScalingTransition);
    TransitionInfo fade;
    fade.methodName = "FadingTransition";
    fade.OnAfterLoad();
    EXPECT_EQ(fade.TheSelectedTween, &Transitions::FadingTransition);

    TransitionInfo kept(&Transitions::FadingTransition); // an empty name keeps what it holds
    EXPECT_TRUE(kept.methodName.empty());
    kept.OnAfterLoad();
    EXPECT_EQ(kept.TheSelectedTween, &Transitions::FadingTransition);

    // Names must match exactly: the first differs from a real transition only in its first
    // letter's case and is refused just like an unknown word.
    for (const char* wrong : {"scalingTransition", "Spin"}) {
        TransitionInfo bad;
        bad.methodName = wrong;
        try {
            bad.OnAfterLoad();
            ADD_FAILURE() << wrong;
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "methodName field is empty.");
        }
    }
}

TEST(TweensitioningMenuSettings, ASettingsFileNamingNoTransitionFailsToLoadNamingTheFile) {
    // This test does not use the menu stage, whose constructor does this for the others; the type
    // named in the JSON has to be registered before the load.
    RegisterGameTypes();
    engine::LogCapture log;
    engine::HeadlessFileSystem files;
    files.Add("menus/Good.asset.json", R"({"type": "MenuSystem.Tweensitions.TweensitioningMenuSettings",
        "fields": {"transitionInfo": {"methodName": "FadingTransition"}, "duration": 0.4,
                   "openingEaseType": "OutBack", "closingEaseType": "InSine"}})");
    files.Add("menus/Bad.asset.json", R"({"type": "MenuSystem.Tweensitions.TweensitioningMenuSettings",
        "fields": {"transitionInfo": {"methodName": "Wobble"}}})");
    engine::AssetDatabase assets(files);
    auto* good = assets.Load<TweensitioningMenuSettings>("menus/Good.asset.json").Get();
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->transitionInfo.TheSelectedTween, &Transitions::FadingTransition);
    EXPECT_FLOAT_EQ(good->duration, 0.4f);
    EXPECT_EQ(good->openingEaseType, engine::Ease::OutBack);
    EXPECT_EQ(good->closingEaseType, engine::Ease::InSine);
    // The error raised while the name is resolved does not leave Load: the caller gets an empty
    // result, and the log carries the message behind the file's path.
    EXPECT_FALSE(assets.Load("menus/Bad.asset.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "menus/Bad.asset.json: methodName field is empty."));
}

TEST_F(TweenedMenu, ASimpleMenuShowsAndHidesInTheFixedOrderAndTakesNoInputWhileItMoves) {
    SimpleTweensitioningMenu* menu = AddScreen("Menu", true);
    menu->onStartShowing.AddListener(Note("onStartShowing", menu));
    Wake();
    EXPECT_FALSE(Shown(menu));

    menu->ToggleMenu(true, Note("onStart", menu), Note("onComplete", menu));
    EXPECT_FLOAT_EQ(Scale(menu), 0.0f) << "the start value is set at the call";
    EXPECT_TRUE(journal.empty());
    // The callbacks wait for the first frame, although the scale is already 0 from the call
    // itself.
    Frames(1);
    // Both entries still say taking input, because input is switched off only after onStart and
    // onStartShowing have run. The canvas is already enabled by then.
    EXPECT_EQ(journal, (std::vector<std::string>{"onStart (taking input) shown", "onStartShowing (taking input) shown"}));
    EXPECT_FALSE(menu->IsInteractable()) << "not while it moves";
    Frames(2); // three frames of a 0.25 s tween
    // Three frames of 1/30 s make 0.1 s, so the scale should be 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(Scale(menu), 3.0f * kFrame / 0.25f, 1e-4f) << "linear";
    EXPECT_FALSE(menu->IsInteractable());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(menu), 1.0f);
    ASSERT_EQ(journal.size(), 3u);
    // Input comes back only after onComplete, so a listener there still sees the menu closed to
    // input.
    EXPECT_EQ(journal[2], "onComplete (no input) shown");
    EXPECT_TRUE(menu->IsInteractable()) << "once shown";

    journal.clear();
    menu->ToggleMenu(false, Note("onStart", menu), Note("onComplete", menu));
    EXPECT_FLOAT_EQ(Scale(menu), 1.0f);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"onStart (taking input) shown"})) << "no onStartShowing on a hide";
    EXPECT_FALSE(menu->IsInteractable());
    Seconds(0.3f);
    // On a hide the canvas is switched off before onComplete runs, so the callback finds the menu
    // already gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"onStart (taking input) shown", "onComplete (no input) hidden"}));
    EXPECT_FALSE(menu->IsInteractable());
    EXPECT_FLOAT_EQ(Scale(menu), 0.0f);
    ExpectNoLog();
}

TEST_F(TweenedMenu, AModalMenuSwitchesItsBackdropAroundTheDialogAndSaysSoOnHidesToo) {
    auto* menu = AddMenu<ModalTweensitioningMenu>("Dialog", false);
    engine::Entity* backdrop = scene->CreateEntity("Backdrop", &menu->GetEntity());
    backdrop->AddComponent<engine::RectTransform>();
    menu->backdrop = backdrop->AddComponent<engine::Image>();
    engine::Entity* panel = scene->CreateEntity("Panel", &menu->GetEntity());
    menu->modalRect = panel->AddComponent<engine::RectTransform>();
    // Notes the backdrop as the event is raised, which proves it is switched on before the
    // listeners run and not merely during the same frame.
    menu->onStartShowing.AddListener(engine::Callback<>::FromFunction([this, menu] {
        journal.push_back(std::string("onStartShowing, backdrop ") + (menu->backdrop->IsEnabled() ? "on" : "off"));
    }));
    Wake();
    // The image was enabled when it was added; waking the menu has switched it off.
    EXPECT_FALSE(menu->backdrop->IsEnabled());

    menu->ToggleMenu(true, {}, Note("onComplete", menu));
    EXPECT_FLOAT_EQ(panel->GetTransform().localScale.x, 0.0f) << "the dialog scales, not the menu";
    EXPECT_FLOAT_EQ(Scale(menu), 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"onStartShowing, backdrop on", "onComplete (no input) shown"}));
    EXPECT_FLOAT_EQ(panel->GetTransform().localScale.x, 1.0f);

    journal.clear();
    menu->ToggleMenu(false, {}, engine::Callback<>::FromFunction([this, menu] {
        journal.push_back(std::string("onComplete, backdrop ") + (menu->backdrop->IsEnabled() ? "on" : "off"));
    }));
    Seconds(0.3f);
    // Unlike the simple menu, this one raises onStartShowing on a hide as well. The backdrop stays
    // on while the dialog shrinks and is off before onComplete.
    EXPECT_EQ(journal, (std::vector<std::string>{"onStartShowing, backdrop on", "onComplete, backdrop off"}));
    EXPECT_FALSE(Shown(menu));
    ExpectNoLog();
}

TEST_F(TweenedMenu, AFadeMovesTheWholeMenusAlphaWhateverTheTargetRect) {
    SimpleTweensitioningMenu* simple = AddScreen("Simple", true);
    simple->tweensitioningMenuSettings = &fading;
    auto* modal = AddMenu<ModalTweensitioningMenu>("Modal", false);
    modal->tweensitioningMenuSettings = &fading;
    engine::Entity* panel = scene->CreateEntity("Panel", &modal->GetEntity());
    // No backdrop is set on this menu, and the test still ends with an empty log, so the field may
    // be left out.
    modal->modalRect = panel->AddComponent<engine::RectTransform>();
    Wake();
    for (TweensitioningMenuBase* m : {static_cast<TweensitioningMenuBase*>(simple), static_cast<TweensitioningMenuBase*>(modal)}) {
        m->ToggleMenu(true, {}, {});
        EXPECT_FLOAT_EQ(m->canvasGroup()->GetAlpha(), 0.0f);
    }
    Frames(3);
    EXPECT_NEAR(simple->canvasGroup()->GetAlpha(), 3.0f * kFrame / 0.25f, 1e-4f);
    EXPECT_NEAR(modal->canvasGroup()->GetAlpha(), 3.0f * kFrame / 0.25f, 1e-4f);
    // The fade must leave both scales alone, the dialog's included, even though the modal menu
    // hands its transitions a rect of its own.
    EXPECT_FLOAT_EQ(Scale(simple), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetTransform().localScale.x, 1.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(simple->canvasGroup()->GetAlpha(), 1.0f);
    simple->ToggleMenu(false, {}, {});
    EXPECT_FLOAT_EQ(simple->canvasGroup()->GetAlpha(), 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(simple->canvasGroup()->GetAlpha(), 0.0f);
    ExpectNoLog();
}

TEST_F(TweenedMenu, WithReduceMotionOnATransitionIsShortAndKeepsItsOrder) {
    BoolVariable reduce{"ReduceMotion"};
    scaling.reduceMotion = &reduce;
    // Two frames, about 0.067 s, against the authored 0.25 s, which is 7.5 frames and so is over
    // on the eighth. That is where the 2 and the 8 below come from.
    scaling.reducedDuration = 2.0f * kFrame;
    SimpleTweensitioningMenu* menu = AddScreen("Menu", true);
    Wake();
    // (reduce motion, frames until shown): the setting is read as each transition starts.
    for (const auto& [on, frames] : {std::pair{true, 2}, std::pair{false, 8}}) {
        SCOPED_TRACE(on ? "reduced" : "as authored");
        reduce.SetValue(on);
        journal.clear();
        menu->ToggleMenu(true, Note("onStart", menu), Note("onComplete", menu));
        // Stops one frame short of the end: a scale of 0.5 when reduced and about 0.93 as
        // authored, both still below 1.
        Frames(frames - 1);
        EXPECT_LT(Scale(menu), 1.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(menu), 1.0f);
        ASSERT_EQ(journal.size(), 2u);
        // rfind with position 0 tests for a prefix, so only the order is checked here and not the
        // state noted after the name.
        EXPECT_EQ(journal[0].rfind("onStart", 0), 0u);
        EXPECT_EQ(journal[1], "onComplete (no input) shown");
        EXPECT_TRUE(menu->IsInteractable()) << "once shown";
        menu->ToggleMenu(false, {}, {});
        // Long enough for the hide to end at either duration, so the next round starts from a
        // closed menu.
        Seconds(0.5f);
    }
    // A reduced duration that would lengthen the transition, or is not a number, is not used.
    for (const float odd : {1.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        reduce.SetValue(true);
        scaling.reducedDuration = odd;
        menu->ToggleMenu(true, {}, {});
        // Each odd value has to give the authored 0.25 s: unfinished after seven frames, done
        // after eight. Had 1.0 been used, the scale would be only about 0.27 by then.
        Frames(7);
        EXPECT_LT(Scale(menu), 1.0f) << odd;
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(menu), 1.0f) << odd;
        menu->ToggleMenu(false, {}, {});
        Seconds(0.5f);
    }
    ExpectNoLog();
}

TEST_F(TweenedMenu, TheOpeningAndClosingCurvesApplyToTheirDirection) {
    scaling.openingEaseType = engine::Ease::InQuad;
    scaling.closingEaseType = engine::Ease::OutQuad;
    // Thirty frames make one second, so frame 15 is exactly halfway and the curves can be worked
    // out by hand.
    scaling.duration = 30.0f * kFrame;
    SimpleTweensitioningMenu* menu = AddScreen("Menu", true);
    Wake();
    menu->ToggleMenu(true, {}, {});
    Frames(15); // halfway
    // InQuad at 0.5 is 0.5 squared, 0.25. OutQuad at 0.5 is 0.75, so the closing scale below is
    // also 0.25. With the two curves swapped, both checks would read 0.75.
    EXPECT_NEAR(Scale(menu), 0.25f, 1e-4f);
    // Five frames more than the opening still needs, so the hide starts from full size.
    Frames(20);
    menu->ToggleMenu(false, {}, {});
    Frames(15);
    EXPECT_NEAR(Scale(menu), 0.25f, 1e-4f) << "1 - 0.75";
    ExpectNoLog();
}

TEST_F(TweenedMenu, WithoutSettingsOrWithoutATransitionAMenuIsLoggedOnceAndSwitchesAtOnce) {
    SimpleTweensitioningMenu* bare = AddScreen("Bare", true);
    bare->tweensitioningMenuSettings = nullptr;
    // These settings exist but hold no transition, the other way for a menu to have nothing to
    // play; the first menu has no settings at all.
    TweensitioningMenuSettings empty("Empty");
    SimpleTweensitioningMenu* unnamed = AddScreen("Unnamed", true);
    unnamed->tweensitioningMenuSettings = &empty;
    Wake();
    for (SimpleTweensitioningMenu* m : {bare, unnamed}) {
        SCOPED_TRACE(m->GetEntity().GetName());
        m->ToggleMenu(true, Note("onStart", m), Note("onComplete", m));
        Frames(2);
        EXPECT_TRUE(Shown(m));
        EXPECT_TRUE(m->IsInteractable());
        // A hide and a show straight after each other, with no frame between, leave the menu
        // shown. They also give the error two more chances to be logged, and their empty callbacks
        // keep the journal to the first show.
        m->ToggleMenu(false, {}, {});
        m->ToggleMenu(true, {}, {});
        Frames(2);
    }
    // The callbacks see the same states as in an animated show, input on at the start and off at
    // completion, so listeners need not care whether anything moved.
    EXPECT_EQ(journal, (std::vector<std::string>{"onStart (taking input) shown", "onComplete (no input) shown",
                                                 "onStart (taking input) shown", "onComplete (no input) shown"}));
    // Three toggles on each of two menus give two errors, one for each menu.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Bare' has no tweensitioningMenuSettings"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "menu settings 'Empty' name no transition"));
}

} // namespace
