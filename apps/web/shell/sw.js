// The service worker: the game playable offline after the first visit. The page, its code and the
// first screen's files (first.bin) are cached at install; every other file of the site is cached as it is
// fetched, and the page asks for the rest of the catalogue once it is idle. Requests are answered
// from the cache first, then from the network. A new build has a new version, hence a new cache;
// the old one goes once the new worker is active.
'use strict';
const version = '@MELODEX_VERSION@';
const cacheName = 'melodex-' + version;
const shell = ['./', 'index.html', 'melodex-page.js', 'melodex.js', 'melodex.wasm', 'files.json', 'first.bin',
               'app.webmanifest'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(shell);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('melodex-') && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function sameSite(url) {
  return url.origin === self.location.origin && url.pathname.startsWith(new URL('./', self.location).pathname);
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || !sameSite(url)) return;
  // The page itself, whatever its query: the cached index.
  const key = request.mode === 'navigate' ? new Request(new URL('index.html', self.location).href) : request;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && response.type === 'basic') cache.put(key, response.clone());
        return response;
      });
    });
  }));
});

// The page's request, once it is idle: fetch and cache every file of the catalogue not cached yet,
// a few at a time, then say how many could not be had.
self.addEventListener('message', function (event) {
  const data = event.data || {};
  if (data.type !== 'cache-all' || !Array.isArray(data.paths)) return;
  const paths = data.paths.filter(function (p) { return typeof p === 'string' && !p.includes('..') && !/^[a-z]+:/i.test(p); });
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    let missing = 0;
    let next = 0;
    function worker() {
      if (next >= paths.length) return Promise.resolve();
      const path = paths[next++];
      return cache.match(path).then(function (hit) {
        if (hit) return;
        return fetch(path).then(function (response) {
          if (!response.ok) throw new Error(String(response.status));
          return cache.put(path, response);
        });
      }).catch(function () { missing += 1; }).then(worker);
    }
    return Promise.all([worker(), worker(), worker(), worker()]).then(function () {
      if (event.source) event.source.postMessage({ type: 'cached-all', missing: missing });
    });
  }));
});
