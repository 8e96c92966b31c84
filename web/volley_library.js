// The page's side of the browser build, linked into volley.js with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes the page's audio context on the first touch, click or key through
  // autoResumeAudioContext; it calls it (and dynCall) by name, so they are pulled in here.
  volley_web_persist__deps: ['$autoResumeAudioContext', '$dynCall', '$FS', '$IDBFS', '$ENV'],
  // After every commit of the save: copies the save folder into IndexedDB (web/pre.js).
  volley_web_persist: function() {
    if (typeof Module['volleyCommitted'] === 'function') Module['volleyCommitted']();
    if (typeof Module['volleyPersist'] === 'function') Module['volleyPersist']();
  },

  // SDL sizes the canvas at the page's pixel ratio. A phone at 3 would draw nine times the
  // pixels of its page; at most 2 keeps software drawing at the game's full speed.
  emscripten_get_device_pixel_ratio: function() {
    var cap = Module['volleyMaxPixelRatio'] || 2;
    return Math.min(cap, (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1);
  },

  // After every frame shown: lets the page know how far the game is (the first frame of
  // the title page is the moment it can be played).
  volley_web_frame_shown: function(gameFrames) {
    if (typeof Module['volleyFrameShown'] === 'function') Module['volleyFrameShown'](gameFrames);
  },

  volley_web_watch__deps: ['$FS'],
  volley_web_watch: function(file) {
    var path = UTF8ToString(file);
    if (typeof Module['volleyWatch'] !== 'function') return;
    try {
      Module['volleyWatch'](FS.readFile(path, {encoding: 'utf8'}));
    } catch (e) {
      err('[Replay] cannot read the replay ' + path + ': ' + e);
    }
  },

  // The ranking server's requests (RankingHttp in the browser build): the page's fetch, with
  // the desktop's limits. The answer must come within connect + write + read seconds, and
  // then each further part of it within read seconds; an answer longer than `maxAnswer`
  // bytes is cut off and counts as none. The server has to allow this page's origin (its
  // --cors-origin) and show it the Retry-After header.
  $volleyFetches: {},
  volley_web_fetch__deps: ['$volleyFetches'],
  volley_web_fetch: function(id, method, url, body, bodyLength, contentType, token, maxAnswer, connectSeconds,
                             writeSeconds, readSeconds) {
    var request = {controller: new AbortController(), timer: 0, why: '', dropped: false};
    volleyFetches[id] = request;
    var headers = {};
    var type = UTF8ToString(contentType), bearer = UTF8ToString(token);
    if (type) headers['Content-Type'] = type;
    if (bearer) headers['Authorization'] = 'Bearer ' + bearer;
    var init = {method: UTF8ToString(method), headers: headers, signal: request.controller.signal, mode: 'cors',
                credentials: 'omit', cache: 'no-store', redirect: 'error'};
    if (body) init.body = HEAPU8.slice(body, body + bodyLength);
    var address = UTF8ToString(url);
    function wait(seconds, why) {
      clearTimeout(request.timer);
      request.timer = setTimeout(function() {
        request.why = why;
        request.controller.abort();
      }, seconds * 1000);
    }
    function finish(status, bytes, retryAfter) {
      clearTimeout(request.timer);
      delete volleyFetches[id];
      if (request.dropped || ABORT) return;
      var at = Module['_volley_web_fetch_buffer'](id, bytes.length);
      if (at) HEAPU8.set(bytes, at);  // read HEAPU8 after the call: the memory may have grown
      Module['_volley_web_fetch_answered'](id, status, retryAfter);
    }
    function failed(text) { finish(0, new TextEncoder().encode(text), 0); }
    var tooLong = "the server's answer is longer than " + maxAnswer + ' bytes';  // the desktop's words
    wait(connectSeconds + writeSeconds + readSeconds, 'no answer within ' +
         (connectSeconds + writeSeconds + readSeconds) + ' s');
    fetch(address, init).then(function(response) {
      var retry = parseInt(response.headers.get('Retry-After') || '', 10);
      retry = retry > 0 ? Math.min(retry, 86400) : 0;
      if (+response.headers.get('Content-Length') > maxAnswer) {
        request.why = tooLong;
        request.controller.abort();
        throw new Error(tooLong);
      }
      var parts = [], length = 0;
      var done = function() {
        var bytes = new Uint8Array(length), at = 0;
        parts.forEach(function(part) { bytes.set(part, at); at += part.length; });
        finish(response.status, bytes, retry);
      };
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function(whole) {
          if (whole.byteLength > maxAnswer) throw new Error(tooLong);
          parts.push(new Uint8Array(whole));
          length = whole.byteLength;
          done();
        });
      }
      var reader = response.body.getReader();
      var pump = function() {
        wait(readSeconds, 'no answer for ' + readSeconds + ' s');
        return reader.read().then(function(chunk) {
          if (chunk.done) return done();
          length += chunk.value.length;
          if (length > maxAnswer) {
            request.why = tooLong;
            request.controller.abort();
            throw new Error(tooLong);
          }
          parts.push(chunk.value);
          return pump();
        });
      };
      return pump();
    }).catch(function(error) {
      if (request.dropped) return;
      if (request.why === tooLong) failed(tooLong);
      else if (request.why) failed('the server cannot be reached (' + request.why + ')');
      // The browser tells a refused origin from a dead server no better than this.
      else if (error instanceof TypeError) failed('the server cannot be reached (no answer, or it does not allow ' + location.origin + ')');
      else failed('the server cannot be reached (' + (error.message || error) + ')');
    });
  },

  volley_web_fetch_abort__deps: ['$volleyFetches'],
  volley_web_fetch_abort: function(id) {
    var request = volleyFetches[id];
    if (!request) return;
    request.dropped = true;
    clearTimeout(request.timer);
    delete volleyFetches[id];
    request.controller.abort();
  },

  // After a change of the ranking's queue in the save folder: copies the folder into
  // IndexedDB, as after a commit of the save.
  volley_web_store_files: function() {
    if (typeof Module['volleyPersist'] === 'function') Module['volleyPersist']();
  },
});
