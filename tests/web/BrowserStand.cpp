/*
 * Puts a pretend browser into the JavaScript global scope, so that code using localStorage, Web
 * Locks and fetch can be tested without one. The EM_JS functions hold the JavaScript side, and the
 * web_test functions wrap them for C++ tests, converting strings and flags. They share one object,
 * globalThis.melodexStand, so InstallBrowserStand has to run before the other calls.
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
            // Thrown before the map is touched, so a refused write leaves the old value in place.
            if (globalThis.melodexStand.refuse)
                throw new Error("QuotaExceededError: the quota has been exceeded");
            items.set(k, String(v));
        },
    };
    // Web Locks as the browser has them, but answering at once (the real ones answer later: the
    // store only ever asks for the state the answers leave). "Another tab" holds a name through
    // stand_other_tab; its going grants the requests that wait, in order.
    const held = new Set();
    const waiting = [];
    globalThis.melodexStand.locks = {held : held, waiting : waiting};
    globalThis.navigator = globalThis.navigator || {};
    globalThis.melodexStand.noLocks = false;
    globalThis.navigator.locks = {
        request : function(name, options, callback) {
            // The short form request(name, callback): empty options keep the ifAvailable test
            // below valid.
            if (typeof options === "function") {
                callback = options;
                options = {};
            }
            if (!held.has(name)) {
                // The name stays held after the callback returns; stand_other_tab or
                // stand_forget_locks frees it.
                held.add(name);
                callback({name : name});
            } else if (options.ifAvailable) {
                // A null lock tells an ifAvailable caller that the name is taken; nothing is
                // queued.
                callback(null);
            } else {
                waiting.push({name : name, callback : callback});
            }
            return Promise.resolve();
        },
    };
    globalThis.fetch = function(url) {
        globalThis.melodexStand.fetched.push(url);
        return new Promise(function() {});
    };
});
EM_JS(void, stand_clear, (), { globalThis.melodexStand.items.clear(); });
// Another tab takes (1) or leaves (0) the lock of a name; leaving grants the first waiting request.
// Every store made after stand_forget_locks asks afresh.
EM_JS(void, stand_other_tab, (const char* name, int holds), {
    const locks = globalThis.melodexStand.locks;
    const n = UTF8ToString(name);
    if (holds) {
        locks.held.add(n);
        return;
    }
    locks.held.delete(n);
    const i = locks.waiting.findIndex(function(w) { return w.name === n; });
    if (i >= 0) {
        // With waiting [a, b, a], leaving a grants the first a and holds the name again; the
        // second a waits for the next leave.
        const w = locks.waiting.splice(i, 1)[0];
        locks.held.add(n);
        w.callback({name : n});
    }
});
// The set and the waiting array are emptied in place because request() keeps its own references to
// them.
EM_JS(void, stand_forget_locks, (), {
    globalThis.melodexStand.locks.held.clear();
    globalThis.melodexStand.locks.waiting.length = 0;
    globalThis.melodexStorageLocks = [];
});
EM_JS(void, stand_refuse, (int refuse), { globalThis.melodexStand.refuse = refuse !== 0; });
// Writes to the map directly, so it works even while writes are refused.
EM_JS(void, stand_set, (const char* key, const char* value), {
    globalThis.melodexStand.items.set(UTF8ToString(key), UTF8ToString(value));
});
// The text is allocated on the C heap for Take to free. A 0 marks a missing key, as distinct from
// an empty stored text.
EM_JS(char*, stand_get, (const char* key), {
    const v = globalThis.melodexStand.items.get(UTF8ToString(key));
    return v === undefined ? 0 : allocateUTF8(v);
});
// Nothing here empties the list, so the count keeps growing across ClearStorage and ForgetLocks.
EM_JS(int, stand_fetch_count, (), { return globalThis.melodexStand.fetched.length; });
EM_JS(char*, stand_last_fetched, (), {
    const f = globalThis.melodexStand.fetched;
    return allocateUTF8(f.length ? f[f.length - 1] : "");
});
// clang-format on

namespace web_test {

namespace {
// Takes ownership of `text`: copies it, then frees it. Null gives `absent`.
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
void OtherTabHoldsLock(const std::string& name, bool holds) {
    stand_other_tab(name.c_str(), holds ? 1 : 0);
}
void ForgetLocks() {
    stand_forget_locks();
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
