// The page around the game (volley-page.js next to volley.html): downloads the game's files
// under one progress bar, starts the game, plays a replay given by address or dropped on the
// page, keeps the files for offline play (volley-sw.js) and says in words what went wrong.
//
// Test runs (?report=NAME) post what the game printed, its exit status and its screenshot
// back to the serving test script (scripts/web-serve.py), then go on to ?next= if given.
// A replay that WATCH opens from such a page reports as NAME-watch.
(function() {
  'use strict';
  var query = new URLSearchParams(location.search);
  var note = document.getElementById('note');
  var loading = document.getElementById('loading');
  var step = document.getElementById('step');
  var bar = document.querySelector('#bar div');
  var canvas = document.getElementById('canvas');
  var maxReplayBytes = 4 * 1024 * 1024;
  var replayFile = '/tmp/replay.txt';
  var keptReplay = 'volley-replay';  // sessionStorage: a dropped replay, or one WATCH chose
  var keptReturn = 'volley-return';  // sessionStorage: the page's options before WATCH

  function show(text, details) {
    note.textContent = text;
    if (details) {
      var pre = document.createElement('pre');
      pre.textContent = details;
      note.appendChild(pre);
    }
    note.style.display = text ? 'block' : 'none';
  }
  function progress(text, fraction) {
    loading.style.display = text ? 'block' : 'none';
    step.textContent = text || '';
    if (fraction !== undefined) bar.style.width = Math.round(Math.min(1, fraction) * 100) + '%';
  }

  if (location.protocol === 'file:') {
    progress('');
    show('Volley cannot run from a file opened in the browser: its page has to be served. Serve the folder ' +
         'it is in with any web server, for example `make serve-web` in the source tree, then open ' +
         'http://127.0.0.1:8080/volley.html');
    return;
  }

  // ?args=... passes the game's options, as on a command line ("--headless --autoplay 2 --seed 7").
  var args = (query.get('args') || '').split(' ').filter(function(a) { return a.length > 0; });
  var reportName = query.get('report');
  var lines = [], errorLines = [], pageErrors = [], started = performance.now(), firstFrame = null, frames = 0;
  var commitFrames = [], shown = [], exited = false, canvasSize = null, loopStart = 0, loopMs = [];
  var framesFrom = +(query.get('frames-from') || -1), framesTo = +(query.get('frames-to') || -1);
  // ?leave-when=FOLDER: once a file appears in FOLDER of the game's file system and the
  // copies of the save folder the game has asked for have reached the browser's storage, the
  // page reports (the files as "left") and leaves for ?next=: a reload in the middle of a run.
  var leaveWhen = query.get('leave-when');
  window.addEventListener('error', function(e) { pageErrors.push(String(e.message || e)); });
  window.addEventListener('unhandledrejection', function(e) { pageErrors.push(String(e.reason)); });

  // ---- the service worker: the files kept for offline play, updated when a new build is served.
  var hadWorker = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  var workerReady = Promise.resolve(false);
  if (navigator.serviceWorker && window.isSecureContext) {
    workerReady = navigator.serviceWorker.register('volley-sw.js', {updateViaCache: 'none'})
      .then(function() { return navigator.serviceWorker.ready; })
      .then(function() { return true; }, function(e) { console.warn('volley: no offline play: ' + e); return false; });
    // A new build took over while this page was still loading its files: load it afresh.
    navigator.serviceWorker.addEventListener('controllerchange', function() {
      if (hadWorker && firstFrame === null) location.reload();
    });
  }

  // ---- test runs
  // ?second=URL: the same game opened again in a frame of this page while this one runs; it
  // must be refused, and this page moves on only once it has been.
  var second = query.get('second');
  var secondDone = !second, afterSecond = null;
  window.addEventListener('message', function(e) {
    if (e.origin !== location.origin || e.data !== 'volley-refused') return;
    secondDone = true;
    if (afterSecond) afterSecond();
  });

  function post(result) {
    if (!reportName) return;
    result.name = reportName;
    result.errorLines = errorLines;
    // ?offline=1: once the service worker keeps the files, the test server is asked to
    // refuse every file from then on, and the next page must come from the worker alone.
    var offline = query.get('offline') === '1';
    // After the task the game ended in: an exception it left uncaught is among the errors.
    var settled = new Promise(function(resolve) { setTimeout(resolve, 0); });
    settled.then(function() {
      result.pageErrors = pageErrors;
      return offline ? workerReady : false;
    }).then(function(ready) {
      result.serviceWorker = ready && !!navigator.serviceWorker.controller;
      return fetch('/report', {method: 'POST', headers: {'Content-Type': 'application/json'},
                               body: JSON.stringify(result)});
    }).then(function() {
      if (offline) return fetch('/offline', {method: 'POST'});
    }).then(function() {
      if (result.status === 'refused' && window.parent !== window) window.parent.postMessage('volley-refused', location.origin);
      var next = query.get('next');
      if (!next) return;
      // The save reaches IndexedDB after the last commit; wait for it before moving on. The
      // refused copy in its frame goes first, so that it cannot take over as this one leaves.
      var go = function() {
        setTimeout(function() {
          document.querySelectorAll('iframe').forEach(function(frame) { frame.remove(); });
          location.href = next;
        }, 300);
      };
      if (secondDone) go(); else afterSecond = go;
    });
  }

  function screenshot() {
    var at = args.indexOf('--screenshot');
    if (at < 0 || at + 1 >= args.length) return null;
    try {
      var bytes = Module.FS.readFile(args[at + 1]);
      var text = '';
      for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      return btoa(text);
    } catch (e) {
      return null;
    }
  }

  // ?input=FRAME:KIND:X:Y,...: at a game frame, a mouse (down, move, up) or touch
  // (touchstart, touchmove, touchend) event at X, Y in fractions of the canvas, or the
  // page hidden or shown (hide, show).
  var inputs = (query.get('input') || '').split(',').filter(Boolean).map(function(s) {
    var p = s.split(':');
    return {frame: +p[0], kind: p[1], x: +p[2], y: +p[3]};
  });
  function send(input) {
    var box = canvas.getBoundingClientRect();
    var at = {clientX: box.left + input.x * box.width, clientY: box.top + input.y * box.height, bubbles: true,
              cancelable: true, view: window};
    if (input.kind === 'hide' || input.kind === 'show') {
      var hidden = input.kind === 'hide';
      Object.defineProperty(document, 'hidden', {configurable: true, get: function() { return hidden; }});
      Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                          get: function() { return hidden ? 'hidden' : 'visible'; }});
      document.dispatchEvent(new Event('visibilitychange'));
      return;
    }
    if (input.kind.indexOf('touch') === 0) {
      var touch = new Touch(Object.assign({identifier: 1, target: canvas}, at));
      var list = input.kind === 'touchend' ? [] : [touch];
      canvas.dispatchEvent(new TouchEvent(input.kind, Object.assign({touches: list, targetTouches: list,
                                                                     changedTouches: [touch]}, at)));
    } else {
      // A real mouse always arrives before it presses; SDL takes a press where it last was.
      if (input.kind !== 'move') canvas.dispatchEvent(new MouseEvent('mousemove', Object.assign({buttons: 0}, at)));
      canvas.dispatchEvent(new MouseEvent('mouse' + input.kind, Object.assign({button: 0, buttons: input.kind === 'up' ? 0 : 1}, at)));
    }
  }

  // ---- the page as a player sees it
  canvas.addEventListener('webglcontextlost', function(e) {
    show('The browser took the game\u2019s drawing surface away; reload the page.');
    e.preventDefault();
  }, false);
  // A touch or click gives the canvas the keyboard too.
  canvas.addEventListener('pointerdown', function() { canvas.focus(); });

  var fullscreen = document.getElementById('fullscreen');
  if (document.fullscreenEnabled) {
    fullscreen.style.display = 'block';
    fullscreen.addEventListener('click', function() {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(function() {});
      canvas.focus();
    });
  }

  // A replay file dropped on the page plays: the page opens again with it (kept for this
  // tab in sessionStorage, ?replay=kept), as a replay by address does; so does WATCH.
  document.addEventListener('dragover', function(e) { e.preventDefault(); });
  document.addEventListener('drop', function(e) {
    e.preventDefault();
    var file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    if (file.size > maxReplayBytes) {
      show('The dropped file ' + file.name + ' is too large to be a replay (more than 4 MB).');
      return;
    }
    file.text().then(function(text) {
      try {
        sessionStorage.setItem(keptReplay, text);
      } catch (error) {
        show('The browser would not keep the dropped replay for this page: ' + error.message);
        return;
      }
      location.href = location.pathname + '?replay=kept';
    }, function(error) { show('Cannot read the dropped file ' + file.name + ': ' + error.message); });
  });

  // ---- the replay to play, if any: ?replay=ADDRESS on this site, or a dropped file
  function replayText() {
    var address = query.get('replay');
    if (address === null) return Promise.resolve(null);
    if (address === 'kept') {
      var kept = sessionStorage.getItem(keptReplay);
      if (kept === null) return Promise.reject(new Error('The dropped replay is gone; drop the file on the page again.'));
      return Promise.resolve(kept);
    }
    var url;
    try {
      url = new URL(address, location.href);
    } catch (e) {
      return Promise.reject(new Error('The replay address "' + address + '" is not an address.'));
    }
    if (url.origin !== location.origin)
      return Promise.reject(new Error('Replays play only from this site (' + location.origin + '), not from ' + url.origin + '.'));
    return fetch(url.href).then(function(response) {
      if (!response.ok) throw new Error('Cannot download the replay ' + url.pathname + ' (HTTP ' + response.status + ').');
      if (+response.headers.get('Content-Length') > maxReplayBytes) throw new Error('The replay ' + url.pathname + ' is larger than 4 MB.');
      return response.text();
    }).then(function(text) {
      if (text.length > maxReplayBytes) throw new Error('The replay ' + url.pathname + ' is larger than 4 MB.');
      return text;
    });
  }

  // ---- the game's files, each read as it comes in
  var files = volleyBuild.files || {'volley.js': 0, 'volley.wasm': 0, 'volley.data': 0};
  var names = Object.keys(files);
  var received = {}, expected = {};
  names.forEach(function(name) { received[name] = 0; expected[name] = files[name]; });
  function showDownload() {
    var got = 0, total = 0;
    names.forEach(function(name) { got += received[name]; total += Math.max(expected[name], received[name]); });
    progress('Downloading\u2026 ' + (total > 0 ? Math.floor(100 * got / total) : 0) + ' %', total > 0 ? got / total : 0);
  }
  function download(name) {
    var url = name + (volleyBuild.id ? '?build=' + volleyBuild.id : '');
    return fetch(url).then(function(response) {
      if (!response.ok) throw new Error('Cannot download ' + name + ' (HTTP ' + response.status + '): is the whole folder of the build served?');
      if (!expected[name]) expected[name] = +response.headers.get('Content-Length') || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [];
      var pump = function() {
        return reader.read().then(function(chunk) {
          if (chunk.done) return new Blob(parts).arrayBuffer();
          parts.push(chunk.value);
          received[name] += chunk.value.length;
          showDownload();
          return pump();
        });
      };
      return pump();
    }, function() {
      throw new Error('Cannot download ' + name + ': the network failed. Volley plays offline only once it has been opened online.');
    });
  }

  function fail(error) {
    progress('');
    show(error.message || String(error));
    post({status: 'page-error', lines: lines.concat([String(error.message || error)])});
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function(text) { lines.push(text); console.log(text); },
    printErr: function(text) { lines.push(text); errorLines.push(text); console.error(text); },
    volleyPage: {
      report: show,
      refused: function() {
        progress('');
        post({status: 'refused', lines: lines});
      },
      resumed: function() {
        show('');
        progress('Starting\u2026', 1);
      },
    },
    volleyFrameShown: function(gameFrames) {
      if (firstFrame === null) {
        firstFrame = performance.now();
        canvasSize = [canvas.width, canvas.height];
        progress('');
        if (second) {
          var frame = document.createElement('iframe');
          frame.style.display = 'none';
          frame.src = second;
          document.body.appendChild(frame);
        }
      }
      frames = gameFrames;
      if (gameFrames >= framesFrom && gameFrames <= framesTo) shown.push([performance.now(), gameFrames]);
      while (inputs.length > 0 && inputs[0].frame <= frames) send(inputs.shift());
    },
    volleyCommitted: function() { commitFrames.push(frames); },
    // The time each pass of the game's loop takes, beside the pictures' pace (tests).
    preMainLoop: function() { loopStart = performance.now(); },
    postMainLoop: function() { if (frames >= framesFrom && frames <= framesTo) loopMs.push(performance.now() - loopStart); },
    // WATCH on the ranking page: the save is stored, and the page opens on the replay.
    volleyWatch: function(text) {
      try {
        sessionStorage.setItem(keptReplay, text);
        sessionStorage.setItem(keptReturn, location.search);
      } catch (error) {
        show('The browser would not keep the replay for this page: ' + error.message);
        return;
      }
      if (Module.volleyPersist) Module.volleyPersist();
      var watch = location.pathname + '?replay=kept';
      // Test runs: the replay's page reports too, as NAME-watch, with ?watch-args= as its options.
      if (reportName)
        watch += '&report=' + encodeURIComponent(reportName + '-watch') + '&args=' + encodeURIComponent(query.get('watch-args') || '');
      setTimeout(function() { location.href = watch; }, 200);
    },
    setStatus: function() {},  // the page shows its own progress
    onExit: function(status) {
      // The runtime may report its end twice (the loop's end, then its last callback).
      if (exited) return;
      exited = true;
      if (status === 2) {
        show('Volley does not take these options (?args=' + args.join(' ') + '):', lines.join('\n'));
      } else if (status !== 0) {
        show('Volley stopped with status ' + status + ':', lines.slice(-8).join('\n'));
      } else if (!reportName && Module.volleyReplay) {
        // The watcher left the replay: back to the game, with the options it had.
        var back = sessionStorage.getItem(keptReturn) || '';
        sessionStorage.removeItem(keptReturn);
        location.href = location.pathname + (back.indexOf('?') === 0 ? back : '');
      } else if (!reportName && args.indexOf('--frames') < 0) {
        show('Volley has quit. Reload the page to play again.');
      }
      progress('');
      post({status: status, lines: lines, firstFrameMs: firstFrame, frames: frames, commitFrames: commitFrames,
            startMs: started, shown: shown, loopMs: loopMs, canvas: canvasSize,
            page: [innerWidth, innerHeight, devicePixelRatio], note: note.textContent, screenshot: screenshot()});
    },
    onAbort: function(what) {
      progress('');
      show('The game stopped: ' + what + '. Reload the page to play again.');
      post({status: 'abort', lines: lines.concat(['abort: ' + what])});
    },
  };

  if (leaveWhen) {
    var watching = setInterval(function() {
      var found = [];
      try {
        found = Module.FS.readdir(leaveWhen).filter(function(name) { return name[0] !== '.'; });
      } catch (e) { /* not there yet */ }
      if (found.length === 0 || !Module.volleyWhenStored) return;
      clearInterval(watching);
      Module.volleyWhenStored(function(stored) { post({status: stored ? 'left' : 'not-stored', lines: lines, left: found}); });
    }, 20);
  }

  showDownload();
  Promise.all([replayText()].concat(names.map(download))).then(function(got) {
    var replay = got[0], bytes = {};
    names.forEach(function(name, i) { bytes[name] = got[i + 1]; });
    if (replay !== null) {
      Module.volleyReplay = true;  // stores nothing: no save to open, no tab to refuse
      Module.arguments = ['--replay', replayFile].concat(args);
      Module.preRun = [function() { Module.FS.writeFile(replayFile, replay); }];
    }
    Module.wasmBinary = bytes['volley.wasm'];
    Module.getPreloadedPackage = function(name) {
      return name.split('/').pop() === 'volley.data' ? bytes['volley.data'] : null;
    };
    progress('Starting\u2026', 1);
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([bytes['volley.js']], {type: 'text/javascript'}));
    script.onerror = function() { fail(new Error('The game\u2019s script would not load.')); };
    document.body.appendChild(script);
  }).catch(fail);
})();
