// The game scene's stage with the real content: the selected instrument's model spawned under the
// anchor and grown in, taps cast through the stage camera playing its sound with notes until the
// clip ends, drags turning and resizing it, touches over the UI doing nothing, and disabling the
// spawner giving everything back to the asset loader.
#include "src/audio/SoundEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHitTester.h"
#include "src/presentation/InstrumentAnchorSpawner.h"
#include "src/presentation/InstrumentSizeLabel.h"
#include "engine/ui/Text.h"
#include "src/presentation/RotateAndScaleGesture.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/GameEvent.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <string>
#include <vector>

namespace {

using Melodex::InstrumentAnchorSpawner;

// A running game with its game scene loaded, a pointer the tests drive and a speaker that records
// what is played. The order of the fields matters: members are built top down and destroyed bottom
// up, so log and pointer outlive the game that uses them, world can only be bound once game
// exists, and speakers and speaker are made from world in turn.
struct Stage {
    engine::LogCapture log;
    engine::QueuedPointerInput pointer;
    TestGame game;
    engine::World& world = game.driver.GetWorld();
    engine::Scene* scene = nullptr;
    engine::Entity* anchor = nullptr;
    InstrumentAnchorSpawner* spawner = nullptr;
    engine::ParticleSystem* notes = nullptr;
    engine::Camera* camera = nullptr;
    Melodex::InstrumentInfo* violin = nullptr;
    SoundEvent* sounds = nullptr;
    engine::Scene* speakers = world.CreateScene("Speakers");
    engine::AudioSource* speaker = speakers->CreateEntity("Speaker")->AddComponent<engine::AudioSource>();
    std::vector<engine::AudioClip*> played;

    // Canvases and renderer get the same 1080 by 1920 screen, so a point the camera projects can
    // be handed to the pointer as it is. The sound player is in place before the scene loads, and
    // the scene must be loaded before its entities are looked up by path.
    explicit Stage(const std::string& prefs) : game(prefs) {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
        world.GetService<engine::RenderService>().SetScreenSize({1080, 1920});
        sounds = game.Asset<SoundEvent>("audio/events/InstrumentSounds.asset.json");
        // Stands in for the game's own sound player: it notes each clip, in order, and really
        // plays it on the speaker, so tests can check both what was asked for and whether it still
        // sounds. The key 7 is the one the destructor removes.
        sounds->AddPlayer(7, [this](engine::AudioClip* clip, engine::AudioMixerGroup*) {
            played.push_back(clip);
            speaker->SetClip(clip);
            speaker->Play();
            return speaker;
        });
        violin = game.Asset<Melodex::InstrumentInfo>("catalogue/instruments/Violin.asset.json");
        scene = game.LoadScene("scenes/game.scene.json");
        anchor = scene->FindByPath("InstrumentAnchor");
        spawner = anchor->GetComponent<InstrumentAnchorSpawner>();
        notes = scene->FindByPath("MusicNotes")->GetComponent<engine::ParticleSystem>();
        camera = scene->FindByPath("StageCamera")->GetComponent<engine::Camera>();
    }
    // The player's lambda holds this stage and the event system holds its pointer, so both are
    // taken out here, while the game and its assets still exist.
    ~Stage() {
        sounds->RemovePlayer(7);
        world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
    }

    // Selects the violin and shows it as the quiz screen does, until its model is there.
    engine::Entity* ShowViolin() { return Show(violin); }
    // The variable is set before the event is raised, so whoever answers the event finds the new
    // instrument in it. The wait ends as soon as a model exists, before it has grown; tests that
    // tap or measure it call GrowIn next. If none comes, the EXPECT records it and null is
    // returned for the caller to ASSERT on.
    engine::Entity* Show(Melodex::InstrumentInfo* instrument) {
        game.Asset<AssetVariable>("variables/SelectedInstrument.asset.json")
            ->SetValue(engine::Handle<engine::DataAsset>(instrument));
        game.Asset<GameEvent>("events/ShowInstrument.asset.json")->Raise();
        EXPECT_TRUE(game.driver.RunUntil([&] { return spawner->spawnedModel.Get() != nullptr; }, 300));
        return spawner->spawnedModel.Get();
    }
    // At 30 frames a second the grow-in takes 10 frames, which leaves 5 to spare.
    void GrowIn() { game.driver.StepFrames(15); } // half a second: the 0.333 s grow-in is over
    // Half way up a one-unit model standing on the origin. The point is fixed in the world and
    // doesn't follow a model that is posed lower or resized.
    glm::vec2 ModelOnScreen() const { return glm::vec2(camera->WorldToScreenPoint({0.0f, 0.5f, 0.0f})); }
    void Tap(glm::vec2 at) {
        pointer.Tap(0, at);
        game.driver.StepFrames(2);
    }
    // One finger pressed, moved in five equal steps of a frame each, then released. Each position
    // is worked out from the start, not from the last one, so the final move lands on the full
    // distance: 200 across gives 40, 80, 120, 160 and 200.
    void Drag(glm::vec2 from, glm::vec2 by) {
        pointer.Press(0, from);
        game.driver.Step();
        for (int i = 1; i <= 5; ++i) {
            pointer.Move(0, from + by * (static_cast<float>(i) / 5.0f));
            game.driver.Step();
        }
        pointer.Release(0);
        game.driver.Step();
    }
};

// Show returns before the first frame of growth, which is why the scale can be expected to be
// exactly zero here. The frames are then stepped one by one to see the box and the scale along the
// way, not just at the end.
TEST(InstrumentStage, TheSelectedInstrumentsModelSpawnsUnderTheAnchorAndGrowsIn) {
    Stage s(testing::TempDir() + "/stage-spawn.json");
    engine::Entity* model = s.ShowViolin();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetParent(), s.anchor);
    EXPECT_EQ(s.spawner->displayedInstrumentInfo.Get(), s.violin);
    EXPECT_EQ(model->GetTransform().localScale, glm::vec3(0.0f));
    std::vector<engine::MeshRenderer*> meshes;
    model->GetComponentsInChildren(meshes);
    EXPECT_FALSE(meshes.empty());
    // The tap box is the model's own, and off while it grows.
    const auto* own = model->GetComponent<engine::BoxCollider>();
    // Equal only because the violin is shown without a tilt; for an instrument that is turned, the
    // box is fitted to the turned model.
    EXPECT_EQ(s.spawner->boxCollider->GetCenter(), own->GetCenter());
    EXPECT_EQ(s.spawner->boxCollider->GetSize(), own->GetSize());
    float largest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        s.game.driver.Step();
        // The peak has to be kept while stepping, since the scale is back at 1 by the last frame.
        largest = std::max(largest, model->GetTransform().localScale.x);
        // The box is judged only strictly between 0 and 1. Frames in the overshoot above 1 are
        // left open, and after the loop it must be on.
        if (model->GetTransform().localScale.x > 0.0f && model->GetTransform().localScale.x < 1.0f) {
            EXPECT_FALSE(s.spawner->boxCollider->IsEnabled()) << "frame " << frame;
        }
    }
    EXPECT_GT(largest, 1.0f) << "OutBack overshoots";
    EXPECT_EQ(model->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(s.spawner->boxCollider->IsEnabled());
    EXPECT_EQ(s.log.Count(engine::LogLevel::Error), 0);
}

// Every model is one unit tall on the stage; the label beside it tells their real sizes apart.
TEST(InstrumentStage, TheLabelBesideTheModelGivesTheInstrumentsRealSize) {
    Stage s(testing::TempDir() + "/stage-size.json");
    engine::Text* label = s.scene->FindByPath("Stage/Size")->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(s.ShowViolin(), nullptr);
    EXPECT_EQ(label->GetText(), "about 60 cm");
    auto* bass = s.game.Asset<Melodex::InstrumentInfo>("catalogue/instruments/DoubleBass.asset.json");
    // Raised by hand and not through Show: the label has to change within a single frame, without
    // waiting for the bass's model to arrive.
    s.game.Asset<AssetVariable>("variables/SelectedInstrument.asset.json")->SetValue(engine::Handle<engine::DataAsset>(bass));
    s.game.Asset<GameEvent>("events/ShowInstrument.asset.json")->Raise();
    s.game.driver.Step();
    EXPECT_EQ(label->GetText(), "about 1.9 m");
    EXPECT_EQ(s.log.Count(engine::LogLevel::Error), 0);
}

TEST(InstrumentSizeLabel, SaysTheSizeInWordsAPlayerReads) {
    // Small sizes keep their centimetre (0.18 stays 18) while larger ones are rounded more
    // coarsely (0.32 gives 30, 0.59 gives 60). 0.98 rounds up to a full metre and so must read
    // "1.0 m", not "100 cm". 4 mm is lifted to 1 cm so that it never reads as zero. Zero,
    // negative, NaN and infinite sizes give an empty text, and a huge finite one stops at 999.9 m.
    const struct {
        float metres;
        const char* shown;
    } cases[] = {{0.59f, "about 60 cm"}, {0.6f, "about 60 cm"}, {0.32f, "about 30 cm"}, {0.18f, "about 18 cm"},
                 {0.1f, "about 10 cm"}, {0.004f, "about 1 cm"}, {0.98f, "about 1.0 m"}, {1.0f, "about 1.0 m"},
                 {1.9f, "about 1.9 m"}, {1.24f, "about 1.2 m"}, {2.4f, "about 2.4 m"}, {0.0f, ""}, {-1.0f, ""},
                 {std::numeric_limits<float>::quiet_NaN(), ""}, {std::numeric_limits<float>::infinity(), ""},
                 {1e30f, "about 999.9 m"}};
    for (const auto& c : cases)
        EXPECT_EQ(Melodex::InstrumentSizeLabel::FormatSize(c.metres), c.shown) << c.metres;
}

TEST(InstrumentStage, ATapOnTheModelPlaysItsSoundWithNotesUntilTheClipEnds) {
    Stage s(testing::TempDir() + "/stage-tap.json");
    ASSERT_NE(s.ShowViolin(), nullptr);
    // Tapped straight after Show, so these two frames fall inside the grow-in.
    s.Tap(s.ModelOnScreen());
    EXPECT_TRUE(s.played.empty()) << "a tap during the grow-in misses: the box is off";
    s.GrowIn();
    s.Tap({60.0f, 60.0f});
    EXPECT_TRUE(s.played.empty()) << "a tap beside the model hits nothing";

    s.Tap(s.ModelOnScreen());
    ASSERT_EQ(s.played.size(), 1u);
    engine::AudioClip* clip = s.spawner->currentAudioClip.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(s.played[0], clip);
    EXPECT_TRUE(s.speaker->IsPlaying());
    EXPECT_TRUE(s.notes->IsEmitting());
    EXPECT_GT(s.notes->GetParticleCount(), 0);
    // The box's centre is in the anchor's axes, so the anchor's matrix takes it into the world,
    // where the notes are placed.
    const glm::vec3 centre =
        s.anchor->GetTransform().WorldMatrix() * glm::vec4(s.spawner->boxCollider->GetCenter(), 1.0f);
    EXPECT_NEAR(glm::length(s.notes->GetTransform().WorldPosition() - centre), 0.0f, 1e-5f);

    // The clip's length later, on real time, the sound and the notes stop; live notes fade out.
    const float length = clip->GetLength();
    // A clip this long has about 6 frames or more, which keeps frames - 3 below a positive step
    // count.
    ASSERT_GT(length, 0.2f);
    // The two checks close in on the clip's end from both sides. For a 2 s clip frames is 60: Tap
    // has already stepped 2, 57 more make 59, just short of the end, and another 5 make 64, just
    // past it.
    const int frames = static_cast<int>(length * 30.0f);
    s.game.driver.StepFrames(frames - 3);
    EXPECT_TRUE(s.notes->IsEmitting());
    EXPECT_TRUE(s.speaker->IsPlaying());
    s.game.driver.StepFrames(5);
    EXPECT_FALSE(s.notes->IsEmitting());
    EXPECT_FALSE(s.speaker->IsPlaying());
    EXPECT_GT(s.notes->GetParticleCount(), 0) << "live notes fade out by themselves";
}

// Space is a keyboard player's tap on the instrument: once it has grown in, and not while the
// stage's gestures are off.
TEST(InstrumentStage, SpacePlaysTheShownInstrumentAsATapWould) {
    Stage s(testing::TempDir() + "/stage-space.json");
    engine::QueuedKeyInput keys;
    s.world.GetService<engine::Keyboard>().SetKeyInput(&keys);
    // Two frames a press, the same as Tap gives the pointer, so the key and the tap are compared
    // on equal terms.
    const auto press = [&] {
        keys.Tap(engine::Key::Space);
        s.game.driver.StepFrames(2);
    };
    press();
    EXPECT_TRUE(s.played.empty()) << "nothing shown yet";
    ASSERT_NE(s.ShowViolin(), nullptr);
    press();
    EXPECT_TRUE(s.played.empty()) << "still growing in";
    s.GrowIn();
    press();
    ASSERT_EQ(s.played.size(), 1u);
    EXPECT_EQ(s.played[0], s.spawner->currentAudioClip.Get());
    EXPECT_TRUE(s.notes->IsEmitting());
    // The same switch that stops dragging mutes the key as well, so the count below has to stay at
    // 1.
    s.anchor->GetComponent<RotateAndScaleGesture>()->SetDeactivateGestures(true);
    press();
    EXPECT_EQ(s.played.size(), 1u) << "gestures off";
    // The key queue is a local declared after the stage and is destroyed before it, so the
    // keyboard must let go of it while the world still runs.
    s.world.GetService<engine::Keyboard>().SetKeyInput(nullptr);
}

TEST(InstrumentStage, AHorizontalDragTurnsTheModelAndAVerticalOneResizesItWithinBounds) {
    Stage s(testing::TempDir() + "/stage-drag.json");
    ASSERT_NE(s.ShowViolin(), nullptr);
    s.GrowIn();
    const glm::vec2 at = s.ModelOnScreen();
    s.Drag(at, {200.0f, 0.0f});
    const glm::quat turned = s.anchor->GetTransform().localRotation;
    // The dot product with the unrotated quaternion is the cosine of half the angle, so below
    // 0.999 means a turn of more than about 5 degrees. The absolute value is taken because a
    // quaternion and its negative are the same rotation.
    EXPECT_LT(glm::abs(glm::dot(turned, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 0.999f);
    EXPECT_NEAR(glm::abs(glm::dot(turned * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0))), 1.0f, 1e-5f)
        << "about the up axis";
    EXPECT_TRUE(s.played.empty()) << "a drag is no tap";

    // Both drags are far longer than the range needs, so the scale must stop at its bounds, 2 and
    // 0.25, and can be compared exactly. The second is twice as long because it starts from the
    // upper bound and not from 1.
    s.Drag(at, {0.0f, 2000.0f});
    EXPECT_EQ(s.anchor->GetTransform().localScale, glm::vec3(2.0f));
    s.Drag(at, {0.0f, -4000.0f});
    EXPECT_EQ(s.anchor->GetTransform().localScale, glm::vec3(0.25f));
}

// After a turn and a shrink of the violin, the next instrument (another group's) arrives facing
// the player at full size, as does the violin shown again.
TEST(InstrumentStage, EachNewInstrumentArrivesInThePresentationPose) {
    Stage s(testing::TempDir() + "/stage-pose.json");
    ASSERT_NE(s.ShowViolin(), nullptr);
    s.GrowIn();
    const glm::vec2 at = s.ModelOnScreen();
    s.Drag(at, {200.0f, 0.0f});
    s.Drag(at, {0.0f, -2000.0f});
    // These two make sure there is a pose to undo; with the anchor still upright at full size, the
    // loop below would pass whatever the spawner did.
    ASSERT_EQ(s.anchor->GetTransform().localScale, glm::vec3(0.25f));
    ASSERT_LT(glm::abs(s.anchor->GetTransform().localRotation.w), 0.999f);

    auto* trumpet = s.game.Asset<Melodex::InstrumentInfo>("catalogue/instruments/Trumpet.asset.json");
    for (Melodex::InstrumentInfo* next : {trumpet, s.violin}) {
        ASSERT_NE(s.Show(next), nullptr) << next->instrumentName;
        // Checked before GrowIn: the anchor has to be reset by the time the new model is there,
        // not in the course of its growth.
        EXPECT_EQ(s.anchor->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
            << next->instrumentName;
        EXPECT_EQ(s.anchor->GetTransform().localScale, glm::vec3(1.0f)) << next->instrumentName;
        s.GrowIn();
        // Turned once more, so the violin that follows the trumpet has a turn to undo as well.
        s.Drag(at, {-150.0f, 0.0f});
    }
}

// The corners of every mesh of the model, in the anchor's axes.
std::vector<glm::vec3> ModelPoints(const engine::Entity& anchor, const engine::Entity& model) {
    std::vector<glm::vec3> points;
    std::vector<engine::MeshRenderer*> meshes;
    model.GetComponentsInChildren(meshes);
    // The anchor's axes are those of the spawner's tap box, so points and box can be compared
    // directly. The anchor's own turn and scale cancel out, while the model's tilt under it stays
    // in.
    const glm::mat4 toAnchor = glm::inverse(anchor.GetTransform().WorldMatrix());
    for (engine::MeshRenderer* r : meshes) {
        const glm::mat4 m = toAnchor * r->GetEntity().GetTransform().WorldMatrix();
        for (const glm::vec3& p : r->GetMesh()->GetPositions())
            points.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    return points;
}

// A flat instrument arrives tilted toward the camera as its recipe's pose says, standing on the
// floor, inside the tap box fitted to it as turned; the next one arrives upright again.
TEST(InstrumentStage, AFlatInstrumentArrivesTiltedTowardTheCameraStandingInItsBox) {
    Stage s(testing::TempDir() + "/stage-flat.json");
    auto* melodica = s.game.Asset<Melodex::InstrumentInfo>("catalogue/instruments/Melodica.asset.json");
    engine::Entity* model = s.Show(melodica);
    ASSERT_NE(model, nullptr);
    // The model must be at full size before it is measured; at scale zero its points would all
    // fall together.
    s.GrowIn();
    // The model's own up direction after its tilt. Upright it would be (0, 1, 0) with z at 0; a z
    // above 0.5 means it leans toward the camera by more than 30 degrees, since sin 30 is 0.5.
    const glm::vec3 top = model->GetTransform().localRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_GT(top.z, 0.5f) << "its keys face the camera (in front, +z)";
    const std::vector<glm::vec3> points = ModelPoints(*s.anchor, *model);
    ASSERT_FALSE(points.empty());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.y, 0.0f, 0.005f) << "it stands on the floor, nothing of it through it, nor above it";
    const glm::vec3 boxLo = s.spawner->boxCollider->GetCenter() - s.spawner->boxCollider->GetSize() * 0.5f;
    const glm::vec3 boxHi = s.spawner->boxCollider->GetCenter() + s.spawner->boxCollider->GetSize() * 0.5f;
    for (int c = 0; c < 3; ++c) {
        // The box may be larger than the model but not smaller, give or take a thousandth for
        // rounding.
        EXPECT_LE(boxLo[c], lo[c] + 1e-3f) << "axis " << c;
        EXPECT_GE(boxHi[c], hi[c] - 1e-3f) << "axis " << c;
    }
    // A tap on it plays it, as on any other.
    s.Tap(glm::vec2(s.camera->WorldToScreenPoint(s.anchor->GetTransform().WorldMatrix() *
                                                  glm::vec4(s.spawner->boxCollider->GetCenter(), 1.0f))));
    EXPECT_EQ(s.played.size(), 1u);

    engine::Entity* violin = s.ShowViolin();
    ASSERT_NE(violin, nullptr);
    s.GrowIn();
    // Neither the melodica's tilt nor a change of height made for it may carry over to the next
    // model.
    EXPECT_EQ(violin->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(violin->GetTransform().localPosition.y, 0.0f, 1e-3f);
    EXPECT_EQ(s.log.Count(engine::LogLevel::Error), 0);
}

TEST(InstrumentStage, ATouchOverTheUiDoesNothing) {
    Stage s(testing::TempDir() + "/stage-ui.json");
    ASSERT_NE(s.ShowViolin(), nullptr);
    s.GrowIn();
    // A control over the model, as the quiz screen's would be.
    engine::Entity* ui = s.scene->CreateEntity("Ui");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::UiHitTester>();
    engine::Entity* button = s.scene->CreateEntity("Button", ui);
    auto* rect = button->AddComponent<engine::RectTransform>();
    // Anchored to all four edges with no extra size, the button covers its whole canvas, so the
    // touches below land on it wherever they fall.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    button->AddComponent<engine::Image>();
    s.game.driver.Step();
    const glm::vec2 at = s.ModelOnScreen();
    s.Tap(at);
    // The same tap and sideways drag that play and turn the model in the tests above, so it's the
    // button that makes the difference here. The upward drag would enlarge the model if it got
    // through.
    s.Drag(at, {200.0f, 0.0f});
    s.Drag(at, {0.0f, 300.0f});
    EXPECT_TRUE(s.played.empty());
    EXPECT_EQ(s.anchor->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(s.anchor->GetTransform().localScale, glm::vec3(1.0f));
}

TEST(InstrumentStage, DisablingTheSpawnerReleasesTheModelAndTheSound) {
    Stage s(testing::TempDir() + "/stage-release.json");
    auto& loader = s.world.GetService<engine::AssetLoader>();
    // The scene may hold instances of its own, so the count is compared with what it was before
    // and not with zero.
    const int instancesBefore = loader.InstanceCount();
    // Nobody else may hold the sound beforehand, or the counts of 1 below wouldn't be the
    // spawner's own.
    ASSERT_EQ(loader.ReferenceCount(s.violin->addressableInstrumentSound), 0);
    // A handle and not a bare pointer: it turns false once the entity is destroyed, where a
    // pointer would be left dangling and couldn't be asked.
    engine::Handle<engine::Entity> model = s.ShowViolin();
    ASSERT_TRUE(model);
    EXPECT_EQ(loader.ReferenceCount(s.violin->addressableInstrumentSound), 1);
    EXPECT_EQ(loader.ReferenceCount(s.violin->addressableInstrumentModel), 1);
    s.GrowIn();
    s.Tap(s.ModelOnScreen());
    ASSERT_TRUE(s.speaker->IsPlaying());

    // Model, sound and notes are checked before another frame is stepped, so disabling must take
    // effect at once. Unlike at a clip's end, the live notes go too and don't fade out. The
    // loader's counts are read a frame later.
    s.spawner->SetEnabled(false);
    EXPECT_FALSE(model) << "the model is destroyed";
    EXPECT_FALSE(s.spawner->spawnedModel);
    EXPECT_FALSE(s.speaker->IsPlaying());
    EXPECT_FALSE(s.notes->IsEmitting());
    EXPECT_EQ(s.notes->GetParticleCount(), 0);
    s.game.driver.Step();
    EXPECT_EQ(loader.InstanceCount(), instancesBefore);
    EXPECT_EQ(loader.ReferenceCount(s.violin->addressableInstrumentSound), 0);
    EXPECT_EQ(loader.ReferenceCount(s.violin->addressableInstrumentModel), 0);
    // Enabled and disabled again, nothing is given back twice.
    s.spawner->SetEnabled(true);
    s.spawner->SetEnabled(false);
    EXPECT_EQ(s.log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(s.log.Count(engine::LogLevel::Error), 0);
}

// The camera draws into the stage's view and fits the model there, from a 9:21 phone to a 21:9
// window: the instrument, base to top, stays inside the rect the screens leave it (below the title
// bar and above the answers when tall, left of them when wide).
TEST(InstrumentStage, TheModelIsFramedInsideTheStagesViewAtEveryShape) {
    Stage s(testing::TempDir() + "/stage-framing.json");
    ASSERT_NE(s.ShowViolin(), nullptr);
    s.GrowIn();
    const engine::RectTransform* view = s.scene->FindByPath("Stage/View")->GetComponent<engine::RectTransform>();
    for (const glm::ivec2 size : {glm::ivec2(390, 910), glm::ivec2(1080, 1920), glm::ivec2(768, 1024),
                                  glm::ivec2(1024, 768), glm::ivec2(844, 390), glm::ivec2(2520, 1080)}) {
        const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
        // The canvases lay out on one size and the camera's pixels come from the other; with both
        // equal, the view's rect and the camera's can be compared without scaling.
        s.world.GetService<engine::CanvasSystem>().SetScreenSize(glm::vec2(size));
        s.world.GetService<engine::RenderService>().SetScreenSize(size);
        // Gives the new size time to reach the view's layout and, from there, the camera.
        s.game.driver.StepFrames(2);
        const engine::Rect r = view->GetScreenRect();
        const engine::RectInt drawn = s.camera->GetPixelRect();
        EXPECT_NEAR(static_cast<float>(drawn.x), r.x, 1.0f) << shape;
        EXPECT_NEAR(static_cast<float>(drawn.height), r.height, 1.0f) << shape;
        // Wide means at least 1.3 times as wide as high, in whole numbers: 1024x768 gives 10240
        // against 9984 and is wide, 768x1024 gives 7680 against 13312 and is tall.
        const bool wide = size.x * 10 >= size.y * 13;
        if (wide)
            EXPECT_LT(r.x + r.width, static_cast<float>(size.x) * 0.5f) << shape << ": the stage is the left side";
        else
            EXPECT_GT(r.y, static_cast<float>(size.y) * 0.45f) << shape << ": the stage is above the middle";
        for (const float y : {0.0f, 1.0f}) { // the model's base and top, a unit apart
            const glm::vec3 p = s.camera->WorldToScreenPoint({0.0f, y, 0.0f});
            EXPECT_GT(p.y, r.y) << shape << " at " << y;
            EXPECT_LT(p.y, r.y + r.height) << shape << " at " << y;
            EXPECT_NEAR(p.x, r.x + r.width * 0.5f, 1.0f) << shape;
        }
        // Large, not lost in the rect: a unit is at least half of the rect's shorter side.
        const float unit = s.camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y - s.camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).y;
        EXPECT_GT(unit, 0.5f * std::min(r.width, r.height)) << shape;
    }
}

// The camera's rect is the view's share of the screen the canvases lay out on, also when the
// camera's target is another size than that screen (a capture drawn larger than the window).
TEST(InstrumentStage, TheFramingIsTheViewsShareOfTheScreenWhateverSizeTheTargetIs) {
    Stage s(testing::TempDir() + "/stage-target.json");
    ASSERT_NE(s.ShowViolin(), nullptr);
    s.GrowIn();
    const engine::RectTransform* view = s.scene->FindByPath("Stage/View")->GetComponent<engine::RectTransform>();
    struct Case {
        glm::vec2 screen;
        glm::ivec2 target;
    };
    // The first target has another shape than its screen, so x and y scale differently (about 0.92
    // and 0.76); the second is exactly 3 times its screen both ways; the third is the plain case
    // of equal sizes.
    for (const Case& c : {Case{{1170.0f, 2532.0f}, {1080, 1920}}, Case{{844.0f, 390.0f}, {2532, 1170}},
                          Case{{1920.0f, 1080.0f}, {1920, 1080}}}) {
        s.world.GetService<engine::CanvasSystem>().SetScreenSize(c.screen);
        s.world.GetService<engine::RenderService>().SetScreenSize(c.target);
        s.game.driver.StepFrames(2);
        const engine::Rect r = view->GetScreenRect();
        const engine::RectInt drawn = s.camera->GetPixelRect();
        const glm::vec2 scale = glm::vec2(c.target) / c.screen; // target pixels per screen pixel
        const std::string shape = std::to_string(c.target.x) + "x" + std::to_string(c.target.y);
        // The camera's rect is in whole pixels and the view's isn't, hence the tolerance of one
        // pixel.
        EXPECT_NEAR(static_cast<float>(drawn.x), r.x * scale.x, 1.0f) << shape;
        EXPECT_NEAR(static_cast<float>(drawn.y), r.y * scale.y, 1.0f) << shape;
        EXPECT_NEAR(static_cast<float>(drawn.width), r.width * scale.x, 1.0f) << shape;
        EXPECT_NEAR(static_cast<float>(drawn.height), r.height * scale.y, 1.0f) << shape;
    }
}

TEST(InstrumentStage, TheStageIsDrawnBehindTheQuizAndTheCameraDrawsTheModel) {
    Stage s(testing::TempDir() + "/stage-draw.json");
    auto* stageCanvas = s.scene->FindByPath("Stage")->GetComponent<engine::Canvas>();
    EXPECT_FALSE(stageCanvas->IsEnabled()) << "hidden until an instrument is shown";
    ASSERT_NE(s.ShowViolin(), nullptr);
    EXPECT_TRUE(stageCanvas->IsEnabled());
    // The two go together: the canvas is drawn before the camera, and a camera that clears only
    // depth leaves the colours already there. Clearing colour too would wipe the backdrop from the
    // view.
    EXPECT_TRUE(stageCanvas->IsBehindCameras());
    EXPECT_EQ(s.camera->GetClearFlags(), engine::Camera::ClearFlags::Depth) << "the backdrop stays";
    auto* gesture = s.anchor->GetComponent<RotateAndScaleGesture>();
    EXPECT_FALSE(gesture->GetDeactivateGestures());
    // No frame is stepped before the checks that follow, so canvas, model and gestures must all be
    // dealt with while the event is raised.
    s.game.Asset<GameEvent>("events/GroupsShown.asset.json")->Raise();
    EXPECT_FALSE(stageCanvas->IsEnabled());
    EXPECT_FALSE(s.spawner->spawnedModel);
    // Away from the quiz, a drag on the bare background turns no hidden anchor and a tap plays nothing.
    EXPECT_TRUE(gesture->GetDeactivateGestures());
    // The drag comes before the tap, and the anchor must still be unturned after both; a turn made
    // while hidden would otherwise go unseen.
    s.Drag({540.0f, 1300.0f}, {200.0f, 0.0f});
    s.Tap({540.0f, 1300.0f});
    EXPECT_EQ(s.anchor->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(s.played.empty());
}

} // namespace
