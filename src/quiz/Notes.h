#pragma once
// The player's notes: a small currency earned by solving instruments and spent on hints, kept in
// the preference store beside the solved flags (key "notes", an int from 0 to kMost; absent: 0).
// The quiz's rewards earn them; the hint buttons spend them and show the count.
//
//   Melodex::Notes::Add(prefs, 3);                // not flushed
//   if (Melodex::Notes::Spend(prefs, 2)) ...      // false, nothing taken, when fewer are there
//   std::string problem = Melodex::Notes::Repair(prefs); // once at start: a damaged count mended
//
// A count outside 0..kMost, or stored as a float, is never used as it is: Count() reads it
// clamped into the range (a float rounded), and Repair() writes that back and says what it found.
#include <cstdint>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace Melodex {

class Notes {
public:
    static constexpr const char* kKey = "notes";
    static constexpr int32_t kMost = 999; // what the quiz's label has room for

    static int32_t Count(const engine::PreferenceStore& prefs);       // 0..kMost
    static void Add(engine::PreferenceStore& prefs, int32_t count);   // count >= 0; the sum stops at kMost
    static bool Spend(engine::PreferenceStore& prefs, int32_t count); // count >= 0
    // When the stored value is out of range or of the wrong type: stores Count() in its place and
    // returns one sentence naming the value found and the one kept; otherwise empty, nothing written.
    static std::string Repair(engine::PreferenceStore& prefs);
};

} // namespace Melodex
