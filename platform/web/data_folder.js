// Keeps the game's data folder in IndexedDB, in the browser file system's own
// layout. It is read once before the game opens. Each save writes every file
// of the folder in one IndexedDB transaction, begun before save() returns: a
// page that is being hidden or closed may run no further callback, so nothing
// may wait on one (the file system's own two-way sync does).
Module.tessaruneData = {
  isLoaded: false,
  // A folder that could not be read is never written back: that would erase
  // the player's saved game in IndexedDB instead of keeping it.
  canWrite: false,
  folder: null,
  db: null,
  stored: {},  // the paths IndexedDB holds, as last written
  writing: 0,
  waiting: [],

  // Read only once this tab holds the game, so that it reads what the tab
  // that played before it saved.
  mount: function (folder) {
    var self = this;
    Module.tessarunePage.claim(function () { self.load(folder); });
  },

  load: function (folder) {
    var self = this;
    self.folder = folder;
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('tessarune: the saved data could not be read; this visit keeps its own', error);
        self.isLoaded = true;
        return;
      }
      IDBFS.getDB(folder, function (dbError, db) {
        self.db = db;
        self.stored = self.localEntries() || {};
        self.canWrite = !dbError && !!db;
        self.isLoaded = true;
      });
    });
  },

  localEntries: function () {
    var found = null;
    IDBFS.getLocalSet(FS.lookupPath(this.folder).node.mount, function (error, set) {
      if (!error) found = set.entries;
    });
    return found;
  },

  save: function () {
    if (!this.canWrite) return;
    var self = this;
    var local = self.localEntries();
    var transaction;
    try {
      transaction = self.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      Object.keys(local).forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (!error) store.put(entry, path);
        });
      });
      Object.keys(self.stored).forEach(function (path) {
        if (!(path in local)) store.delete(path);
      });
    } catch (error) {
      // Nothing of a refused save lands; the copy in memory is still whole,
      // and the next save writes every file again.
      console.warn('tessarune: the saved data could not be written', error);
      if (transaction) transaction.abort();
      return;
    }
    self.writing++;
    var before = self.stored;
    var finish = function (event) {
      if (event.type !== 'complete') {
        console.warn('tessarune: the saved data could not be written', transaction.error);
        // IndexedDB still holds what it held: the next save deletes those too.
        Object.keys(before).forEach(function (path) { self.stored[path] = before[path]; });
      }
      if (--self.writing > 0) return;
      var waiting = self.waiting;
      self.waiting = [];
      waiting.forEach(function (resolve) { resolve(); });
    };
    transaction.oncomplete = finish;
    transaction.onabort = finish;
    self.stored = local;
    if (transaction.commit) transaction.commit();
  },

  // Resolves once every save begun so far has reached IndexedDB.
  whenSaved: function () {
    if (this.writing === 0) return Promise.resolve();
    var self = this;
    return new Promise(function (resolve) { self.waiting.push(resolve); });
  },
};
