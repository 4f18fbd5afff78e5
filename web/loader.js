// Starts the browser game: registers the service worker that keeps the game's
// files for offline play, downloads the game's module (valdrune.js, its .wasm
// and its .data) under the hashed names the packaged build gives them, shows
// the download on the loading screen, and hides that screen once the game has
// drawn its first frame. A failure stays on the loading screen in plain words.
//
// The page's address may carry:
//   ?backend=https://host:port  the back-end to talk to (read by the game itself;
//                               without it the game talks to this page's server)
//   ?offline                    no back-end at all: the online windows say so
//   ?probe                      testers: the game writes what is on screen to
//                               /tmp/valdrune-probe.json inside its file system
(function () {
  'use strict';
  var build = window.VALDRUNE_BUILD || { version: '', code: 'valdrune.js', files: {} };
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar > div');
  var status = document.getElementById('status');
  var failed = false;

  function say(text) {
    if (!failed) status.textContent = text;
  }
  function fail(text) {
    failed = true;
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = text;
  }
  function progress(done, total) {
    if (total > 0) bar.style.width = Math.min(100, Math.round((100 * done) / total)) + '%';
  }

  // The game's code failing after it has started (a fault in the module) stops it for good:
  // the player is told so rather than left before a still canvas.
  window.addEventListener('error', function (event) {
    if (typeof WebAssembly !== 'undefined' && event.error instanceof WebAssembly.RuntimeError)
      fail('The game stopped: ' + event.error.message + '. Reload the page to try again.');
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (typeof WebAssembly !== 'undefined' && event.reason instanceof WebAssembly.RuntimeError)
      fail('The game stopped: ' + event.reason.message + '. Reload the page to try again.');
  });

  // Only a packaged build has a service worker (and browsers run one only over HTTPS or on localhost).
  if (build.version && 'serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('Valdrune: the game will not start offline: ' + ((err && err.message) || err));
    });
  }

  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('offline')) args.push('--offline');
  if (params.has('probe')) args.push('--probe', '/tmp/valdrune-probe.json');

  function start() {
    if (typeof window.Valdrune !== 'function') {
      fail('The game could not be started: its code did not load. Reload the page to try again.');
      return;
    }
    say('Starting…');
    window.Valdrune({
      canvas: document.getElementById('canvas'),
      arguments: args,
      locateFile: function (path, prefix) {
        return (prefix || '') + (build.files[path] || path);
      },
      // The module reports its data download as "Downloading data... (done/total)".
      setStatus: function (text) {
        var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
        if (m) {
          progress(Number(m[1]), Number(m[2]));
          say('Downloading the game… ' + Math.round(Number(m[2]) / 1048576) + ' MB');
        } else if (text) {
          say(text.replace(/\.\.\.$/, '…'));
        }
      },
      onAbort: function (what) {
        fail('The game stopped: ' + what + '. Reload the page to try again.');
      },
    }).then(function (game) {
      window.valdrune = game;
      progress(1, 1);
      // Two animation frames: the game's first frame has been drawn behind the loading screen.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          if (failed) return;
          loading.classList.add('done');
          performance.mark('valdrune-first-frame');
          document.dispatchEvent(new Event('valdrune-ready'));
        });
      });
    }, function (err) {
      fail('The game could not be started: ' + ((err && err.message) || err) + '. Reload the page to try again.');
    });
  }

  say('Downloading the game…');
  var script = document.createElement('script');
  script.src = build.code;
  script.onload = start;
  script.onerror = function () {
    fail('The game could not be downloaded. Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();
