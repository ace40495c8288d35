/*
 * Defines the types that the loader tests name in their JSON, and registers them. A Settings asset
 * holds Tint records and may link to another Settings; a Probe component links to assets, entities
 * and other probes and carries signals. Reflect lists what a file may set or call. The remaining
 * members record what happened, so that a test can load, invoke and then read them.
 */
#pragma once
// Small stored types that exercise every kind of field the loaders read.
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Entity.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeRegistry.h"

#include <string>
#include <vector>

namespace probe {

struct Tint {
    std::string label;
    glm::vec4 colour{1.0f};
    static void Reflect(engine::TypeBuilder<Tint>& t) {
        t.Field("label", &Tint::label);
        t.Field("colour", &Tint::colour);
    }
};

class Settings : public engine::DataAsset {
public:
    // The starting values are what a test sees when a file leaves the field out, so changing one
    // changes what the tests expect.
    int count = 7;
    float speed = 1.5f;
    std::string title = "untitled";
    bool loaded = false;
    std::vector<Tint> tints;
    engine::Handle<Settings> next;
    // raised, lastValue and loaded are not listed in Reflect: they are set by running code, so a
    // file cannot fake them.
    int raised = 0;
    float lastValue = 0;
    void OnAfterLoad() override { loaded = true; }
    void Raise() { ++raised; }
    void SetValue(float v) { lastValue = v; }
    static void Reflect(engine::TypeBuilder<Settings>& t) {
        t.Field("count", &Settings::count);
        t.Field("speed", &Settings::speed);
        t.Field("title", &Settings::title);
        t.Field("tints", &Settings::tints);
        t.Field("next", &Settings::next);
        // Entry points are the methods a stored call may name. A name not listed here is reported
        // as an error.
        t.EntryPoint("Raise", &Settings::Raise);
        t.EntryPoint("SetValue", &Settings::SetValue);
    }
};

class Probe : public engine::Component {
public:
    engine::Handle<Settings> settings;
    engine::Handle<engine::Entity> target;
    engine::Handle<Probe> partner;
    engine::Signal<> onPoke;
    engine::Signal<float> onLevel;
    // Set on one probe, unlike s_journal below, which every probe shares. A probe built by a scene
    // load runs its hooks before a test can reach it, so such tests need the shared one.
    std::vector<std::string>* journal = nullptr;
    bool partnerKnownOnCreate = false;
    int pokes = 0;
    std::string last;

    void Poke() { ++pokes; }
    void Say(const std::string& s) { last = s; }
    void Meet(Probe* other) { met = other; }
    engine::Handle<Probe> met;
    void OnCreate() override {
        // Taken at creation and not later, because it shows whether the loader had resolved
        // references before it ran this hook.
        partnerKnownOnCreate = static_cast<bool>(partner);
        if (journal)
            journal->push_back(GetEntity().GetName() + ".create");
    }
    // Not owned. Whoever points it at a local vector must set it back to null before that vector
    // ends, as later probes would write to it.
    static std::vector<std::string>* s_journal;
    void OnEnable() override {
        if (s_journal)
            s_journal->push_back(GetEntity().GetName() + ".enable");
    }
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("settings", &Probe::settings);
        t.Field("target", &Probe::target);
        t.Field("partner", &Probe::partner);
        t.Field("onPoke", &Probe::onPoke);
        t.Field("onLevel", &Probe::onLevel);
        t.EntryPoint("Poke", &Probe::Poke);
        t.EntryPoint("Say", &Probe::Say);
        t.EntryPoint("Meet", &Probe::Meet);
    }
};

// The strings are the "type" values used in the JSON. Fixtures call this from their constructors,
// so it runs many times when the whole test program runs in one process.
inline void RegisterProbeTypes() {
    engine::TypeRegistry::Register<Tint>("probe.Tint");
    engine::TypeRegistry::Register<Settings>("probe.Settings");
    engine::TypeRegistry::Register<Probe>("probe.Probe");
}

} // namespace probe
