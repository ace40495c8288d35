// The service worker: the game playable offline after the first visit, each byte downloaded once.
//
// It fetches nothing when it installs: the page registers it once the first screen takes taps,
// then asks it to cache the rest of the catalogue ('cache-all'), and whatever the page already
// fetched comes from the browser's HTTP cache then (the server's ETags make that a 304).
//   - the page and its code (index.html, melodex.js, melodex.wasm...): from the network, kept for
//     offline play; a revalidation costs a round trip and no body when nothing changed;
//   - content files: kept under their checksum (files.json's xxh3, from content/manifest.json) and
//     answered from there; a new build's changed files have new checksums, so a returning player
//     downloads those and nothing else;
//   - first.bin (a line listing the first screen's files, then the files end to end): put together
//     from the kept content files,
//     fetching only those missing; the whole file from the network when most are missing.
// Nothing here names the build: the worker itself changes only when this file does.
'use strict';
const shellCache = 'melodex-shell';
const contentCache = 'melodex-content';
const base = new URL('./', self.location);
const shell = ['index.html', 'melodex.js', 'melodex.wasm', 'app.webmanifest',
               'icons/melodex-32.png', 'icons/melodex-180.png', 'icons/melodex-192.png', 'icons/melodex-512.png',
               'icons/melodex-maskable-512.png'];
const workers = 4; // files fetched at a time while caching the catalogue

self.addEventListener('install', function () { self.skipWaiting(); });

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('melodex-') && name !== shellCache && name !== contentCache;
    }).map(function (name) { return caches.delete(name); })); // an older worker's caches
  }).then(function () { return self.clients.claim(); }));
});

function keyOf(path, xxh3) { return new URL(path + '?xxh3=' + encodeURIComponent(xxh3), base).href; }

// files.json, network first (kept for offline); one fetch serves the requests of a moment.
let listingAt = 0;
let listing = null;
function currentListing() {
  if (listing && Date.now() - listingAt < 2000) return listing;
  listingAt = Date.now();
  const address = new URL('files.json', base).href;
  listing = caches.open(shellCache).then(function (cache) {
    return fetch(address, { cache: 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error('files.json: HTTP ' + response.status);
      return cache.put(address, response.clone()).then(function () { return response; });
    }).catch(function (error) {
      return cache.match(address).then(function (hit) { if (!hit) throw error; return hit; });
    });
  }).then(function (response) { return response.json(); }).then(function (list) {
    list.byPath = new Map(list.files.map(function (f) { return [f.path, f]; }));
    return list;
  });
  listing.catch(function () { listing = null; });
  return listing;
}

function networkFirst(request, key) {
  return caches.open(shellCache).then(function (cache) {
    return fetch(request).then(function (response) {
      if (response.ok && response.type === 'basic') cache.put(key, response.clone());
      return response;
    }).catch(function (error) {
      return cache.match(key).then(function (hit) { if (!hit) throw error; return hit; });
    });
  });
}

// A content file by its checksum, fetched and kept when it is not there.
function contentFile(path, entry) {
  const key = keyOf(path, entry.xxh3);
  return caches.open(contentCache).then(function (cache) {
    return cache.match(key).then(function (hit) {
      if (hit) return hit;
      return fetch(new URL(path, base).href).then(function (response) {
        if (response.ok && response.type === 'basic') cache.put(key, response.clone());
        return response;
      });
    });
  });
}

// first.bin is one line of JSON listing its files, then the files end to end.
function firstHead(list) {
  return new TextEncoder().encode(JSON.stringify({
    first: list.first.map(function (e) { return { path: e.path, offset: e.offset, size: e.size }; }),
    soon: list.soon || [],
  }) + '\n');
}

// Keeps each file of first.bin's bytes under its checksum.
function keepFirst(cache, list, bytes) {
  const end = bytes.subarray(0, 1 << 20).indexOf(10);
  if (end < 0) return Promise.resolve();
  const data = bytes.subarray(end + 1);
  return Promise.all(list.first.map(function (e) {
    if (e.offset + e.size > data.length) return null;
    return cache.put(keyOf(e.path, e.xxh3), new Response(data.slice(e.offset, e.offset + e.size)));
  }));
}

function firstBin() {
  return Promise.all([currentListing(), caches.open(contentCache)]).then(function (both) {
    const list = both[0], cache = both[1];
    return Promise.all(list.first.map(function (e) {
      return cache.match(keyOf(e.path, e.xxh3)).then(function (hit) { return hit ? hit.arrayBuffer() : null; });
    })).then(function (parts) {
      const missing = parts.filter(function (p) { return !p; }).length;
      if (missing > list.first.length / 4) { // most of it: the whole file in one request
        return fetch(new URL('first.bin', base).href).then(function (response) {
          if (!response.ok) return response;
          return response.arrayBuffer().then(function (buffer) {
            const bytes = new Uint8Array(buffer);
            return keepFirst(cache, list, bytes).then(function () { return new Response(bytes); });
          });
        });
      }
      return Promise.all(parts.map(function (part, i) {
        if (part) return part;
        const e = list.first[i];
        return contentFile(e.path, e).then(function (response) {
          if (!response.ok) throw new Error(e.path + ': HTTP ' + response.status);
          return response.arrayBuffer();
        });
      })).then(function (all) {
        const head = firstHead(list);
        const size = list.first.reduce(function (n, e) { return Math.max(n, e.offset + e.size); }, 0);
        const bytes = new Uint8Array(head.length + size);
        bytes.set(head, 0);
        all.forEach(function (part, i) {
          const e = list.first[i];
          if (part.byteLength !== e.size) throw new Error(e.path + ': ' + part.byteLength + ' bytes kept, not ' + e.size);
          bytes.set(new Uint8Array(part), head.length + e.offset);
        });
        return new Response(bytes, { headers: { 'Content-Type': 'application/octet-stream' } });
      });
    });
  });
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return;
  const path = decodeURIComponent(url.pathname.slice(base.pathname.length));
  if (request.mode === 'navigate') {
    event.respondWith(networkFirst(request, new URL('index.html', base).href));
  } else if (path === 'files.json') {
    event.respondWith(currentListing().then(function (list) {
      const copy = Object.assign({}, list);
      delete copy.byPath;
      return new Response(JSON.stringify(copy), { headers: { 'Content-Type': 'application/json' } });
    }));
  } else if (path === 'first.bin') {
    event.respondWith(firstBin());
  } else if (path.startsWith('content/')) {
    event.respondWith(currentListing().catch(function () { return null; }).then(function (list) {
      const entry = list && list.byPath.get(path);
      return entry && !url.search ? contentFile(path, entry) : fetch(request);
    }));
  } else {
    event.respondWith(networkFirst(request, url.href));
  }
});

// The page's request, once its first screen takes taps: keep the page, its code and every file of
// the catalogue not kept yet (a few at a time), forget the files no longer listed, then say how
// many could not be had.
self.addEventListener('message', function (event) {
  const data = event.data || {};
  if (data.type !== 'cache-all') return;
  event.waitUntil(Promise.all([currentListing(), caches.open(shellCache), caches.open(contentCache)]).then(function (all) {
    const list = all[0], shellKept = all[1], kept = all[2];
    let missing = 0;
    const shellDone = Promise.all(shell.map(function (name) {
      const address = new URL(name, base).href;
      return shellKept.match(address).then(function (hit) {
        if (hit) return;
        return fetch(address).then(function (response) {
          if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
          return shellKept.put(address, response);
        });
      }).catch(function () { missing += 1; });
    }));
    return shellDone.then(function () { return firstBin(); }).then(function (response) {
      if (!response.ok) missing += 1;
    }, function () { missing += 1; }).then(function () {
      let next = 0;
      function worker() {
        if (next >= list.files.length) return Promise.resolve();
        const entry = list.files[next++];
        return kept.match(keyOf(entry.path, entry.xxh3)).then(function (hit) {
          if (hit) return;
          return contentFile(entry.path, entry).then(function (response) {
            if (!response.ok) throw new Error(String(response.status));
          });
        }).catch(function () { missing += 1; }).then(worker);
      }
      const running = [];
      for (let i = 0; i < workers; ++i) running.push(worker());
      return Promise.all(running);
    }).then(function () {
      const wanted = new Set(list.files.map(function (f) { return keyOf(f.path, f.xxh3); }));
      return kept.keys().then(function (keys) {
        return Promise.all(keys.filter(function (k) { return !wanted.has(k.url); }).map(function (k) { return kept.delete(k); }));
      });
    }).then(function () {
      if (event.source) event.source.postMessage({ type: 'cached-all', missing: missing });
    });
  }));
});
