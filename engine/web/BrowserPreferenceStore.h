#pragma once
// The browser's preference store: every entry in one checksummed snapshot (PreferenceCodec's
// format) kept under one key of the page's localStorage, base64-encoded.
//
//   engine::BrowserPreferenceStore prefs("melodex.preferences");
//   prefs.SetInt("Violin", 1);
//   if (!prefs.Flush()) ...   // the error is logged; the change stays pending
//
// Why localStorage: its writes complete before setItem returns (the browser holds the data, and
// keeps it when the tab closes at once), so Flush() can say true only once the data is stored,
// and false when the browser refuses (storage full or turned off). IndexedDB and IDBFS commit
// later, after the call that would have to report success has returned.
//
// A Flush() reads the stored text back and compares it before it reports success. A stored value
// that cannot be decoded (bad checksum, not base64) is kept aside under "<key>.corrupt-<n>" with a
// warning naming the key and what is wrong, and the store starts empty. Where the browser offers no
// storage at all, the store keeps its values for the run and every Flush() fails with an error
// logged once.
//
// One writer tab. The first tab of the game takes a Web Lock named after the key and keeps it while
// it is open. A second tab finds it taken: it reads what is stored, keeps its own changes in memory,
// warns once, reports SaveState::OpenElsewhere (the game shows that it plays without saving) and
// its Flush() returns false. Its request for the lock waits in the browser; once the first tab has
// gone, TryTakeOver() (the page calls it every frame) or the next Flush() reads the storage again,
// lays this tab's changes over it and stores the whole. The lock's first answer comes a moment
// after the page starts; a Flush() before it returns false and the change stays pending. Where the
// browser has no Web Locks (a page not served from a secure origin), every tab writes, as before.
//
// What it does not do: merge two tabs' changes to the same key (the tab that stores last wins),
// notice a change another tab stores (the storage event), or keep values other than int32 and float.
#include "engine/prefs/PreferenceCodec.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTable.h"

#include <cstdint>
#include <string>

namespace engine {

class BrowserPreferenceStore final : public PreferenceStore {
public:
    explicit BrowserPreferenceStore(std::string storageKey); // loads at once; problems are logged
    ~BrowserPreferenceStore() override;                      // flushes what is still pending

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    SaveState Saving() const override;
    // When another tab had the storage: once it has gone, reads the storage again, lays this tab's
    // changes over it and stores them. A question to the page only, otherwise.
    SaveState TryTakeOver();

    const std::string& StorageKey() const { return storageKey_; }
    bool HasUnflushedChanges() const { return deleteAllPending_ || !changedKeys_.empty(); }

    static std::string EncodeBase64(std::string_view bytes);
    static bool DecodeBase64(std::string_view text, std::string& bytes); // false: not base64

private:
    enum class Lock { Asking, Held, Busy, None };

    void Load();
    void Reload();
    void Set(std::string_view key, PreferenceValue value);
    Lock LockNow() const;
    bool BecomeWriter(); // true when this tab may store now

    std::string storageKey_;
    PreferenceTable table_;
    uint64_t generation_ = 0;
    PreferenceCodec::KeySet changedKeys_; // set or deleted since the last store
    bool deleteAllPending_ = false;
    int lockSlot_ = -1;      // this store's answers from the page's Web Locks
    bool writer_ = false;    // this tab has the lock (or there are no locks), and read the storage since
    bool saidBusy_ = false;  // the warning that another tab has the storage was given
    bool noStorage_ = false; // the browser offers no storage at all
    bool failing_ = false;   // the last flush failed and said so; later failures are not logged again
};

} // namespace engine
