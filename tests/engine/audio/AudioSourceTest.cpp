// Sources playing through the mixer on the headless device, whose clock is the world's.
#include "engine/audio/AudioTestWorld.h"
#include "engine/audio/Decibels.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using audiotest::ConstantClip;
using Kind = engine::HeadlessAudioDevice::EventKind;

namespace {

// Gives each test a fresh world and a one-second clip, which at 100 ms a frame plays out in ten
// steps. Time moves only when a test steps the world, so positions and event times can be checked
// exactly.
class AudioSourceTest : public ::testing::Test {
protected:
    audiotest::AudioTestWorld w{0.1f}; // frames of 100 ms
    std::unique_ptr<engine::AudioClip> second = ConstantClip("second", 1000, 1.0f);

    // Returns copies in the order they happened, so a list taken earlier does not change as more
    // frames run.
    std::vector<engine::HeadlessAudioDevice::Event> EventsOf(Kind kind) const {
        std::vector<engine::HeadlessAudioDevice::Event> out;
        for (const auto& e : w.device->GetEvents())
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }
    // Reads the gain from the device, not from the source, to show what really reached the output.
    // A source without a voice gives -1, which no real gain can equal.
    float DeviceGain(const engine::AudioSource* source) const {
        engine::HeadlessAudioDevice::VoiceInfo info;
        return w.device->FindVoice(source->GetVoice(), info) ? info.gain : -1.0f;
    }
};

} // namespace

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsPlayingWhenItHasPlayedOut) {
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->SetOutputGroup(w.effects);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    w.Steps(5);
    EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
    w.Steps(4);
    EXPECT_TRUE(source->IsPlaying()); // 0.9 s of a 1 s clip
    // The tenth frame brings the clock to 1.0 s, the clip's full length.
    w.Step();
    EXPECT_FALSE(source->IsPlaying());
    // A source that has played out reports the start again, not the end.
    EXPECT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(w.audio.GetPlayingCount(), 0);

    const auto started = EventsOf(Kind::Started);
    const auto ended = EventsOf(Kind::Ended);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(started[0].clip, "second");
    EXPECT_EQ(started[0].group, "Effects");
    EXPECT_EQ(started[0].time, 0.0);
    EXPECT_NEAR(ended[0].time, 1.0, 1e-5); // the exact end, not the frame that noticed it
    // Playing out and being stopped are separate events, and one playback gives just one of them.
    EXPECT_TRUE(EventsOf(Kind::Stopped).empty());
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingUntilItIsStopped) {
    engine::AudioSource* source = w.MakeSource("Music");
    source->SetClip(second.get());
    source->SetLoop(true);
    source->Play();
    // 35 frames are 3.5 s, and three whole seconds drop out of the position.
    w.Steps(35);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.5f, 1e-3f); // three and a half passes
    EXPECT_TRUE(EventsOf(Kind::Ended).empty());

    // Changed at 3.5 s, in the middle of the fourth pass, which then ends at 4.0 s: four frames
    // reach 3.9 s, and the next two go past the end.
    source->SetLoop(false); // the current pass is the last
    w.Steps(4);
    EXPECT_TRUE(source->IsPlaying());
    w.Steps(2);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(EventsOf(Kind::Ended).size(), 1u);
    EXPECT_NEAR(EventsOf(Kind::Ended)[0].time, 4.0, 1e-4);
}

TEST_F(AudioSourceTest, StopEndsPlaybackAtOnceAndPlayStartsAgainFromTheBeginning) {
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->Play();
    w.Steps(3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(EventsOf(Kind::Stopped).size(), 1u);
    EXPECT_NEAR(EventsOf(Kind::Stopped)[0].time, 0.3, 1e-6);
    source->Play();
    EXPECT_EQ(source->GetTime(), 0.0f);
    w.Steps(2);
    source->Play(); // playing again restarts it
    EXPECT_EQ(source->GetTime(), 0.0f);
    // The first play, the one after Stop and the restart.
    EXPECT_EQ(EventsOf(Kind::Started).size(), 3u);
    // The restart takes the place of the running voice and does not add a second one on top.
    EXPECT_EQ(w.device->GetPlayingCount(), 1);
}

TEST_F(AudioSourceTest, EffectiveGainIsTheVolumeTimesEveryGroupUpToTheMaster) {
    engine::AudioMixerGroup* ui = w.mixer.AddGroup("UI", w.effects);
    engine::AudioMixerGroup* clicks = w.mixer.AddGroup("Clicks", ui);
    ui->SetVolume(-10.0f);
    w.mixer.SetFloat("MainVolume", -6.0f);
    engine::AudioSource* source = w.MakeSource("Click");
    source->SetClip(second.get());
    source->SetOutputGroup(clicks);
    source->SetVolume(0.5f);
    source->Play();
    // The groups add up in decibels, -10 + 0 - 6 = -16, and the source's volume then multiplies
    // the resulting gain.
    const float expected = 0.5f * engine::Decibels::ToGain(-16.0f);
    EXPECT_NEAR(source->GetEffectiveGain(), expected, 1e-6f);
    EXPECT_NEAR(DeviceGain(source), expected, 1e-6f);

    // A change of any group above the source reaches the device by the next frame.
    w.mixer.SetFloat("MainVolume", -26.0f);
    // Mixer changes are passed on as a frame runs, so the step is needed before the device is
    // asked; the sum is now -26 - 10 = -36 dB.
    w.Step();
    EXPECT_NEAR(DeviceGain(source), 0.5f * engine::Decibels::ToGain(-36.0f), 1e-7f);

    // The source's own volume reaches it at once.
    source->SetVolume(1.0f);
    EXPECT_NEAR(DeviceGain(source), engine::Decibels::ToGain(-36.0f), 1e-7f);
    // One from the mixer and one from SetVolume; the gain a voice starts with is not counted as a
    // change.
    EXPECT_EQ(EventsOf(Kind::Gain).size(), 2u); // each change told once

    // A source on another branch is not touched by that branch's change.
    engine::AudioSource* bgm = w.MakeSource("BGM");
    bgm->SetClip(second.get());
    bgm->SetOutputGroup(w.music);
    bgm->Play();
    // Both branches change in the same frame. The click loses its -10 dB and is left with the
    // master's -26, while the music gets -26 - 80 = -106.
    ui->SetVolume(0.0f);
    w.mixer.SetFloat("BGMVolume", -80.0f);
    w.Step();
    EXPECT_NEAR(DeviceGain(source), engine::Decibels::ToGain(-26.0f), 1e-6f);
    EXPECT_NEAR(DeviceGain(bgm), engine::Decibels::ToGain(-106.0f), 1e-9f);
}

TEST_F(AudioSourceTest, MixerChangesMadeDuringAFrameReachTheDeviceAtItsEnd) {
    engine::AudioSource* source = w.MakeSource("BGM");
    source->SetClip(second.get());
    source->SetOutputGroup(w.music);
    source->SetLoop(true);
    source->Play();
    // Stands for game code that moves a fader in the middle of a frame.
    struct Fader : engine::Component {
        engine::AudioMixer* mixer = nullptr;
        void OnUpdate() override { mixer->SetFloat("BGMVolume", -20.0f); }
    };
    // The mixer is set before the first step, since OnUpdate uses the pointer without a check.
    w.scene->CreateEntity("Fader")->AddComponent<Fader>()->mixer = &w.mixer;
    w.Step();
    // After a single step the new gain is already there, which holds only if the sources read the
    // mixer after the components have updated.
    EXPECT_NEAR(DeviceGain(source), 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, ReroutingAPlayingSourceChangesItsGroupAndGain) {
    w.mixer.SetFloat("BGMVolume", -20.0f);
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->SetOutputGroup(w.effects);
    source->Play();
    // No step follows: a new group, unlike a change of a group's volume, reaches the running voice
    // at once.
    source->SetOutputGroup(w.music);
    engine::HeadlessAudioDevice::VoiceInfo info;
    ASSERT_TRUE(w.device->FindVoice(source->GetVoice(), info));
    EXPECT_EQ(info.group, "Music");
    EXPECT_NEAR(info.gain, 0.1f, 1e-6f);
    // Without a group no mixer gain applies, not even the master's, so the source's own volume of
    // 1 is all that is left.
    source->SetOutputGroup(nullptr);
    ASSERT_TRUE(w.device->FindVoice(source->GetVoice(), info));
    EXPECT_EQ(info.group, "");
    EXPECT_EQ(info.gain, 1.0f);
}

TEST_F(AudioSourceTest, TheHeadlessMixIsTheSumOfTheSourcesAtTheirGains) {
    // A world of its own, because this test needs mixed samples at 8 kHz; the fixture's world
    // stays idle.
    audiotest::AudioTestWorld mixing(0.01f, {8000, true});
    auto half = ConstantClip("half", 8000, 1.0f, 16384); // 0.5 full scale
    auto* a = mixing.MakeSource("A");
    auto* b = mixing.MakeSource("B");
    for (auto* s : {a, b}) {
        s->SetClip(half.get());
        s->SetOutputGroup(mixing.effects);
    }
    a->SetVolume(0.5f);
    b->SetVolume(0.25f);
    mixing.mixer.GetMaster().SetVolume(-6.0206f); // a gain of one half
    a->Play();
    b->Play();
    mixing.Step();
    const auto mix = mixing.device->GetLastMix();
    // Also guards the loop below, which would pass on an empty mix without checking anything.
    ASSERT_EQ(mix.size(), 2u * 80u); // 10 ms at 8 kHz, left and right
    // Sample 0.5, master 0.5 and the two volumes together 0.75 give 0.1875.
    for (float s : mix)
        ASSERT_NEAR(s, 0.5f * 0.5f * (0.5f + 0.25f), 1e-4f);
}

TEST_F(AudioSourceTest, ATimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->SetTime(0.75f);
    EXPECT_EQ(source->GetTime(), 0.75f);
    source->Play();
    EXPECT_NEAR(source->GetTime(), 0.75f, 1e-6f);
    w.Steps(3);
    EXPECT_FALSE(source->IsPlaying());
    // Starting at 0.75 s leaves a quarter of a second, which ends within the third frame and is
    // stamped with its own time, not 0.3.
    EXPECT_NEAR(EventsOf(Kind::Ended)[0].time, 0.25, 1e-5);
    source->Play(); // the start time is used once
    EXPECT_EQ(source->GetTime(), 0.0f);
    source->SetTime(0.5f); // seeking while playing
    EXPECT_NEAR(source->GetTime(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, ASilentClipPlaysAsSilence) {
    // Declared before the world so that it is destroyed after it: the sources hold a plain pointer
    // to the clip.
    engine::AudioClip silent("broken"); // what a file that failed to load gives
    audiotest::AudioTestWorld mixing(0.05f, {8000, true});
    engine::AudioSource* once = mixing.MakeSource("Once");
    engine::AudioSource* looped = mixing.MakeSource("Looped");
    once->SetClip(&silent);
    looped->SetClip(&silent);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->IsPlaying());
    mixing.Step();
    EXPECT_FALSE(once->IsPlaying()); // a clip of no length has played out by the next frame
    EXPECT_TRUE(looped->IsPlaying());
    for (float s : mixing.device->GetLastMix())
        ASSERT_EQ(s, 0.0f);
    mixing.Steps(10);
    EXPECT_TRUE(looped->IsPlaying());
    // A loop of no length has nowhere to advance to, so its position stays at zero however many
    // frames pass.
    EXPECT_EQ(looped->GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsWhatPlaysAndTheSameClipDoesNot) {
    auto other = ConstantClip("other", 1000, 1.0f);
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->Play();
    // Setting the clip it already has must not cut the sound off, so callers need not compare
    // first.
    source->SetClip(second.get());
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(other.get());
    // The new clip is only put in place; it needs a Play of its own.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetClip(), other.get());
}

TEST_F(AudioSourceTest, AClipThatIsReleasedWhilePlayingStopsItsSources) {
    auto clip = ConstantClip("released", 1000, 1.0f);
    engine::AudioSource* source = w.MakeSource("Instrument");
    source->SetClip(clip.get());
    source->Play();
    w.Step();
    // The source does not own its clip. It sees the loss at once, and the voice is stopped by the
    // next frame at the latest.
    clip.reset();
    EXPECT_EQ(source->GetClip(), nullptr);
    w.Step();
    EXPECT_FALSE(source->IsPlaying());
    source->Play(); // nothing to play
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ASourceWhoseMixerIsGonePlaysStraightToTheOutput) {
    auto mixer = std::make_unique<engine::AudioMixer>("Temporary");
    engine::AudioMixerGroup* quiet = mixer->AddGroup("Quiet");
    quiet->SetVolume(-40.0f);
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->SetOutputGroup(quiet);
    source->SetVolume(0.8f);
    source->SetLoop(true);
    source->Play();
    // The group goes with its mixer, so the source must drop its pointer before the next frame
    // works out a gain.
    mixer.reset();
    EXPECT_EQ(source->GetOutputGroup(), nullptr);
    w.Step();
    // The quiet group's -40 dB, which had made this 0.008, no longer applies.
    EXPECT_FLOAT_EQ(DeviceGain(source), 0.8f);
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(w.device->GetPlayingCount(), 0);
    // Starts only now, so the count covers the refused Play alone.
    engine::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "disabled audio source"));
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Switching off the whole entity has the same effect as disabling the source.
    source->GetEntity().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceStopsItsVoice) {
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->Play();
    // The source is gone from here on, so the checks ask only the device and the audio system, and
    // do so before any step.
    w.driver.GetWorld().Destroy(&source->GetEntity());
    EXPECT_EQ(w.device->GetPlayingCount(), 0);
    EXPECT_EQ(w.audio.GetSourceCount(), 0);
    // Further frames must run without touching the destroyed source.
    w.Steps(2);
}

TEST_F(AudioSourceTest, ADuplicateKeepsEverySettingAndItsPlaceUnderTheSameParent) {
    engine::Entity* pool = w.scene->CreateEntity("Pool");
    engine::AudioSource* first = w.MakeSource("PooledSource", pool);
    first->GetTransform().localPosition = {1.0f, 2.0f, 3.0f};
    first->SetClip(second.get());
    first->SetOutputGroup(w.effects);
    first->SetVolume(0.3f);
    first->SetLoop(true);
    // Left playing so that the duplicate has a running voice it could wrongly take over.
    first->Play();

    engine::AudioSource* copy = first->Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(&copy->GetEntity(), &first->GetEntity());
    EXPECT_EQ(copy->GetEntity().GetParent(), pool);
    EXPECT_EQ(pool->GetChildren().size(), 2u);
    EXPECT_EQ(copy->GetEntity().GetName(), "PooledSource");
    EXPECT_EQ(copy->GetTransform().localPosition, first->GetTransform().localPosition);
    EXPECT_EQ(copy->GetClip(), second.get());
    EXPECT_EQ(copy->GetOutputGroup(), w.effects);
    EXPECT_EQ(copy->GetVolume(), 0.3f);
    EXPECT_TRUE(copy->GetLoop());
    EXPECT_FALSE(copy->IsPlaying()); // settings only
    copy->Play();
    // Each source has a voice of its own, so the copy does not interrupt the first.
    EXPECT_EQ(w.device->GetPlayingCount(), 2);
    EXPECT_NEAR(DeviceGain(copy), 0.3f, 1e-6f);

    // A source made outside any entity can be asked for its settings and starts without a group.
    engine::AudioSource target;
    EXPECT_EQ(target.GetOutputGroup(), nullptr);
    first->CopySettingsTo(*copy);
    EXPECT_EQ(copy->GetClip(), second.get());
}

TEST_F(AudioSourceTest, ADuplicateOfARootSourceIsARoot) {
    engine::AudioSource* first = w.MakeSource("Lonely");
    engine::AudioSource* copy = first->Duplicate();
    EXPECT_EQ(copy->GetEntity().GetParent(), nullptr);
    // Roots have no parent to be listed under, so the scene's own list must show the copy.
    EXPECT_EQ(w.scene->GetRootEntities().size(), 2u);
}

TEST_F(AudioSourceTest, ReplacingTheDeviceStopsWhatPlays) {
    engine::AudioSource* source = w.MakeSource("Tap");
    source->SetClip(second.get());
    source->Play();
    auto fresh = std::make_unique<engine::HeadlessAudioDevice>();
    // Taken before the move below, which hands the device over and leaves fresh empty.
    engine::HeadlessAudioDevice* next = fresh.get();
    w.audio.SetDevice(std::move(fresh));
    // The helper still points to the device that was just replaced; clearing it keeps later code
    // from following the old pointer.
    w.device = nullptr;
    EXPECT_FALSE(source->IsPlaying());
    // The source needs no setting up again: its next Play goes to the new device.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(next->GetPlayingCount(), 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    engine::AudioSource* source = w.MakeSource("Tap");
    // NaN fails every comparison, so a simple range check could let it through into the gain; it
    // has to come out as silence.
    for (auto [set, read] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}, {0.4f, 0.4f}}) {
        source->SetVolume(set);
        EXPECT_EQ(source->GetVolume(), read);
    }
}
