// Playing scripts on a headless world with a small hand-made screen: taps reach controls through
// the UI event system's hit test, waits wait, prints print, and every failure stops the run with
// the script's line and the reason.
#include "ScriptRunner.h"
#include "engine/assets/TextureData.h"
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/render/RenderService.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Journal = std::vector<std::string>;

// Notes, each frame, the phase and place of pointer 0 and whether C went down.
class InputRecorder : public engine::Component {
public:
    // The recorder appends to a journal that the fixture owns. The journal is kept by pointer, so
    // it has to outlive the world's updates.
    explicit InputRecorder(Journal& journal) : journal_(&journal) {}

protected:
    // It asks the world's services afresh in each update instead of keeping their inputs, because
    // a ScriptRunner puts its own pointer or key input in place while it lives. What lands in the
    // journal is therefore what the world itself sees in that frame.
    void OnUpdate() override {
        const auto frame = std::to_string(GetWorld().GetTime().frameCount);
        if (GetWorld().GetService<engine::Keyboard>().GetKeyDown(engine::Key::C))
            journal_->push_back(frame + " C down");
        const engine::PointerInput* input = GetWorld().GetService<engine::UiEventSystem>().GetPointerInput();
        // With no pointer input set, or no pointer 0 in it, the frame leaves no entry. Tests rely
        // on this when they compare the journal's exact size or contents.
        if (const engine::Pointer* p = input ? input->FindPointer(0) : nullptr) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %s (%.0f, %.0f)", frame.c_str(),
                          engine::PointerPhaseName(p->phase), static_cast<double>(p->position.x),
                          static_cast<double>(p->position.y));
            journal_->push_back(text);
        }
    }

private:
    Journal* journal_;
};

// The fixture holds one world at 30 frames a second, so a second in a script is 30 frames. The
// order of the members matters: world refers into driver, and scene is made from world. Within one
// test, several calls of Play share this world, so the frame count runs on and journal, clicks and
// out keep growing from one run to the next.
struct ScriptRunnerTest : ::testing::Test {
    engine::HeadlessDriver driver{1.0f / 30.0f};
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Screen", "scenes/screen.scene.json");
    engine::Canvas* canvas = nullptr;
    Journal journal;
    int clicks = 0;
    std::ostringstream out;

    // The canvas system and the render service each hold a screen size of their own, and both get
    // 540 by 960 here. Positions on the canvas are then pixels of the screen, and a screenshot has
    // the same size.
    ScriptRunnerTest() {
        world.GetService<engine::CanvasSystem>().SetScreenSize({540.0f, 960.0f});
        world.GetService<engine::RenderService>().SetScreenSize({540, 960});
        engine::Entity* root = scene->CreateEntity("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::UiHitTester>();
        root->AddComponent<InputRecorder>(journal);
    }

    // A box whose lower-left corner is at (x, y) of its parent, in pixels.
    engine::Entity* Box(const std::string& name, engine::Entity* parent, float x, float y, float w, float h) {
        // Siblings made later lie above earlier ones, which is how the covering test puts its
        // curtain over a button.
        engine::Entity* e = scene->CreateEntity(name, parent);
        auto* rt = e->AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the parent's lower-left corner, anchoredPosition is
        // the plain offset of the box's corner, and sizeDelta is its full size, since anchors that
        // coincide add nothing to it.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return e;
    }
    // A button is 100 by 60, so one at (200, 100) has its centre at (250, 130), the place where a
    // tap by path is expected to land. The label, if one is asked for, fills the button and so
    // shares that centre.
    engine::Button* MakeButton(const std::string& name, float x, float y, const std::string& label = "") {
        engine::Entity* e = Box(name, &canvas->GetEntity(), x, y, 100.0f, 60.0f);
        e->AddComponent<engine::Image>();
        auto* button = e->AddComponent<engine::Button>();
        // The listener is bound to this fixture, so clicks adds up the presses of all buttons made
        // here. A test that needs to know which one was hit reads the journal's position.
        button->onClick.AddListener(engine::Callback<>(this, &ScriptRunnerTest::Clicked));
        if (!label.empty()) {
            engine::Entity* text = Box("Label", e, 0.0f, 0.0f, 100.0f, 60.0f);
            auto* t = text->AddComponent<engine::Text>();
            t->SetText(label);
            // The text lies over its button. Left as a raycast target, it would be what the hit
            // test finds there instead of the button.
            t->SetRaycastTarget(false);
        }
        return button;
    }
    void Clicked() { ++clicks; }

    // What a finished run leaves behind. The frames are those stepped by this one call of Play,
    // not the world's frame count, so the two agree only in a test's first run.
    struct Run {
        bool failed;
        std::string error;
        int frames;
    };
    // Plays a script to its end the way a program's main loop would: step a frame, then let the
    // runner act on what that frame left. Input that the runner gives after frame 1 is therefore
    // seen by the world in frame 2, which is why the journals below begin at 2. A script with a
    // mistake in it throws out of Parse before a frame is stepped.
    Run Play(const std::string& text, int maxFrames = 1000) {
        ScriptRunner runner(world, Script::Parse(text, "test.txt"), out);
        int frames = 0;
        // The limit keeps a stuck script from hanging the tests. At 30 frames a second, 1000
        // frames are about 33 seconds of the world's time, so the longest waits of a test's script
        // have to fit into that.
        while (!runner.IsFinished() && frames < maxFrames) {
            driver.Step();
            ++frames;
            runner.AfterFrame();
        }
        // Reaching the limit is reported as a failure of its own, with the line the script was at,
        // because a run that has not finished may not have failed either.
        EXPECT_TRUE(runner.IsFinished()) << "still at line " << runner.GetCurrentLine();
        return {runner.HasFailed(), runner.GetError(), frames};
    }
};

// Frame 1 passes before the script acts, frame 2 brings the press and frame 3 the release. The
// journal has to hold these two entries and no more, so the pointer is gone once the tap is over.
TEST_F(ScriptRunnerTest, TapsAnElementByPathThroughTheHitTest) {
    MakeButton("Ok", 200.0f, 100.0f);
    const Run run = Play("tap Canvas/Ok\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(clicks, 1);
    // Down and up at the centre of the button, (250, 130).
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "2 Began (250, 130)");
    EXPECT_EQ(journal[1], "3 Ended (250, 130)");
}

// The button covers x from 200 to 300 and y from 100 to 160, so (210, 110) is inside it near a
// corner. A tap at a bare point names no element, so hitting nothing is not an error, unlike a tap
// by path.
TEST_F(ScriptRunnerTest, TapsAPointAndTheControlThereTakesIt) {
    MakeButton("Ok", 200.0f, 100.0f);
    EXPECT_FALSE(Play("tap 210 110\ntap 10 10\n").failed);
    EXPECT_EQ(clicks, 1); // the second tap lands on nothing
}

// The label does not take raycasts, so the hit at its centre belongs to the button around it. The
// runner has to accept that as a tap on the label and not report the button as a cover.
TEST_F(ScriptRunnerTest, ALabelInsideAButtonIsTappedThroughTheButton) {
    MakeButton("Ok", 200.0f, 100.0f, "OK");
    const Run run = Play("tap Canvas/Ok/Label\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, ACoveredElementIsNotTappedAndTheErrorNamesTheCover) {
    MakeButton("Ok", 200.0f, 100.0f);
    // Made after the button and as large as the screen, the curtain is what the hit test finds at
    // the button's centre. An Image is enough to block; it needs no Button.
    Box("Curtain", &canvas->GetEntity(), 0.0f, 0.0f, 540.0f, 960.0f)->AddComponent<engine::Image>();
    const Run run = Play("wait 1\ntap Canvas/Ok\n");
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.error, "test.txt:2: tap Canvas/Ok: its centre (250, 130) is covered by Canvas/Curtain");
    EXPECT_EQ(clicks, 0);
    // It waited for the curtain to go, as long as a tap waits.
    EXPECT_NEAR(run.frames, 1 + ScriptRunner::kDefaultTimeout * 30, 2);
}

// The tap has two obstacles in turn: the element is first inactive, then active but not
// interactable. Being shown is not enough, so the press may come no earlier than the frame after
// the second obstacle goes.
TEST_F(ScriptRunnerTest, ATapWaitsUntilTheControlIsShownAndTakesTaps) {
    engine::Button* ok = MakeButton("Ok", 200.0f, 100.0f);
    ok->GetEntity().SetActive(false);
    ok->SetInteractable(false);
    // Shown after 10 frames, interactable after 20 (a pop-in), as a player would wait to see it.
    struct Reveal : engine::Component {
        // The component sits on an entity of its own, because the button it has to reveal starts
        // inactive. The pointer is set right after the component is added, before a frame runs.
        engine::Button* button = nullptr;
        void OnUpdate() override {
            const auto frame = GetWorld().GetTime().frameCount;
            if (frame == 10)
                button->GetEntity().SetActive(true);
            if (frame == 20)
                button->SetInteractable(true);
        }
    };
    scene->CreateEntity("Director")->AddComponent<Reveal>()->button = ok;
    const Run run = Play("tap Canvas/Ok\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(journal.empty());
    // Interactable from frame 20, found ready by the runner after that frame, pressed in frame 21.
    // An entry at 11 would mean that the tap had waited only for the button to be shown.
    EXPECT_EQ(journal[0], "21 Began (250, 130)");
}

// Two buttons below Letters show the same label, as when a word holds a letter twice. The runner
// has to pass over a namesake that can no longer be tapped and take the next one, and must look
// only below the path it was given.
TEST_F(ScriptRunnerTest, TapsTheFirstControlShowingALabelThatStillTakesTaps) {
    engine::Entity* panel = Box("Letters", &canvas->GetEntity(), 0.0f, 0.0f, 540.0f, 200.0f);
    engine::Button* first = MakeButton("First", 0.0f, 0.0f, "B");
    engine::Button* second = MakeButton("Second", 200.0f, 0.0f, "B");
    MakeButton("Third", 400.0f, 0.0f, "C");
    // The panel's lower-left corner is the canvas's, so the buttons keep their places under the
    // new parent: Second stays at 200,0.
    for (engine::Button* b : {first, second})
        b->GetEntity().SetParent(panel);
    first->GetEntity().GetTransform().localScale = glm::vec3(0.0f); // used: shrunk away
    const Run run = Play("tap Canvas/Letters B\nwhere Canvas/Letters/Second\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "2 Began (250, 30)"); // the second B
    EXPECT_EQ(out.str(), "Canvas/Letters/Second at 200,0 size 100x60\n");

    // Now neither B can be tapped. The message explains the first match and why it was refused,
    // which tells this case apart from a label that does not exist at all, as with Q below.
    second->GetEntity().GetTransform().localScale = glm::vec3(0.0f);
    const Run none = Play("tap Canvas/Letters B");
    EXPECT_TRUE(none.failed);
    EXPECT_EQ(none.error, "test.txt:1: tap Canvas/Letters B: \"B\" at Canvas/Letters/First/Label: "
                          "Canvas/Letters/First/Label has no size on the screen");
    const Run missing = Play("tap Canvas/Letters Q");
    EXPECT_EQ(missing.error, "test.txt:1: tap Canvas/Letters Q: nothing below Canvas/Letters shows \"Q\"");
}

TEST_F(ScriptRunnerTest, PathsThatLeadNowhereStopTheRunWithTheirLine) {
    MakeButton("Ok", 200.0f, 100.0f, "OK");
    // An entity that exists but has no RectTransform gets a message of its own, not the one for a
    // path that leads nowhere.
    scene->CreateEntity("Manager"); // no UI element: not on any canvas
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\ntap Canvas/Nope", "test.txt:2: tap Canvas/Nope: no UI element at Canvas/Nope"},
        {"print Canvas/Ok/Missing",
         "test.txt:1: print Canvas/Ok/Missing: no UI element at Canvas/Ok/Missing"},
        {"\nprint Nowhere", "test.txt:2: print Nowhere: no UI element at Nowhere"},
        {"waitfor Canvas/Later 1s", "test.txt:1: waitfor Canvas/Later 1s: no UI element at Canvas/Later"},
        {"expect Canvas/Ok \"Cancel\"",
         "test.txt:1: expect Canvas/Ok \"Cancel\": Canvas/Ok shows \"OK\", not \"Cancel\""},
        {"tap Manager", "test.txt:1: tap Manager: Manager is not a UI element (it has no RectTransform)"},
        {"where Canvas/Nope", "test.txt:1: where Canvas/Nope: no UI element at Canvas/Nope"},
    };
    for (const Case& c : cases) {
        const Run run = Play(c.script);
        EXPECT_TRUE(run.failed) << c.script;
        EXPECT_EQ(run.error, c.error) << c.script;
    }
    EXPECT_EQ(clicks, 0);
}

// The button has no Text itself, so print takes the one below it, but it writes the path that the
// script asked for: "Canvas/Ok: OK", not the label's path.
TEST_F(ScriptRunnerTest, PrintWritesTheTextOfTheElementOrOfTheFirstLabelBelowIt) {
    MakeButton("Ok", 200.0f, 100.0f, "OK");
    engine::Entity* title = Box("Title", &canvas->GetEntity(), 0.0f, 900.0f, 540.0f, 60.0f);
    title->AddComponent<engine::Text>()->SetText("Brass");
    const Run run = Play("print Canvas/Title\nprint Canvas/Ok\nexpect Canvas/Ok/Label OK\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(out.str(), "Canvas/Title: Brass\nCanvas/Ok: OK\n");
    // Commands that need no time run one after another in the same AfterFrame, so three of them
    // end in the runner's first frame.
    EXPECT_EQ(run.frames, 1); // none of them needs a frame of its own
}

TEST_F(ScriptRunnerTest, ExpectWaitsForTheTextToShow) {
    engine::Entity* title = Box("Title", &canvas->GetEntity(), 0.0f, 900.0f, 540.0f, 60.0f);
    auto* text = title->AddComponent<engine::Text>();
    text->SetText("Loading");
    struct Later : engine::Component {
        engine::Text* text = nullptr;
        void OnUpdate() override {
            // The text changes during frame 40 and the runner looks after that frame, so the run
            // ends at exactly 40 frames. That is about 1.3 seconds, within the default longest
            // wait.
            if (GetWorld().GetTime().frameCount == 40)
                text->SetText("Ready");
        }
    };
    scene->CreateEntity("Director")->AddComponent<Later>()->text = text;
    const Run run = Play("expect Canvas/Title Ready");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(run.frames, 40);
}

TEST_F(ScriptRunnerTest, DrawnWaitsUntilTheElementIsSeenWhereWaitforAnswersAtOnce) {
    // A screen fading in from nothing is there (waitfor) before it is seen (drawn): drawn waits
    // for the first frame at which some of it shows, not for the end of its fade.
    engine::Entity* panel = Box("Panel", &canvas->GetEntity(), 0.0f, 900.0f, 540.0f, 60.0f);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // At alpha 0 the panel is active and has a size, so it counts as present, but nothing of it
    // can be seen.
    group->SetAlpha(0.0f);
    struct Later : engine::Component {
        engine::CanvasGroup* group = nullptr;
        void OnUpdate() override {
            if (GetWorld().GetTime().frameCount == 30)
                group->SetAlpha(0.25f);
        }
    };
    scene->CreateEntity("Director")->AddComponent<Later>()->group = group;
    const Run there = Play("waitfor Canvas/Panel");
    EXPECT_FALSE(there.failed) << there.error;
    EXPECT_LT(there.frames, 30);
    // This run goes on where the first one stopped in the world's frame count, so the change at
    // frame 30 is still ahead.
    const Run seen = Play("drawn Canvas/Panel");
    EXPECT_FALSE(seen.failed) << seen.error;
    // The alpha of 0.25 shows both bounds: drawn did not end while the panel was at 0, and it did
    // not hold out for full opacity, which would never have come.
    EXPECT_EQ(group->GetAlpha(), 0.25f);
    const Run missing = Play("drawn Canvas/Nope 1s");
    EXPECT_TRUE(missing.failed);
    EXPECT_EQ(missing.error, "test.txt:1: drawn Canvas/Nope 1s: no UI element at Canvas/Nope");
}

TEST_F(ScriptRunnerTest, ExpectNotWaitsForTheTextToChange) {
    engine::Entity* title = Box("Title", &canvas->GetEntity(), 0.0f, 900.0f, 540.0f, 60.0f);
    auto* text = title->AddComponent<engine::Text>();
    // The empty text is set on purpose: the script compares with "", so an empty label has to
    // count as a text that is shown and not as a missing one.
    text->SetText("");
    struct Later : engine::Component {
        engine::Text* text = nullptr;
        void OnUpdate() override {
            if (GetWorld().GetTime().frameCount == 25)
                text->SetText("Q");
        }
    };
    scene->CreateEntity("Director")->AddComponent<Later>()->text = text;
    const Run changed = Play("expect Canvas/Title not \"\"");
    EXPECT_FALSE(changed.failed) << changed.error;
    EXPECT_EQ(changed.frames, 25);
    // Nothing changes the text again after frame 25, so this wait runs out. Its message says
    // "still shows", where a plain expect says what is shown and what was wanted.
    const Run same = Play("expect Canvas/Title not Q");
    EXPECT_TRUE(same.failed);
    EXPECT_EQ(same.error, "test.txt:1: expect Canvas/Title not Q: Canvas/Title still shows \"Q\"");
}

// Runners are only built and destroyed here, without a frame stepped. The inputs are taken over on
// construction, according to the kinds of command in the script: a tap replaces the pointer input,
// a key the key input, and a script of waits and prints neither. Destruction puts the earlier
// input back.
TEST_F(ScriptRunnerTest, AScriptThatOnlyWatchesLeavesThePointerAndKeysToThePlayer) {
    engine::QueuedPointerInput player;
    engine::QueuedKeyInput playerKeys;
    auto& events = world.GetService<engine::UiEventSystem>();
    auto& keyboard = world.GetService<engine::Keyboard>();
    events.SetPointerInput(&player);
    keyboard.SetKeyInput(&playerKeys);
    {
        // The inner blocks matter, since the end of each one destroys its runner. The check after
        // a block then sees what was given back, and the next runner starts from the player's own
        // inputs.
        ScriptRunner watching(world, Script::Parse("wait 2\nprint Canvas\n", "watch.txt"), out);
        EXPECT_EQ(events.GetPointerInput(), &player);
        EXPECT_EQ(keyboard.GetKeyInput(), &playerKeys);
    }
    {
        ScriptRunner tapping(world, Script::Parse("tap 1 1\n", "tap.txt"), out);
        EXPECT_NE(events.GetPointerInput(), &player);
        EXPECT_EQ(keyboard.GetKeyInput(), &playerKeys);
    }
    EXPECT_EQ(events.GetPointerInput(), &player); // given back
    {
        ScriptRunner typing(world, Script::Parse("key C\n", "key.txt"), out);
        EXPECT_EQ(events.GetPointerInput(), &player);
        EXPECT_NE(keyboard.GetKeyInput(), &playerKeys);
    }
    EXPECT_EQ(keyboard.GetKeyInput(), &playerKeys);
    // Both inputs are locals of this test and go before the fixture's world does, so the services
    // must let go of them first.
    events.SetPointerInput(nullptr);
    keyboard.SetKeyInput(nullptr);
}

TEST_F(ScriptRunnerTest, WaitsCountFramesOrTheWorldsRealTime) {
    // The runner starts after a first frame; then a wait lets that many frames pass.
    EXPECT_EQ(Play("wait 7").frames, 1 + 7);
    // A wait of no frames is over at once: the single frame is the one that passes before the
    // script starts.
    EXPECT_EQ(Play("wait 0").frames, 1);
    const Run seconds = Play("wait 1s\nwait 0.5s");
    // The sum is 1 + 30 + 15 = 46. One frame of tolerance is left because seconds are added up
    // from steps of 1/30, which a float cannot hold exactly.
    EXPECT_NEAR(seconds.frames, 46, 1); // 1, then 30, then 15
}

// The 3 is the count of moving frames. The way of 60 pixels is split into steps of 20, giving 120,
// 140 and 160. Press and release take frames of their own, so the release comes at the end point,
// one frame after the last move.
TEST_F(ScriptRunnerTest, DragsPressMoveAlongTheLineAndRelease) {
    EXPECT_FALSE(Play("drag 100 200 160 200 3").failed);
    const Journal expected = {"2 Began (100, 200)", "3 Moved (120, 200)", "4 Moved (140, 200)",
                              "5 Moved (160, 200)", "6 Ended (160, 200)"};
    EXPECT_EQ(journal, expected);
}

// The first key is down in frame 2 and up in frame 3, the wait takes frames 4 and 5, and the
// second key is down in frame 6. The small c in the script means the same key as the capital.
TEST_F(ScriptRunnerTest, AKeyGoesDownForOneFrameAndTheWorldsKeyboardSeesIt) {
    EXPECT_FALSE(Play("key C\nwait 2\nkey c").failed);
    const Journal expected = {"2 C down", "6 C down"};
    EXPECT_EQ(journal, expected);
    // No key may stay held after the run, or the world would go on seeing it pressed.
    EXPECT_FALSE(world.GetService<engine::Keyboard>().GetKey(engine::Key::C));
}

TEST_F(ScriptRunnerTest, GivesTheWorldBackItsOwnInputsWhenDone) {
    engine::QueuedPointerInput devicePointer;
    world.GetService<engine::UiEventSystem>().SetPointerInput(&devicePointer);
    {
        // The runner is destroyed with its tap still unplayed. Handing the input back must not
        // depend on the script having finished.
        ScriptRunner runner(world, Script::Parse("tap 1 1", "t"), out);
        EXPECT_NE(world.GetService<engine::UiEventSystem>().GetPointerInput(), &devicePointer);
    }
    EXPECT_EQ(world.GetService<engine::UiEventSystem>().GetPointerInput(), &devicePointer);
    // The device pointer is a local of this test and the world outlives it, so the pointer is
    // cleared before the test returns.
    world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
}

TEST_F(ScriptRunnerTest, ScreenshotsAreWrittenAsPngAndAnUnwritableFileFailsTheRun) {
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("melodex-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "shot.png").string();
    const Run run = Play("screenshot " + file);
    EXPECT_FALSE(run.failed) << run.error;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of an object.
    const engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::TextureData::DecodePng(bytes, file);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    EXPECT_EQ(image->PixelAt(10, 10), 0x000000FFu); // no camera: the screen is cleared to black

    // The folder "missing" is not created, so the file cannot be opened. The runner has to turn
    // this into a failed run with the command's line.
    const std::string bad = (folder / "missing" / "shot.png").string();
    const Run failed = Play("wait 1\nscreenshot " + bad);
    EXPECT_TRUE(failed.failed);
    // Only the beginning of the message is compared, so whatever follows the stated reason is left
    // open.
    EXPECT_EQ(
        failed.error.rfind("test.txt:2: screenshot " + bad + ": " + bad + ": cannot write the screenshot", 0),
        0u)
        << failed.error;
    std::filesystem::remove_all(folder);
}

// The hidden Menu is in the scene that was created first, so taking the first match would give the
// wrong one. Being shown outweighs the order, and the order decides only when none is shown.
TEST_F(ScriptRunnerTest, FindsTheShownElementAmongNamesakesInSeveralScenes) {
    engine::Scene* other = world.CreateScene("Other", "scenes/other.scene.json");
    engine::Entity* hiddenCanvas = scene->CreateEntity("Menu");
    hiddenCanvas->SetActive(false);
    engine::Entity* shownCanvas = other->CreateEntity("Menu");
    EXPECT_EQ(ScriptRunner::FindElement(world, "Menu"), shownCanvas);
    shownCanvas->SetActive(false);
    EXPECT_EQ(ScriptRunner::FindElement(world, "Menu"), hiddenCanvas); // none shown: the first
    // An empty path names no element; the search answers with null and does not fall back to some
    // root.
    EXPECT_EQ(ScriptRunner::FindElement(world, ""), nullptr);
    // The path of a root entity is its bare name, without the scene's, the same form that scripts
    // use.
    EXPECT_EQ(ScriptRunner::PathOf(*scene->FindByPath("Canvas")), "Canvas");
}

} // namespace

// Two things have to hold before reach answers: the button takes taps, from frame 10, and it has
// stopped growing. The tween lasts 0.5 seconds, 15 frames, so the run takes at least 25. The size
// printed is then the final 100x60 and not one from the middle of the growth.
TEST_F(ScriptRunnerTest, ReachWaitsUntilATapWouldLandAndTheElementHasStoppedMovingThenPrintsItsPlace) {
    engine::Button* ok = MakeButton("Ok", 200.0f, 100.0f, "OK");
    ok->SetInteractable(false);
    struct Later : engine::Component {
        engine::Button* button = nullptr;
        void OnUpdate() override {
            auto& tweens = GetWorld().GetService<engine::TweenManager>();
            if (GetWorld().GetTime().frameCount == 10)
                button->SetInteractable(true);
            if (GetWorld().GetTime().frameCount == 10)
                tweens.ScaleTo(button->GetTransform(), 1.0f, 0.5f).From(0.5f); // grows in place
        }
    };
    scene->CreateEntity("Director")->AddComponent<Later>()->button = ok;
    // The second reach looks for a label below Canvas, so it prints the place of the label it
    // found, Canvas/Ok/Label, and not that of the button.
    const Run run = Play("reach Canvas/Ok 5s\nreach Canvas \"OK\"\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_GE(run.frames, 10 + 15) << "not before it has grown";
    EXPECT_EQ(out.str(), "Canvas/Ok at 200,100 size 100x60\nCanvas/Ok/Label at 200,100 size 100x60\n");
    EXPECT_EQ(clicks, 0) << "reach never taps";

    const Run never = Play("reach Canvas/Nope 0.5s");
    EXPECT_TRUE(never.failed);
    EXPECT_EQ(never.error, "test.txt:1: reach Canvas/Nope 0.5s: no UI element at Canvas/Nope");
}

TEST_F(ScriptRunnerTest, CheckLayoutFindsControlsOffTheScreenAndTextSpillingOutOfItsRect) {
    MakeButton("Ok", 200.0f, 100.0f, "OK");
    const Run fine = Play("checklayout\n");
    EXPECT_FALSE(fine.failed) << fine.error;
    EXPECT_EQ(out.str(),
              "checklayout: 1 controls and 1 labels on a 540x960 screen, all inside, every control at least 44 px\n");

    // Each of these three additions is a different case: a control past the edge, a text too long
    // for its rect, and a control that would be off the screen if it were shown.
    MakeButton("Off", 500.0f, 100.0f); // 100 wide from x = 500: past the right edge
    engine::Entity* long_ = Box("Long", &canvas->GetEntity(), 0.0f, 500.0f, 100.0f, 40.0f);
    long_->AddComponent<engine::Text>()->SetText("far too long for its box");
    engine::Entity* hidden = Box("Hidden", &canvas->GetEntity(), 600.0f, 0.0f, 100.0f, 40.0f);
    hidden->AddComponent<engine::Button>();
    hidden->GetTransform().localScale = glm::vec3(0.0f); // shrunk away: not shown, not checked
    const Run bad = Play("checklayout Canvas\n");
    EXPECT_TRUE(bad.failed);
    // The leading 2 counts what was found wrong among controls and labels together: the button Off
    // and the label Long. The other numbers are what was checked: the controls Ok and Off, the
    // labels of Ok and Long. Hidden is in neither count.
    EXPECT_NE(bad.error.find("2 of 2 controls and 2 labels on a 540x960 screen are not inside or too small:"),
              std::string::npos)
        << bad.error;
    EXPECT_NE(bad.error.find("Canvas/Off lies off the screen (at 500,100 size 100x60)"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("Canvas/Long: its text"), std::string::npos) << bad.error;
    EXPECT_EQ(bad.error.find("Hidden"), std::string::npos) << bad.error;
}

// A finger needs 44 px: a control under that on its shortest side fails, named, with its size,
// unless the check leaves its name out; 44 px itself passes.
TEST_F(ScriptRunnerTest, CheckLayoutFindsControlsTooSmallForAFinger) {
    // Exactly at the limit on both sides, so this one tells "at least 44" from "more than 44".
    MakeButton("Ok", 200.0f, 100.0f)->GetEntity().GetComponent<engine::RectTransform>()->sizeDelta = {44.0f, 44.0f};
    // Wide enough but one pixel too low: the shortest side decides, so a width of 120 does not
    // make up for a height of 43.
    MakeButton("Tiny", 200.0f, 300.0f)->GetEntity().GetComponent<engine::RectTransform>()->sizeDelta = {120.0f, 43.0f};
    MakeButton("Box1", 200.0f, 500.0f)->GetEntity().GetComponent<engine::RectTransform>()->sizeDelta = {38.0f, 40.0f};
    const Run bad = Play("checklayout\n");
    EXPECT_TRUE(bad.failed);
    EXPECT_NE(bad.error.find("2 of 3 controls and 0 labels on a 540x960 screen are not inside or too small:"),
              std::string::npos)
        << bad.error;
    EXPECT_NE(bad.error.find("Canvas/Tiny is 43 px on its shortest side (at 200,300 size 120x43): a control needs "
                             "at least 44 px"),
              std::string::npos)
        << bad.error;
    EXPECT_NE(bad.error.find("Canvas/Box1 is 38 px"), std::string::npos) << bad.error;
    EXPECT_EQ(bad.error.find("Canvas/Ok"), std::string::npos) << bad.error;

    // The pattern ends in a star and matches Box1 by its name. The run still fails because of
    // Tiny, so leaving some names out does not switch the check off for the rest.
    const Run left = Play("checklayout except Box*\n");
    EXPECT_TRUE(left.failed);
    EXPECT_NE(left.error.find("Canvas/Tiny is 43 px"), std::string::npos) << left.error;
    EXPECT_EQ(left.error.find("Box1"), std::string::npos) << left.error;

    // An inactive control is not counted, which leaves Ok and Box1. Box1 is still among the 2
    // controls of the report although its size is excused, and the report names the pattern.
    canvas->GetEntity().FindByPath("Tiny")->SetActive(false);
    // The stream is emptied so that the comparison below sees the output of the next run alone.
    out.str("");
    const Run fine = Play("checklayout except Box*\n");
    EXPECT_FALSE(fine.failed) << fine.error;
    EXPECT_EQ(out.str(), "checklayout: 2 controls and 0 labels on a 540x960 screen, all inside, every control at "
                         "least 44 px but Box*\n");
}

// The headless device draws nothing: every label there reads as not drawn, never as passing.
TEST_F(ScriptRunnerTest, CheckContrastOnTheHeadlessDeviceFindsNoTextDrawn) {
    MakeButton("Ok", 200.0f, 100.0f, "OK");
    // Having no drawn text to measure counts against a label, so the check cannot pass just
    // because nothing was rendered.
    const Run run = Play("checkcontrast\n");
    EXPECT_TRUE(run.failed);
    EXPECT_NE(run.error.find("test.txt:1: checkcontrast: 1 of 1 labels on a 540x960 screen read under 4.5:1:"),
              std::string::npos)
        << run.error;
    EXPECT_NE(run.error.find("Canvas/Ok/Label (\"OK\"): no text is drawn there"), std::string::npos) << run.error;
    const Run missing = Play("checkcontrast Canvas/Nope\n");
    EXPECT_EQ(missing.error, "test.txt:1: checkcontrast Canvas/Nope: no UI element at Canvas/Nope");
}

// The runner sees the new size after the frame in which it was set, so the run ends at frame 12.
// The size stays in the world, which is why the second run, giving up after 0.2 seconds, reports
// 960x540 and not the fixture's 540x960.
TEST_F(ScriptRunnerTest, WaitScreenWaitsForTheWindowsNewSize) {
    struct Resize : engine::Component {
        void OnUpdate() override {
            if (GetWorld().GetTime().frameCount == 12)
                GetWorld().GetService<engine::CanvasSystem>().SetScreenSize({960.0f, 540.0f});
        }
    };
    scene->CreateEntity("Window")->AddComponent<Resize>();
    const Run run = Play("waitscreen 960x540\n");
    EXPECT_FALSE(run.failed) << run.error;
    EXPECT_EQ(run.frames, 12);
    const Run never = Play("waitscreen 100x100 0.2s\n");
    EXPECT_TRUE(never.failed);
    EXPECT_EQ(never.error, "test.txt:1: waitscreen 100x100 0.2s: the screen is 960x540");
}
