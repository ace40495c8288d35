#pragma once
// The typed key/value table behind every preference store: an ordered map from UTF-8 key to an
// int32 or float value. Keys are compared byte for byte (case, spaces and NULs included).
//
//   engine::PreferenceTable table;
//   table.Set("volume", engine::PreferenceValue::Float(0.5f));   // true: the table changed
//   table.GetFloat("volume", 0.75f);                              // 0.5f
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class PreferenceType : uint8_t { Int = 1, Float = 2 };

// One stored value: its type and its 32 bits (two's complement int, or IEEE float bits kept exactly).
struct PreferenceValue {
    PreferenceType type = PreferenceType::Int;
    uint32_t bits = 0;

    static PreferenceValue Int(int32_t value);
    static PreferenceValue Float(float value);
    int32_t AsInt() const;
    float AsFloat() const;
    bool operator==(const PreferenceValue&) const = default; // same type and same bits
};

class PreferenceTable {
public:
    using Entries = std::map<std::string, PreferenceValue, std::less<>>;

    const PreferenceValue* Find(std::string_view key) const; // null when absent
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool Set(std::string_view key, PreferenceValue value); // true when the table changed
    bool Erase(std::string_view key);                      // true when the key was there
    bool Clear();                                          // true when the table held anything
    std::size_t Size() const { return entries_.size(); }
    const Entries& Items() const { return entries_; } // in key order
    bool operator==(const PreferenceTable&) const = default;

private:
    Entries entries_;
};

} // namespace engine
