// The quiz screen on the real content, played headless through its pointers: the first scene's
// start-up loads the normal mode's scene list with the menus, an instrument is selected as the
// level selection does, the quiz screen is opened through the transition manager, and letters and
// boxes are tapped where they are drawn.
#include "engine/ar/Ar.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf16.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "engine/tween/TweenManager.h"
#include "engine/uirender/FontAtlas.h"
#include "engine/uirender/UiRenderer.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/menus/transitions/TweensitioningMenuBase.h"
#include "src/presentation/InstrumentAnchorSpawner.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/QuizScreen.h"
#include "src/quiz/ui/SelectionPanel.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/StringVariable.h"
#include "support/TestGame.h"
#include "src/theme/Theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using Melodex::UI::ChoicesButton;
using Melodex::UI::QuizScreen;

// Gives the middle of the entity's screen rectangle, which is the point the pointer taps at: a
// rectangle from x 100 with width 40 gives 120. The entity needs a RectTransform, because the
// component is used without a check.
glm::vec2 Centre(const engine::Entity& e) {
    const engine::Rect r = e.GetComponent<engine::RectTransform>()->GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Ends in a slash so that Find can append a path directly: "Letters" becomes
// "Menus/Quiz/Frame/Letters".
constexpr const char* kQuiz = "Menus/Quiz/Frame/";

struct QuizScreenScene : ::testing::Test {
    engine::LogCapture log;
    engine::QueuedPointerInput pointer; // outlives the world that reads it
    TestGame game{FreshPrefsFile()};
    // A reference into the game's driver, so it has to be declared after the game.
    engine::World& world = game.driver.GetWorld();
    engine::Scene* menus = nullptr;
    QuizScreen* screen = nullptr;
    AnswerPanel* answerPanel = nullptr;
    Melodex::UI::SelectionPanel* letters = nullptr;
    MenuSystem::Tweensitions::MenuTransitionManager* screens = nullptr;
    MenuSystem::Tweensitions::TweensitioningMenuBase* quizMenu = nullptr;

    void SetUp() override {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::CanvasSystem>().SetScreenSize(
            {1170.0f, 2532.0f}); // a phone, not the design size
        ASSERT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
        auto& scenes = world.GetService<engine::SceneManager>();
        ASSERT_TRUE(
            game.driver.RunUntil([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 300))
            << "the normal mode's scene list brings the menus";
        menus = scenes.FindScene("scenes/menus.scene.json");
        screen = menus->FindByPath("Menus/Quiz")->GetComponent<QuizScreen>();
        quizMenu =
            menus->FindByPath("Menus/Quiz")->GetComponent<MenuSystem::Tweensitions::TweensitioningMenuBase>();
        screens = menus->FindByPath("Menus")->GetComponent<MenuSystem::Tweensitions::MenuTransitionManager>();
        answerPanel = Find("AnswerPanel")->GetComponent<AnswerPanel>();
        letters = Find("Letters")->GetComponent<Melodex::UI::SelectionPanel>();
        ASSERT_TRUE(screen && quizMenu && screens && answerPanel && letters);
        ASSERT_TRUE(game.driver.RunUntil(
            [&] { return !screens->IsTransitioning() && screens->menuManager->Count() == 1; }, 120))
            << "the main menu is up";
        for (const auto& e : log.Entries())
            ADD_FAILURE() << "while loading: " << e.message;
    }

    engine::Entity* Find(const std::string& path) const { return FindIn(kQuiz + path); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing path
    // is reported by name and gives null, so callers that go straight on to a component rely on
    // the path being there.
    engine::Entity* FindIn(const std::string& path) const {
        engine::Entity* e = menus->FindByPath(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }

    // What the level selection does: select the group and the instrument, then open the quiz
    // screen, whose show prepares it for the instrument.
    void Ask(const std::string& groupFile, const std::string& name) {
        auto* group = game.Asset<Melodex::InstrumentGroup>(groupFile);
        game.Asset<AssetVariable>("variables/SelectedGroup.asset.json")
            ->SetValue(engine::Handle<engine::DataAsset>(group));
        const auto it = std::find_if(group->begin(), group->end(),
                                     [&](const auto& i) { return i->instrumentName == name; });
        ASSERT_NE(it, group->end());
        game.Asset<AssetVariable>("variables/SelectedInstrument.asset.json")
            ->SetValue(engine::Handle<engine::DataAsset>(*it));
        screens->TransitionTo(quizMenu);
        ASSERT_TRUE(game.driver.RunUntil(
            [&] { return !screens->IsTransitioning() && quizMenu->IsInteractable(); }, 60));
        Settle();
    }

    // Letters pop in and faces shrink in under 0.2 s, screens come and go in 0.25 s.
    void Settle() { game.driver.StepFrames(12); }
    // A tap takes 14 frames in all, two for the press and release and twelve to settle, so the
    // animations it starts are over when it returns. A test that wants to watch an animation has
    // to queue the tap itself and step frame by frame.
    void Tap(glm::vec2 at) {
        pointer.Tap(0, at);
        game.driver.StepFrames(2); // press, release
        Settle();
    }

    // The letter buttons the player sees: shown, face at full size, by the letter on the face.
    engine::Entity* ButtonShowing(char letter) {
        for (int i = 1; i <= 28; ++i) {
            engine::Entity* b = Find("Letters/Letter" + std::to_string(i));
            if (!b->IsActiveInHierarchy() || b->FindByPath("Face")->GetTransform().localScale.x < 1.0f)
                continue;
            if (b->FindByPath("Face/Label")->GetComponent<engine::Text>()->GetText() ==
                std::string(1, letter))
                return b;
        }
        return nullptr;
    }
    void TapLetters(const std::string& word) {
        for (char c : word) {
            engine::Entity* b = ButtonShowing(c);
            ASSERT_NE(b, nullptr) << "no button shows " << c;
            Tap(Centre(*b->FindByPath("Face")));
        }
    }
    engine::Entity* Box(int row, int index) {
        return Find("AnswerPanel/Row" + std::to_string(row) + "/Box" + std::to_string(index));
    }
    std::string Shown(int row, int count) { // the letters on the boxes' labels
        std::string s;
        for (int i = 1; i <= count; ++i)
            s += Box(row, i)->FindByPath("Letter")->GetComponent<engine::Text>()->GetText();
        return s;
    }
    glm::vec4 ColourOf(int row, int index) {
        return Box(row, index)->GetComponent<engine::Image>()->GetColor();
    }
    bool LettersOpen() { return Find("Letters")->GetComponent<engine::CanvasGroup>()->GetInteractable(); }
};

TEST_F(QuizScreenScene,
       TappedLettersFillTheBoxesAWrongAnswerShakesRedATakeBackReopensAndTheRightOneIsStored) {
    Ask("catalogue/groups/01_Strings.asset.json", "Violin");
    EXPECT_TRUE(Box(1, 6)->IsActiveSelf());
    EXPECT_FALSE(Box(1, 7)->IsActiveSelf());
    EXPECT_FALSE(Find("AnswerPanel/Row2")->IsActiveSelf());
    const std::string details = Find("InfoDetails")->GetComponent<engine::Text>()->GetText();
    EXPECT_EQ(details.substr(0, 4), "The ") << "no leading space";
    EXPECT_EQ(details.find("iolin"), std::string::npos) << details;
    EXPECT_NE(details.find("______"), std::string::npos) << details;

    auto* answer = game.Asset<StringVariable>("variables/AnswerString.asset.json");
    auto* isCorrect = game.Asset<BoolVariable>("variables/IsCorrect.asset.json");
    TapLetters("VIOL");
    EXPECT_EQ(Shown(1, 6), "VIOL  ");
    EXPECT_EQ(answer->Value(), "VIOL");

    // Wrong: the last two swapped.
    engine::Transform& panel = Find("AnswerPanel")->GetTransform();
    const glm::vec3 home = panel.localPosition;
    TapLetters("N");
    pointer.Tap(0, Centre(*ButtonShowing('I')->FindByPath("Face")));
    float furthest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        game.driver.Step();
        furthest = std::max(furthest, std::fabs(panel.localPosition.x - home.x));
        EXPECT_EQ(panel.localPosition.y, home.y);
    }
    EXPECT_EQ(Shown(1, 6), "VIOLNI");
    EXPECT_FALSE(isCorrect->Value());
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(ColourOf(1, i), QuizScreen::WrongColor);
    EXPECT_FALSE(LettersOpen());
    EXPECT_GT(furthest, 0.0f) << "the answer shakes";
    game.driver.StepFrames(12);
    EXPECT_EQ(panel.localPosition, home);
    EXPECT_FALSE(game.prefs.HasKey("Violin"));
    // A locked letter panel takes no taps.
    const int shownBefore = static_cast<int>(answerPanel->GetConstructedAnswer().size());
    engine::Entity* unused = nullptr;
    for (char c = 'A'; c <= 'Y' && !unused; ++c)
        unused = ButtonShowing(c);
    ASSERT_NE(unused, nullptr);
    Tap(Centre(*unused->FindByPath("Face")));
    EXPECT_EQ(static_cast<int>(answerPanel->GetConstructedAnswer().size()), shownBefore);

    // A tap on the fifth box takes its N back: white boxes, letters open again.
    Tap(Centre(*Box(1, 5)));
    EXPECT_EQ(answerPanel->GetConstructedAnswer(), "VIOLI");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(ColourOf(1, i), glm::vec4(1.0f));
    EXPECT_TRUE(LettersOpen());
    Tap(Centre(*Box(1, 6)));
    EXPECT_EQ(Shown(1, 6), "VIOL  ");

    engine::Entity* results = FindIn("Menus/Results");
    EXPECT_FALSE(results->GetComponent<engine::Canvas>()->IsEnabled());
    TapLetters("IN");
    EXPECT_EQ(Shown(1, 6), "VIOLIN");
    EXPECT_TRUE(isCorrect->Value());
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(ColourOf(1, i), QuizScreen::RightColor);
    EXPECT_FALSE(LettersOpen());
    EXPECT_EQ(game.prefs.GetInt("Violin", 0), 1);

    // The right answer's event brings the results screen over the quiz.
    EXPECT_TRUE(results->GetComponent<engine::Canvas>()->IsEnabled());
    EXPECT_EQ(results->FindByPath("Frame/Panel/Title")->GetComponent<engine::Text>()->GetText(), "Violin");
    EXPECT_TRUE(results->FindByPath("Frame/Panel/Buttons/Next")->IsActiveSelf())
        << "Violin is not the group's last";
    Tap(Centre(*results->FindByPath("Frame/Panel/Close")));
    EXPECT_FALSE(results->GetComponent<engine::Canvas>()->IsEnabled());

    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

// The name is split at its space: six boxes for DOUBLE in the first row and four for BASS in the
// second.
TEST_F(QuizScreenScene, ATwoWordNameLaysOutTwoRowsAndIsAnsweredByTaps) {
    Ask("catalogue/groups/01_Strings.asset.json", "Double Bass");
    ASSERT_TRUE(Find("AnswerPanel/Row2")->IsActiveSelf());
    EXPECT_TRUE(Box(1, 6)->IsActiveSelf());
    EXPECT_FALSE(Box(1, 7)->IsActiveSelf());
    EXPECT_TRUE(Box(2, 4)->IsActiveSelf());
    EXPECT_FALSE(Box(2, 5)->IsActiveSelf());
    // The second row lies below the first, each row centred on the screen.
    const float middle = world.GetService<engine::CanvasSystem>().GetScreenSize().x * 0.5f;
    // The mean of the first and last box centres is the middle of the row, whatever the size of
    // the boxes and the gaps between them.
    const glm::vec2 firstRowStart = Centre(*Box(1, 1)), firstRowEnd = Centre(*Box(1, 6));
    const glm::vec2 secondRowStart = Centre(*Box(2, 1)), secondRowEnd = Centre(*Box(2, 4));
    // Screen y grows upwards, so the lower row has the smaller value.
    EXPECT_LT(secondRowStart.y, firstRowStart.y);
    EXPECT_NEAR((firstRowStart.x + firstRowEnd.x) * 0.5f, middle, 1.0f);
    EXPECT_NEAR((secondRowStart.x + secondRowEnd.x) * 0.5f, middle, 1.0f);

    // Typed without the space. The seventh letter goes from the full first row to the first box of
    // the second.
    TapLetters("DOUBLEBASS");
    EXPECT_EQ(Shown(1, 6) + Shown(2, 4), "DOUBLEBASS");
    EXPECT_TRUE(game.Asset<BoolVariable>("variables/IsCorrect.asset.json")->Value());
    EXPECT_EQ(ColourOf(2, 4), QuizScreen::RightColor);
    // The key is the name with its space, although the answer is judged without it.
    EXPECT_EQ(game.prefs.GetInt("Double Bass", 0), 1);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

// The two views are exchanged by scale: the hidden one shrinks to 0 but stays active. The clear
// button is switched off instead.
TEST_F(QuizScreenScene, TheInfoButtonSwapsThePanelsForTheDescriptionAndBack) {
    Ask("catalogue/groups/01_Strings.asset.json", "Cello");
    engine::Entity* details = Find("InfoDetails");
    Tap(Centre(*Find("TitleBar/InfoButton")));
    // Compared with a tolerance, because the scale comes out of an animation.
    EXPECT_NEAR(details->GetTransform().localScale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(Find("Letters")->GetTransform().localScale.x, 0.0f, 1e-5f);
    EXPECT_FALSE(Find("ClearAnswer")->IsActiveSelf());
    Tap(Centre(*Find("TitleBar/InfoButton"))); // shut while the info shows: adds nothing
    Tap(Centre(*Find("InfoHeader/CloseInfo")));
    EXPECT_NEAR(details->GetTransform().localScale.x, 0.0f, 1e-5f);
    EXPECT_NEAR(Find("AnswerPanel")->GetTransform().localScale.x, 1.0f, 1e-5f);
    EXPECT_TRUE(Find("ClearAnswer")->IsActiveSelf());
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

TEST_F(QuizScreenScene, InArModeTheSwitchThePlacementButtonAndTheMessageAppear) {
    // Set by hand, since this fixture does not turn on the simulated AR session. It comes before
    // Ask so that the screen opens with AR available.
    game.Asset<BoolVariable>("variables/IsArAvailable.asset.json")->SetValue(true);
    Ask("catalogue/groups/01_Strings.asset.json", "Harp");
    engine::Entity* arSwitch = Find("ArControls/ArModeSwitch");
    ASSERT_TRUE(arSwitch->IsActiveSelf());
    // AR being available brings just the switch. The placement button waits until AR mode is on.
    EXPECT_FALSE(Find("ArControls/PlacementToggle")->IsActiveSelf());
    Tap(Centre(*arSwitch));
    EXPECT_TRUE(game.Asset<BoolVariable>("variables/IsInArMode.asset.json")->Value());
    EXPECT_TRUE(Find("ArControls/PlacementToggle")->IsActiveSelf());
    engine::Entity* message = FindIn("Menus/ArMessage");
    EXPECT_TRUE(message->GetComponent<engine::Canvas>()->IsEnabled());
    // The message lies over the quiz screen, so it is closed before the controls below are used
    // again.
    Tap(Centre(*message->FindByPath("Frame/Panel/Ok")));
    EXPECT_FALSE(message->GetComponent<engine::Canvas>()->IsEnabled());

    // Writing the variable stands for a report about the floor. The screen reacts within SetValue,
    // so no frame is stepped before the check.
    game.Asset<BoolVariable>("variables/IsPlaneDetected.asset.json")->SetValue(false);
    EXPECT_TRUE(Find("ArInstruction")->IsActiveSelf());
    game.Asset<BoolVariable>("variables/IsPlaneDetected.asset.json")->SetValue(true);
    EXPECT_FALSE(Find("ArInstruction")->IsActiveSelf());

    // Back to the 3D view and into AR again: the message was marked as shown.
    Tap(Centre(*arSwitch));
    EXPECT_FALSE(Find("ArControls/PlacementToggle")->IsActiveSelf());
    Tap(Centre(*arSwitch));
    EXPECT_FALSE(message->GetComponent<engine::Canvas>()->IsEnabled());
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

// Every label of every screen, the quiz's title with the group and the place included, is drawn
// from glyphs the font atlas holds: none falls back on the stand-in glyph.
TEST_F(QuizScreenScene, EveryLabelOfEveryScreenHasItsGlyphsInTheFontAtlas) {
    Ask("catalogue/groups/01_Strings.asset.json", "Double Bass");
    std::string error;
    const std::string fonts = ContentFolder() + "/fonts/";
    const auto atlas = engine::FontAtlas::LoadFiles(fonts + engine::UiRenderer::kFontMetricsFile,
                                                    fonts + engine::UiRenderer::kFontImageFile, error);
    ASSERT_NE(atlas, nullptr) << error;
    std::vector<engine::Text*> labels;
    for (engine::Entity* root : menus->GetRootEntities())
        root->GetComponentsInChildren(labels);
    ASSERT_GT(labels.size(), 20u);
    int characters = 0;
    for (const engine::Text* label : labels) {
        const engine::Font& font = atlas->GetFont(label->GetFontStyle());
        const std::string& text = label->GetText();
        for (std::size_t i = 0; i < text.size();) {
            const char32_t c = engine::NextCodePoint(text, i);
            ++characters;
            if (c == U'\n' || c == U'\t')
                continue;
            EXPECT_TRUE(font.Has(c)) << "U+" << std::hex << static_cast<uint32_t>(c) << " of \"" << text
                                     << "\" (" << label->GetEntity().GetName() << ")";
        }
    }
    EXPECT_GT(characters, 200);
}

// The AR road on a device that has AR (the simulated one): the switch swaps the game scenes and
// shows its state, the floor is found, the instrument stands on it, Place freezes it.
struct ArModeScene : QuizScreenScene {
    void SetUp() override {
        world.GetService<engine::ArSession>().UseSimulated();
        world.GetService<engine::RenderService>().SetScreenSize({1170, 2532}); // the canvas's phone
        QuizScreenScene::SetUp();
    }
    std::string SwitchSprite() {
        const engine::Sprite* s =
            Find("ArControls/ArModeSwitch/Icon")->GetComponent<engine::Image>()->GetSprite();
        return s ? s->GetName() : "";
    }
    bool Loaded(const char* path) { return world.GetService<engine::SceneManager>().IsSceneLoaded(path); }
};

// By default AR stands each instrument at its real size: a violin is about 0.6 m tall on the
// simulated floor, a double bass about 1.9 m; table size gives both the same 0.6 m.
TEST_F(ArModeScene, AtTrueSizeAViolinStandsAboutSixtyCentimetresAndADoubleBassAboutOnePointNineMetres) {
    ASSERT_TRUE(game.driver.RunUntil([&] { return Loaded("scenes/game.scene.json"); }, 60));
    Ask("catalogue/groups/01_Strings.asset.json", "Violin");
    Tap(Centre(*Find("ArControls/ArModeSwitch")));
    Tap(Centre(*FindIn("Menus/ArMessage/Frame/Panel/Ok")));
    ASSERT_TRUE(game.driver.RunUntil([&] { return Loaded("scenes/game_ar.scene.json") && !Loaded("scenes/game.scene.json"); }, 60));
    engine::Scene* ar = world.GetService<engine::SceneManager>().FindScene("scenes/game_ar.scene.json");
    engine::Entity* placed = ar->FindByPath("PlacedObject");
    auto* spawner = ar->FindByPath("PlacedObject/InstrumentAnchor")->GetComponent<Melodex::InstrumentAnchorSpawner>();
    ASSERT_TRUE(placed && spawner);
    // The model's own box in world units (metres in AR): its height and where its foot stands.
    struct Stand {
        float height, foot;
    };
    auto standing = [&](const char* name) -> Stand {
        EXPECT_TRUE(game.driver.RunUntil([&] {
            return placed->GetTransform().localScale.x == 1.0f && spawner->spawnedModel &&
                   spawner->spawnedModel->GetName() == name && !world.GetService<engine::TweenManager>().IsTweening(spawner->spawnedModel->GetTransform());
        }, 120)) << name << " stands on the floor, grown in";
        engine::Entity* model = spawner->spawnedModel.Get();
        if (!model)
            return {0.0f, -1.0f};
        const auto* box = model->GetComponent<engine::BoxCollider>();
        const glm::mat4 world = model->GetTransform().WorldMatrix();
        const glm::vec3 low = glm::vec3(world * glm::vec4(box->GetCenter() - glm::vec3(0, box->GetSize().y * 0.5f, 0), 1));
        const glm::vec3 high = glm::vec3(world * glm::vec4(box->GetCenter() + glm::vec3(0, box->GetSize().y * 0.5f, 0), 1));
        return {high.y - low.y, low.y};
    };
    const Stand violin = standing("Violin");
    EXPECT_NEAR(violin.height, 0.6f, 0.03f);
    EXPECT_NEAR(violin.foot, 0.0f, 0.01f) << "on the floor";

    // To the level selection and back to the next instrument, still in AR mode (the quiz's Back
    // would end it).
    screens->TransitionTo(menus->FindByPath("Menus/Groups")->GetComponent<MenuSystem::Tweensitions::TweensitioningMenuBase>());
    ASSERT_TRUE(game.driver.RunUntil([&] { return !screens->IsTransitioning(); }, 60));
    Ask("catalogue/groups/01_Strings.asset.json", "Double Bass");
    const Stand bass = standing("DoubleBass");
    EXPECT_NEAR(bass.height, 1.9f, 0.08f);
    EXPECT_NEAR(bass.foot, 0.0f, 0.01f) << "on the floor";
    EXPECT_GT(bass.height, 2.5f * violin.height);

    // Table size: the longest side 0.6 m, and the tap target follows the model.
    Tap(Centre(*ar->FindByPath("SizeControls/Frame/SizeToggle")));
    const Stand table = standing("DoubleBass");
    EXPECT_NEAR(table.height, 0.6f, 0.03f);
    const auto* anchorBox = spawner->GetEntity().GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(anchorBox->GetSize().y, table.height, 0.01f);
    EXPECT_FALSE(game.Asset<BoolVariable>("variables/IsTrueSize.asset.json")->Value());

    // A size from a damaged entry stays within what an instrument measures.
    game.Asset<Melodex::InstrumentInfo>("catalogue/instruments/DoubleBass.asset.json")->heightMetres = 1e30f;
    Tap(Centre(*ar->FindByPath("SizeControls/Frame/SizeToggle")));
    EXPECT_NEAR(standing("DoubleBass").height, 3.0f, 0.01f);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

TEST_F(ArModeScene, TheSwitchSwapsTheGameScenesAndTheInstrumentStandsOnTheFloorUntilPlaced) {
    ASSERT_TRUE(game.Asset<BoolVariable>("variables/IsArAvailable.asset.json")->Value())
        << "the check found AR";
    ASSERT_TRUE(game.driver.RunUntil([&] { return Loaded("scenes/game.scene.json"); }, 60));
    EXPECT_FALSE(Loaded("scenes/game_ar.scene.json"));
    Ask("catalogue/groups/01_Strings.asset.json", "Harp");
    EXPECT_EQ(SwitchSprite(), "ArCube");
    engine::Canvas* background = menus->FindByPath("Background")->GetComponent<engine::Canvas>();
    EXPECT_TRUE(background->IsEnabled());

    Tap(Centre(*Find("ArControls/ArModeSwitch")));
    EXPECT_EQ(SwitchSprite(), "ArCameraOn");
    EXPECT_FALSE(background->IsEnabled()) << "the camera image shows behind the screens";
    Tap(Centre(*FindIn("Menus/ArMessage/Frame/Panel/Ok")));
    ASSERT_TRUE(game.driver.RunUntil(
        [&] { return Loaded("scenes/game_ar.scene.json") && !Loaded("scenes/game.scene.json"); }, 60))
        << "the AR list is in and the normal one out";
    EXPECT_TRUE(Loaded("scenes/menus.scene.json")) << "the menus stay";

    // Until the floor is found: the instruction, a dimmed Place button, no instrument.
    engine::Scene* ar = world.GetService<engine::SceneManager>().FindScene("scenes/game_ar.scene.json");
    engine::Entity* placed = ar->FindByPath("PlacedObject");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_TRUE(Find("ArInstruction")->IsActiveInHierarchy());
    engine::Entity* place = Find("ArControls/PlacementToggle");
    EXPECT_FALSE(place->GetComponent<engine::Toggle>()->IsInteractable());

    ASSERT_TRUE(game.driver.RunUntil([&] { return placed->GetTransform().localScale.x == 1.0f; }, 90));
    EXPECT_NEAR(placed->GetTransform().WorldPosition().y, 0.0f, 1e-4f) << "on the floor";
    EXPECT_FALSE(Find("ArInstruction")->IsActiveInHierarchy());
    EXPECT_TRUE(place->GetComponent<engine::Toggle>()->IsInteractable());
    ASSERT_EQ(ar->FindByPath("SessionOrigin")->GetComponent<engine::ArPlaneManager>()->GetTrackableCount(),
              1);
    // The spawner below the placed object shows the question's instrument.
    auto* spawner =
        ar->FindByPath("PlacedObject/InstrumentAnchor")->GetComponent<Melodex::InstrumentAnchorSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(game.driver.RunUntil(
        [&] { return spawner->spawnedModel && spawner->spawnedModel->GetTransform().localScale.x > 0.99f; },
        90));
    EXPECT_EQ(spawner->spawnedModel->GetName(), "Harp");
    // At its real size a harp stands taller than the view; at table size it stands where it is
    // seen whole: its foot above the answer row, its top below the title bar.
    engine::Scene* arScene = ar;
    auto* sizeLabel = arScene->FindByPath("SizeControls/Frame/SizeToggle/Fill/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(sizeLabel->GetText(), "True size");
    Tap(Centre(*arScene->FindByPath("SizeControls/Frame/SizeToggle")));
    EXPECT_EQ(sizeLabel->GetText(), "Table size");
    EXPECT_FLOAT_EQ(spawner->spawnedModel->GetTransform().localScale.x, 0.6f);
    auto* arCamera = ar->FindByPath("SessionOrigin/ArCamera")->GetComponent<engine::Camera>();
    const glm::mat4 anchor = spawner->GetEntity().GetTransform().WorldMatrix();
    const auto* box = spawner->GetEntity().GetComponent<engine::BoxCollider>(); // fitted to the model
    ASSERT_NE(box, nullptr);
    const glm::vec3 high = box->GetCenter() + glm::vec3(0, box->GetSize().y * 0.5f, 0);
    const glm::vec3 foot = arCamera->WorldToScreenPoint(glm::vec3(anchor * glm::vec4(0, 0, 0, 1)));
    const glm::vec3 top = arCamera->WorldToScreenPoint(glm::vec3(anchor * glm::vec4(high, 1)));
    EXPECT_GT(box->GetSize().y, 0.5f) << "the harp's own box";
    const engine::Rect answers = Find("AnswerPanel")->GetComponent<engine::RectTransform>()->GetScreenRect();
    const engine::Rect title = Find("TitleBar")->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_GT(foot.y, answers.y + answers.height) << "answer row top " << answers.y + answers.height;
    EXPECT_LT(top.y, title.y) << "title bar bottom " << title.y;
    EXPECT_NEAR(foot.x, 585.0f, 2.0f) << "across the middle";

    // A themed button: the primary fill with the white label on it, not a blank white circle.
    const auto* theme = game.Asset<Melodex::UI::Theme>("ui/Theme.asset.json");
    EXPECT_EQ(Find("ArControls/PlacementToggle/Fill")->GetComponent<engine::Image>()->GetColor(),
              theme->FindColor("primary")->color);
    engine::Text* label = Find("ArControls/PlacementToggle/Fill/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "Place");
    EXPECT_EQ(label->GetColor(), glm::vec4(1.0f));

    Tap(Centre(*place));
    EXPECT_EQ(label->GetText(), "Move");
    EXPECT_FALSE(game.Asset<BoolVariable>("variables/IsInMoveState.asset.json")->Value());
    auto* planes = ar->FindByPath("SessionOrigin")->GetComponent<engine::ArPlaneManager>();
    EXPECT_FALSE(planes->IsEnabled());
    EXPECT_FALSE(planes->GetTrackables()[0]->GetEntity().IsActiveSelf());
    const glm::vec3 frozen = placed->GetTransform().WorldPosition();
    world.GetService<engine::ArSession>().GetSimulated()->TurnCamera(15.0f, 0.0f);
    game.driver.StepFrames(5);
    EXPECT_EQ(placed->GetTransform().WorldPosition(), frozen);
    Tap(Centre(*place)); // move again, for the next question

    // Leaving the quiz ends AR mode: its scene goes, the 3D stage comes back, and the level
    // selection shows its own background, not the room.
    Tap(Centre(*Find("TitleBar/Back")));
    ASSERT_TRUE(game.driver.RunUntil([&] { return !screens->IsTransitioning(); }, 60));
    game.driver.Step();
    EXPECT_FALSE(game.Asset<BoolVariable>("variables/IsInArMode.asset.json")->Value());
    EXPECT_TRUE(background->IsEnabled());
    ASSERT_TRUE(game.driver.RunUntil(
        [&] { return Loaded("scenes/game.scene.json") && !Loaded("scenes/game_ar.scene.json"); }, 60))
        << "the AR scene is gone";
    Ask("catalogue/groups/01_Strings.asset.json", "Harp");
    EXPECT_TRUE(background->IsEnabled()) << "the quiz comes back in the 3D view";
    EXPECT_EQ(SwitchSprite(), "ArCube");
    engine::Scene* stage = world.GetService<engine::SceneManager>().FindScene("scenes/game.scene.json");
    auto* stageSpawner =
        stage->FindByPath("InstrumentAnchor")->GetComponent<Melodex::InstrumentAnchorSpawner>();
    ASSERT_TRUE(game.driver.RunUntil([&] { return stageSpawner->spawnedModel.Get() != nullptr; }, 90))
        << "back in the 3D view the question's instrument is on the stage again";
    EXPECT_EQ(stageSpawner->spawnedModel->GetName(), "Harp");
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

} // namespace
