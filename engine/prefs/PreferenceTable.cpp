/*
 * Holds each value as a type tag plus 32 raw bits in an ordered map. Typed reads go through one
 * lookup and fall back to the default when the tag differs, while the modifying calls report
 * whether the content really changed.
 */
#include "engine/prefs/PreferenceTable.h"

#include <cstring>

namespace engine {

// The conversion keeps the bit pattern: -1 is stored as 0xFFFFFFFF, and AsInt() turns it back into
// -1.
PreferenceValue PreferenceValue::Int(int32_t value) {
    return {PreferenceType::Int, static_cast<uint32_t>(value)};
}

// memcpy rather than std::bit_cast: the web toolchain's libc++ predates it.
PreferenceValue PreferenceValue::Float(float value) {
    static_assert(sizeof(float) == sizeof(uint32_t));
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return {PreferenceType::Float, bits};
}

int32_t PreferenceValue::AsInt() const {
    return static_cast<int32_t>(bits);
}
float PreferenceValue::AsFloat() const {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The map's std::less<> allows lookup by string_view without building a string. The returned
// pointer stays valid until that entry is erased or the table is cleared.
const PreferenceValue* PreferenceTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

int32_t PreferenceTable::GetInt(std::string_view key, int32_t defaultValue) const {
    const PreferenceValue* value = Find(key);
    return value && value->type == PreferenceType::Int ? value->AsInt() : defaultValue;
}

float PreferenceTable::GetFloat(std::string_view key, float defaultValue) const {
    const PreferenceValue* value = Find(key);
    return value && value->type == PreferenceType::Float ? value->AsFloat() : defaultValue;
}

bool PreferenceTable::Set(std::string_view key, PreferenceValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
        return true;
    }
    // Compares type and bits, not numeric value: replacing 0.0f with -0.0f, or with the int 0, is
    // a change, while storing the same NaN again is not.
    if (it->second == value)
        return false;
    it->second = value;
    return true;
}

bool PreferenceTable::Erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    return true;
}

bool PreferenceTable::Clear() {
    if (entries_.empty())
        return false;
    entries_.clear();
    return true;
}

} // namespace engine
