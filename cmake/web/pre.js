// Runs inside the module before the game starts: the player's data folder is an
// IndexedDB-backed file system, read back from the browser's storage before
// main() opens the preference store in it. When the browser refuses the storage
// (private mode, no room, IndexedDB switched off) the folder stays in memory, the
// game runs without saving, and the reason is kept for the game to report.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  var dir = '/home/web_user/.local/share/valdrune';
  Module['valdruneDataDir'] = dir;
  Module['valdruneStoreError'] = '';
  FS.mkdirTree(dir);
  var refused = function (err) {
    var text = err && err.message ? err.message : String(err);
    Module['valdruneStoreError'] = text || 'the browser refused its storage';
  };
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser keeps no IndexedDB storage');
    FS.mount(IDBFS, {}, dir);
  } catch (err) {
    refused(err);
    return;
  }
  addRunDependency('valdrune-store');
  FS.syncfs(true, function (err) {
    if (err) refused(err);
    removeRunDependency('valdrune-store');
  });
}]);
