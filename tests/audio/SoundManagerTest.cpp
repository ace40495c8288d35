// The sound manager: the decibel mapping, music fades and their sequencing, tracks loaded only
// when they are asked to play, the one-shot pool.
#include "src/audio/SoundEvent.h"
#include "src/audio/SoundManager.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/audio/AudioAssetKinds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/AssetLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using GameManagers::SoundManager;

// Between the limits the result is 20 * log10(volume), so 0.5 gives -6.0206. The floor is -80 dB:
// 0.00005 would come to about -86 and is held there, as are zero, negative volumes and NaN.
// Volumes above 1 are held at 0 dB.
TEST(SoundManagerVolume, MapsVolumesToDecibelsInSinglePrecision) {
    struct Case {
        float volume, decibels;
    };
    for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.75f, -2.4988f}, Case{0.0f, -80.0f}, Case{-3.0f, -80.0f},
                   Case{0.00005f, -80.0f}, Case{2.0f, 0.0f}, Case{NAN, -80.0f}})
        EXPECT_NEAR(SoundManager::VolumeToDecibels(c.volume), c.decibels, 1e-3f) << c.volume;
    // The way back from the floor is 10^(-80 / 20) = 0.0001, so silence does not return as exactly
    // 0.
    EXPECT_NEAR(SoundManager::DecibelsToVolume(-80.0f), 0.0001f, 1e-9f);
}

// A manager wired to a mixer, a headless device and a file system whose reads finish only on
// request, so a test can stop in the middle of a load. A frame lasts 0.01 s, so frame counts read
// as hundredths of a second. The mixer is declared before the groups, whose initializers use it.
struct SoundManagerTest : ::testing::Test {
    engine::HeadlessDriver driver{0.01f};
    engine::HeadlessAudioDevice* device = nullptr;
    engine::AudioMixer mixer{"GameMixer"};
    engine::AudioMixerGroup* musicLevel = mixer.AddGroup("MusicLevel"); // the player's music volume
    // Stands below the player's level, so a fade and the player's volume act on different groups
    // and add up in decibels; neither overwrites the other.
    engine::AudioMixerGroup* music = mixer.AddGroup("Music", musicLevel);
    engine::AudioMixerGroup* effects = mixer.AddGroup("Effects");
    engine::AudioMixerGroup* voices = mixer.AddGroup("Voices");
    FloatVariable volume{"MusicVolume"};
    FloatVariable effectsVolume{"EffectsVolume"};
    BoolVariable muted{"IsMuted"};
    SoundEvent uiSounds, otherSounds;
    std::unique_ptr<engine::AudioClip> tap = Clip("tap", 0.5);
    engine::HeadlessFileSystem files; // track reads finish when a test says so
    engine::AssetLoader* loader = nullptr;
    const engine::AssetReference menu{"music/menu.wav"}, game{"music/game.wav"}, pre{"music/pre.wav"};
    SoundManager* manager = nullptr;
    engine::Entity* root = nullptr;

    static std::unique_ptr<engine::AudioClip> Clip(const char* name, double seconds) {
        return engine::AudioClip::FromSamples(name, 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
    }
    // A WAV file of 16-bit mono at 1000 Hz.
    static std::string Track(double seconds) {
        // 1000 samples a second of 2 bytes each: 4 s make 8000 bytes.
        const auto data = static_cast<uint32_t>(seconds * 2000);
        std::string wav;
        // Appends the lowest `bytes` bytes of a number, least significant first, as WAV files
        // need: 1000 in four bytes becomes E8 03 00 00.
        auto put = [&](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        wav += "RIFF";
        // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of
        // the data header, then the samples. For 4 s that is 8036.
        put(36 + data, 4);
        wav += "WAVEfmt ";
        // The format chunk: 16 bytes long, PCM, one channel, 1000 Hz, 2000 bytes a second, 2 bytes
        // a frame, 16 bits a sample. The comma operator keeps the calls in this order.
        put(16, 4), put(1, 2), put(1, 2), put(1000, 4), put(2000, 4), put(2, 2), put(16, 2);
        wav += "data";
        put(data, 4);
        wav.append(data, '\x08');
        return wav;
    }
    SoundManagerTest() {
        for (const char* path : {"music/menu.wav", "music/game.wav", "music/pre.wav"})
            files.Add(path, Track(4.0));
        loader = &driver.GetWorld().GetService<engine::AssetLoader>();
        loader->Configure(files);
        engine::RegisterAudioAssetKinds(loader->Cache().Kinds());
        auto headless = std::make_unique<engine::HeadlessAudioDevice>();
        // Taken before the move, after which the audio system owns the device; the pointer is for
        // looking only.
        device = headless.get();
        driver.GetWorld().GetService<engine::AudioSystem>().SetDevice(std::move(headless));
        mixer.ExposeVolume("MainVolume", mixer.GetMaster());
        // The parameters are not named after their groups: "MusicVolume" is the level the player
        // sets, and "BGMVolume" below is the one the fades move.
        mixer.ExposeVolume("MusicVolume", *musicLevel);
        mixer.ExposeVolume("BGMVolume", *music);
        mixer.ExposeVolume("EffectsVolume", *effects);
        uiSounds.SetName("UiSounds");
        uiSounds.mixerGroup = effects;
        otherSounds.mixerGroup = voices;

        engine::Scene* scene = driver.GetWorld().CreateScene("Audio");
        root = scene->CreateEntity("SoundManager");
        root->SetActive(false);
        auto* bgm = scene->CreateEntity("BGM", root)->AddComponent<engine::AudioSource>();
        bgm->SetOutputGroup(music);
        bgm->SetLoop(true);
        engine::Entity* pool = scene->CreateEntity("Pool", root);
        manager = root->AddComponent<SoundManager>();
        manager->mixer = &mixer;
        manager->musicVolumeHolder = &volume;
        manager->effectsVolumeHolder = &effectsVolume;
        manager->muteHolder = &muted;
        manager->menuBGM = engine::AssetReferenceT<engine::AudioClip>(menu.Key());
        manager->preLevelBGM = engine::AssetReferenceT<engine::AudioClip>(pre.Key());
        manager->inGameBGM = engine::AssetReferenceT<engine::AudioClip>(game.Key());
        manager->BGMSource = bgm;
        manager->soundEvents = {engine::Handle<SoundEvent>(&uiSounds), engine::Handle<SoundEvent>(&otherSounds)};
        // Two sources without an output group, which leaves them free for whichever event's group
        // asks first. A third sound at the same time has to make the pool grow.
        for (int i = 0; i < 2; ++i)
            manager->additiveAudioSourcePool.emplace_back(scene->CreateEntity("Source", pool)->AddComponent<engine::AudioSource>());
        root->SetActive(true);
        driver.Step();
    }
    float Db(const char* parameter) {
        float db = 123.0f;
        mixer.GetFloat(parameter, db);
        return db;
    }
    engine::AudioSource& Bgm() { return *manager->BGMSource.Get(); }
    // The name of the clip that is heard, or an empty string. A source can have a clip and not be
    // playing, so both are checked.
    std::string Playing() {
        const engine::AudioClip* clip = Bgm().GetClip();
        return Bgm().IsPlaying() && clip ? clip->GetName() : "";
    }
    // How many holds on the track the loader counts: 0 means it was given back or never loaded.
    int Held(const engine::AssetReference& track) { return loader->ReferenceCount(track); }
    // Lets the pending track reads finish; the loads' continuations run in the next frame.
    void Arrive() {
        files.FinishAll();
        driver.Step();
    }
    // Plays a track until it has faded in (after the last one faded out), so that it is held.
    void PlayUntilFadedIn(void (SoundManager::*play)()) {
        (manager->*play)();
        Arrive();
        // 0.8 s leaves room for the longest path, about 0.7 s: a delay, 0.3 s of fade-out, another
        // delay and 0.3 s of fade-in.
        driver.StepFrames(80);
    }
};

TEST_F(SoundManagerTest, StartsWithSilentMusicAndFollowsTheMusicVolume) {
    // The fade group starts at the floor, so the first track can fade in from silence.
    EXPECT_FLOAT_EQ(Db("BGMVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.0f) << "registering does not apply the current value";
    volume.SetValue(0.5f);
    EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-3f);
    // Read back from the mixer's decibels, not from the variable: 10^(-6.0206 / 20) is 0.5.
    EXPECT_NEAR(manager->GetCurrentVolume("MusicVolume"), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Db("MainVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Db("EffectsVolume"), 0.0f);
    // An unknown parameter counts as full volume.
    EXPECT_FLOAT_EQ(manager->GetCurrentVolume("NoSuchParameter"), 1.0f);
}

TEST_F(SoundManagerTest, PlayStartsTheTrackAfterTheDelayAndFadesItIn) {
    // A held track (played before) starts 0.05 s after the call; one still loading, 0.05 s after
    // it arrives. Either way it then fades in over BGMFadeDuration.
    for (bool held : {false, true}) {
        // The order of the passes matters: the first loads the track and leaves it held, and the
        // second relies on that to start without a read.
        SCOPED_TRACE(held ? "held" : "loading");
        manager->PlayMenuBGM();
        if (!held) {
            driver.StepFrames(10);
            EXPECT_EQ(Playing(), "") << "nothing plays while the track loads";
            Arrive();
        }
        driver.StepFrames(4); // 0.04 s
        EXPECT_EQ(Playing(), "");
        // Now 0.06 s after the call or the arrival, just past the 0.05 s delay, so the track plays
        // but its fade has barely begun.
        driver.StepFrames(2);
        EXPECT_EQ(Playing(), "menu");
        EXPECT_LT(Db("BGMVolume"), -1.0f);
        driver.StepFrames(32); // past 0.05 + 0.3 s
        EXPECT_FLOAT_EQ(Db("BGMVolume"), 0.0f);
        manager->StopCurrentBGM();
        // 0.4 s is longer than the 0.3 s fade-out. Stopping ends the playing but keeps the hold on
        // the track, which is why one load serves both passes.
        driver.StepFrames(40);
        EXPECT_EQ(Playing(), "");
    }
    EXPECT_EQ(Held(menu), 1) << "played twice, loaded once";
}

TEST_F(SoundManagerTest, StopThenPlayAtOnceEndsTheFadeOutFirstThenFadesTheNewTrackIn) {
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM);
    PlayUntilFadedIn(&SoundManager::PlayInGameBGM);
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM); // both tracks have been heard: menu is held again
    ASSERT_EQ(Playing(), "menu");
    manager->StopCurrentBGM();
    manager->PlayMenuBGM();
    // No frame has passed since the stop, so PlayMenuBGM itself must have finished the fade-out. A
    // fade still running would otherwise stop the new track when it completes.
    EXPECT_FLOAT_EQ(Db("BGMVolume"), -80.0f) << "the fade-out jumped to its end";
    EXPECT_FALSE(Bgm().IsPlaying()) << "and its completion stopped the music";
    // 0.06 s is enough only because the menu track is held; a load would need Arrive first.
    driver.StepFrames(6);
    EXPECT_EQ(Playing(), "menu");
}

TEST_F(SoundManagerTest, LoadsATrackOnlyWhenItIsAskedToPlayAndGivesBackTheOneItReplaces) {
    EXPECT_EQ(loader->Cache().EntryCount(), 0) << "no track is loaded before one is asked for";
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM);
    EXPECT_EQ(Playing(), "menu");
    EXPECT_EQ(Held(menu), 1);
    EXPECT_EQ(Held(pre), 0);
    EXPECT_EQ(Held(game), 0);

    manager->PlayPreLevelBGM();
    // The read is left pending on purpose. The fade-out waits for the new track to arrive, so a
    // slow read leaves no gap in the music.
    driver.StepFrames(10);
    EXPECT_EQ(Playing(), "menu") << "the menu track plays on while the next one loads";
    EXPECT_FLOAT_EQ(Db("BGMVolume"), 0.0f);
    Arrive();
    driver.StepFrames(50); // the menu track's fade-out, then the new one's delay
    EXPECT_EQ(Playing(), "pre");
    EXPECT_LT(Db("BGMVolume"), -1.0f) << "which fades in";
    // The source has changed to the new clip by now, so the old one is no longer needed by
    // anything that plays.
    EXPECT_EQ(Held(menu), 0) << "the track it replaced is given back";
    EXPECT_EQ(Held(pre), 1);
}

// A change of track is no cut: the old one fades out to silence before the new one starts and
// fades in. Asking again for the track that plays (its screen back) lets it play on.
TEST_F(SoundManagerTest, AChangeOfTrackFadesTheOldOneOutThenTheNewOneInAndTheSameTrackPlaysOn) {
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM);
    ASSERT_EQ(Playing(), "menu");
    device->ClearEvents();
    manager->PlayInGameBGM();
    Arrive();
    float last = Db("BGMVolume");
    bool fell = false;
    for (int frame = 0; frame < 34; ++frame) { // 0.05 s delay and 0.3 s of fade, less a frame
        driver.Step();
        EXPECT_EQ(Playing(), "menu") << "frame " << frame << ": the old track fades out first";
        // The level may stay flat during the delay but never rise; the margin is for rounding.
        EXPECT_LE(Db("BGMVolume"), last + 1e-4f);
        // Remembers one real drop, since a level that never moved would pass the check above as
        // well.
        fell = fell || Db("BGMVolume") < last;
        last = Db("BGMVolume");
    }
    EXPECT_TRUE(fell);
    // 49 frames since the track arrived: past the fade-out and the second delay, but early in the
    // new fade-in.
    driver.StepFrames(15);
    EXPECT_EQ(Playing(), "game");
    EXPECT_LT(Db("BGMVolume"), -1.0f) << "and the new one fades in";
    driver.StepFrames(40);
    EXPECT_FLOAT_EQ(Db("BGMVolume"), 0.0f);

    // Cleared so that the loop below sees only what the repeated call causes; the track's first
    // start would otherwise be found.
    device->ClearEvents();
    manager->PlayInGameBGM();
    driver.StepFrames(40);
    EXPECT_EQ(Playing(), "game");
    EXPECT_FLOAT_EQ(Db("BGMVolume"), 0.0f);
    for (const auto& e : device->GetEvents()) {
        EXPECT_NE(e.kind, engine::HeadlessAudioDevice::EventKind::Started) << "it never restarted";
    }
}

TEST_F(SoundManagerTest, ATrackStillLoadingIsDroppedWhenAnotherTrackOrAStopIsAskedFor) {
    // The passes build on each other: the second begins with the menu track playing, so the stop
    // has to silence it as well as drop the pending load.
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "a stop" : "another track");
        manager->PlayInGameBGM();
        driver.Step();
        if (stop)
            manager->StopCurrentBGM();
        else
            manager->PlayMenuBGM();
        // Finishes the dropped read too. Its late arrival must neither start the track nor leave a
        // hold on it.
        Arrive();
        driver.StepFrames(40);
        EXPECT_EQ(Playing(), stop ? "" : "menu");
        EXPECT_EQ(Held(game), 0) << "the dropped track is given back once it arrives";
        // The events are not cleared between the passes, so the second look covers both.
        for (const auto& e : device->GetEvents()) {
            if (e.kind == engine::HeadlessAudioDevice::EventKind::Started) {
                EXPECT_NE(e.clip, "game") << "the dropped track never started";
            }
        }
    }
}

TEST_F(SoundManagerTest, ATrackThatCannotBeLoadedIsNamedAndTheMusicPlaysOn) {
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM);
    // Removed before it is asked for, so the read fails. As the old track fades out only once a
    // new one has arrived, the failure leaves it playing at full level and still held.
    files.Remove("music/game.wav");
    engine::LogCapture log;
    manager->PlayInGameBGM();
    Arrive();
    driver.StepFrames(40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "music/game.wav")) << "the error names the file";
    EXPECT_EQ(Playing(), "menu");
    EXPECT_FLOAT_EQ(Db("BGMVolume"), 0.0f);
    EXPECT_EQ(Held(menu), 1);
}

TEST_F(SoundManagerTest, ATrackAskedForAgainWhileItLoadsIsReadOnceAndAFailureSaidOnce) {
    // The main menu asks for its track at start and again as it shows, before the first read is
    // done: one read serves both, and a track that cannot be read is one error, however often it
    // is asked for.
    for (bool missing : {false, true}) {
        const char* file = missing ? "music/pre.wav" : "music/game.wav";
        SCOPED_TRACE(file);
        if (missing)
            files.Remove(file);
        const auto play = [&] { missing ? manager->PlayPreLevelBGM() : manager->PlayInGameBGM(); };
        engine::LogCapture log;
        play();
        // The frame passes with the read still open, so the second call meets a load in progress.
        driver.Step();
        play();
        Arrive();
        driver.StepFrames(80);
        if (missing) {
            play(); // its screen comes back: tried again, and not said again
            Arrive();
            driver.StepFrames(10);
            // Three calls and two failed attempts, yet one error: the log was opened before the
            // first call and counts them all.
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
            EXPECT_EQ(Playing(), "game");
            EXPECT_EQ(Held(game), 1) << "one load";
        }
    }
}

TEST_F(SoundManagerTest, TwoPlaysWithinTheDelayPlayOnlyTheSecondTrack) {
    PlayUntilFadedIn(&SoundManager::PlayInGameBGM);
    device->ClearEvents();
    manager->PlayInGameBGM(); // the track that plays: it plays on
    // 0.02 s, inside the 0.05 s delay, so a start wrongly planned by the call above would still be
    // waiting when the other track is asked for.
    driver.StepFrames(2);
    manager->PlayMenuBGM(); // loads, and arrives
    Arrive();
    driver.StepFrames(80); // the game track fades out, the menu one in
    EXPECT_EQ(Playing(), "menu");
    for (const auto& e : device->GetEvents()) {
        if (e.kind == engine::HeadlessAudioDevice::EventKind::Started) {
            EXPECT_NE(e.clip, "game") << "the first track never restarted";
        }
    }
}

// The tap lasts 0.5 s and no frame passes between the first three calls, so both pooled sources
// are busy at the third and it needs a copy.
TEST_F(SoundManagerTest, PoolClaimsUngroupedSourcesAndGrowsByCopyingTheFirst) {
    engine::AudioSource* a = uiSounds.Raise(tap.get());
    engine::AudioSource* b = uiSounds.Raise(tap.get());
    engine::AudioSource* c = uiSounds.Raise(tap.get());
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_EQ(manager->additiveAudioSourcePool.size(), 3u);
    EXPECT_EQ(c->GetEntity().GetParent(), a->GetEntity().GetParent()) << "the copy stands beside the first";
    EXPECT_EQ(a->GetOutputGroup(), effects) << "claimed by the first group asked for";
    EXPECT_EQ(c->GetOutputGroup(), effects);

    // 0.6 s outlasts the 0.5 s tap, so all three sources are idle. The next sound still makes a
    // fourth, because the three belong to the effects group.
    driver.StepFrames(60); // every tap has ended
    engine::AudioSource* other = otherSounds.Raise(tap.get());
    EXPECT_EQ(manager->additiveAudioSourcePool.size(), 4u) << "sources of another group are never taken";
    EXPECT_EQ(other->GetOutputGroup(), voices);
    EXPECT_EQ(uiSounds.Raise(tap.get()), a) << "an idle source of the group is reused";
}

TEST_F(SoundManagerTest, MusicAndEffectsFollowTheirOwnVolumesAndMuteSilencesBothKeepingThem) {
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM);
    // 10 s long, so its voice is still there to be measured at the last check.
    const auto chime = Clip("chime", 10.0);
    uiSounds.Raise(chime.get());
    driver.Step();
    // What the device plays each through, as the audio system set it in the last frame.
    const auto gain = [&](const char* group) {
        for (const auto& v : device->GetPlayingVoices())
            if (v.group == group)
                return v.gain;
        // The failure has to be reported here: the -1 returned below would satisfy the "at most"
        // checks made while muted.
        ADD_FAILURE() << "nothing plays through " << group;
        return -1.0f;
    };
    ASSERT_NEAR(gain("Music"), 1.0f, 1e-4f);
    ASSERT_NEAR(gain("Effects"), 1.0f, 1e-4f);
    effectsVolume.SetValue(0.5f);
    driver.Step();
    EXPECT_NEAR(gain("Effects"), 0.5f, 1e-4f);
    EXPECT_NEAR(gain("Music"), 1.0f, 1e-4f) << "the music is not an effect";
    volume.SetValue(0.25f);
    driver.Step();
    // The fade group is at 0 dB by now, so the gain is the player's level alone.
    EXPECT_NEAR(gain("Music"), 0.25f, 1e-4f);
    EXPECT_NEAR(gain("Effects"), 0.5f, 1e-4f);
    muted.SetValue(true);
    driver.Step();
    // Muting sets the master to -80 dB, a gain of 0.0001, which multiplies the group's own 0.25.
    // The tiny addition allows for rounding.
    EXPECT_LE(gain("Music"), 1e-4f * 0.25f + 1e-9f);
    EXPECT_LE(gain("Effects"), 1e-4f * 0.5f + 1e-9f);
    EXPECT_FLOAT_EQ(volume.Value(), 0.25f) << "muting keeps the sliders' values";
    EXPECT_FLOAT_EQ(effectsVolume.Value(), 0.5f);
    volume.SetValue(0.75f); // moved while muted: still silent, and heard at it once unmuted
    driver.Step();
    EXPECT_LE(gain("Music"), 1e-4f);
    muted.SetValue(false);
    driver.Step();
    EXPECT_NEAR(gain("Music"), 0.75f, 1e-4f);
    EXPECT_NEAR(gain("Effects"), 0.5f, 1e-4f);
}

TEST_F(SoundManagerTest, DestroyedManagerDetachesFromItsEventsAndVariable) {
    PlayUntilFadedIn(&SoundManager::PlayMenuBGM);
    // Leaves one track held and another loading, so that the destruction has both kinds to give
    // back.
    manager->PlayInGameBGM(); // still loading
    driver.GetWorld().Destroy(root);
    driver.Step();
    EXPECT_EQ(Held(menu), 0) << "the held track is given back";
    EXPECT_EQ(Held(game), 0) << "the load still running is cancelled";
    engine::LogCapture log;
    // The event outlives the manager. A player left registered would be called here on a destroyed
    // object; the null result and the warning show that the list is empty.
    EXPECT_EQ(uiSounds.Raise(tap.get()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nobody's listening to UiSounds..."));
    volume.SetValue(0.2f); // nobody registered: nothing happens
    effectsVolume.SetValue(0.2f);
    muted.SetValue(true);
    // The mute variable is now true, yet the master stays at 0 dB, so the manager no longer
    // listens to it.
    EXPECT_FLOAT_EQ(Db("MainVolume"), 0.0f);
}

} // namespace
