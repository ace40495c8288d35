#include "engine/prefs/FilePreferenceStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

constexpr int kMaxLinks = 40;       // as the kernel's own limit on links followed in one lookup
constexpr int kMaxKeptAside = 1000; // "<name>.corrupt-<n>" names tried before giving up

// The file a symbolic link at path leads to, through any chain of links: the store's other files
// belong beside that file, not beside the link. problem says why a link cannot be followed.
std::filesystem::path FollowLinks(const std::filesystem::path& path, std::string& problem) {
    std::filesystem::path at = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, ec);
        if (ec || !std::filesystem::is_symlink(status))
            return at;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) {
            problem = "is a symbolic link that cannot be read (" + ec.message() + ")";
            return path;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    problem =
        "is a symbolic link that leads round in a loop (more than " + std::to_string(kMaxLinks) + " links)";
    return path;
}

} // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, FilePreferenceOptions options)
    : options_(options) {
    std::string linkProblem;
    file_ = FollowLinks(file, linkProblem);
    snapshotPath_ = file_.string();
    journalPath_ = snapshotPath_ + ".journal";
    lockPath_ = snapshotPath_ + ".lock";
    if (!linkProblem.empty()) {
        writable_ = false;
        Log::Error("Preference file " + Quoted(file.string()) + " " + linkProblem +
                   "; preferences are kept in memory for this run only and will not be saved");
        return;
    }
    TakeLock();
    Load();
    if (rewritePending_)
        Flush(); // what was recovered from damage is on disk again before the game changes anything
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
    rewritePending_ = false;
}

SaveState FilePreferenceStore::Saving() const {
    if (!writable_)
        return SaveState::MemoryOnly;
    return lockState_ == LockState::Busy ? SaveState::OpenElsewhere : SaveState::Saving;
}

SaveState FilePreferenceStore::TryTakeOver() {
    if (writable_ && lockState_ == LockState::Busy && TakeLock() && HasUnflushedChanges())
        Flush();
    return Saving();
}

bool FilePreferenceStore::IsWriter() const {
    return lockState_ == LockState::Held || lockState_ == LockState::Unavailable;
}

// Never waits: the game calls this on its main loop, and the other copy may stay open for hours.
// Taking the lock after running without it means that the files may have changed since they were
// read, so they are read again and this run's changes laid over them before anything is written.
bool FilePreferenceStore::TakeLock() {
    if (IsWriter())
        return true;
    std::string error;
    int systemError = 0;
    const FileLock::Result result = lock_.TryAcquire(lockPath_, error, &systemError);
    const bool missingFolder =
        systemError == ENOENT || systemError == ENOTDIR; // a file where a folder should be
    const bool readOnly = systemError == EACCES || systemError == EROFS;
    switch (result) {
    case FileLock::Result::Held: {
        const bool wasBusy = lockState_ == LockState::Busy;
        lockState_ = LockState::Held;
        DurableFile::RemoveTemporaries(snapshotPath_); // left by a crash: no other writer can own them
        DurableFile::RemoveTemporaries(journalPath_);
        if (wasBusy)
            Log::Info("Preference file " + Quoted(snapshotPath_) +
                      " is free again: this run's changes are saved there from now on");
        if (loaded_ && !loadedAsWriter_)
            Reload();
        return true;
    }
    case FileLock::Result::Busy:
        if (lockState_ != LockState::Busy)
            Log::Warning("Preference file " + Quoted(snapshotPath_) +
                         " is in use by another copy of the game: this one keeps its changes in memory, and "
                         "saves them only if it is still open when the other one has closed");
        lockState_ = LockState::Busy;
        return false;
    case FileLock::Result::Failed:
        if (missingFolder)
            return false; // nothing there yet: the first flush makes the folder and locks again
        lockState_ = LockState::Unavailable;
        if (!readOnly) // read-only: nothing can be saved there anyway, and the first save says so
            Log::Warning(
                "Cannot lock the preference file (" + error +
                "): saving without a lock; another copy of the game on this file could overwrite it");
        if (loaded_ && !loadedAsWriter_)
            Reload();
        return true;
    }
    return false;
}

// The files as they are now, with this run's pending changes laid over them: a key this run set or
// deleted keeps this run's value, every other key takes the one on disk.
void FilePreferenceStore::Reload() {
    std::vector<std::pair<std::string, std::optional<PreferenceValue>>> changes;
    for (const std::string& key : changedKeys_) {
        const PreferenceValue* value = table_.Find(key);
        changes.emplace_back(key, value ? std::optional<PreferenceValue>(*value) : std::nullopt);
    }
    const bool deleteAll = deleteAllPending_;
    table_ = PreferenceTable();
    generation_ = 0;
    snapshotSize_ = 0;
    lastSequence_ = 0;
    journalEnd_ = 0;
    tornEnd_ = 0;
    journal_.Close();
    ForgetPending();
    Load();
    if (deleteAll)
        DeleteAll();
    for (const auto& [key, value] : changes) {
        if (value)
            Set(key, *value);
        else
            DeleteKey(key);
    }
}

bool FilePreferenceStore::Flush() {
    if (!HasUnflushedChanges())
        return true;
    if (!writable_)
        return false; // said once, when the file could not be moved aside
    std::string error;
    if (!TakeLock()) {
        if (lockState_ == LockState::Busy)
            return false; // said once, as the other copy was found
        // No folder yet: made here, and locked before anything is written in it. A folder that
        // cannot be made shows in the save's own error below.
        if (DurableFile::CreateDirectories(file_.parent_path().string(), error) && !TakeLock() &&
            lockState_ == LockState::Busy)
            return false;
        error.clear();
    }
    if (!HasUnflushedChanges())
        return true; // the files read again on taking the lock already held every change
    if (journalEnd_ != 0 && !rewritePending_) {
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
    loaded_ = true;
    loadedAsWriter_ = IsWriter();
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
        LoadDamagedSnapshot(problem);
        return;
    }
    table_ = std::move(snapshot.table);
    generation_ = snapshot.generation;
    snapshotSize_ = bytes.size();
    LoadJournal();
}

// The snapshot is lost, but the journal beside it still holds the values of every save since that
// snapshot was written: they are kept (and written as a new snapshot at once), the two damaged
// files are moved aside together, and one warning says all of it.
void FilePreferenceStore::LoadDamagedSnapshot(const std::string& problem) {
    if (!IsWriter())
        return; // the writer deals with it; this store reads nothing it cannot trust
    std::string aside, error;
    if (!MoveAside(snapshotPath_, aside, error)) {
        writable_ = false;
        Log::Error("Preference file " + Quoted(snapshotPath_) + " " + problem +
                   " and cannot be moved aside (" + error +
                   "); started from defaults, and nothing will be saved this run");
        return;
    }
    std::string message =
        "Preference file " + Quoted(snapshotPath_) + " " + problem + "; kept it as " + Quoted(aside);
    std::string outcome = "started from defaults";
    if (Exists(journalPath_)) {
        PreferenceTable recovered;
        std::size_t records = 0;
        std::string bytes, readError;
        if (DurableFile::ReadAll(journalPath_, bytes, readError) == DurableFile::ReadStatus::Ok &&
            PreferenceCodec::DecodeJournalHeader(bytes).ok)
            records = PreferenceCodec::ReplayJournal(bytes, recovered).records;
        std::string journalAside;
        if (!MoveAside(journalPath_, journalAside, error)) {
            writable_ = false;
            Log::Error(message + ", but its journal " + Quoted(journalPath_) + " cannot be moved aside (" +
                       error + "); started from defaults, and nothing will be saved this run");
            return;
        }
        message += " and its journal as " + Quoted(journalAside);
        if (records > 0 && recovered.Size() > 0) {
            table_ = std::move(recovered);
            rewritePending_ = true;
            outcome = "continuing with the values of the " + std::to_string(records) +
                      " saves in the journal (those changed since the last full save)";
        }
    }
    Log::Warning(message + ", " + outcome);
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

// Renames a file that cannot be trusted to the first free "<path>.corrupt-<n>".
bool FilePreferenceStore::MoveAside(const std::string& path, std::string& aside, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return false;
    }
    aside.clear();
    for (int n = 1; n <= kMaxKeptAside && aside.empty(); ++n) {
        std::string name = path + ".corrupt-" + std::to_string(n);
        if (!Exists(name))
            aside = std::move(name);
    }
    if (aside.empty()) {
        error = std::to_string(kMaxKeptAside) + " damaged copies are kept beside it already";
        return false;
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

// Moves a file that cannot be trusted out of the way, so that nothing is lost and the next save
// starts clean. problem reads after the file's name: "is damaged (checksum mismatch)". Only the
// writer moves files; a store that found the file in use leaves them to it.
void FilePreferenceStore::KeepAside(const std::string& path, const std::string& problem,
                                    const std::string& outcome) {
    if (!IsWriter())
        return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // A folder or a device given by mistake is not ours to move; it is left alone, and so is the disk.
        writable_ = false;
        Log::Error("Preference file " + Quoted(path) + " " + problem + "; " + outcome +
                   ", and nothing will be saved this run");
        return;
    }
    std::string aside, error;
    if (!MoveAside(path, aside, error)) {
        writable_ = false;
        Log::Error("Preference file " + Quoted(path) + " " + problem + " and cannot be moved aside (" +
                   error + "); " + outcome + ", and nothing will be saved this run");
        return;
    }
    Log::Warning("Preference file " + Quoted(path) + " " + problem + "; kept it as " + Quoted(aside) + ", " +
                 outcome);
}

} // namespace engine
