// One preference file and company: a second store on it (the game opened twice), a symbolic link
// at its path, and the temporary files of writes that never finished.
#include "engine/prefs/FilePreferenceStore.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using engine::FilePreferenceStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::SaveState;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// flock locks belong to the open file, so two stores of one process exclude each other as two
// programs do (FilePreferenceStoreTwoProgramsTest runs the real thing).
TEST(FilePreferenceStoreSharing,
     ASecondStoreKeepsItsChangesInMemorySaysSoOnceAndSavesThemWhenTheFirstCloses) {
    TempFolder dir;
    const auto file = dir / "preferences.dat";
    {
        FilePreferenceStore earlier(file);
        earlier.SetFloat("volume", 0.5f);
        ASSERT_TRUE(earlier.Flush());
    }
    auto first = std::make_unique<FilePreferenceStore>(file);
    EXPECT_EQ(first->Saving(), SaveState::Saving);
    LogCapture log;
    FilePreferenceStore second(file);
    EXPECT_EQ(second.Saving(), SaveState::OpenElsewhere);
    EXPECT_EQ(second.GetFloat("volume", 0.0f), 0.5f); // it reads what is there
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + file.string() + "\" is in use by another copy"));

    second.SetInt("Violin", 1);
    EXPECT_FALSE(second.Flush()); // never pretends to have saved
    second.SetInt("Cello", 1);
    EXPECT_FALSE(second.Flush());
    EXPECT_EQ(second.TryTakeOver(), SaveState::OpenElsewhere);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // said once

    first->SetInt("Guitar", 1);
    first->SetFloat("volume", 0.25f);
    ASSERT_TRUE(first->Flush());
    first.reset(); // the first window closes

    EXPECT_EQ(second.TryTakeOver(), SaveState::Saving);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is free again"));
    EXPECT_FALSE(second.HasUnflushedChanges());
    EXPECT_EQ(second.GetInt("Guitar", 0), 1); // read afresh on taking the file
    EXPECT_EQ(second.GetFloat("volume", 0.0f), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);

    FilePreferenceStore third(file); // both windows' progress is there
    EXPECT_EQ(third.Saving(), SaveState::OpenElsewhere);
    EXPECT_EQ(third.GetInt("Guitar", 0), 1);
    EXPECT_EQ(third.GetInt("Violin", 0), 1);
    EXPECT_EQ(third.GetInt("Cello", 0), 1);
    EXPECT_EQ(third.GetFloat("volume", 0.0f), 0.25f);
}

// On taking the file, the second store's changes are laid over what the first saved meanwhile: the
// keys it set or deleted keep its values, every other key the first one's; its "delete all" clears
// everything that was there before its own later changes.
TEST(FilePreferenceStoreSharing, TheSecondStoresChangesAreLaidOverWhatTheFirstSaved) {
    for (const bool deleteAll : {false, true}) {
        SCOPED_TRACE(deleteAll ? "with delete all" : "keys only");
        TempFolder dir;
        const auto file = dir / "preferences.dat";
        auto first = std::make_unique<FilePreferenceStore>(file);
        first->SetInt("Tuba", 1);
        first->SetInt("Harp", 1);
        ASSERT_TRUE(first->Flush());
        FilePreferenceStore second(file);
        if (deleteAll)
            second.DeleteAll();
        second.SetInt("Tuba", 2);
        second.DeleteKey("Harp");
        EXPECT_FALSE(second.Flush());
        first->SetInt("Tuba", 3);
        first->SetInt("Oboe", 1);
        ASSERT_TRUE(first->Flush());
        first.reset();
        ASSERT_TRUE(second.Flush()); // takes the file on the way
        FilePreferenceStore again(file);
        EXPECT_EQ(again.GetInt("Tuba", 0), 2);
        EXPECT_FALSE(again.HasKey("Harp"));
        EXPECT_EQ(again.HasKey("Oboe"), !deleteAll);
    }
}

TEST(FilePreferenceStoreSharing, AStoreThatFindsTheFileInUseMovesNoDamagedFile) {
    TempFolder dir;
    const auto file = dir / "preferences.dat";
    FilePreferenceStore first(file);
    first.SetInt("Tuba", 1);
    ASSERT_TRUE(first.Flush());
    WriteBytes(file.string() + ".journal", "not a journal"); // say, caught half-written
    LogCapture log;
    FilePreferenceStore second(file);
    EXPECT_EQ(second.GetInt("Tuba", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // only that the file is in use
    EXPECT_EQ(ReadBytes(file.string() + ".journal"), "not a journal");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".journal.corrupt-1"));
}

TEST(FilePreferenceStoreSharing, TheFirstFlushInANewFolderTakesTheLockBeforeWriting) {
    TempFolder dir;
    const auto file = dir / "new" / "preferences.dat";
    FilePreferenceStore first(file);
    FilePreferenceStore second(file); // neither could lock: the folder is not there yet
    first.SetInt("Tuba", 1);
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(first.Saving(), SaveState::Saving);
    second.SetInt("Harp", 1);
    EXPECT_FALSE(second.Flush());
    EXPECT_EQ(second.Saving(), SaveState::OpenElsewhere);
}

// The files of a linked preference file live beside its target: saves written through the target's
// own path are all there through the link, and saves through the link land beside the target.
TEST(FilePreferenceStoreSharing, ALinkedFileKeepsItsJournalAndLockBesideTheTarget) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "real");
    std::filesystem::create_directories(dir / "linked");
    const auto target = dir / "real" / "preferences.dat";
    const auto link = dir / "linked" / "preferences.dat";
    {
        FilePreferenceStore direct(target);
        direct.SetInt("counter", 1);
        ASSERT_TRUE(direct.Flush()); // the snapshot
        direct.SetInt("counter", 2);
        ASSERT_TRUE(direct.Flush()); // a record in the target's journal
    }
    std::filesystem::create_symlink("../real/preferences.dat", link);
    {
        LogCapture log;
        FilePreferenceStore linked(link, {.compactJournalAfterBytes = 1}); // every save a new snapshot
        EXPECT_EQ(linked.File(), std::filesystem::path(dir / "linked" / "../real/preferences.dat"));
        EXPECT_EQ(linked.GetInt("counter", 0), 2);
        EXPECT_TRUE(log.Entries().empty());
        FilePreferenceStore direct(target); // one lock, whichever path names the file
        EXPECT_EQ(direct.Saving(), SaveState::OpenElsewhere);
        linked.SetInt("counter", 3);
        ASSERT_TRUE(linked.Flush());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)); // never replaced by a file
    for (const char* beside : {".journal", ".lock", ".journal.corrupt-1", ".corrupt-1"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link.string() + beside)))
            << beside;
    EXPECT_TRUE(std::filesystem::exists(target.string() + ".journal"));
    EXPECT_EQ(FilePreferenceStore(target).GetInt("counter", 0), 3);
}

TEST(FilePreferenceStoreSharing, ALinkToAFileNotThereYetIsCreatedBesideItsTarget) {
    TempFolder dir;
    const auto link = dir / "preferences.dat";
    std::filesystem::create_symlink(dir / "elsewhere" / "prefs.dat", link);
    {
        FilePreferenceStore prefs(link);
        prefs.SetInt("Tuba", 1);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "elsewhere" / "prefs.dat"));
    EXPECT_EQ(FilePreferenceStore(link).GetInt("Tuba", 0), 1);
}

TEST(FilePreferenceStoreSharing, ALinkThatLeadsRoundInALoopIsRefusedWithOneError) {
    TempFolder dir;
    const auto file = dir / "preferences.dat";
    std::filesystem::create_symlink(dir / "other.dat", file);
    std::filesystem::create_symlink(file, dir / "other.dat");
    LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "\"" + file.string() + "\" is a symbolic link that leads round"));
    EXPECT_EQ(prefs.Saving(), SaveState::MemoryOnly);
    prefs.SetInt("Tuba", 1);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

// A crash during a snapshot's replacement leaves its temporary file; each write makes a new one
// (never a shared, fixed name), and the next writer to hold the lock clears the leftovers.
TEST(FilePreferenceStoreSharing, TemporaryFilesLeftByACrashAreRemovedByTheNextWriter) {
    TempFolder dir;
    const auto file = dir / "preferences.dat";
    WriteBytes(file.string() + ".tmp-a1B2c3", "left by a crash");
    WriteBytes(file.string() + ".journal.tmp-Zz9Yy8", "left by a crash");
    WriteBytes(dir / "notes.tmp-abcdef", "not ours");
    ASSERT_EQ(::mkfifo((file.string() + ".tmp").c_str(), 0644), 0); // the fixed name of old: never opened
    {
        FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 1});
        for (int i = 1; i <= 3; ++i) {
            prefs.SetInt("counter", i);
            ASSERT_TRUE(prefs.Flush());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp-a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".journal.tmp-Zz9Yy8"));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp-abcdef"));
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        temporaries += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    EXPECT_EQ(temporaries, 1); // only the one that is not ours
    EXPECT_EQ(FilePreferenceStore(file).GetInt("counter", 0), 3);
}
