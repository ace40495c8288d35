// The page's side of the game (apps/web/WebGame.h is the other): it fetches the first screen's
// files into the game's memory file system while the code downloads (in one request), shows the
// loading indicator while the game waits for files, asks for a tap when the AR session needs one,
// resumes the audio on the first tap (browsers keep it silent until then), registers the service
// worker that keeps the game playable offline, and, once the page is idle, asks it to cache the
// rest of the catalogue.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');
  const arStart = document.getElementById('ar-start');
  const fetchesOut = new Set();
  let started = false;
  let indicatorTimer = 0;

  // The indicator shows while the game starts, and when a file it waits for takes longer than a
  // glance (a fetch that answers quickly shows nothing).
  function updateIndicator() {
    const waiting = !started || fetchesOut.size > 0;
    if (!waiting) {
      clearTimeout(indicatorTimer);
      indicatorTimer = 0;
      loading.classList.remove('shown');
    } else if (!indicatorTimer && started) {
      indicatorTimer = setTimeout(function () {
        indicatorTimer = 0;
        if (fetchesOut.size > 0) loading.classList.add('shown');
      }, 250);
    }
  }

  function fail(text) {
    loading.classList.remove('shown');
    message.textContent = text;
    message.hidden = false;
  }

  // The tap that starts the AR session (a finger's touchend comes first; a mouse gives a click).
  let arStartNext = null;
  function startAr(event) {
    event.preventDefault(); // no click made up from the touch as well
    event.stopPropagation();
    const start = arStartNext;
    arStartNext = null;
    arStart.hidden = true;
    if (start) start();
  }
  arStart.addEventListener('touchend', startAr);
  arStart.addEventListener('click', startAr);

  // Audio: every audio context the game makes is resumed by the first tap or key.
  const contexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Tracked = class extends NativeAudioContext {
      constructor(options) { super(options); contexts.push(this); }
    };
    window.AudioContext = Tracked;
    window.webkitAudioContext = Tracked;
  }
  function unlockAudio() {
    for (const context of contexts)
      if (context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown', 'click'])
    document.addEventListener(type, unlockAudio, { capture: true, passive: true });

  // The first screen's files, fetched beside the code: end to end in first.bin, listed in files.json.
  function fetchBytes(path) {
    return fetch(path).then(function (response) {
      if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
      return response.arrayBuffer();
    });
  }
  const listing = fetch('files.json').then(function (response) {
    if (!response.ok) throw new Error('files.json: HTTP ' + response.status);
    return response.json();
  });
  const firstFiles = Promise.all([listing, fetchBytes('first.bin')]).then(function (both) {
    const packed = new Uint8Array(both[1]);
    return both[0].first.map(function (entry) {
      if (entry.offset + entry.size > packed.length) throw new Error('first.bin is cut short');
      return { path: entry.path, bytes: packed.subarray(entry.offset, entry.offset + entry.size) };
    });
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [function () {
      Module.addRunDependency('first-screen');
      firstFiles.then(function (files) {
        for (const file of files) {
          const target = '/' + file.path;
          Module.FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
          Module.FS.writeFile(target, file.bytes);
        }
        window.melodexFilesAt = performance.now();
        Module.removeRunDependency('first-screen');
      }).catch(function (error) {
        fail('The game could not be loaded: ' + error.message + '. Check the connection and reload.');
      });
    }],
    onRuntimeInitialized: function () { window.melodexCodeAt = performance.now(); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    melodexStarted: function () {
      started = true;
      window.melodexStartedAt = performance.now();
      updateIndicator();
      fetchSoon();
      setTimeout(function () { idleThen(cacheCatalogue); }, 3000); // after the first screen's own work
    },
    melodexFailed: function (text) { fail('The game stopped: ' + text); },
    // The AR session waits for a tap (the browser grants it only right after one): the player is
    // asked for it, and the tap starts the session from inside its own handler.
    melodexArNeedsTap: function (start) {
      arStartNext = start;
      arStart.hidden = !start;
    },
    melodexFetchBegan: function (address) { fetchesOut.add(address); updateIndicator(); },
    melodexFetchEnded: function (address) { fetchesOut.delete(address); updateIndicator(); },
    // For tests and tools: a watch-only script command (see apps/melodex/Script.h), answered now.
    audioStates: function () { return contexts.map(function (c) { return c.state; }); },
    arReport: function () { if (!started) return ''; return Module.ccall('melodex_ar_report', 'string', [], []); },
    query: function (command) { if (!started) return ''; return Module.ccall('melodex_query', 'string', ['string'], [command]); },
  };

  // Pictures the game reads at once when it wants them (a sprite atlas's image): fetched in the
  // background right after the start, so that the game finds them in its memory file system and
  // does not have to fetch them synchronously, holding the page still, when the player gets there.
  function fetchSoon() {
    listing.then(function (list) {
      for (const path of list.soon || []) {
        fetchBytes(path).then(function (buffer) {
          const target = '/' + path;
          if (Module.FS.analyzePath(target).exists) return; // the game got there first
          Module.FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
          Module.FS.writeFile(target + '.part', new Uint8Array(buffer));
          Module.FS.rename(target + '.part', target); // whole or not at all
        }).catch(function (error) { console.warn('melodex: ' + error.message); });
      }
    });
  }

  function idleThen(work) {
    if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 5000 });
    else setTimeout(work, 2000);
  }

  // Offline: the service worker caches the page, the code and every file fetched; once the game
  // runs and the page is idle, it is asked to fetch and cache the rest of the catalogue too.
  window.melodexOffline = false;
  function cacheCatalogue() {
    if (!navigator.serviceWorker) return;
    Promise.all([listing, navigator.serviceWorker.ready]).then(function (both) {
      const worker = both[1].active;
      if (worker) worker.postMessage({ type: 'cache-all', paths: both[0].files.map(function (f) { return f.path; }) });
    });
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('message', function (event) {
      if (event.data && event.data.type === 'cached-all') window.melodexOffline = event.data.missing === 0;
    });
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('melodex: no offline play (' + error.message + ')');
    });
  }
})();
