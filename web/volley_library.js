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

  // After every frame shown: lets the page know how far the game is (the first frame of
  // the title page is the moment it can be played).
  volley_web_frame_shown: function() {
    if (typeof Module['volleyFrameShown'] === 'function') Module['volleyFrameShown']();
  },
});
