// The browser's side of the platform layer: what the game's C++ asks of the page
// (HTTP by fetch, the player's storage, the network state, sound unlocking). Linked
// into the module with --js-library; each function is called from one C++ file of
// src/platform/web or src/platform/sdl/web, named beside it.
mergeInto(LibraryManager.library, {
  // HttpClientFetch.cpp: one POST by the browser's fetch; its end calls valdrune_fetch_done
  // with the HTTP status (0: no answer, -1: aborted by the timer).
  valdrune_fetch_start__deps: ['malloc', 'free'],
  valdrune_fetch_start: function (id, url, headers, body, bodySize, timeoutMs) {
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = setTimeout(function () { if (controller) controller.abort(); }, timeoutMs);
    var finish = function (status, bytes, error) {
      clearTimeout(timer);
      var size = bytes ? bytes.length : 0;
      var data = _malloc(size + 1);
      if (size) HEAPU8.set(bytes, data);
      var errorSize = lengthBytesUTF8(error) + 1;
      var errorText = _malloc(errorSize);
      stringToUTF8(error, errorText, errorSize);
      _valdrune_fetch_done(id, status, data, size, errorText);
      _free(data);
      _free(errorText);
    };
    var request = {
      method: 'POST',
      headers: JSON.parse(UTF8ToString(headers)),
      body: HEAPU8.slice(body, body + bodySize),
      credentials: 'omit',
      cache: 'no-store',
      redirect: 'error',
    };
    if (controller) request.signal = controller.signal;
    try {
      fetch(UTF8ToString(url), request).then(function (response) {
        return response.arrayBuffer().then(function (buffer) {
          finish(response.status, new Uint8Array(buffer), '');
        });
      }).catch(function (err) {
        var aborted = controller && controller.signal.aborted;
        finish(aborted ? -1 : 0, null, aborted ? 'timeout' : String((err && err.message) || err));
      });
    } catch (err) {
      finish(0, null, String((err && err.message) || err));
    }
  },

  // OnlineBackend.cpp (web): the page's own origin ("" when it has none, as a file:// page).
  valdrune_page_origin: function () {
    var origin = typeof location !== 'undefined' ? location.origin : '';
    if (!origin || origin === 'null' || !/^https?:/.test(origin)) origin = '';
    return allocateUTF8(origin);
  },
  // OnlineBackend.cpp (web): the page address's ?backend= value ("" when it has none).
  valdrune_page_backend: function () {
    var value = '';
    try {
      value = new URLSearchParams(location.search).get('backend') || '';
    } catch (err) {}
    return allocateUTF8(value);
  },

  // OnlineBackend.cpp (web): whether the game may use the server at `url`: the page's own
  // origin, or one the page lists in Valdrune({allowedBackends: [...]}) (compared by origin).
  valdrune_backend_allowed: function (url) {
    var origin = function (u) { try { return new URL(u).origin; } catch (err) { return ''; } };
    var asked = origin(UTF8ToString(url));
    if (!asked || asked === 'null') return 0;
    if (typeof location !== 'undefined' && asked === location.origin) return 1;
    var allowed = Module['allowedBackends'];
    return Array.isArray(allowed) && allowed.some(function (a) { return origin(String(a)) === asked; }) ? 1 : 0;
  },

  // Reachability.cpp (web): whether the browser believes it is online.
  valdrune_online: function () {
    return typeof navigator === 'undefined' || navigator.onLine !== false ? 1 : 0;
  },

  // BrowserStorage.cpp: why the player's storage was refused ("" while it is kept).
  valdrune_store_error: function () {
    return allocateUTF8(Module['valdruneStoreError'] || '');
  },
  // BrowserStorage.cpp: writes the data folder to IndexedDB. A sync asked for while one runs
  // follows it, so the last committed state always gets written; a failure is reported once.
  valdrune_store_flush__deps: ['valdrune_store_report'],
  valdrune_store_flush: function () {
    if (Module['valdruneStoreError']) return;
    var sync = Module['valdruneSync'] || (Module['valdruneSync'] = { running: false, again: false, count: 0 });
    if (sync.running) {
      sync.again = true;
      return;
    }
    var run = function () {
      sync.running = true;
      sync.again = false;
      FS.syncfs(false, function (err) {
        sync.running = false;
        sync.count++;
        if (err) {
          Module['valdruneStoreError'] = (err && err.message) || String(err) || 'the browser refused to store';
          _valdrune_store_report();
        } else if (sync.again) {
          run();
        }
      });
    };
    run();
  },
  // BrowserStorage.cpp: tells the player that nothing will be kept: the page's own
  // onStorageRefused when it has one, else a notice over the game (a tap hides it).
  valdrune_store_report: function () {
    var reason = Module['valdruneStoreError'] || 'the browser refused its storage';
    console.warn('Valdrune: progress cannot be saved: ' + reason);
    if (typeof Module['onStorageRefused'] === 'function') {
      try { Module['onStorageRefused'](reason); } catch (err) { console.error(err); }
      return;
    }
    if (typeof document === 'undefined' || document.getElementById('valdrune-storage-notice')) return;
    var notice = document.createElement('div');
    notice.id = 'valdrune-storage-notice';
    notice.setAttribute('role', 'alert');
    notice.textContent = 'This browser does not keep your progress (' + reason + '). ' +
      'You can play on, but what you win is lost when the page closes.';
    notice.style.cssText = 'position:fixed;left:8px;right:8px;top:8px;z-index:10;padding:10px 14px;' +
      'border-radius:8px;background:rgba(20,20,30,0.88);color:#fff;font:15px/1.35 sans-serif;' +
      'text-align:center;pointer-events:auto';
    var hide = function () { if (notice.parentNode) notice.parentNode.removeChild(notice); };
    notice.addEventListener('click', hide);
    notice.addEventListener('touchend', hide);
    setTimeout(hide, 12000);
    document.body.appendChild(notice);
  },

  // BrowserLoop.cpp: the sound starts with the player's first gesture. Browsers keep an audio
  // context suspended until a touch end, click or key in the page; the listeners stay until the
  // context of SDL's audio runs, since a gesture before the context exists unlocks nothing.
  // It also brings in what SDL's own audio JavaScript calls.
  valdrune_unlock_audio_on_gesture__deps: ['$autoResumeAudioContext', '$dynCall'],
  valdrune_unlock_audio_on_gesture: function () {
    if (typeof document === 'undefined') return;
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
    var unlock = function () {
      var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
      if (!ctx) return;
      var done = function () {
        if (ctx.state !== 'running') return;
        Module['valdruneAudioUnlocked'] = true;
        events.forEach(function (name) { document.removeEventListener(name, unlock, true); });
      };
      if (ctx.state === 'suspended') ctx.resume().then(done, function () {});
      else done();
    };
    events.forEach(function (name) { document.addEventListener(name, unlock, true); });
  },
  // BrowserLoop.cpp: tells the game at once when the page is hidden or shown again (the
  // game's frames stop while it is hidden, so a window event would come only on return).
  valdrune_watch_page_visibility: function () {
    if (typeof document === 'undefined') return;
    document.addEventListener('visibilitychange', function () {
      _valdrune_page_visibility(document.hidden ? 1 : 0);
    });
  },
  // BrowserLoop.cpp: whether the page is hidden (another tab, the phone's screen off).
  valdrune_page_hidden: function () {
    return typeof document !== 'undefined' && document.hidden ? 1 : 0;
  },
  // BrowserLoop.cpp: the page's resize told again, for SDL to read the pixel density afresh.
  valdrune_resend_page_resize: function () {
    if (typeof window !== 'undefined') window.dispatchEvent(new Event('resize'));
  },
  // BrowserStorage.cpp: writes the storage once more when the page goes away or is hidden.
  valdrune_flush_on_page_hide__deps: ['valdrune_store_flush'],
  valdrune_flush_on_page_hide: function () {
    if (typeof window === 'undefined') return;
    var flush = function () { _valdrune_store_flush(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
  },
});
