// Damaged preference files: what a crash leaves behind is recovered quietly; anything else is kept
// aside under another name with a warning, and the store carries on with what it can trust.
#include "engine/prefs/FilePreferenceStore.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using engine::FilePreferenceStore;
using engine::LogCapture;
using engine::LogLevel;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

namespace {

// Saves counter = 1, 2, ... each with its own flush: the first flush writes the snapshot, the others
// one journal record each.
void SaveCounters(const std::filesystem::path& file, int count) {
    // The limit is far above what these few records take, so no flush compacts the journal and
    // tests can count on one record a save. With a count of 3 the snapshot holds 1 and the journal
    // holds 2 and 3.
    FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 4096});
    for (int i = 1; i <= count; ++i) {
        prefs.SetInt("counter", i);
        prefs.SetFloat("volume", 0.5f);
        EXPECT_TRUE(prefs.Flush());
    }
}

// Where the header and each record of a journal end, read from the records' length fields.
std::vector<std::size_t> RecordEnds(const std::string& journal) {
    // The first entry is the end of the header, so entry k is where the k-th record ends and the
    // next one starts.
    std::vector<std::size_t> ends{engine::PreferenceCodec::kJournalHeaderSize};
    // Twelve zero bytes where a record would start mean there are no more records. The size check
    // has to come first, because substr throws when its start lies past the end, and a large
    // length field can lead there.
    while (ends.back() + 16 <= journal.size() && journal.substr(ends.back(), 12) != std::string(12, '\0')) {
        std::size_t at = ends.back();
        uint32_t payload = 0;
        // The length is stored with its lowest byte first: 20 00 00 00 in hex is 32. The record
        // takes 16 bytes besides its payload, so it would end 48 bytes after its start.
        for (int i = 0; i < 4; ++i)
            payload |= uint32_t(static_cast<uint8_t>(journal[at + i])) << (8 * i);
        ends.push_back(at + 16 + payload);
    }
    return ends;
}

// The name a file gets when it is set aside, with n counting from 1: "preferences.dat.corrupt-1".
// Journals follow the same pattern after their own ".journal".
std::string Aside(const std::filesystem::path& file, int n) {
    return file.string() + ".corrupt-" + std::to_string(n);
}

// Overwrites four bytes, lowest first, in the byte order RecordEnds reads: 2 becomes 02 00 00 00.
// The string must already reach to at + 4.
void PutU32(std::string& bytes, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One way to spoil a good snapshot. The damage function edits the file's bytes in place, and the
// problem text is matched right after "is damaged (", so it may be just the start of the reason.
struct SnapshotDamage {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* problem; // expected in the warning
};

} // namespace

TEST(FilePreferenceStoreDamage,
     ADamagedSnapshotGoesAsideWithItsJournalInOneWarningAndTheJournalsValuesRemain) {
    const SnapshotDamage cases[] = {
        {"bad magic", [](std::string& b) { b[0] = 'X'; }, "not a preference file (bad magic)"},
        {"flipped bit", [](std::string& b) { b[24] ^= 0x04; }, "checksum mismatch"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 3); }, "checksum mismatch"},
        {"empty", [](std::string& b) { b.clear(); }, "empty file"},
        {"a few bytes", [](std::string& b) { b.resize(6); }, "too short"},
        {"text", [](std::string& b) { b = "[prefs]\nvolume = 0.5\nTuba = 1\n"; }, "not a preference file"},
        {"newer format",
         [](std::string& b) {
             PutU32(b, 4, 2);
             PutU32(b, b.size() - 4,
                    engine::PreferenceCodec::Crc32(std::string_view(b).substr(0, b.size() - 4)));
         },
         "unsupported format version 2"},
    };
    for (const SnapshotDamage& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        auto file = dir / "preferences.dat";
        SaveCounters(file, 3);
        std::string damaged = ReadBytes(file);
        c.damage(damaged);
        WriteBytes(file, damaged);
        const std::string journal = ReadBytes(file.string() + ".journal");

        {
            LogCapture log;
            FilePreferenceStore prefs(file);
            // The journal's two saves (counter = 2, then 3) outlive the snapshot; the volume, saved
            // only in the snapshot, is gone.
            EXPECT_EQ(prefs.GetInt("counter", 0), 3);
            EXPECT_FALSE(prefs.HasKey("volume"));
            EXPECT_EQ(log.Count(LogLevel::Warning), 1); // one damage, one warning
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_TRUE(
                log.Contains(LogLevel::Warning, "\"" + file.string() + "\" is damaged (" + c.problem));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept it as \"" + Aside(file, 1) + "\""));
            EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                     "its journal as \"" + Aside(file.string() + ".journal", 1) + "\""));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "the values of the 2 saves in the journal"));
            EXPECT_EQ(ReadBytes(Aside(file, 1)), damaged);
            EXPECT_EQ(ReadBytes(Aside(file.string() + ".journal", 1)), journal);
            EXPECT_TRUE(std::filesystem::exists(file)); // what was kept is on disk again at once

            prefs.SetInt("Tuba", 1);
            EXPECT_TRUE(prefs.Flush());
        }
        LogCapture log;
        FilePreferenceStore again(file);
        EXPECT_EQ(again.GetInt("Tuba", 0), 1);
        EXPECT_EQ(again.GetInt("counter", 0), 3);
        EXPECT_TRUE(log.Entries().empty());
    }
}

// A snapshot the store cannot read at all (here: far larger than a preference file can be) is the
// same loss as a damaged one: the journal's values remain, and one warning says so.
TEST(FilePreferenceStoreDamage, AnUnreadableSnapshotKeepsTheValuesOfItsJournal) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 3);
    std::filesystem::resize_file(file, 300u << 20); // sparse: takes no room
    {
        LogCapture log;
        FilePreferenceStore prefs(file);
        EXPECT_EQ(prefs.GetInt("counter", 0), 3);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + file.string() + "\" cannot be read"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "too large"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the values of the 2 saves"));
    }
    LogCapture log;
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("counter", 0), 3);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FilePreferenceStoreDamage, ADamagedSnapshotWithoutAJournalStartsFromDefaultsWithOneWarning) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 1);
    std::filesystem::remove(file.string() + ".journal");
    WriteBytes(file, "garbage");
    LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_EQ(prefs.Contents().Size(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "kept it as \"" + Aside(file, 1) + "\", started from defaults"));
}

TEST(FilePreferenceStoreDamage, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    for (int round = 1; round <= 2; ++round) {
        // The damaged file of the round before has been moved away, so this saves into a fresh
        // one.
        SaveCounters(file, 1);
        WriteBytes(file, "garbage " + std::to_string(round));
        LogCapture log;
        FilePreferenceStore prefs(file);
        // Round 2 finds the name ending in 1 taken and has to go on to 2.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, Aside(file, round)));
    }
    EXPECT_EQ(ReadBytes(Aside(file, 1)), "garbage 1");
    EXPECT_EQ(ReadBytes(Aside(file, 2)), "garbage 2");
}

// Every way an append can be interrupted: only a prefix of the last record reached the disk, with the
// file cut there or the rest of the record still zeros, or the record's later bytes arrived and its
// first ones did not. The store reads the state before it, says nothing worse than an info line, and
// the next flush lands where the next reader finds it.
TEST(FilePreferenceStoreDamage, AJournalTornAnywhereInItsLastRecordReadsAsTheStateBeforeIt) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 3);
    const std::string full = ReadBytes(file.string() + ".journal");
    const std::string snapshot = ReadBytes(file);
    const std::vector<std::size_t> ends = RecordEnds(full);
    ASSERT_EQ(ends.size(), 3u); // header, the second save, the third
    // The bytes of the third save's record, from begin up to but not including end. The tears
    // below touch nothing before begin, so the second save stays whole.
    const std::size_t begin = ends[1], end = ends[2];
    // The first two keep the bytes before at: one ends the file there, the other fills the record
    // up with zeros. The third clears the bytes from begin through at and keeps the rest, so at
    // its last position the whole record is zero.
    const std::pair<const char*, std::function<std::string(std::size_t)>> tears[] = {
        {"file cut", [&](std::size_t at) { return full.substr(0, at); }},
        {"rest zero",
         [&](std::size_t at) { return full.substr(0, at) + std::string(end - at, '\0') + full.substr(end); }},
        {"start zero",
         [&](std::size_t at) {
             return full.substr(0, begin) + std::string(at + 1 - begin, '\0') + full.substr(at + 1);
         }},
    };
    for (const auto& [name, tear] : tears) {
        for (std::size_t at = begin; at < end; ++at) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(at));
            const std::string torn = tear(at);
            // With nothing but zeros after begin, the journal looks like one whose last append
            // never started, so there is nothing to report. That is the case when the file is cut
            // at begin, or when the cleared part reaches the record's last byte.
            const bool nothingArrived = torn.find_first_not_of('\0', begin) == std::string::npos;
            // Both files are put back each time, because the flush below changed them in the pass
            // before.
            WriteBytes(file, snapshot);
            WriteBytes(file.string() + ".journal", torn);
            {
                LogCapture log;
                FilePreferenceStore prefs(file);
                EXPECT_EQ(prefs.GetInt("counter", 0), 2);
                EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
                EXPECT_EQ(log.Count(LogLevel::Info), nothingArrived ? 0 : 1);
                // The value differs at each position, so one left over from another pass could not
                // satisfy the check below.
                prefs.SetInt("after", static_cast<int>(at));
                ASSERT_TRUE(prefs.Flush());
            }
            LogCapture log;
            FilePreferenceStore again(file);
            EXPECT_EQ(again.GetInt("counter", 0), 2);
            EXPECT_EQ(again.GetInt("after", 0), static_cast<int>(at));
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST(FilePreferenceStoreDamage, JunkAfterTheLastRecordIsDroppedQuietlyAndOverwritten) {
    // The second tail is given its length of 13 explicitly, because a string made from the bare
    // literal would stop at the first zero byte.
    const std::pair<const char*, std::string> tails[] = {
        {"junk", "not a record at all, and longer than the next one will be"},
        {"a record claiming more than there is", std::string("\x40\0\0\0\x03\0\0\0\0\0\0\0\x01", 13)},
    };
    for (const auto& [name, tail] : tails) {
        SCOPED_TRACE(name);
        TempFolder dir;
        auto file = dir / "preferences.dat";
        SaveCounters(file, 2);
        std::string journal = ReadBytes(file.string() + ".journal");
        // Written straight after the last record, over whatever is there. Where the journal is
        // shorter than the tail, replace cuts its count at the end of the string and the journal
        // grows.
        journal.replace(RecordEnds(journal).back(), tail.size(), tail);
        WriteBytes(file.string() + ".journal", journal);
        {
            LogCapture log;
            FilePreferenceStore prefs(file);
            EXPECT_EQ(prefs.GetInt("counter", 0), 2);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
            EXPECT_TRUE(log.Contains(LogLevel::Info, "interrupted write"));
            prefs.SetInt("counter", 3);
            ASSERT_TRUE(prefs.Flush());
        }
        LogCapture log;
        FilePreferenceStore again(file);
        EXPECT_EQ(again.GetInt("counter", 0), 3);
        EXPECT_TRUE(log.Entries().empty()); // no junk left after the new record
    }
}

TEST(FilePreferenceStoreDamage, DamageInsideTheJournalIsKeptAsideAndTheSavesBeforeItRemain) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 4);
    std::string journal = ReadBytes(file.string() + ".journal");
    // Entry 2 is the end of the third save's record, since entry 0 belongs to the header and the
    // first save went into the snapshot. With a whole record after it, the damage cannot pass for
    // an interrupted append.
    journal[RecordEnds(journal)[2] - 6] ^= 0x10; // inside the third save's record; the fourth follows
    WriteBytes(file.string() + ".journal", journal);
    {
        LogCapture log;
        FilePreferenceStore prefs(file);
        // Replay stops at the damaged record. The fourth save is not applied although its own
        // bytes are intact.
        EXPECT_EQ(prefs.GetInt("counter", 0), 2);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 file.string() + ".journal\" is damaged (record checksum mismatch"));
        EXPECT_EQ(ReadBytes(Aside(file.string() + ".journal", 1)), journal);
        // The journal with the second save has been moved away, so this flush must also carry over
        // what was read from it: volume is checked again below.
        prefs.SetInt("counter", 5);
        ASSERT_TRUE(prefs.Flush());
    }
    LogCapture log;
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("counter", 0), 5);
    EXPECT_EQ(again.GetFloat("volume", 0.0f), 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FilePreferenceStoreDamage, ADamagedJournalHeaderKeepsTheSnapshotValues) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 3);
    std::string journal = ReadBytes(file.string() + ".journal");
    journal[9] ^= 0x01; // the generation
    WriteBytes(file.string() + ".journal", journal);
    LogCapture log;
    FilePreferenceStore prefs(file);
    // With its header in doubt none of the journal's records are used, which leaves the first save
    // from the snapshot.
    EXPECT_EQ(prefs.GetInt("counter", 0), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "header checksum mismatch"));
    EXPECT_TRUE(std::filesystem::exists(Aside(file.string() + ".journal", 1)));
}

TEST(FilePreferenceStoreDamage, AJournalWithoutItsSnapshotIsKeptAside) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 2);
    // Leaves records that build on a snapshot which is gone, so the store starts empty rather than
    // with part of the state.
    std::filesystem::remove(file);
    LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_EQ(prefs.Contents().Size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is missing"));
    EXPECT_TRUE(std::filesystem::exists(Aside(file.string() + ".journal", 1)));
}

// A crash between writing the new snapshot and the new journal leaves the old journal behind; its
// records are already in the snapshot, and replaying them would bring back older values.
TEST(FilePreferenceStoreDamage, TheOldJournalLeftByAnInterruptedCompactionIsIgnored) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 3);
    const std::string oldJournal = ReadBytes(file.string() + ".journal");
    {
        // The tiny limit makes this flush compact, which puts counter = 4 into a new snapshot.
        FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 1});
        prefs.SetInt("counter", 4);
        ASSERT_TRUE(prefs.Flush());
    }
    WriteBytes(file.string() + ".journal", oldJournal);
    {
        LogCapture log;
        FilePreferenceStore prefs(file);
        // The journal put back ends with counter = 3, so replaying it would have given 3.
        EXPECT_EQ(prefs.GetInt("counter", 0), 4);
        // Such a leftover is expected after a crash, so it calls for no warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        prefs.SetInt("counter", 5);
        ASSERT_TRUE(prefs.Flush());
    }
    FilePreferenceStore again(file);
    // The save made while the old journal lay there must have gone where the next reader looks,
    // not behind the ignored records.
    EXPECT_EQ(again.GetInt("counter", 0), 5);
}

TEST(FilePreferenceStoreDamage, AJournalNewerThanItsSnapshotIsKeptAside) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    SaveCounters(file, 1);
    const std::string olderSnapshot = ReadBytes(file);
    {
        FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 1});
        for (int i = 2; i <= 4; ++i) { // the journal outgrows the small snapshot: compacted at least once
            prefs.SetInt("counter", i);
            ASSERT_TRUE(prefs.Flush());
        }
    }
    // Makes sure a compaction did take place. Without one, putting the old snapshot back would
    // change nothing and the test would prove nothing.
    ASSERT_NE(ReadBytes(file), olderSnapshot);
    WriteBytes(file, olderSnapshot); // say, restored from a backup
    LogCapture log;
    FilePreferenceStore prefs(file);
    // The journal's records follow on from a later state than this snapshot holds, so they are not
    // applied and the first save stands.
    EXPECT_EQ(prefs.GetInt("counter", 0), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "newer snapshot"));
}

TEST(FilePreferenceStoreDamage, AFolderWhereTheFileShouldBeIsLeftAloneAndNothingIsSaved) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    // The folder gets something inside it, so the check at the end can tell that its content was
    // left alone.
    std::filesystem::create_directories(file / "inside");
    LogCapture log;
    FilePreferenceStore prefs(file);
    // An error rather than a warning: the path cannot be read at all, and nothing is moved aside
    // to make room.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + file.string() + "\" cannot be read"));
    prefs.SetInt("Tuba", 1);
    EXPECT_FALSE(prefs.Flush());
    // The failed flush loses nothing in memory, so the value stays readable for as long as this
    // store lives.
    EXPECT_EQ(prefs.GetInt("Tuba", 0), 1);
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    EXPECT_FALSE(std::filesystem::exists(Aside(file, 1)));
}
