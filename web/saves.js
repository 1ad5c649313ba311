// The save folder of the browser build, /data, kept in this browser's
// IndexedDB through emscripten's IDBFS. It is read in before the game starts
// (main waits for it) and written back on every push; the game decides when
// to push (src/app/web_saves.cpp): a moment after the store changed, and at
// once when the page is hidden or left.
//
// Two gaps of IDBFS are closed here:
// - It tells a changed file by its modification time in milliseconds, and
//   takes its copy a few callbacks after the push began. A file changed in
//   the same millisecond as that copy, but after it, would look unchanged to
//   the next push and stay behind; so each push first moves the time of
//   every file changed while the last push was under way past that push's
//   end.
// - Its writes finish after the push returns, and a page being closed or
//   reloaded drops the writes still under way. So a push on leaving also
//   keeps the folder in localStorage, which is written at once (the
//   "journal"). Every push writes a stamp file first; a journal with a later
//   stamp than the folder read back from IndexedDB holds the newer save and
//   is put in its place before the game starts.
//
// One page at a time plays on the save: a second tab or window of the game
// would write its own copy over the first one's. The page holds a Web Lock
// on the folder for as long as it lives; a page that finds it taken says so
// and waits, and starts (reading the save the other one left) once the
// other page has gone.
(function () {
  var kDir = '/data';
  var kStampFile = kDir + '/.pushed';  // the stamp of the push that wrote the folder
  var kJournalKey = 'ridgeline-journal:' + kDir;
  var kLockName = 'ridgeline-save:' + kDir;
  var saves = {
    ready: false,      // the stored copy has been read in
    broken: false,     // reading failed: pushing would overwrite the player's progress
    inFlight: false,
    again: false,      // a push was asked for while one was under way
    stamp: 0,          // of the last push begun; increases with every push
    lastStart: 0,      // Date.now() when the last push began ...
    lastDone: 0,       // ... and when it ended
    failing: false,    // the last push failed (said once, until one works)
  };
  Module['ridgelineSaves'] = saves;

  function forEachFile(dir, visit) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode)) forEachFile(path, visit);
      else if (FS.isFile(mode)) visit(path);
    });
  }

  function moveRecentTimesOn() {
    if (saves.lastDone === 0) return;
    var later = Math.max(Date.now(), saves.lastDone + 1);
    forEachFile(kDir, function (path) {
      var t = FS.stat(path).mtime.getTime();
      if (t >= saves.lastStart && t <= saves.lastDone) FS.utime(path, later, later);
    });
  }

  function readStamp() {
    try {
      return parseInt(FS.readFile(kStampFile, { encoding: 'utf8' }), 10) || 0;
    } catch (e) {
      return 0;  // no push has written this folder yet
    }
  }

  // SQLite's shared-memory index (-shm) is rebuilt from the log when missing,
  // and is not kept.
  function kept(path) {
    return path !== kStampFile && !/-shm$/.test(path);
  }

  function toBase64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(s);
  }

  function fromBase64(text) {
    var s = atob(text);
    var bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  function readJournal() {
    try {
      var j = JSON.parse(localStorage.getItem(kJournalKey) || 'null');
      return j && typeof j.stamp === 'number' && j.files ? j : null;
    } catch (e) {
      return null;  // none, unreadable, or no localStorage on this page
    }
  }

  function writeJournal() {
    var files = {};
    forEachFile(kDir, function (path) {
      if (kept(path)) files[path.slice(kDir.length + 1)] = toBase64(FS.readFile(path));
    });
    try {
      localStorage.setItem(kJournalKey, JSON.stringify({ stamp: saves.stamp, files: files }));
    } catch (e) {
      console.warn('ridgeline: cannot keep the save in localStorage (' + e + ')');
    }
  }

  function dropJournalUpTo(stamp) {
    var j = readJournal();
    if (!j || j.stamp > stamp) return;
    try {
      localStorage.removeItem(kJournalKey);
    } catch (e) {}
  }

  // Puts a newer journal in place of the folder just read back.
  function applyJournal() {
    var j = readJournal();
    var stored = readStamp();
    saves.stamp = stored;
    if (!j) return;
    saves.stamp = Math.max(stored, j.stamp);
    if (j.stamp <= stored) return;
    forEachFile(kDir, function (path) {
      if (path !== kStampFile) FS.unlink(path);
    });
    Object.keys(j.files).forEach(function (name) {
      FS.writeFile(kDir + '/' + name, fromBase64(j.files[name]));
    });
    FS.writeFile(kStampFile, String(j.stamp));
    console.log('ridgeline: took the save kept when the page was last left (newer than the stored one)');
  }

  // `leaving`: the page is being hidden or closed, and may be gone before
  // IndexedDB has finished.
  saves.push = function (leaving) {
    if (!saves.ready || saves.broken) return;
    saves.stamp = Math.max(saves.stamp + 1, Date.now());
    FS.writeFile(kStampFile, String(saves.stamp));
    if (leaving) writeJournal();
    if (saves.inFlight) {
      saves.again = true;
      return;
    }
    moveRecentTimesOn();
    var stamp = saves.stamp;
    saves.inFlight = true;
    saves.lastStart = Date.now();
    FS.syncfs(false, function (err) {
      saves.inFlight = false;
      saves.lastDone = Date.now();
      if (err) {
        saves.again = true;
        if (!saves.failing) console.error('ridgeline: cannot save to this browser\'s storage (' + err + '); trying again');
        saves.failing = true;
      } else {
        dropJournalUpTo(stamp);
        if (saves.failing) console.log('ridgeline: saving to this browser\'s storage works again');
        saves.failing = false;
      }
      if (saves.again) {
        saves.again = false;
        // Not from inside IDBFS's own callback, and a second later after a failure.
        setTimeout(function () { saves.push(false); }, err ? 1000 : 1);
      }
    });
  };

  // Calls `onHide` when the page is hidden (another tab, another app, the
  // screen off) or left (closed, reloaded); null stops that.
  var hideListeners = null;
  saves.listenForHide = function (onHide) {
    if (hideListeners) {
      document.removeEventListener('visibilitychange', hideListeners.visibility);
      window.removeEventListener('pagehide', hideListeners.pagehide);
      hideListeners = null;
    }
    if (!onHide) return;
    hideListeners = {
      visibility: function () { if (document.visibilityState === 'hidden') onHide(); },
      pagehide: function () { onHide(); },
    };
    document.addEventListener('visibilitychange', hideListeners.visibility);
    window.addEventListener('pagehide', hideListeners.pagehide);
  };

  // Calls `then` once this page holds the save, for the rest of its life.
  function holdTheSave(then) {
    if (!navigator.locks) {
      then();  // a browser without Web Locks: as before them
      return;
    }
    var forEver = function () { return new Promise(function () {}); };
    navigator.locks.request(kLockName, { ifAvailable: true }, function (lock) {
      if (lock) {
        then();
        return forEver();
      }
      console.log('ridgeline: the game is open in another tab or window; waiting for it to close');
      Module['ridgelinePage'].wait('Ridgeline is already open in another tab or window.\n' +
                                   'Close it, and the game goes on here.');
      navigator.locks.request(kLockName, function () {
        Module['ridgelinePage'].waitOver();
        then();
        return forEver();
      });
      return null;
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdir(kDir);
    FS.mount(IDBFS, {}, kDir);
    addRunDependency('ridgeline-saves');
    holdTheSave(function () { FS.syncfs(true, readIn); });
  });

  function readIn(err) {
    if (err) {
      saves.broken = true;
      console.error('ridgeline: cannot read the saved game from this browser\'s storage (' + err +
                    '); playing without saving, the stored progress is left as it is');
      Module['ridgelinePage'].notice('Ridgeline cannot read its saved game in this browser: ' +
                                     'this time it plays without saving, and the stored progress stays as it was.');
    } else {
      applyJournal();
    }
    saves.ready = true;
    removeRunDependency('ridgeline-saves');
  }
})();
