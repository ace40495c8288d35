/*
 * Keeps a bounded count in the preference store. Read finds out what is stored and of which type,
 * Clamped turns that into a usable number, and Count, Add and Spend all go through the two, so a
 * damaged value never reaches the arithmetic. Only Repair reports the damage.
 */
#include "src/quiz/Notes.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Melodex {

namespace {

// What the store holds under the key, as a raw value; `isInt` false for a float.
struct Stored {
    bool present = false;
    bool isInt = true;
    int32_t intValue = 0;
    float floatValue = 0.0f;
};

Stored Read(const engine::PreferenceStore& prefs) {
    Stored s;
    if (!prefs.HasKey(Notes::kKey))
        return s;
    s.present = true;
    // An int reads the same under any default; a float reads as the default.
    const int32_t a = prefs.GetInt(Notes::kKey, -1), b = prefs.GetInt(Notes::kKey, -2);
    // A stored float yields -1 and then -2, which differ; a stored int of -1 yields -1 twice and
    // is still recognised as an int.
    if (a == b) {
        s.intValue = a;
        return s;
    }
    s.isInt = false;
    s.floatValue = prefs.GetFloat(Notes::kKey, 0.0f);
    return s;
}

int32_t Clamped(const Stored& s) {
    if (s.isInt)
        return std::clamp(s.intValue, 0, Notes::kMost);
    if (!std::isfinite(s.floatValue))
        return s.floatValue > 0.0f ? Notes::kMost : 0; // NaN too: nothing to keep
    // Clamped before the cast, since converting a float beyond int32_t is undefined; 12.6 gives
    // 13.
    return static_cast<int32_t>(std::clamp(std::round(s.floatValue), 0.0f, static_cast<float>(Notes::kMost)));
}

} // namespace

int32_t Notes::Count(const engine::PreferenceStore& prefs) {
    return Clamped(Read(prefs));
}

void Notes::Add(engine::PreferenceStore& prefs, int32_t count) {
    // Summed in 64 bits so that a huge count cannot overflow before the cap: 998 plus 5 stores
    // 999. A negative count adds nothing.
    const int64_t sum = static_cast<int64_t>(Count(prefs)) + std::max<int32_t>(count, 0);
    prefs.SetInt(kKey, static_cast<int32_t>(std::min<int64_t>(sum, kMost)));
}

bool Notes::Spend(engine::PreferenceStore& prefs, int32_t count) {
    const int32_t have = Count(prefs);
    if (count < 0 || count > have)
        return false;
    // Writes back from the clamped count, so spending 2 from a stored 1500 leaves 997.
    prefs.SetInt(kKey, have - count);
    return true;
}

std::string Notes::Repair(engine::PreferenceStore& prefs) {
    const Stored s = Read(prefs);
    // An absent key is not damage and stays absent.
    if (!s.present || (s.isInt && s.intValue >= 0 && s.intValue <= kMost))
        return {};
    const int32_t kept = Clamped(s);
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(s.floatValue));
    const std::string found = s.isInt ? std::to_string(s.intValue) : std::string("the decimal ") + number;
    prefs.SetInt(kKey, kept);
    return std::string("the stored \"") + kKey + "\" is " + found + ", not a count from 0 to " +
           std::to_string(kMost) + "; " + std::to_string(kept) + " kept";
}

} // namespace Melodex
