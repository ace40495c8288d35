/*
 * Walks a content folder and turns broken rules into report entries. Check runs the manifest
 * check, then the game's loaders, whose LoadedFiles it hands on, then the catalogue rules; the
 * public CheckCatalogue runs just the last. The catalogue pass reads the groups first, adds the
 * instrument files they name to those in the instrument folder, reads each file once, and then
 * compares names across files and inside groups. The readers return partly filled records when a
 * file is faulty, and later steps test those records before using them.
 */
#include "tools/content_check/ContentChecker.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Utf16.h"
#include "engine/reflection/FieldReaders.h"
#include "tools/content_check/GameLoadCheck.h"
#include "tools/content_check/JsonFile.h"
#include "tools/content_check/ManifestCheck.h"
#include "tools/content_check/ReferenceChecker.h"
#include "tools/content_check/TilePool.h"

#include "src/quiz/InstrumentInfo.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace tools {
namespace {

constexpr const char* kGroupType = "Melodex.InstrumentGroup";
constexpr const char* kInstrumentType = "Melodex.InstrumentInfo";
constexpr const char* kGroupFolder = "catalogue/groups";
constexpr const char* kInstrumentFolder = "catalogue/instruments";
constexpr const char* kSuffix = ".asset.json";
constexpr const char* kCatalogueFile = "catalogue/Catalogue.asset.json";
constexpr const char* kCatalogueType = "Melodex.InstrumentCatalogue";

struct Entry {
    std::string path; // normalised; empty when the entry is unusable (already reported)
};

// `entries` keeps the length and order of the JSON list, so an index into it is the index to show
// in a message.
struct Group {
    std::string file, subject;
    std::vector<Entry> entries;
};

struct Instrument {
    // Stays false when ReadAsset fails, which keeps such a file out of the duplicate-name and
    // no-group checks.
    bool isInstrument = false;       // parsed, with the instrument type
    // Unset for a missing, null or non-text name, but it may still hold an empty text.
    std::optional<std::string> name; // its instrumentName when that is text
    std::string subject;
};

// The content files "FOLDER/*.asset.json", sorted, as content paths.
std::vector<std::string> AssetFiles(const fs::path& content, const std::string& folder,
                                    ContentReport& report) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(content / folder, ec)) {
        report.Add(folder, "", "no such folder");
        return files;
    }
    // The error_code overloads keep a failed step from throwing: it ends the loop and is reported
    // below, and the files found so far are still returned.
    for (fs::directory_iterator it(content / folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The size test comes first so that the subtraction cannot wrap. A file named just
        // ".asset.json" is left out.
        if (it->is_regular_file(ec) && name.size() > std::string(kSuffix).size() &&
            name.compare(name.size() - std::string(kSuffix).size(), std::string::npos, kSuffix) == 0)
            files.push_back(folder + "/" + name);
    }
    if (ec)
        report.Add(folder, "", "cannot be listed: " + ec.message());
    // Directory order is unspecified; sorting gives stable reports and the order
    // CheckCatalogueList compares with.
    std::sort(files.begin(), files.end());
    return files;
}

// Lives as long as the program, so a `fields` pointer set to it stays valid. One set into a
// document lasts only as long as that document.
const json kNoFields = json::object();

// Reads FILE as an asset document of `type` into `doc`; false (with the fault reported) when it is
// not one. `fields` points at its "fields" object (an empty one when there is none; no copy: a copy
// recurses as deep as the data nests) and `subject` receives its description.
bool ReadAsset(const fs::path& content, const std::string& file, const char* type, const char* kind,
               json& doc, const json*& fields, std::string& subject, ContentReport& report) {
    std::string error;
    fields = &kNoFields;
    // Set before anything can fail, so the caller has a subject even for an unreadable file; a
    // text "name" replaces it below.
    subject = std::string(kind) + " '" + engine::AssetPath::Stem(file) + "'";
    if (!JsonFile::Read(content / file, doc, error)) {
        report.Add(file, "", error);
        return false;
    }
    if (!doc.is_object()) {
        report.Add(file, "",
                   "is " + engine::DescribeJson(doc) +
                       ", expected a JSON object with \"type\" and \"fields\"");
        return false;
    }
    if (auto name = doc.find("name"); name != doc.end()) {
        if (name->is_string())
            subject = std::string(kind) + " '" + name->get<std::string>() + "'";
        else
            report.Add(file, subject, "\"name\" is " + engine::DescribeJson(*name) + ", expected text");
    }
    auto t = doc.find("type");
    // A "type" that is not text compares unequal as well, so it is reported here too.
    if (t == doc.end() || *t != type) {
        report.Add(file, subject,
                   (t == doc.end()
                        ? std::string("has no \"type\"")
                        : "\"type\" is " + (t->is_string() ? t->dump() : engine::DescribeJson(*t))) +
                       "; " + (kind[0] == 'i' ? "an " : "a ") + kind + " is \"" + type + "\"");
        return false;
    }
    // A wrong "fields" is reported but does not fail the read: the caller goes on with the empty
    // object and reports what it then finds missing.
    if (auto f = doc.find("fields"); f != doc.end()) {
        if (f->is_object())
            fields = &*f;
        else
            report.Add(file, subject, "\"fields\" is " + engine::DescribeJson(*f) + ", expected an object");
    }
    return true;
}

// A text field: its value, nothing when absent or null, and a violation when of another type.
std::optional<std::string> TextField(const json& fields, const char* key, const std::string& file,
                                     const std::string& subject, ContentReport& report,
                                     const char* expected = "text") {
    // Absent, null and wrongly typed all return nothing, so a caller that must tell them apart has
    // to look at the field itself.
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string()) {
        report.Add(file, subject,
                   std::string("'") + key + "' is " + engine::DescribeJson(*it) + ", expected " + expected);
        return std::nullopt;
    }
    return it->get<std::string>();
}

// An early return still gives a Group, with no entries, so the tile, membership and last-name
// steps pass over it.
Group ReadGroup(const fs::path& content, const std::string& file, ContentReport& report) {
    Group group{file, {}, {}};
    json doc;
    const json* found = nullptr;
    if (!ReadAsset(content, file, kGroupType, "group", doc, found, group.subject, report))
        return group;
    const json& fields = *found;
    // An empty title would make messages read "group ''", so the subject from ReadAsset stays in
    // that case.
    if (auto title = TextField(fields, "groupName", file, group.subject, report); title && !title->empty())
        group.subject = "group '" + *title + "'";
    auto list = fields.find("instruments");
    if (list != fields.end() && !list->is_null() && !list->is_array()) {
        report.Add(file, group.subject,
                   "'instruments' is " + engine::DescribeJson(*list) +
                       ", expected an array of instrument paths");
        return group;
    }
    if (list == fields.end() || list->is_null() || list->empty()) {
        report.Add(file, group.subject, "holds no instrument; a group needs at least one");
        return group;
    }
    // Normalised path -> index of its first use.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string at = "instruments[" + std::to_string(i) + "]";
        Entry entry;
        // The order of these tests matters: text is read only once the type is known, the disk is
        // asked only about a normalised path, and only an existing file enters `seen`. With [a,
        // a], the second entry is reported as already instruments[0].
        if (e.is_null() || (e.is_string() && e.get<std::string>().empty())) {
            report.Add(file, group.subject, at + " is empty");
        } else if (!e.is_string()) {
            report.Add(file, group.subject,
                       at + " is " + engine::DescribeJson(e) + ", expected an instrument path");
        } else if (auto normal = engine::AssetPath::Normalise(e.get<std::string>()); !normal) {
            report.Add(file, group.subject,
                       at + " '" + e.get<std::string>() + "' is not a path inside the content folder");
        } else if (std::error_code ec; !fs::is_regular_file(content / *normal, ec)) {
            report.Add(file, group.subject, at + " '" + e.get<std::string>() + "' does not exist");
        } else if (auto [first, fresh] = seen.emplace(*normal, i); !fresh) {
            report.Add(file, group.subject,
                       at + " '" + *normal + "' is already instruments[" + std::to_string(first->second) +
                           "]; an instrument may be in a group once");
        } else {
            entry.path = *normal;
        }
        // Pushed even when unusable, so that indices stay aligned with the JSON list and the tile
        // check counts each listed entry.
        group.entries.push_back(entry);
    }
    return group;
}

// The real size AR stands the instrument at and the stage names: a number of metres within
// what a hand-held or floor-standing instrument measures.
template <class Add> void CheckHeight(const json& fields, Add& add) {
    // The messages below spell the bounds out as 0.05 and 3, so a change to these constants has to
    // be carried into them.
    constexpr double kMin = Melodex::InstrumentInfo::kMinHeightMetres, kMax = Melodex::InstrumentInfo::kMaxHeightMetres;
    auto it = fields.find("heightMetres");
    if (it == fields.end() || it->is_null()) {
        add("has no real size ('heightMetres' is not set; 0.05 to 3 metres)");
        return;
    }
    if (!it->is_number()) {
        add("'heightMetres' is " + engine::DescribeJson(*it) + ", expected a number of metres (0.05 to 3)");
        return;
    }
    const double metres = it->get<double>();
    // Both bounds themselves pass. The negated form would also catch a NaN, for which both
    // comparisons are false.
    if (!(metres >= kMin && metres <= kMax))
        add("'heightMetres' is " + it->dump() + ", out of the range 0.05 to 3 metres");
}

// Once the type is right, no fault stops the reading, so one run reports the name, height and
// reference problems together.
Instrument ReadInstrument(const fs::path& content, const std::string& file, const InstrumentNameRules& rules,
                          ReferenceChecker& references, ContentReport& report) {
    Instrument instrument;
    json doc;
    const json* found = nullptr;
    if (!ReadAsset(content, file, kInstrumentType, "instrument", doc, found, instrument.subject, report))
        return instrument;
    const json& fields = *found;
    instrument.isInstrument = true;
    // A reference, not a copy: once the name is read and the subject changed, later messages from
    // `add` carry the new one.
    const std::string& subject = instrument.subject;
    auto add = [&](std::string problem) { report.Add(file, subject, std::move(problem)); };

    instrument.name = TextField(fields, "instrumentName", file, subject, report);
    if (instrument.name) {
        instrument.subject = "instrument '" + *instrument.name + "'";
        for (std::string& problem : rules.Problems(*instrument.name))
            add(std::move(problem));
    } else if (!fields.contains("instrumentName") || fields["instrumentName"].is_null()) {
        // Only for an absent or null name; one of the wrong type was already reported by
        // TextField. contains() is asked first because operator[] on a const object needs an
        // existing key.
        add("has no name ('instrumentName' is not set)");
    }
    // Called for its type check alone; the description is optional and its value is dropped.
    TextField(fields, "description", file, subject, report);
    CheckHeight(fields, add);

    // One row per reference: the JSON field, the word for it in messages, and the ReferenceChecker
    // method that tests it. A non-empty result of that method is the problem to report.
    struct Reference {
        const char* field;
        const char* what;
        std::string (ReferenceChecker::*check)(const std::string&);
    };
    const Reference kinds[] = {{"addressableInstrumentSound", "sound", &ReferenceChecker::CheckSound},
                               {"addressableInstrumentSprite", "sprite", &ReferenceChecker::CheckSprite},
                               {"addressableInstrumentModel", "model", &ReferenceChecker::CheckModel}};
    for (const Reference& r : kinds) {
        // Tells a wrong type from a missing value. A number here leaves `reference` empty but was
        // reported by TextField, so neither branch below runs; absent, null and "" all count as
        // not set.
        const bool given = fields.contains(r.field) && !fields[r.field].is_null();
        auto reference = TextField(fields, r.field, file, subject, report, "an asset path");
        if (!given || (reference && reference->empty()))
            add(std::string("has no ") + r.what + " ('" + r.field + "' is not set)");
        else if (reference)
            if (std::string problem = (references.*r.check)(*reference); !problem.empty())
                add(std::move(problem));
    }
    return instrument;
}

// The whole catalogue (what the main menu's total and the collection count over) lists every
// group file once, in the folder's order, the order of the levels. A content folder without it
// has no such screen to mislead, and nothing is checked.
void CheckCatalogueList(const fs::path& content, const std::vector<std::string>& groupFiles,
                        ContentReport& report) {
    std::error_code ec;
    if (!fs::exists(content / kCatalogueFile, ec))
        return;
    json doc;
    const json* fields = nullptr;
    std::string subject;
    if (!ReadAsset(content, kCatalogueFile, kCatalogueType, "catalogue", doc, fields, subject, report))
        return;
    auto list = fields->find("groups");
    if (list == fields->end() || !list->is_array()) {
        report.Add(kCatalogueFile, subject,
                   "'groups' is " + (list == fields->end() ? std::string("not set") : engine::DescribeJson(*list)) +
                       ", expected an array of group paths");
        return;
    }
    // Runs to the longer of the two lists, so that missing and extra entries both show. With 3
    // entries for 4 files, i = 3 reports the fourth file as left out; with 5 entries for 4 files,
    // i = 4 is past the groups.
    const std::size_t count = std::max(list->size(), groupFiles.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string at = "groups[" + std::to_string(i) + "]";
        if (i >= list->size()) {
            report.Add(kCatalogueFile, subject,
                       "leaves out " + groupFiles[i] + "; it lists every group of " + kGroupFolder + " once, in its order");
            return;
        }
        const json& e = (*list)[i];
        // Stays empty for an entry that is not text or that Normalise refuses, and then counts as
        // a mismatch.
        std::optional<std::string> normal;
        if (e.is_string())
            normal = engine::AssetPath::Normalise(e.get<std::string>());
        const std::string shown = e.is_string() ? "'" + e.get<std::string>() + "'" : engine::DescribeJson(e);
        if (i >= groupFiles.size()) {
            report.Add(kCatalogueFile, subject, at + " " + shown + " is past the " + std::to_string(groupFiles.size()) +
                                                    " groups of " + kGroupFolder);
            return;
        }
        // The first mismatch ends the check: one missing entry shifts all those after it, and each
        // would be reported again.
        if (!normal || *normal != groupFiles[i]) {
            report.Add(kCatalogueFile, subject,
                       at + " is " + shown + ", expected '" + groupFiles[i] + "'; it lists every group of " +
                           kGroupFolder + " once, in its order");
            return;
        }
    }
}

} // namespace

ContentChecker::ContentChecker(fs::path contentFolder, NameLimits limits)
    : folder_(std::move(contentFolder)), names_(limits) {}

ContentReport ContentChecker::Check() const {
    ContentReport report;
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        report.Add(folder_.string(), "", "is not a content folder (no such folder)");
        return report;
    }
    ManifestCheck(folder_).Run(GameLoadCheck::ListFiles(folder_), report);
    LoadedFiles loaded;
    // Fills `loaded` for the reference checks, so it has to run before CheckCatalogue.
    GameLoadCheck(folder_).Run(report, &loaded);
    CheckCatalogue(report, &loaded);
    return report;
}

ContentReport ContentChecker::CheckCatalogue() const {
    ContentReport report;
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        report.Add(folder_.string(), "", "is not a content folder (no such folder)");
        return report;
    }
    // No loader has run on this path, so ReferenceChecker gets a null `loaded`.
    CheckCatalogue(report, nullptr);
    return report;
}

void ContentChecker::CheckCatalogue(ContentReport& report, const LoadedFiles* loaded) const {
    std::error_code ec;

    // Groups first: they say which instrument files are in play.
    std::vector<Group> groups;
    const std::vector<std::string> groupFiles = AssetFiles(folder_, kGroupFolder, report);
    for (const std::string& file : groupFiles) {
        groups.push_back(ReadGroup(folder_, file, report));
        report.CountGroup();
    }
    CheckCatalogueList(folder_, groupFiles, report);
    // A missing folder was already reported by AssetFiles, so only one that exists but yields no
    // group file is named here.
    if (groups.empty() && fs::is_directory(folder_ / kGroupFolder, ec))
        report.Add(kGroupFolder, "", "holds no group");
    // The level selection shows a group on a fixed pool of tiles: no group may need more.
    if (const std::optional<std::size_t> pool = TilePool::Read(folder_, report))
        for (const Group& g : groups)
            if (g.entries.size() > *pool)
                report.Add(g.file, g.subject,
                           "holds " + std::to_string(g.entries.size()) + " instruments, more than the " +
                               std::to_string(*pool) + " tiles of the level selection in " +
                               TilePool::kScene);

    // A set, so a file found both in the folder and in a group is read once. Its path order also
    // decides which of two files counts as the first below.
    std::set<std::string> files;
    for (const std::string& file : AssetFiles(folder_, kInstrumentFolder, report))
        files.insert(file);
    std::set<std::string> inGroups;
    for (const Group& g : groups)
        for (const Entry& e : g.entries)
            if (!e.path.empty()) {
                files.insert(e.path);
                inGroups.insert(e.path);
            }

    ReferenceChecker references(folder_, report, loaded);
    std::map<std::string, Instrument> instruments;
    std::map<std::u16string, std::string> byName; // upper-cased name -> first file bearing it
    for (const std::string& file : files) {
        Instrument instrument = ReadInstrument(folder_, file, names_, references, report);
        // Counted even when the file could not be read as an instrument.
        report.CountInstrument();
        if (instrument.isInstrument && instrument.name && !instrument.name->empty()) {
            // emplace keeps the first entry. "Violin" and "VIOLIN" give one key, so the later file
            // in path order gets the report, which names the earlier one.
            auto [first, fresh] =
                byName.emplace(engine::ToUpperInvariant(engine::ToUtf16(*instrument.name)), file);
            if (!fresh)
                report.Add(file, instrument.subject,
                           "has the same name as " + first->second +
                               " (names are compared ignoring case; each is the key of a solved flag)");
        }
        // A file that failed ReadAsset is passed over here, so its read fault is not followed by
        // one about groups.
        if (instrument.isInstrument && !inGroups.count(file))
            report.Add(file, instrument.subject, "is in no group, so it is never played");
        instruments.emplace(file, std::move(instrument));
    }

    // The results screen tells the last instrument of a group by its name, exactly as written.
    for (const Group& g : groups) {
        // An unusable last entry leaves no name to compare with.
        if (g.entries.empty() || g.entries.back().path.empty())
            continue;
        // Each non-empty entry path went into `files` and so has a record here; operator[] finds
        // it and adds nothing.
        const Instrument& last = instruments[g.entries.back().path];
        if (!last.name || last.name->empty())
            continue;
        // Stops short of the last entry, which would otherwise match itself.
        for (std::size_t i = 0; i + 1 < g.entries.size(); ++i) {
            const Entry& e = g.entries[i];
            if (e.path.empty() || e.path == g.entries.back().path)
                continue;
            const Instrument& other = instruments[e.path];
            // Case counts here, unlike in `byName`: "Violin" and "violin" differ for this rule,
            // though they clash in the catalogue-wide one.
            if (other.name && *other.name == *last.name)
                report.Add(g.file, g.subject,
                           "instruments[" + std::to_string(i) + "] '" + e.path +
                               "' bears the name of the last instrument '" + *last.name +
                               "'; the results screen would take it for the last");
        }
    }
}

} // namespace tools
