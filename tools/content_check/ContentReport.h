#pragma once
// What a content check found: one violation per broken rule, each naming its file (relative to the
// content folder) and, where there is one, the group or instrument it concerns.
//
//   report.Add("catalogue/instruments/Foo.asset.json", "instrument 'Foo Bar Baz'", "three words; ...");
//   report.Violations()[0].Line();   // "catalogue/instruments/Foo.asset.json: instrument 'Foo Bar Baz':
//   three words; ..."
#include <string>
#include <vector>

namespace tools {

struct ContentViolation {
    std::string file;    // "catalogue/groups/01_Strings.asset.json"
    std::string subject; // "group 'Strings'", "instrument 'Harp'", or empty
    std::string problem;

    std::string Line() const; // "FILE: SUBJECT: PROBLEM" (without the subject when there is none)
};

class ContentReport {
public:
    void Add(std::string file, std::string subject, std::string problem); // once: a repeat is dropped
    void CountGroup() { ++groups_; }
    void CountInstrument() { ++instruments_; }

    const std::vector<ContentViolation>& Violations() const { return violations_; }
    bool IsClean() const { return violations_.empty(); }
    int GroupCount() const { return groups_; }
    int InstrumentCount() const { return instruments_; }
    // "8 groups, 56 instruments: no violations" or "...: 3 violations".
    std::string Summary() const;

private:
    std::vector<ContentViolation> violations_;
    int groups_ = 0;
    int instruments_ = 0;
};

} // namespace tools
