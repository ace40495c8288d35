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
// What it does not do: share the key between tabs at the same time (the last flush wins), or
// keep values other than int32 and float.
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

    const std::string& StorageKey() const { return storageKey_; }

    static std::string EncodeBase64(std::string_view bytes);
    static bool DecodeBase64(std::string_view text, std::string& bytes); // false: not base64

private:
    void Load();
    void Changed(bool changed);

    std::string storageKey_;
    PreferenceTable table_;
    uint64_t generation_ = 0;
    bool dirty_ = false;
    bool failing_ = false; // the last flush failed and said so; later failures are not logged again
};

} // namespace engine
