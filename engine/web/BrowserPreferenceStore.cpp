#include "engine/web/BrowserPreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceCodec.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// 1: the value (maybe empty) is at *text (the caller frees it); 0: no such key; -1: no storage,
// with the reason at *text.
// clang-format off
EM_JS(int, melodex_storage_get, (const char* key, char** text), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        // getItem gives null only for a missing key, so a stored empty text still counts as found.
        if (value === null)
            return 0;
        // The pointer is a byte address while HEAP32 is indexed in 4-byte ints, hence the shift by
        // 2.
        HEAP32[text >> 2] = allocateUTF8(value);
        return 1;
    } catch (error) {
        HEAP32[text >> 2] = allocateUTF8(String(error && error.message ? error.message : error));
        return -1;
    }
});
// clang-format on

// Stores the value and reads it back: null (0) when it holds, else the reason (the caller frees it).
// clang-format off
EM_JS(char*, melodex_storage_set, (const char* key, const char* value), {
    try {
        const name = UTF8ToString(key);
        const text = UTF8ToString(value);
        window.localStorage.setItem(name, text);
        if (window.localStorage.getItem(name) !== text)
            return allocateUTF8("the browser did not keep the value");
        return 0;
    } catch (error) {
        return allocateUTF8(String(error && error.message ? error.message : error));
    }
});
// clang-format on

// One writer tab per key, through the Web Locks API: the first tab takes the lock "melodex-storage:
// <key>" and holds it for its life; a later tab finds it taken (2) and queues a second request that
// the browser grants (1) once every tab before it has gone. No Web Locks (an insecure origin, an
// old browser, node): 3, and every tab writes as before. 0 while the first answer is awaited.
// clang-format off
EM_JS(int, melodex_storage_lock, (const char* key), {
    const name = "melodex-storage:" + UTF8ToString(key);
    const states = globalThis.melodexStorageLocks = globalThis.melodexStorageLocks || [];
    const slot = states.length; // one a store: the answers are this store's, not its page's
    const locks = typeof navigator !== "undefined" && navigator.locks;
    if (!locks || typeof locks.request !== "function") {
        states.push(3);
        return slot;
    }
    states.push(0);
    const hold = function() {
        states[slot] = 1;
        return new Promise(function() {}); // held until the page goes
    };
    const none = function() { states[slot] = 3; };
    try {
        locks.request(name, {ifAvailable : true}, function(lock) {
            if (lock)
                return hold();
            states[slot] = 2;
            locks.request(name, hold).catch(none);
            return undefined;
        }).catch(none);
    } catch (error) {
        none();
    }
    return slot;
});
EM_JS(int, melodex_storage_lock_state, (int slot), {
    const states = globalThis.melodexStorageLocks;
    const state = states && states[slot];
    return state === undefined ? 3 : state;
});
// clang-format on

namespace engine {

namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes ownership of text. Null becomes an empty string, which Flush and Load read as "no error".
std::string Take(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}
} // namespace

std::string BrowserPreferenceStore::EncodeBase64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t stops bytes above 127 from being sign-extended into the other bits
        // of n.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<uint8_t>(bytes[i + 2]);
        // The single byte 0x4D makes n = 0x4D0000, whose top six-bit groups are 19 and 16: "TQ",
        // then "==" for the two bytes that are not there.
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Empty text is valid and gives no bytes. After a false return, bytes may hold the groups decoded
// before the bad one, so use it only after true.
bool BrowserPreferenceStore::DecodeBase64(std::string_view text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            uint32_t v = 0;
            // Padding counts only in the last two places of the last group; an '=' elsewhere goes
            // to the lookup and fails there.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
            } else {
                // After one '=' nothing but '=' may follow, so "TQ=A" is refused. strchr also
                // finds the terminator of kAlphabet, so a zero byte needs its own test.
                const char* at = pad ? nullptr : std::strchr(kAlphabet, c);
                if (!at || c == '\0')
                    return false;
                v = static_cast<uint32_t>(at - kAlphabet);
            }
            n = (n << 6) | v;
        }
        bytes += static_cast<char>((n >> 16) & 255);
        // Two pads leave one byte: "TQ==" gives back just 0x4D.
        if (pad < 2)
            bytes += static_cast<char>((n >> 8) & 255);
        if (pad < 1)
            bytes += static_cast<char>(n & 255);
    }
    return true;
}

BrowserPreferenceStore::BrowserPreferenceStore(std::string storageKey) : storageKey_(std::move(storageKey)) {
    lockSlot_ = melodex_storage_lock(storageKey_.c_str());
    Load();
}

BrowserPreferenceStore::~BrowserPreferenceStore() {
    if (HasUnflushedChanges())
        Flush();
}

void BrowserPreferenceStore::Load() {
    char* raw = nullptr;
    const int status = melodex_storage_get(storageKey_.c_str(), &raw);
    const std::string text = Take(raw);
    if (status == 0)
        return;
    if (status < 0) {
        noStorage_ = true;
        Log::Warning("the browser offers no storage for preferences (" + text +
                     "): progress is kept for this run only");
        return;
    }
    std::string bytes;
    std::string problem;
    if (!DecodeBase64(text, bytes)) {
        problem = "not base64";
    } else {
        auto snapshot = PreferenceCodec::DecodeSnapshot(bytes);
        if (snapshot.ok) {
            table_ = std::move(snapshot.table);
            generation_ = snapshot.generation;
            return;
        }
        problem = snapshot.problem;
    }
    // Damaged: keep it aside for a look later, under the first free name, and start afresh.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = storageKey_ + ".corrupt-" + std::to_string(n);
        char* other = nullptr;
        const int found = melodex_storage_get(aside.c_str(), &other);
        Take(other);
        if (found == 0)
            break;
    }
    const std::string failed = Take(melodex_storage_set(aside.c_str(), text.c_str()));
    Log::Warning("browser storage '" + storageKey_ + "': " + problem + "; kept aside as '" + aside + "'" +
                 (failed.empty() ? std::string() : " (failed: " + failed + ")") +
                 ", starting with no preferences");
}

int32_t BrowserPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return table_.GetInt(key, defaultValue);
}
void BrowserPreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, PreferenceValue::Int(value));
}
float BrowserPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return table_.GetFloat(key, defaultValue);
}
void BrowserPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, PreferenceValue::Float(value));
}
bool BrowserPreferenceStore::HasKey(std::string_view key) const {
    return table_.Find(key) != nullptr;
}
void BrowserPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    if (table_.Set(key, value))
        changedKeys_.emplace(key);
}
void BrowserPreferenceStore::DeleteKey(std::string_view key) {
    if (table_.Erase(key))
        changedKeys_.emplace(key);
}
void BrowserPreferenceStore::DeleteAll() {
    if (!table_.Clear())
        return;
    deleteAllPending_ = true;
    changedKeys_.clear(); // "delete all" covers them
}

BrowserPreferenceStore::Lock BrowserPreferenceStore::LockNow() const {
    if (writer_)
        return Lock::Held;
    switch (melodex_storage_lock_state(lockSlot_)) {
    case 0:
        return Lock::Asking;
    case 1:
        return Lock::Held;
    case 2:
        return Lock::Busy;
    default:
        return Lock::None;
    }
}

SaveState BrowserPreferenceStore::Saving() const {
    if (noStorage_)
        return SaveState::MemoryOnly;
    return LockNow() == Lock::Busy ? SaveState::OpenElsewhere : SaveState::Saving;
}

// The storage may have changed since this tab read it (another tab wrote it while this one waited):
// it is read again and this tab's changes laid over it.
bool BrowserPreferenceStore::BecomeWriter() {
    if (writer_)
        return true;
    const Lock lock = LockNow();
    if (lock == Lock::Busy && !saidBusy_) {
        saidBusy_ = true;
        Log::Warning("browser storage '" + storageKey_ +
                     "': another tab of the game has the progress; this tab keeps its changes in memory and "
                     "stores them only if it is still open when the other one has closed");
    }
    if (lock != Lock::Held && lock != Lock::None)
        return false;
    writer_ = true;
    if (saidBusy_)
        Log::Info("browser storage '" + storageKey_ +
                  "': the other tab has closed; this tab stores its progress");
    Reload();
    return true;
}

void BrowserPreferenceStore::Reload() {
    std::vector<std::pair<std::string, std::optional<PreferenceValue>>> changes;
    for (const std::string& key : changedKeys_) {
        const PreferenceValue* value = table_.Find(key);
        changes.emplace_back(key, value ? std::optional<PreferenceValue>(*value) : std::nullopt);
    }
    const bool deleteAll = deleteAllPending_;
    table_ = PreferenceTable();
    generation_ = 0;
    changedKeys_.clear();
    deleteAllPending_ = false;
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

SaveState BrowserPreferenceStore::TryTakeOver() {
    if (!writer_ && BecomeWriter() && HasUnflushedChanges())
        Flush();
    return Saving();
}

bool BrowserPreferenceStore::Flush() {
    if (!HasUnflushedChanges())
        return true;
    if (!BecomeWriter())
        return false; // another tab has the storage (said once), or its answer has not come yet
    if (!HasUnflushedChanges())
        return true; // read again on taking the storage: it held every change already
    const std::string text = EncodeBase64(PreferenceCodec::EncodeSnapshot(table_, generation_ + 1));
    const std::string error = Take(melodex_storage_set(storageKey_.c_str(), text.c_str()));
    if (!error.empty()) {
        if (!failing_)
            Log::Error("browser storage '" + storageKey_ + "': cannot store the preferences (" + error +
                       "); the changes are kept for this run and stored at the next flush that works");
        failing_ = true;
        return false;
    }
    if (failing_)
        Log::Info("browser storage '" + storageKey_ + "': the preferences are stored again");
    failing_ = false;
    changedKeys_.clear();
    deleteAllPending_ = false;
    ++generation_;
    return true;
}

} // namespace engine
