#pragma once
// An audio mixer: a tree of mixer groups under one master group, and exposed parameters, each a
// name bound to the volume (in decibels) of one group.
//
//   engine::AudioMixer mixer("GameMixer");                  // holds the group "Master"
//   engine::AudioMixerGroup* music = mixer.AddGroup("Music");
//   mixer.ExposeVolume("MainVolume", mixer.GetMaster());
//   mixer.ExposeVolume("BGMVolume", *music);
//   mixer.SetFloat("BGMVolume", -80.0f);                     // true: the parameter exists
//   float db;
//   mixer.GetFloat("Missing", db);                           // false, db untouched
//
// Sources routed to a group pick up volume changes at the audio system's next update (once a
// frame). No effects, sends or snapshots.
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// How a mixer is authored: its groups (each under a parent, the master when none is named) and
// its exposed volume parameters.
struct AuthoredMixerGroup {
    static void Reflect(TypeBuilder<AuthoredMixerGroup>& t); // its stored fields (AudioMixer.cpp)
    std::string name;
    std::string parent; // a group named earlier, or the master when empty
};
struct AuthoredMixerParameter {
    static void Reflect(TypeBuilder<AuthoredMixerParameter>& t); // its stored fields (AudioMixer.cpp)
    std::string parameter;
    std::string group;
};

class AudioMixer final : public DataAsset {
public:
    static void Reflect(TypeBuilder<AudioMixer>& t); // its stored fields (AudioMixer.cpp)
    explicit AudioMixer(std::string name = "Mixer", std::string masterName = "Master");
    ~AudioMixer() override;

    // Groups
    AudioMixerGroup& GetMaster() const { return *groups_.front(); }
    // A new group, last among the children of parent (the master when none is given). A parent
    // that belongs to another mixer is an ArgumentError.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // The first group made with that name, or the group at a path from the master ("Master/Music").
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& GetGroups() const { return groups_; } // master first

    // Exposed parameters
    // Binds a parameter name to the group's volume; false when the name is taken. A group of
    // another mixer is an ArgumentError.
    bool ExposeVolume(std::string parameter, AudioMixerGroup& group);
    bool SetFloat(std::string_view parameter, float decibels); // false when there is no such parameter
    bool GetFloat(std::string_view parameter,
                  float& decibels) const; // false (value untouched) when there is none
    AudioMixerGroup* GetParameterGroup(std::string_view parameter) const;
    std::vector<std::string> GetParameterNames() const; // in the order they were exposed

    // Loading: the authored groups and parameters are built after the fields are read, and
    // "path#Group" references find the groups.
    std::vector<AuthoredMixerGroup> groups;
    std::vector<AuthoredMixerParameter> exposedVolumes;
    void OnAfterLoad() override;
    Object* FindSubObject(std::string_view name) override { return FindGroup(name); }

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* Find(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

} // namespace engine
