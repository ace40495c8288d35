#pragma once
// The headless preference store: everything in memory, nothing on disk. Tests use it to check what
// the game stores and that it flushes.
//
//   engine::MemoryPreferenceStore prefs;
//   prefs.SetInt("Tuba", 1);
//   prefs.Flush();
//   prefs.FlushCount();                        // 1
//   prefs.Flushed().GetInt("Tuba", 0);         // 1: what a restart would find
//
// Flushed() is the content as of the last Flush(), i.e. what a crash-and-restart would keep.
// Saving() reports Saving unless a test sets another state (SetSaving) to see what the game shows.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(PreferenceTable initial); // starts as if a previous run had flushed it

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override; // always succeeds; counted
    SaveState Saving() const override { return saving_; }
    void SetSaving(SaveState state) { saving_ = state; } // what Saving() reports (Saving at first)

    int FlushCount() const { return flushCount_; } // calls of Flush() so far, changed or not
    bool HasUnflushedChanges() const { return live_ != flushed_; }
    const PreferenceTable& Contents() const { return live_; }   // what readers see now
    const PreferenceTable& Flushed() const { return flushed_; } // what the last Flush() made durable

private:
    PreferenceTable live_;
    PreferenceTable flushed_;
    int flushCount_ = 0;
    SaveState saving_ = SaveState::Saving;
};

} // namespace engine
