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
});
