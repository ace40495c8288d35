/*
 * Keeps a tree of mixer groups under one master, plus named parameters that set a group's volume
 * in decibels. The mixer owns the groups in groups_, in creation order with a parent ahead of its
 * children; child lists and parameters point to them without owning. After a load, the authored
 * lists are replayed through the same AddGroup and ExposeVolume that code calls, groups before
 * parameters.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/core/Log.h"

#include "engine/core/Errors.h"

namespace engine {

AudioMixer::AudioMixer(std::string name, std::string masterName) : DataAsset(std::move(name)) {
    // The master must go in first: AddGroup takes the front entry as the default parent.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, nullptr, std::move(masterName)));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (!parent)
        parent = groups_.front().get();
    // A child under a foreign parent would be owned here but listed there, and that list would
    // dangle once this mixer went.
    if (&parent->GetMixer() != this)
        throw ArgumentError("mixer group \"" + parent->GetName() + "\" belongs to another mixer than \"" +
                            GetName() + "\"");
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, parent, std::move(name)));
    // Points at the group itself, not its slot, so it stays valid when groups_ grows.
    AudioMixerGroup* group = groups_.back().get();
    parent->children_.push_back(group);
    return group;
}

// Tries the whole string as a group name first, so among equal names the earliest created wins.
// Otherwise a path must start at the master: "Master/Effects" works, "/Effects" does not. An empty
// string matches no path and gives null.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (const auto& g : groups_)
        if (g->GetName() == nameOrPath)
            return g.get();
    // A path: walk down from the master, one name at a time.
    AudioMixerGroup* at = nullptr;
    std::string_view rest = nameOrPath;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Without the npos test, slash + 1 would wrap to 0 and the last part would be looked up
        // again.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        AudioMixerGroup* next = nullptr;
        if (!at) {
            if (GetMaster().GetName() == part)
                next = &GetMaster();
        } else {
            for (AudioMixerGroup* child : at->GetChildren())
                if (child->GetName() == part) {
                    next = child;
                    break;
                }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (&group.GetMixer() != this)
        throw ArgumentError("mixer group \"" + group.GetName() + "\" belongs to another mixer than \"" +
                            GetName() + "\"");
    // The first exposure of a name stays; one group may still have several names.
    if (Find(parameter))
        return false;
    parameters_.push_back({std::move(parameter), &group});
    return true;
}

// The pointer goes into parameters_, so it holds only until the next ExposeVolume.
const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameter)
            return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = Find(parameter);
    if (!p)
        return false;
    p->group->SetVolume(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Parameter* p = Find(parameter);
    // An unknown name leaves the caller's value untouched.
    if (!p)
        return false;
    decibels = p->group->GetVolume();
    return true;
}

AudioMixerGroup* AudioMixer::GetParameterGroup(std::string_view parameter) const {
    const Parameter* p = Find(parameter);
    return p ? p->group : nullptr;
}

std::vector<std::string> AudioMixer::GetParameterNames() const {
    std::vector<std::string> names;
    names.reserve(parameters_.size());
    for (const Parameter& p : parameters_)
        names.push_back(p.name);
    return names;
}

void AudioMixer::OnAfterLoad() {
    for (const AuthoredMixerGroup& authored : groups) {
        // Sees only groups made so far, so a parent must be listed before its children. If "Tap"
        // under "Effects" comes before "Effects", it is logged and skipped.
        AudioMixerGroup* parent = authored.parent.empty() ? &GetMaster() : FindGroup(authored.parent);
        if (!parent) {
            Log::Error(GetPath() + ": mixer group '" + authored.name + "' names an unknown parent '" + authored.parent + "'", this);
            continue;
        }
        AddGroup(authored.name, parent);
    }
    for (const AuthoredMixerParameter& authored : exposedVolumes) {
        AudioMixerGroup* group = FindGroup(authored.group);
        if (!group)
            Log::Error(GetPath() + ": parameter '" + authored.parameter + "' names an unknown group '" + authored.group + "'", this);
        else if (!ExposeVolume(authored.parameter, *group))
            Log::Error(GetPath() + ": parameter '" + authored.parameter + "' is exposed twice", this);
    }
}

// Specializations must be declared before anything instantiates the template for these types,
// hence their place ahead of the Reflect functions.
template <>
struct StoredRecord<AuthoredMixerGroup> : std::true_type {};
template <>
struct StoredRecord<AuthoredMixerParameter> : std::true_type {};

void AuthoredMixerGroup::Reflect(TypeBuilder<AuthoredMixerGroup>& t) {
    t.Field("name", &AuthoredMixerGroup::name);
    t.Field("parent", &AuthoredMixerGroup::parent);
}

void AuthoredMixerParameter::Reflect(TypeBuilder<AuthoredMixerParameter>& t) {
    t.Field("parameter", &AuthoredMixerParameter::parameter);
    t.Field("group", &AuthoredMixerParameter::group);
}

// Just the authored lists are fields here; OnAfterLoad builds the live groups and parameters from
// them.
void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("groups", &AudioMixer::groups);
    t.Field("exposedVolumes", &AudioMixer::exposedVolumes);
}

} // namespace engine
