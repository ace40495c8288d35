// The mixer's group tree, its exposed decibel parameters and the gains they give.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The mixer of the game: master, with music and effects below it.
struct GameMixer {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two groups below are made by calling it.
    engine::AudioMixer mixer{"GameMixer"};
    engine::AudioMixerGroup* music = mixer.AddGroup("Music");
    engine::AudioMixerGroup* effects = mixer.AddGroup("Effects");
    GameMixer() {
        // Only the master and the music get a parameter. Effects is left without one, so tests can
        // check that no parameter moves it.
        mixer.ExposeVolume("MainVolume", mixer.GetMaster());
        mixer.ExposeVolume("BGMVolume", *music);
    }
};

} // namespace

TEST(Decibels, MapToLinearGain) {
    struct Case {
        float db, gain;
    };
    // Gain is 10^(dB / 20), so -20 dB gives 0.1 and each further -20 dB divides by ten again.
    for (const Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0001f},
                         Case{20.0f, 10.0f}}) {
        SCOPED_TRACE(c.db);
        // The tolerance grows with the gain; a fixed 1e-4 would let 0 pass for the 0.0001 of -80
        // dB.
        EXPECT_NEAR(engine::Decibels::ToGain(c.db), c.gain, c.gain * 1e-4f);
        EXPECT_NEAR(engine::Decibels::FromGain(c.gain), c.db, 1e-3f);
    }
    // Zero and negative gains have no logarithm, so they give the floor, as does NaN when clamped.
    EXPECT_EQ(engine::Decibels::FromGain(0.0f), -80.0f);
    EXPECT_EQ(engine::Decibels::FromGain(-1.0f), -80.0f);
    EXPECT_EQ(engine::Decibels::Clamp(std::nanf("")), -80.0f);
}

TEST(AudioMixer, ParametersSetAndReadTheVolumesOfTheirGroups) {
    GameMixer g;
    struct Case {
        const char* parameter;
        float set;
        bool exists;
        float read; // what GetFloat answers afterwards (when it exists)
    };
    // The cases run in order on one mixer, and the checks after the loop read what the last
    // accepted ones left.
    const Case cases[] = {
        {"MainVolume", -2.5f, true, -2.5f},
        {"BGMVolume", -80.0f, true, -80.0f},
        {"BGMVolume", -120.0f, true, -80.0f}, // below the floor of a group's volume
        {"MainVolume", 35.0f, true, 20.0f},   // above its ceiling
        {"SFXVolume", -3.0f, false, 0.0f},    // never exposed
        {"mainvolume", -3.0f, false, 0.0f},   // names are exact
        {"", 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(g.mixer.SetFloat(c.parameter, c.set), c.exists);
        // A value that no case could produce, so an untouched output can be recognised.
        float value = 123.0f;
        EXPECT_EQ(g.mixer.GetFloat(c.parameter, value), c.exists);
        EXPECT_EQ(value, c.exists ? c.read : 123.0f); // a missing parameter leaves the value alone
    }
    EXPECT_EQ(g.mixer.GetMaster().GetVolume(), 20.0f);
    EXPECT_EQ(g.music->GetVolume(), -80.0f);
    EXPECT_EQ(g.effects->GetVolume(), 0.0f); // no parameter reaches it
}

TEST(AudioMixer, AParameterNameIsBoundOnce) {
    GameMixer g;
    // The refused call also leaves the first binding as it was.
    EXPECT_FALSE(g.mixer.ExposeVolume("BGMVolume", *g.effects));
    EXPECT_EQ(g.mixer.GetParameterGroup("BGMVolume"), g.music);
    // The names come in the order they were exposed.
    EXPECT_EQ(g.mixer.GetParameterNames(), (std::vector<std::string>{"MainVolume", "BGMVolume"}));
}

TEST(AudioMixer, EffectiveGainMultipliesTheGainsUpToTheMaster) {
    GameMixer g;
    engine::AudioMixerGroup* ui = g.mixer.AddGroup("UI", g.effects);
    engine::AudioMixerGroup* clicks = g.mixer.AddGroup("Clicks", ui);
    g.mixer.SetFloat("MainVolume", -6.0f);
    ui->SetVolume(-10.0f);
    clicks->SetVolume(-4.0f);
    // -6 - 0 - 10 - 4 = -20 dB
    EXPECT_NEAR(clicks->GetEffectiveGain(), 0.1f, 1e-5f);
    EXPECT_NEAR(ui->GetEffectiveGain(), engine::Decibels::ToGain(-16.0f), 1e-6f);
    EXPECT_NEAR(g.music->GetEffectiveGain(), engine::Decibels::ToGain(-6.0f), 1e-6f);
    // Each group's volume stops at -80 dB, but their sum does not: -80 - 0 - 10 - 4 = -94. The
    // tolerance is tight enough to tell this from a total held at the floor.
    g.mixer.SetFloat("MainVolume", -80.0f); // -94 dB in all
    EXPECT_NEAR(clicks->GetEffectiveGain(), engine::Decibels::ToGain(-94.0f), 1e-9f);
}

TEST(AudioMixer, FindsGroupsByNameOrPath) {
    GameMixer g;
    engine::AudioMixerGroup* musicTaps = g.mixer.AddGroup("Taps", g.music);
    engine::AudioMixerGroup* effectTaps = g.mixer.AddGroup("Taps", g.effects);
    EXPECT_EQ(g.mixer.FindGroup("Master"), &g.mixer.GetMaster());
    EXPECT_EQ(g.mixer.FindGroup("Music"), g.music);
    // A bare name is looked for in the whole tree, so two groups may share one; the full path
    // tells them apart.
    EXPECT_EQ(g.mixer.FindGroup("Taps"), musicTaps); // the first made
    EXPECT_EQ(g.mixer.FindGroup("Master/Effects/Taps"), effectTaps);
    EXPECT_EQ(effectTaps->GetPath(), "Master/Effects/Taps");
    EXPECT_EQ(g.mixer.FindGroup("Effects/Taps"), nullptr); // paths start at the master
    EXPECT_EQ(g.mixer.FindGroup("Voices"), nullptr);
    EXPECT_EQ(g.mixer.FindGroup(""), nullptr);
    EXPECT_EQ(g.effects->GetParent(), &g.mixer.GetMaster());
    // Children are listed in the order they were made, and grandchildren such as Taps are left
    // out.
    EXPECT_EQ(g.mixer.GetMaster().GetChildren(), (std::vector<engine::AudioMixerGroup*>{g.music, g.effects}));
}

TEST(AudioMixer, GroupsOfAnotherMixerAreRefused) {
    // Both mixers have a group called Music, so the refusal has to rest on which mixer owns the
    // group, not on its name.
    GameMixer a, b;
    EXPECT_THROW(a.mixer.AddGroup("Stray", b.music), engine::ArgumentError);
    EXPECT_THROW(a.mixer.ExposeVolume("Stray", *b.music), engine::ArgumentError);
}
