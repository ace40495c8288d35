/*
 * Checks the store that needs no files. It keeps the current values, which the getters and
 * Contents show, apart from the values as of the last flush, which Flushed shows.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

using engine::MemoryPreferenceStore;

TEST(MemoryPreferenceStore, ChangesAreReadAtOnceButKeptOnlyByAFlush) {
    MemoryPreferenceStore prefs;
    prefs.SetInt("Tuba", 1);
    EXPECT_EQ(prefs.GetInt("Tuba", 0), 1);
    EXPECT_TRUE(prefs.HasUnflushedChanges());
    EXPECT_FALSE(prefs.Flushed().Find("Tuba"));
    EXPECT_EQ(prefs.FlushCount(), 0);

    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.FlushCount(), 1);
    EXPECT_EQ(prefs.Flushed().GetInt("Tuba", 0), 1);
    EXPECT_FALSE(prefs.HasUnflushedChanges());

    prefs.Flush(); // counted even with nothing to write: the game's "flush after every change" is visible
    EXPECT_EQ(prefs.FlushCount(), 2);
}

TEST(MemoryPreferenceStore, ValuesAreTypedAndAbsentKeysGiveTheDefault) {
    MemoryPreferenceStore prefs;
    EXPECT_EQ(prefs.GetFloat("volume", 0.75f), 0.75f);
    prefs.SetFloat("volume", 0.5f);
    // An int read of a float gives the caller's default, not 0.5 converted to 0.
    EXPECT_EQ(prefs.GetInt("volume", 9), 9);
    prefs.SetInt("volume", 2);
    EXPECT_EQ(prefs.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(prefs.GetInt("volume", 9), 2);
    EXPECT_FALSE(prefs.HasKey("Volume"));
}

TEST(MemoryPreferenceStore, DeleteKeyAndDeleteAllForgetValues) {
    engine::PreferenceTable saved;
    saved.Set("Tuba", engine::PreferenceValue::Int(1));
    saved.Set("Oboe", engine::PreferenceValue::Int(1));
    MemoryPreferenceStore prefs(saved);
    // The table passed in counts as already flushed, so a new store starts with nothing pending.
    EXPECT_FALSE(prefs.HasUnflushedChanges());
    prefs.DeleteKey("Tuba");
    prefs.DeleteKey("Harp"); // absent: nothing happens
    EXPECT_FALSE(prefs.HasKey("Tuba"));
    EXPECT_TRUE(prefs.HasKey("Oboe"));
    prefs.DeleteAll();
    EXPECT_EQ(prefs.Contents().Size(), 0u);
    // Without a flush the deletions touch just the current values, so both original entries are
    // still in the flushed table.
    EXPECT_EQ(prefs.Flushed().Size(), 2u);
}
