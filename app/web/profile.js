// The profile folder lives in the browser's IndexedDB: loaded before main() starts and
// written back after every change the game makes (Module.qmSyncProfile), and once more when
// the page is hidden, so a closed tab loses nothing.
Module.qmProfileDir = '/profile';
Module.arguments = ['--profile-dir', Module.qmProfileDir].concat(Module.arguments || []);
Module.qmProfileSaves = 0;    // writes that reached IndexedDB
Module.qmProfilePending = false;

Module.preRun = [].concat(Module.preRun || [], [function () {
  FS.mkdir(Module.qmProfileDir);
  FS.mount(IDBFS, {}, Module.qmProfileDir);
  addRunDependency('profile');
  FS.syncfs(true, function (err) {
    if (err) console.error('profile: could not read the saved profile from browser storage: ' + err);
    removeRunDependency('profile');
  });
}]);

Module.qmSyncProfile = (function () {
  var busy = false, again = false;
  function run() {
    busy = true;
    Module.qmProfilePending = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('profile: could not save to browser storage: ' + err);
      else Module.qmProfileSaves++;
      busy = false;
      if (again) { again = false; run(); } else Module.qmProfilePending = false;
    });
  }
  // A sync already running may have copied the folder before this change: run once more.
  return function () { if (busy) again = true; else run(); };
})();

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.calledRun) Module.qmSyncProfile();
});
