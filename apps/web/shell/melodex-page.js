// The page's side of the game (apps/web/WebGame.h is the other): it checks that the browser can run
// the game (WebAssembly, WebGL 2) and says so when it cannot, loads the code and fetches the first
// screen's files into the game's memory file system beside it (in one request), says what went
// wrong with a button to try again when either fails, tells the player of a file that could not be
// downloaded during play (the game asks for it again next time), shows the loading indicator while
// the game waits for files, asks for a tap when the AR session needs one, resumes the audio on the
// first tap (browsers keep it silent until then), and once the first screen takes taps, registers
// the service worker that keeps the game playable offline and asks it to cache the rest.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');
  const arStart = document.getElementById('ar-start');
  const retry = document.getElementById('retry');
  const notice = document.getElementById('notice');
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

  // What went wrong, in place of the game; with `canRetry`, a button that loads the page again.
  let failed = false;
  function fail(text, canRetry) {
    failed = true;
    loading.classList.remove('shown');
    message.firstChild.textContent = text;
    retry.hidden = !canRetry;
    message.hidden = false;
    window.melodexFailure = text;
  }
  retry.addEventListener('click', function () { location.reload(); });

  // A file the game could not download while playing: a notice for a few seconds (the game goes
  // on without it and asks for it again when it next needs it).
  let noticeTimer = 0;
  function tellMissing(address, reason) {
    const name = decodeURIComponent(String(address).split('/').pop() || address);
    const why = /^HTTP \d+/.test(reason) ? reason : 'no connection'; // the browser's own words say little
    notice.textContent = 'Could not download ' + name + ' (' + why + '). Check the connection: ' +
                         'it is tried again next time.';
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.hidden = true; }, 6000);
    window.melodexMissed = (window.melodexMissed || 0) + 1;
  }

  // What the game needs of the browser, asked before the code downloads.
  function webGl2() {
    if (!window.WebGL2RenderingContext) return false;
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }
  const lacking = typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function'
    ? 'This browser cannot run the game: it has no WebAssembly. Try a current Chrome, Firefox, Safari or Edge.'
    : !webGl2() ? 'This browser cannot draw the game: WebGL 2 is off or missing (check that hardware ' +
                  'acceleration is on in its settings, or try another browser).' : '';
  if (lacking) {
    fail(lacking, false);
    return;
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

  // The first screen's files, fetched beside the code: end to end in first.bin, after one line of
  // JSON that lists them (and the pictures to fetch soon after the start).
  function fetchBytes(path) {
    return fetch(path).then(function (response) {
      if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
      return response.arrayBuffer();
    });
  }
  const maxHeader = 1 << 20; // the listing's line: far shorter than this
  const firstBin = fetchBytes('first.bin').then(function (buffer) {
    const packed = new Uint8Array(buffer);
    const end = packed.subarray(0, maxHeader).indexOf(10);
    if (end < 0) throw new Error('first.bin has no listing');
    const head = JSON.parse(new TextDecoder().decode(packed.subarray(0, end)));
    const data = packed.subarray(end + 1);
    if (!Array.isArray(head.first)) throw new Error('first.bin lists no files');
    return {
      soon: Array.isArray(head.soon) ? head.soon.filter(function (p) { return typeof p === 'string'; }) : [],
      files: head.first.map(function (entry) {
        if (!(entry.offset >= 0 && entry.size >= 0 && entry.offset + entry.size <= data.length))
          throw new Error('first.bin is cut short');
        return { path: String(entry.path), bytes: data.subarray(entry.offset, entry.offset + entry.size) };
      }),
    };
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [function () {
      Module.addRunDependency('first-screen');
      firstBin.then(function (first) {
        for (const file of first.files) {
          const target = '/' + file.path;
          Module.FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
          Module.FS.writeFile(target, file.bytes);
        }
        window.melodexFilesAt = performance.now();
        Module.removeRunDependency('first-screen');
      }).catch(function (error) {
        fail('The game could not be downloaded (' + error.message + '). Check the connection and try again.', true);
      });
    }],
    onRuntimeInitialized: function () { window.melodexCodeAt = performance.now(); },
    // The code's download is the page's, so that a failed one says so (and offers to try again).
    instantiateWasm: function (imports, done) {
      fetch('melodex.wasm', { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        const type = response.headers.get('Content-Type') || '';
        if (WebAssembly.instantiateStreaming && type.startsWith('application/wasm'))
          return WebAssembly.instantiateStreaming(response, imports);
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      }).then(function (result) {
        done(result.instance, result.module);
      }).catch(function (error) {
        fail('The game\'s code could not be downloaded (' + error.message + '). Check the connection and try again.', true);
      });
      return {}; // the exports come through done()
    },
    onAbort: function (what) {
      if (!failed) fail('The game\'s code could not be loaded (' + String(what).slice(0, 200) + '). ' +
                        'Check the connection and try again.', true);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    melodexStarted: function () {
      started = true;
      window.melodexStartedAt = performance.now();
      updateIndicator();
      idleThen(fetchSoon); // once the first screen has drawn, not in its way
      setTimeout(function () { idleThen(startOffline); }, 3000); // after the first screen's own work
    },
    melodexFailed: function (text) { fail('The game stopped: ' + text, true); },
    // The AR session waits for a tap (the browser grants it only right after one): the player is
    // asked for it, and the tap starts the session from inside its own handler.
    melodexArNeedsTap: function (start) {
      arStartNext = start;
      arStart.hidden = !start;
    },
    melodexFetchBegan: function (address) { fetchesOut.add(address); updateIndicator(); },
    melodexFetchEnded: function (address) { fetchesOut.delete(address); updateIndicator(); },
    melodexFetchFailed: tellMissing,
    // A picture the game saves for the player (the C key's capture): downloaded under its name.
    melodexSavePicture: function (name, bytes) {
      const address = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      const link = document.createElement('a');
      link.href = address;
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(address); }, 60000);
    },
    // For tests and tools: a watch-only script command (see apps/melodex/Script.h), answered now.
    audioStates: function () { return contexts.map(function (c) { return c.state; }); },
    arReport: function () { if (!started) return ''; return Module.ccall('melodex_ar_report', 'string', [], []); },
    query: function (command) { if (!started) return ''; return Module.ccall('melodex_query', 'string', ['string'], [command]); },
  };

  // Pictures the game reads at once when it wants them (a sprite atlas's image): fetched in the
  // background as soon as the started game leaves the page idle, so that the game finds them in its memory file system and
  // does not have to fetch them synchronously, holding the page still, when the player gets there.
  function fetchSoon() {
    firstBin.then(function (first) {
      for (const path of first.soon) {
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

  // Offline: once the first screen takes taps and the page is idle, the service worker is
  // registered (it fetches nothing on its own) and asked to keep the page, its code and the rest of
  // the catalogue; what the page fetched already comes from the browser's cache.
  window.melodexOffline = false;
  function startOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.addEventListener('message', function (event) {
      if (event.data && event.data.type === 'cached-all') window.melodexOffline = event.data.missing === 0;
    });
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      const worker = registration.active;
      if (worker) worker.postMessage({ type: 'cache-all' });
    }).catch(function (error) {
      console.warn('melodex: no offline play (' + error.message + ')');
    });
  }

  // The code, once the browser is known to run it; a failed download says so.
  const code = document.createElement('script');
  code.src = 'melodex.js';
  code.async = true;
  code.onerror = function () { fail('The game\'s code could not be downloaded. Check the connection and try again.', true); };
  document.body.appendChild(code);
})();
