#include "engine/prefs/FilePreferenceStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, FilePreferenceOptions options)
    : file_(std::move(file)), snapshotPath_(file_.string()), journalPath_(snapshotPath_ + ".journal"),
      options_(options) {
    Load();
}

FilePreferenceStore::~FilePreferenceStore() {
    if (!HasUnflushedChanges())
        return;
    try {
        Flush();
    } catch (...) {
        // Out of memory while quitting: the changes are lost; nothing else to do in a destructor.
    }
}

int32_t FilePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return table_.GetInt(key, defaultValue);
}

float FilePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return table_.GetFloat(key, defaultValue);
}

bool FilePreferenceStore::HasKey(std::string_view key) const {
    return table_.Find(key) != nullptr;
}

void FilePreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, PreferenceValue::Int(value));
}

void FilePreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, PreferenceValue::Float(value));
}

// A value equal to the stored one (same type, same bits) is no change, so the next Flush() may write
// nothing at all.
void FilePreferenceStore::Set(std::string_view key, PreferenceValue value) {
    if (table_.Set(key, value) && changedKeys_.find(key) == changedKeys_.end())
        changedKeys_.emplace(key);
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
    if (table_.Erase(key) && changedKeys_.find(key) == changedKeys_.end())
        changedKeys_.emplace(key);
}

void FilePreferenceStore::DeleteAll() {
    if (!table_.Clear())
        return;
    deleteAllPending_ = true;
    changedKeys_.clear(); // "delete all" covers them; keys set after it are recorded after it
}

void FilePreferenceStore::ForgetPending() {
    changedKeys_.clear();
    deleteAllPending_ = false;
}

bool FilePreferenceStore::Flush() {
    if (!HasUnflushedChanges())
        return true;
    if (!writable_)
        return false; // said once, when the file could not be moved aside
    std::string error;
    if (journalEnd_ != 0) {
        std::string record =
            PreferenceCodec::EncodeRecord(lastSequence_ + 1, deleteAllPending_, changedKeys_, table_);
        if (journalEnd_ + record.size() <= JournalCapacity()) {
            if (Append(record, error)) {
                Saved();
                return true;
            }
            // The journal is in doubt now (after a failed sync its pages may or may not be on disk);
            // a new snapshot makes the state certain again.
            if (!failing_)
                Log::Warning("Cannot append to the preference journal: " + error + "; rewriting " +
                             Quoted(snapshotPath_) + " instead");
        }
    }
    if (!Compact(error)) {
        // Said once as saving starts to fail (a full disk fails every flush the same way); the
        // changes stay pending, and the next flush that works says so.
        if (!failing_)
            Log::Error("Cannot save preferences to " + Quoted(snapshotPath_) + ": " + error +
                       "; the changes are kept and saved again at the next change");
        failing_ = true;
        return false;
    }
    Saved();
    return true;
}

void FilePreferenceStore::Saved() {
    ForgetPending();
    if (failing_)
        Log::Info("Preferences are saved to " + Quoted(snapshotPath_) + " again");
    failing_ = false;
}

std::size_t FilePreferenceStore::JournalCapacity() const {
    return std::max(options_.compactJournalAfterBytes, snapshotSize_);
}

bool FilePreferenceStore::Append(std::string record, std::string& error) {
    if (!journal_.IsOpen() && !journal_.Open(journalPath_, error)) {
        journalEnd_ = 0;
        return false;
    }
    // The torn tail of an interrupted write is overwritten with zeros in the same write, so that the
    // journal again ends in its zero padding and nothing old lingers after the new record.
    uint64_t end = journalEnd_ + record.size();
    if (tornEnd_ > end)
        record.append(static_cast<std::size_t>(tornEnd_ - end), '\0');
    if (!journal_.WriteAtAndSync(journalEnd_, record, error)) {
        journal_.Close();
        journalEnd_ = 0;
        return false;
    }
    journalEnd_ = end;
    tornEnd_ = 0;
    ++lastSequence_;
    return true;
}

// Snapshot first, then a fresh journal, each made durable before the next step. A crash between the
// two leaves the new snapshot with the old journal, whose older generation marks it as already folded in.
bool FilePreferenceStore::Compact(std::string& error) {
    journal_.Close();
    journalEnd_ = 0;
    if (!DurableFile::CreateDirectories(file_.parent_path().string(), error))
        return false;
    uint64_t generation = generation_ + 1;
    std::string snapshot = PreferenceCodec::EncodeSnapshot(table_, generation);
    if (!DurableFile::ReplaceAtomically(snapshotPath_, snapshot, error))
        return false;
    generation_ = generation;
    snapshotSize_ = snapshot.size();
    lastSequence_ = 0;

    // Everything is durable from here; a journal that cannot be started only means the next flush
    // compacts again. The journal is written at its full size, zero-filled: appends then overwrite
    // bytes the file already has, and their data sync need not also commit a new file length.
    std::string journal = PreferenceCodec::EncodeJournalHeader(generation);
    std::size_t headerSize = journal.size();
    journal.resize(std::max(JournalCapacity(), headerSize), '\0');
    std::string journalError;
    if (!DurableFile::ReplaceAtomically(journalPath_, journal, journalError) ||
        !journal_.Open(journalPath_, journalError)) {
        if (!journalFailing_)
            Log::Warning("Cannot start the preference journal: " + journalError +
                         "; every save rewrites the whole file until it can");
        journalFailing_ = true;
        return true;
    }
    journalFailing_ = false;
    journalEnd_ = headerSize;
    tornEnd_ = 0;
    return true;
}

void FilePreferenceStore::Load() {
    std::string bytes, error;
    DurableFile::ReadStatus status = DurableFile::ReadAll(snapshotPath_, bytes, error);
    if (status == DurableFile::ReadStatus::Missing) {
        if (Exists(journalPath_))
            KeepAside(journalPath_, "has no snapshot beside it (" + Quoted(snapshotPath_) + " is missing)",
                      "started from defaults");
        return;
    }
    if (status == DurableFile::ReadStatus::NotAFile) {
        RefuseNonFile(snapshotPath_, error);
        return;
    }
    std::string problem = "cannot be read (" + error + ")";
    PreferenceCodec::Snapshot snapshot;
    if (status == DurableFile::ReadStatus::Ok) {
        snapshot = PreferenceCodec::DecodeSnapshot(bytes);
        problem = "is damaged (" + snapshot.problem + ")";
    }
    if (!snapshot.ok) {
        KeepAside(snapshotPath_, problem, "started from defaults");
        if (Exists(journalPath_))
            KeepAside(journalPath_, "cannot be used without its snapshot " + Quoted(snapshotPath_),
                      "started from defaults");
        return;
    }
    table_ = std::move(snapshot.table);
    generation_ = snapshot.generation;
    snapshotSize_ = bytes.size();
    LoadJournal();
}

void FilePreferenceStore::LoadJournal() {
    std::string bytes, error;
    DurableFile::ReadStatus status = DurableFile::ReadAll(journalPath_, bytes, error);
    if (status == DurableFile::ReadStatus::Missing)
        return; // a crash right after the first snapshot; the next flush starts the journal
    if (status == DurableFile::ReadStatus::NotAFile) {
        RefuseNonFile(journalPath_, error);
        return;
    }
    if (status == DurableFile::ReadStatus::Failed) {
        KeepAside(journalPath_, "cannot be read (" + error + ")", "continuing from the snapshot");
        return;
    }
    PreferenceCodec::JournalHeader header = PreferenceCodec::DecodeJournalHeader(bytes);
    if (!header.ok) {
        KeepAside(journalPath_, "is damaged (" + header.problem + ")", "continuing from the snapshot");
        return;
    }
    if (header.generation < generation_) {
        Log::Info("Ignoring the preference journal " + Quoted(journalPath_) +
                  ": the snapshot already holds it (a save was interrupted)");
        return;
    }
    if (header.generation > generation_) {
        KeepAside(journalPath_,
                  "belongs to a newer snapshot than " + Quoted(snapshotPath_) + " (generation " +
                      std::to_string(header.generation) + ", snapshot " + std::to_string(generation_) + ")",
                  "continuing from the snapshot");
        return;
    }
    PreferenceCodec::Replay replay = PreferenceCodec::ReplayJournal(bytes, table_);
    lastSequence_ = replay.lastSequence;
    if (replay.stopReason.empty() || replay.tornTail) {
        if (!replay.stopReason.empty())
            Log::Info("Preference journal " + Quoted(journalPath_) + " ends in an interrupted write (" +
                      replay.stopReason + "); it is dropped");
        journalEnd_ = replay.validLength;
        tornEnd_ = replay.usedLength;
        return;
    }
    KeepAside(journalPath_, "is damaged (" + replay.stopReason + ")",
              "continuing with the " + std::to_string(replay.records) + " saves before the damage");
}

// Something other than a file stands where the store keeps one (a named pipe, a folder, a device):
// it is not read, moved or written, and the run goes on with what is in memory.
void FilePreferenceStore::RefuseNonFile(const std::string& path, const std::string& what) {
    writable_ = false;
    Log::Error("Preference file " + Quoted(path) + " cannot be read (" + what +
               "); preferences are kept in memory for this run only and will not be saved");
}

// Moves a file that cannot be trusted out of the way, so that nothing is lost and the next save
// starts clean. problem reads after the file's name: "is damaged (checksum mismatch)".
void FilePreferenceStore::KeepAside(const std::string& path, const std::string& problem,
                                    const std::string& outcome) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // A folder or a device given by mistake is not ours to move; it is left alone, and so is the disk.
        writable_ = false;
        Log::Error("Preference file " + Quoted(path) + " " + problem + "; " + outcome +
                   ", and nothing will be saved this run");
        return;
    }
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!Exists(aside))
            break;
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        writable_ = false;
        Log::Error("Preference file " + Quoted(path) + " " + problem + " and cannot be moved aside (" +
                   ec.message() + "); " + outcome + ", and nothing will be saved this run");
        return;
    }
    Log::Warning("Preference file " + Quoted(path) + " " + problem + "; kept it as " + Quoted(aside) + ", " +
                 outcome);
}

} // namespace engine
