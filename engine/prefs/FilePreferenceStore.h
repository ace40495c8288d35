#pragma once
// The desktop preference store: a file in the user's data folder that survives a crash or a power
// loss at any moment with either the content of the last finished Flush() or that of the one in
// progress, never a mix and never nothing.
//
//   engine::FilePreferenceStore prefs(engine::PreferenceLocation::Resolve(prefsOption));
//   prefs.SetInt("Grand Piano", 1);
//   if (!prefs.Flush()) ...   // the error is already logged; the change stays pending
//
// How it works. The file holds a snapshot of every entry; beside it, "<file>.journal" holds the
// changes made since, one checksummed record per Flush(). The journal is created zero-filled at its
// full size, FilePreferenceOptions::compactJournalAfterBytes (or the snapshot's size if larger); a
// flush writes one record over the zeros after the last one and syncs the data once (fdatasync),
// which needs no metadata update since the file does not grow. When the record would not fit, the
// flush instead writes a whole new snapshot ("<file>.tmp", fsync, rename, folder fsync) and then a
// new empty journal the same way. A Flush() with no change since the last one writes nothing.
// Loading replays the journal up to the zero padding or the first record that is cut short or fails
// its checksum: that tail is what an interrupted flush leaves, it is dropped quietly (an info line)
// and overwritten with zeros by the next record's write, so no stale bytes can follow a new record.
//
// One writer. The store takes an advisory lock ("<file>.lock", see FileLock) when it opens and
// keeps it until it is destroyed. A second store on the same file (the game opened twice) finds it
// held: it reads the file as it is, says once in a warning that it keeps its changes in memory,
// reports SaveState::OpenElsewhere, and its Flush() returns false without writing. Its Flush() and
// TryTakeOver() try the lock again, without waiting; once the first store has closed, the second
// takes the lock, reads the files afresh, lays its own changes of this run over them and saves,
// so the progress of both runs ends up in the file. Where locks cannot be had at all (a file system
// without them) the store writes unlocked, as the only writer it hopes to be, after a warning.
//
// A symbolic link at the file's path is followed once, when the store opens: the snapshot, the
// journal, the lock and the temporary files all live beside the link's target, and a new snapshot
// replaces the target, never the link. A link that leads round in a loop is refused with an error:
// the store then keeps its values in memory and never writes.
//
// Damaged files. A snapshot or journal that cannot be read or parsed (bad magic, bad checksum,
// garbage, a journal without its snapshot, damage in the middle of the journal) is renamed to
// "<name>.corrupt-<n>" (the first unused n from 1), and one warning names the file, what is wrong,
// where it was kept and what the store goes on with (defaults, or the snapshot and the journal's
// good records). A damaged snapshot takes its journal aside with it, and the journal's records
// are kept: they are written at once as a new snapshot. If such a file cannot even be moved aside,
// the store refuses to write this run rather than overwrite it, and says so in an error. Only the
// writer moves files: a store that found the file in use reads what it can and leaves them alone.
//
// File format (all integers little-endian, CRC-32 as in zlib):
//   snapshot "<file>":
//     "MDXS" | u32 version = 1 | u64 generation | u32 entry count
//     entries in key order: u8 type (1 int32, 2 float) | u32 key length | key bytes | u32 value
//     (keys are stored byte for byte: UTF-8 as given, never normalised or validated)
//     u32 CRC-32 of every byte before it
//   journal "<file>.journal":
//     header: "MDXJ" | u32 version = 1 | u64 generation | u32 CRC-32 of the 16 bytes before
//     records: u32 payload length | u64 sequence (1, 2, ... within a generation) | payload
//              | u32 CRC-32 of the length, sequence and payload
//     then zero bytes up to the end of the file (the room for later records)
//     payload: operations, applied in order: u8 1 set int / 2 set float, u32 key length, key, u32 value;
//              u8 3 delete, u32 key length, key; u8 4 delete all
//   Int values are two's complement, floats their IEEE-754 bits (NaN payloads and -0 kept). The journal
//   applies only to the snapshot of the same generation; a journal of an older generation is what a
//   crash during compaction leaves behind, and is ignored (the new snapshot already holds it).
//
// Opening the store creates the lock file and reads; it writes nothing else, except to move a
// damaged file aside and to save what was recovered from it. The folder is created at the first
// flush (which then takes the lock before writing); destroying the store flushes what is still pending. A
// path where something other than a regular file stands (a named pipe, a folder, a device) is refused at once
// with an error: the store then keeps its values in memory and never writes. When flushes start to
// fail (a full disk), the first failure is logged as an error and the ones after it are not, until a
// flush works again (an info line); the changes stay pending all along.
//
// What it does not do: let two processes write the file at once, merge two runs' changes to the same
// key (the run that saves last wins), wait for a lock, write in the background, or keep values other
// than int32 and float.
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/FileLock.h"
#include "engine/prefs/PreferenceCodec.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct FilePreferenceOptions {
    // Size of the journal file (made zero-filled); a flush whose record no longer fits compacts.
    std::size_t compactJournalAfterBytes = 64 * 1024;
};

class FilePreferenceStore : public PreferenceStore {
public:
    // Loads the file at once (a missing file is an empty store); problems are logged, never thrown.
    explicit FilePreferenceStore(std::filesystem::path file, FilePreferenceOptions options = {});
    ~FilePreferenceStore() override; // flushes what is still pending
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    SaveState Saving() const override;
    // When another store held the file: tries its lock again, without waiting, and once it is free
    // reads the files afresh, lays this store's changes over them and saves. Cheap otherwise.
    SaveState TryTakeOver();

    const std::filesystem::path& File() const { return file_; } // the snapshot (a link's target)
    const std::string& JournalFile() const { return journalPath_; }
    bool HasUnflushedChanges() const { return deleteAllPending_ || rewritePending_ || !changedKeys_.empty(); }
    const PreferenceTable& Contents() const { return table_; }

private:
    enum class LockState { NotYet, Held, Busy, Unavailable };

    void Load();
    void LoadJournal();
    void LoadDamagedSnapshot(const std::string& problem);
    bool IsWriter() const; // holds the lock, or writes without one where locks cannot be had
    bool TakeLock();       // true when this store may write now (it holds the lock, or locks cannot be had)
    void Reload();
    bool MoveAside(const std::string& path, std::string& aside, std::string& error);
    void KeepAside(const std::string& path, const std::string& problem, const std::string& outcome);
    void Set(std::string_view key, PreferenceValue value);
    std::size_t JournalCapacity() const;
    bool Append(std::string record, std::string& error);
    bool Compact(std::string& error);
    void ForgetPending();
    void Saved(); // a flush reached the disk
    void RefuseNonFile(const std::string& path, const std::string& what);

    std::filesystem::path file_;
    std::string snapshotPath_;
    std::string journalPath_;
    std::string lockPath_;
    FilePreferenceOptions options_;
    FileLock lock_;
    LockState lockState_ = LockState::NotYet;
    bool loaded_ = false;
    bool loadedAsWriter_ = false; // the table was read while holding the lock (else: read again on taking it)

    PreferenceTable table_;
    PreferenceCodec::KeySet changedKeys_; // keys whose value (or absence) the next record writes
    bool deleteAllPending_ = false;       // the next record starts with "delete all"
    bool rewritePending_ = false;         // values recovered from damage: the next flush writes a snapshot

    uint64_t generation_ = 0;      // of the snapshot on disk, 0 for none
    std::size_t snapshotSize_ = 0; // bytes of the snapshot on disk
    uint64_t lastSequence_ = 0;    // of the last record in the journal
    uint64_t journalEnd_ = 0;      // end of the last good record; 0: no usable journal, compact first
    uint64_t tornEnd_ = 0;         // end of an interrupted write's bytes after journalEnd_, to be zeroed
    bool writable_ = true;         // false when a damaged file could not be moved out of the way, or
                                   // the path is no regular file: Flush() then fails without writing
                                   // (the error was logged once)
    bool failing_ = false;         // the last flush failed; its error was logged, later ones are not
    bool journalFailing_ = false;  // the same for a journal that cannot be started
    DurableFile journal_;
};

} // namespace engine
