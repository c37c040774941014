// The web host's side in the page, run before the program (linked with --pre-js).
//
// Saves: /saves is the browser's IndexedDB. It is read before main() starts, and written back
// whenever the game saved a file (Module.vhSyncSaves, called by web_host.cpp).
// Gestures: the first tap asks for full screen and a landscape lock (a browser grants both only
// after a gesture); the browser's back gesture (or back button) presses the game's back key
// instead of leaving the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('vornhollow: the saved game could not be read from the browser: ' + error);
    removeRunDependency('saves');
  });
});

(function () {
  var syncing = false, again = false;
  // False when a copy is running: the caller asks again later.
  Module.vhSyncSaves = function () {
    if (syncing) { again = true; return false; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('vornhollow: the game could not be saved in the browser: ' + error);
      if (again) { again = false; Module.vhSyncSaves(); }
    });
    return true;
  };
})();

if (typeof window !== 'undefined') {
  var asked = false;
  var takeScreen = function () {
    if (asked) return;
    asked = true;
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    };
    if (request) {
      var asking = request.call(page, { navigationUI: 'hide' });
      if (asking && asking.then) asking.then(lock, function () {});
      else lock();
    } else {
      lock();
    }
  };
  window.addEventListener('pointerdown', takeScreen, true);
  window.addEventListener('touchstart', takeScreen, true);

  // One page of history of our own: going back lands on it again, as the back key.
  history.pushState({ vornhollow: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ vornhollow: true }, '');
    if (Module.calledRun && Module._vh_web_back) Module._vh_web_back();
  });
}
