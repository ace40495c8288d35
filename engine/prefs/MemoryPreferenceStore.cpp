/*
 * Keeps two tables in memory: reads and edits use the live one, and a flush copies it whole over
 * the flushed one, so unflushed edits show up as a difference between the two.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace engine {

// live_ is declared before flushed_, so it takes its copy before initial is moved from. Reversing
// the members would make live_ copy a moved-from table.
MemoryPreferenceStore::MemoryPreferenceStore(PreferenceTable initial)
    : live_(initial), flushed_(std::move(initial)) {}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return live_.GetInt(key, defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    live_.Set(key, PreferenceValue::Int(value));
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return live_.GetFloat(key, defaultValue);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    live_.Set(key, PreferenceValue::Float(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return live_.Find(key) != nullptr;
}
void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    live_.Erase(key);
}
void MemoryPreferenceStore::DeleteAll() {
    live_.Clear();
}

bool MemoryPreferenceStore::Flush() {
    ++flushCount_;
    flushed_ = live_;
    return true;
}

} // namespace engine
