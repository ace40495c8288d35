/*
 * Each C++ function here turns its arguments into C strings or ints and calls an EM_JS function,
 * whose body is JavaScript working on one global object, melodexStand. That object is shared by
 * all of them, so InstallBrowserStand has to run before any other call. Text coming back is
 * allocated on the C heap by the JavaScript side and released by Take.
 */
#include "BrowserStand.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, stand_install, (), {
    if (globalThis.melodexStand)
        return;
    const items = new Map();
    globalThis.melodexStand = {items : items, refuse : false, fetched : []};
    globalThis.window = globalThis.window || {};
    globalThis.window.localStorage = {
        getItem : function(k) { return items.has(k) ? items.get(k) : null; },
        setItem : function(k, v) {
            // The throw comes before items.set, so a refused write leaves the old value in place.
            // stand_set bypasses this check and can plant values even while writes are refused.
            if (globalThis.melodexStand.refuse)
                throw new Error("QuotaExceededError: the quota has been exceeded");
            items.set(k, String(v));
        },
    };
    globalThis.fetch = function(url) {
        globalThis.melodexStand.fetched.push(url);
        // This promise never settles, so no handler attached to it runs.
        return new Promise(function() {});
    };
});
EM_JS(void, stand_clear, (), { globalThis.melodexStand.items.clear(); });
EM_JS(void, stand_refuse, (int refuse), { globalThis.melodexStand.refuse = refuse !== 0; });
EM_JS(void, stand_set, (const char* key, const char* value), {
    globalThis.melodexStand.items.set(UTF8ToString(key), UTF8ToString(value));
});
// A missing key gives a null pointer, while a stored empty string gives an allocated empty one, so
// the caller can tell them apart.
EM_JS(char*, stand_get, (const char* key), {
    const v = globalThis.melodexStand.items.get(UTF8ToString(key));
    return v === undefined ? 0 : allocateUTF8(v);
});
EM_JS(int, stand_fetch_count, (), { return globalThis.melodexStand.fetched.length; });
EM_JS(char*, stand_last_fetched, (), {
    const f = globalThis.melodexStand.fetched;
    return allocateUTF8(f.length ? f[f.length - 1] : "");
});
// clang-format on

namespace web_test {

namespace {
// Takes ownership of text and frees it once copied.
std::string Take(char* text, const char* absent) {
    if (!text)
        return absent;
    std::string s = text;
    std::free(text);
    return s;
}
} // namespace

void InstallBrowserStand() {
    stand_install();
}
void ClearStorage() {
    stand_clear();
}
void RefuseWrites(bool refuse) {
    stand_refuse(refuse ? 1 : 0);
}
void SetStored(const std::string& key, const std::string& value) {
    stand_set(key.c_str(), value.c_str());
}
std::string Stored(const std::string& key) {
    return Take(stand_get(key.c_str()), "<absent>");
}
int FetchCount() {
    return stand_fetch_count();
}
std::string LastFetched() {
    return Take(stand_last_fetched(), "");
}

} // namespace web_test
