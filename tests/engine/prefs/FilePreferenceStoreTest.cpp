/*
 * Exercises a preference store that lives on disk as a snapshot file with a journal beside it:
 * what survives a reopen, when a flush touches which file, and what happens when writing fails.
 * Each test works in a temporary folder of its own. The usual pattern is to change and flush one
 * store inside a block, let the block destroy it, and open a second store on the same path, so
 * that the values read there came from disk. A LogCapture created before a store is opened also
 * catches what opening logs. Tests about file traffic compare bytes, sizes and directory listings
 * instead of values.
 */
#include "engine/prefs/FilePreferenceStore.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstring>
#include <limits>

using engine::FilePreferenceStore;
using engine::LogCapture;
using engine::LogLevel;
using prefs_test::TempFolder;

namespace {

// Copies the float's representation out so that comparisons see each bit: with ==, -0.0f equals
// 0.0f and a NaN differs even from itself.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(FilePreferenceStore, AMissingFileIsAnEmptyStoreAndReadsGiveTheDefaults) {
    TempFolder dir;
    LogCapture log;
    FilePreferenceStore prefs(dir / "preferences.dat");
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_EQ(prefs.GetInt("Tuba", 0), 0);
    EXPECT_EQ(prefs.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.dat")); // opening writes nothing
}

TEST(FilePreferenceStore, FlushedValuesAreThereAfterReopening) {
    TempFolder dir;
    {
        FilePreferenceStore prefs(dir / "preferences.dat");
        prefs.SetInt("Tuba", 1);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetInt("Oboe", 1);
        ASSERT_TRUE(prefs.Flush());
        // Oboe is already on disk from the first flush, so the second must record the removal
        // itself. Leaving the key out of what is written would bring it back on reopening.
        prefs.DeleteKey("Oboe");
        prefs.SetInt("Harp", -7);
        ASSERT_TRUE(prefs.Flush());
    }
    // Created after the first store has closed, so the empty log checked below speaks for the
    // reopening alone.
    LogCapture log;
    FilePreferenceStore again(dir / "preferences.dat");
    EXPECT_EQ(again.GetInt("Tuba", 0), 1);
    EXPECT_EQ(again.GetFloat("volume", 0.75f), 0.25f);
    EXPECT_FALSE(again.HasKey("Oboe"));
    EXPECT_EQ(again.GetInt("Harp", 0), -7);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FilePreferenceStore, DeleteAllThenSetKeepsOnlyTheNewKeysAfterReopening) {
    TempFolder dir;
    {
        FilePreferenceStore prefs(dir / "preferences.dat");
        prefs.SetInt("Tuba", 1);
        prefs.SetInt("Oboe", 1);
        ASSERT_TRUE(prefs.Flush());
        // The clear and the new value go out in one flush, where their order matters: applied
        // after the set, the clear would lose Oboe, and without the clear Tuba would return.
        prefs.DeleteAll();
        prefs.SetInt("Oboe", 2);
        ASSERT_TRUE(prefs.Flush());
    }
    FilePreferenceStore again(dir / "preferences.dat");
    EXPECT_FALSE(again.HasKey("Tuba"));
    EXPECT_EQ(again.GetInt("Oboe", 0), 2);
    EXPECT_EQ(again.Contents().Size(), 1u);
}

TEST(FilePreferenceStore, KeysRoundTripByteForByte) {
    // The keys are ones that trimming, case folding, quoting or line-based parsing would damage.
    // The key with the NUL gives its length, 10 (3 + 1 + 6 bytes), because a plain literal would
    // end at the NUL.
    const std::string keys[] = {
        "Grand Piano",
        "grand piano", // a different key: case counts
        "Grand  Piano",
        " leading and trailing ",
        "",
        "say \"cheese\"",
        "it's",
        "two\nlines",
        "tab\there",
        "back\\slash",
        "Glockenspiel für Kinder",
        "三味線",
        "🎻 violin",
        std::string("nul\0inside", 10),
        std::string(10000, 'k'),
    };
    TempFolder dir;
    for (bool compacted : {false, true}) {
        SCOPED_TRACE(compacted ? "from a snapshot" : "from the journal");
        // Removes the folder too, so the second pass starts without files from the first and the
        // store has to create the folder again.
        std::filesystem::remove_all(dir.Path());
        {
            // A tiny journal limit puts every flush into a new snapshot.
            FilePreferenceStore prefs(dir / "preferences.dat",
                                      {.compactJournalAfterBytes = compacted ? 1u : 1u << 20});
            // The first flush writes a snapshot whatever the limit. Without this extra key the
            // whole list would land in that snapshot, and the journal pass would never read keys
            // from a journal.
            prefs.SetInt("first", 0);
            ASSERT_TRUE(prefs.Flush()); // the snapshot and its journal now exist
            int n = 1;
            for (const std::string& key : keys)
                prefs.SetInt(key, n++);
            ASSERT_TRUE(prefs.Flush());
        }
        if (!compacted) {
            ASSERT_LT(std::filesystem::file_size(dir / "preferences.dat"),
                      100u); // the keys are in the journal
        }
        FilePreferenceStore again(dir / "preferences.dat");
        // 15 keys plus "first" make 16 entries. Two keys folded into one would lower the count.
        ASSERT_EQ(again.Contents().Size(), std::size(keys) + 1);
        // Counts up again in the order used for writing, so a value stored under the wrong key
        // shows as a wrong number.
        int n = 1;
        for (const std::string& key : keys)
            EXPECT_EQ(again.GetInt(key, 0), n++) << "key \"" << key.substr(0, 40) << "\"";
        EXPECT_FALSE(again.HasKey("Grand"));
        EXPECT_FALSE(again.HasKey("nul"));
    }
}

TEST(FilePreferenceStore, FloatsKeepTheirExactBits) {
    const float values[] = {0.75f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::quiet_NaN()};
    TempFolder dir;
    {
        FilePreferenceStore prefs(dir / "preferences.dat");
        for (std::size_t i = 0; i < std::size(values); ++i)
            prefs.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(prefs.Flush());
    }
    FilePreferenceStore again(dir / "preferences.dat");
    // The default, 1.0f, is not among the values, so a lost key cannot pass for a stored one.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Bits(again.GetFloat("f" + std::to_string(i), 1.0f)), Bits(values[i])) << i;
}

TEST(FilePreferenceStore, SettingTheOtherTypeReplacesTheValueAndItsType) {
    TempFolder dir;
    {
        FilePreferenceStore prefs(dir / "preferences.dat");
        prefs.SetFloat("volume", 0.5f);
        prefs.SetInt("Tuba", 1);
        ASSERT_TRUE(prefs.Flush());
        prefs.SetInt("volume", 3);
        prefs.SetFloat("Tuba", 2.5f);
        EXPECT_EQ(prefs.GetFloat("volume", -1.0f), -1.0f); // an int now: the float reader gets its default
        ASSERT_TRUE(prefs.Flush());
    }
    FilePreferenceStore again(dir / "preferences.dat");
    EXPECT_EQ(again.GetInt("volume", 0), 3);
    EXPECT_EQ(again.GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(again.GetFloat("Tuba", 0.0f), 2.5f);
    // A read of the wrong type gives the default and does not convert: Tuba holds 2.5f, yet the
    // int reader returns -1, not 2.
    EXPECT_EQ(again.GetInt("Tuba", -1), -1);
    EXPECT_TRUE(again.HasKey("Tuba"));
}

// The test takes the files away after the first flush: whatever a later flush writes would bring them back.
TEST(FilePreferenceStore, AFlushWithNothingChangedWritesNothing) {
    TempFolder dir;
    FilePreferenceStore prefs(dir / "preferences.dat");
    prefs.SetInt("Tuba", 1);
    prefs.SetFloat("volume", 0.5f);
    ASSERT_TRUE(prefs.Flush());
    ASSERT_TRUE(std::filesystem::exists(dir / "preferences.dat"));
    std::filesystem::remove(dir / "preferences.dat");
    std::filesystem::remove(prefs.JournalFile());

    // Having nothing to write counts as success, even with both files gone.
    EXPECT_TRUE(prefs.Flush());
    prefs.SetInt("Tuba", 1);        // the value it already has
    prefs.SetFloat("volume", 0.5f); // likewise
    prefs.DeleteKey("Oboe");        // absent
    // If an equal value or the deletion of an absent key marked the store as changed, the next
    // flush would write and the listing below would show more than the lock.
    EXPECT_FALSE(prefs.HasUnflushedChanges());
    EXPECT_TRUE(prefs.Flush());
    std::vector<std::string> left; // only the lock, taken at open
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"preferences.dat.lock"});
}

TEST(FilePreferenceStore, FlushesGoToTheJournalUntilItIsFullThenIntoANewSnapshot) {
    TempFolder dir;
    auto file = dir / "preferences.dat";
    FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 400});
    prefs.SetInt("counter", 0);
    ASSERT_TRUE(prefs.Flush()); // the first flush writes the snapshot and an empty journal
    const auto snapshot = prefs_test::ReadBytes(file);
    EXPECT_EQ(std::filesystem::file_size(prefs.JournalFile()), 400u); // room made once, at its full size
    int appends = 0;
    // Runs until the snapshot's bytes change, with 100 as a stop in case they never do. The flush
    // that changes them is counted too, so appends ends equal to the last value set.
    for (int i = 1; i < 100 && prefs_test::ReadBytes(file) == snapshot; ++i) {
        prefs.SetInt("counter", i);
        ASSERT_TRUE(prefs.Flush());
        ++appends;
        EXPECT_EQ(std::filesystem::file_size(prefs.JournalFile()), 400u);
    }
    EXPECT_GT(appends, 5);
    // 99 would mean that the loop ran out before a new snapshot was seen.
    EXPECT_LT(appends, 99);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(prefs.JournalFile() + ".tmp"));
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("counter", -1), appends);
}

TEST(FilePreferenceStore, CompactionKeepsEveryEntry) {
    TempFolder dir;
    engine::PreferenceTable expected;
    {
        FilePreferenceStore prefs(dir / "preferences.dat", {.compactJournalAfterBytes = 300});
        // Keys repeat every 37 steps, and as 37 is odd a key changes type on its next set: "key 1"
        // is a float at i = 1 and an int at i = 38. The DeleteAll at 150 also wipes the value just
        // set. The last 37 steps, 163 to 199, touch each key once and 8 of them delete, which
        // leaves 29 entries.
        for (int i = 0; i < 200; ++i) {
            std::string key = "key " + std::to_string(i % 37);
            if (i % 5 == 4)
                prefs.DeleteKey(key);
            else if (i % 2)
                prefs.SetFloat(key, static_cast<float>(i) / 8);
            else
                prefs.SetInt(key, i);
            if (i == 150)
                prefs.DeleteAll();
            ASSERT_TRUE(prefs.Flush());
        }
        expected = prefs.Contents();
        ASSERT_GT(expected.Size(), 20u);
    }
    LogCapture log;
    FilePreferenceStore again(dir / "preferences.dat");
    EXPECT_EQ(again.Contents(), expected);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FilePreferenceStore, ALargeStoreDoesNotRewriteItsSnapshotAtEveryFlush) {
    TempFolder dir;
    // The limit is tiny beside the snapshot, whose key names alone take 1990 bytes. The ten small
    // flushes below must still leave the snapshot as it is, so a store this large may not compact
    // on the 64 bytes alone.
    FilePreferenceStore prefs(dir / "preferences.dat", {.compactJournalAfterBytes = 64});
    for (int i = 0; i < 100; ++i)
        prefs.SetInt("instrument number " + std::to_string(i), 1);
    ASSERT_TRUE(prefs.Flush());
    const auto snapshot = prefs_test::ReadBytes(dir / "preferences.dat");
    for (int i = 0; i < 10; ++i) {
        // Gives a new value each round, so no flush is skipped as unchanged. Even 0.0f at i = 0
        // counts, since the key is new.
        prefs.SetFloat("volume", 0.1f * i);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(prefs_test::ReadBytes(dir / "preferences.dat"), snapshot);
}

TEST(FilePreferenceStore, ChangesLeftUnflushedAreSavedWhenTheStoreCloses) {
    TempFolder dir;
    {
        FilePreferenceStore prefs(dir / "preferences.dat");
        // No Flush follows: the end of the block destroys the store, which has to write the value.
        // Reading 0.75f afterwards would mean it was lost.
        prefs.SetFloat("volume", 0.3f);
    }
    FilePreferenceStore again(dir / "preferences.dat");
    EXPECT_EQ(again.GetFloat("volume", 0.75f), 0.3f);
}

TEST(FilePreferenceStore, TheFirstFlushCreatesTheMissingDataFolders) {
    TempFolder dir;
    auto file = dir / "share" / "melodex" / "preferences.dat";
    {
        FilePreferenceStore prefs(file);
        prefs.SetInt("Tuba", 1);
        ASSERT_TRUE(prefs.Flush());
    }
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Tuba", 0), 1);
}

TEST(FilePreferenceStore, AFailedFlushIsLoggedKeepsTheChangesAndSucceedsLater) {
    TempFolder dir;
    // A regular file in the folder's place makes creating the folder fail whatever the user's
    // permissions, so the failure also happens when the tests run as root.
    prefs_test::WriteBytes(dir / "blocker", "a file where the data folder should be");
    auto file = dir / "blocker" / "preferences.dat";
    LogCapture log;
    FilePreferenceStore prefs(file);
    prefs.SetInt("Tuba", 1);
    EXPECT_FALSE(prefs.Flush());
    // The capture was created before the store, so this one error is the total for opening and
    // flushing together.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_EQ(prefs.GetInt("Tuba", 0), 1);
    EXPECT_TRUE(prefs.HasUnflushedChanges());

    // With the obstacle gone, the same store must create the folder and write the change it kept,
    // without the value being set again.
    std::filesystem::remove(dir / "blocker");
    EXPECT_TRUE(prefs.Flush());
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Tuba", 0), 1);
}
