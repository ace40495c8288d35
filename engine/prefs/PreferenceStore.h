#pragma once
// The persistent preference store: int and float values under text keys, kept between runs.
//
//   engine::FilePreferenceStore prefs(engine::PreferenceLocation::Resolve(options.prefsFile));
//   float volume = prefs.GetFloat("volume", 0.75f);
//   prefs.SetInt("Grand Piano", 1);   // the key is any UTF-8 text, kept byte for byte
//   prefs.Flush();                    // returns once the change is on disk
//
// Implementations:
//   MemoryPreferenceStore  headless twin for tests: no disk, counts flushes, keeps the flushed state.
//   FilePreferenceStore    the desktop store: snapshot plus checksummed journal, crash-safe.
//
// Values are typed. Setting an int under a key that held a float replaces the float (and the other
// way round); asking for an int under a key that holds a float returns the default, as does asking
// for an absent key. Changes are visible to readers at once and reach the disk only with Flush().
//
// Saving() tells whether flushes reach the storage this run: a program shows the player when they do
// not (another copy of the game has the file or the browser's storage, or there is no storage).
//
// What it does not do: strings, nesting, change notification, two writers on one storage at a time,
// or background writing; Flush() does its work on the calling thread, the main loop.
#include <cstdint>
#include <string_view>

namespace engine {

enum class SaveState {
    Saving,        // flushes are written (and report their failures)
    OpenElsewhere, // another copy of the program writes this storage: changes stay in memory, and are
                   // saved once that copy has closed (if this one is still running then)
    MemoryOnly,    // nowhere to save this run (no storage, or something other than a file at its path)
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(std::string_view key,
                           int32_t defaultValue) const = 0;       // default if absent or a float
    virtual void SetInt(std::string_view key, int32_t value) = 0; // replaces any value of the key
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0; // default if absent or an int
    virtual void SetFloat(std::string_view key, float value) = 0; // replaces any value of the key
    virtual bool HasKey(std::string_view key) const = 0;          // a value of either type is there
    virtual void DeleteKey(std::string_view key) = 0;             // absent key: nothing happens
    virtual void DeleteAll() = 0;                                 // forgets every key
    // Makes every change so far durable; true once it is. On failure the error is logged, the changes
    // stay in memory and the next Flush() tries again.
    virtual bool Flush() = 0;
    virtual SaveState Saving() const = 0; // whether Flush() can reach the storage now
};

} // namespace engine
