// Runs inside volley.js before main(): the save folder in IndexedDB, one tab at a time,
// and the copy of the save back into IndexedDB after each commit and when the page hides.
(function() {
  var saveDir = '/home/web_user/.local/share/volley';
  var page = Module['volleyPage'] || {};
  var report = page.report || function(text) { err(text); };

  function mkdirs(path) {
    var at = '';
    path.split('/').forEach(function(part) {
      if (!part) return;
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
  }

  var syncing = false, again = false, failed = false, whenStored = [];
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) {
        var text = '[Settings] cannot save ' + saveDir + '/settings.db: the browser refused to store it (' +
                   (error.name || error.message || error) + ')';
        err(text);
        if (!failed) report('Your progress cannot be stored in this browser: its storage is full or refused.');
        failed = true;
      } else if (failed) {
        failed = false;
        out('[Settings] the browser stores ' + saveDir + '/settings.db again');
        report('');
      }
      if (again) { again = false; persist(); return; }
      whenStored.splice(0).forEach(function(done) { done(!error); });
    });
  }
  Module['volleyPersist'] = persist;
  // done(true) once every copy asked for so far has reached IndexedDB (false: refused);
  // it asks for none itself.
  Module['volleyWhenStored'] = function(done) {
    if (syncing) whenStored.push(done);
    else done(!failed);
  };

  Module['preRun'] = Module['preRun'] || [];
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function() {
    ENV['VOLLEY_ASSETS'] = '/assets';  // volley.data unpacks there
    // The texts follow the browser's languages (navigator.languages, best first), handed to
    // the game as gettext's LANGUAGE list: "de-CH" is "de_CH", tried before "de".
    var languages = navigator.languages && navigator.languages.length ? navigator.languages
                                                                      : [navigator.language || 'en'];
    ENV['LANGUAGE'] = Array.prototype.map.call(languages, function(code) {
      return String(code).replace('-', '_');
    }).join(':');
    if (!ENV['LANG'] || /^C(\.|$)/.test(ENV['LANG'])) ENV['LANG'] = ENV['LANGUAGE'].split(':')[0] + '.UTF-8';
    if (Module['volleyReplay']) return;  // a replay plays from memory: no save, no lock
    mkdirs(saveDir);
    FS.mount(IDBFS, {}, saveDir);

    // The desktop locks the data folder; a page takes the browser's lock of the same name,
    // held until the page goes away. A second tab is refused as a second game is.
    addRunDependency('volley-lock');
    var locked = function() {
      addRunDependency('volley-save');
      FS.syncfs(true, function(error) {
        if (error) {
          err('[Settings] cannot read the save from the browser: ' + (error.name || error.message || error));
          report('Your progress cannot be stored in this browser: its storage is refused.');
          failed = true;
        }
        removeRunDependency('volley-save');
      });
      removeRunDependency('volley-lock');
    };
    if (navigator.locks && navigator.locks.request) {
      var name = 'volley ' + saveDir;
      var hold = function() {
        locked();
        return new Promise(function() {});  // held for the page's life
      };
      navigator.locks.request(name, {ifAvailable: true}, function(lock) {
        if (lock) return hold();
        out('volley: the data folder ' + saveDir + ' is in use by another volley; waiting for it to close');
        report('Volley is already open in another tab or window of this browser. It starts here as soon as ' +
               'that one is closed.');
        if (page.refused) page.refused();
        // Queued behind the other page: granted once it is gone.
        navigator.locks.request(name, function() {
          if (page.resumed) page.resumed();
          return hold();
        });
        return undefined;
      });
    } else {
      locked();
    }

    var hide = function() { persist(); };
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') hide();
    });
    window.addEventListener('pagehide', hide);
  });
})();
