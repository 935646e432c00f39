// Runs inside kestrel.js before the game starts: the profile's folder in the browser's storage,
// the command line from the page's address, and the hooks the page (and its test) may call.
(function () {
  var kProfileDir = '/profile';

  // Only these address parameters reach the game, each checked before it is passed on; the
  // game's own parser checks them again.
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = ['--data-dir', kProfileDir];
  var seed = params.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);
  var clock = params.get('clock');
  if (clock !== null && /^[0-9T:.+Z-]{10,32}$/.test(clock)) args.push('--clock', clock);
  var ads = params.get('ads');
  if (ads !== null && /^(watch|cancel|click|fail|none)$/.test(ads)) args.push('--ads', ads);
  Module['arguments'] = args;

  Module['preRun'] = Module['preRun'] || [];
  // The profile's lock: a file lock means nothing in the browser, so another tab of the game
  // would overwrite this one's progress. The first tab holds a Web Lock for as long as it is
  // open; a later one is told, and the game there plays without saving.
  Module['preRun'].push(function () {
    if (typeof navigator === 'undefined' || !navigator.locks) return;
    addRunDependency('kestrel-lock');
    navigator.locks.request('kestrel-profile', { ifAvailable: true }, function (lock) {
      Module['kestrelProfileInUse'] = lock === null;
      removeRunDependency('kestrel-lock');
      // Held until the tab goes.
      return lock === null ? undefined : new Promise(function () {});
    });
  });
  Module['preRun'].push(function () {
    FS.mkdir(kProfileDir);
    FS.mount(IDBFS, {}, kProfileDir);
    addRunDependency('kestrel-profile');
    FS.syncfs(true, function (error) {
      if (error) console.warn('kestrel: the saved profile could not be read from browser storage', error);
      removeRunDependency('kestrel-profile');
    });
  });

  // One copy to storage at a time; a save during a copy is copied once that one is done.
  var syncing = false;
  var again = false;
  Module['kestrelSyncProfile'] = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('kestrel: the profile could not be written to browser storage', error);
      Module['kestrelProfileWrites'] = (Module['kestrelProfileWrites'] || 0) + 1;
      if (again) {
        again = false;
        Module['kestrelSyncProfile']();
      }
    });
  };

  var running = false;
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    running = true;
    if (params.get('autoplay') === '1') Module.ccall('kestrel_autoplay', 'number', [], []);
  });

  function ask(name, types, values) {
    if (!running) return null;
    return JSON.parse(Module.ccall(name, 'string', types || [], values || []));
  }

  // Readings as plain data; nothing here takes a file name or runs a command.
  window.kestrel = {
    running: function () { return running; },
    state: function () { return ask('kestrel_state'); },
    screenPoint: function (path) { return ask('kestrel_screen_point', ['string'], [String(path)]); },
    nextSuit: function () { return ask('kestrel_next_suit'); },
    autoplay: function () { return running && Module.ccall('kestrel_autoplay', 'number', [], []) === 1; },
    // True once every copy of the profile asked for so far has reached the browser's storage.
    profileStored: function () { return !syncing && !again; },
  };
})();
