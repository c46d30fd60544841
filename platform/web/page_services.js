// What the page does for the game on a phone: one tab plays at a time, new
// versions are taken on the menu, the saved data is kept from eviction, the
// screen stays awake during a game, the share sheet, vibration and the
// install button. The game tells it what it is doing through report().
Module.tessarunePage = {
  LOCK: 'tessarune-game',
  isPlaying: false,     // this tab holds the game
  isElsewhere: false,   // another tab does, and the notice says so
  hasPlayed: false,     // the game has run in this tab: its memory is stale once another tab plays
  startGame: null,      // runs once, when this tab first holds the game
  releaseLock: null,
  channel: null,
  beaten: null,         // without locks, while this tab claims the game: told that another plays or claims it first
  claimNumber: 0,       // without locks: the lowest of the tabs claiming together takes the game
  waitingToPlay: false, // without locks: "Play here" waits for the playing tab to leave
  moment: {isPlaying: false, isOnMenu: false},
  isUpdateReady: false,
  isReloading: false,
  wakeLock: null,
  installPrompt: null,
  isKeepAsked: false,

  start: function () {
    var self = this;
    self.channel = 'BroadcastChannel' in window ? new BroadcastChannel('tessarune-tab') : null;
    if (self.channel) self.channel.onmessage = function (event) { self.heard(event.data); };
    document.getElementById('play-here').addEventListener('click', function () { self.playHere(); });
    document.getElementById('install').addEventListener('click', function () { self.install(); });
    document.addEventListener('visibilitychange', function () {
      self.keepAwake();
      self.followVisibilityWithSound();
    });
    ['touchend', 'mouseup', 'click', 'keydown'].forEach(function (type) {
      document.addEventListener(type, function () { self.wakeSound(); }, {capture: true, passive: true});
    });
    // SDL asks to cancel every touch event it takes; a touchcancel cannot be
    // cancelled, and asking logs an error, so for it the request is dropped.
    document.getElementById('canvas').addEventListener('touchcancel', function (event) {
      if (!event.cancelable) event.preventDefault = function () {};
    }, true);
    window.addEventListener('beforeinstallprompt', function (event) {
      event.preventDefault();  // the menu's button asks instead of the browser's own bar
      self.installPrompt = event;
      self.showInstall();
    });
    window.addEventListener('appinstalled', function () {
      self.installPrompt = null;
      self.showInstall();
    });
    // Once the game's files have come: the worker then takes the hashed ones
    // from the browser's cache instead of downloading them again.
    Module.postRun = [].concat(Module.postRun || [], function () { self.watchUpdates(); });
  },

  // Runs `play` once this tab holds the game: at once when no other tab has
  // it, or after the player chose "Play here".
  claim: function (play) {
    var self = this;
    self.startGame = play;
    if (navigator.locks) {
      navigator.locks.request(self.LOCK, {ifAvailable: true}, function (lock) {
        if (lock) return self.hold();
        self.showElsewhere(true);
      });
      return;
    }
    // Without locks the tabs ask each other: a tab that plays answers at
    // once. Tabs that start together each claim the game under a random
    // number and the lowest takes it; the claim is made again after a random
    // wait, so that a claim heard late still counts before the game opens.
    var isBeaten = false;
    var roundsLeft = 2;
    self.claimNumber = Math.random();
    self.beaten = function () { isBeaten = true; };
    var round = function () {
      if (isBeaten || roundsLeft-- === 0) {
        self.beaten = null;
        if (isBeaten) self.showElsewhere(true);
        else self.hold();
        return;
      }
      self.post({kind: 'claim', number: self.claimNumber});
      setTimeout(round, 300 + 200 * Math.random());
    };
    round();
  },

  // The lock is held until the promise returned settles.
  hold: function () {
    var self = this;
    if (self.hasPlayed) {
      // Another tab has played since this one did: the saved state is read anew.
      self.isReloading = true;
      location.reload();
      return new Promise(function () {});
    }
    self.isPlaying = self.hasPlayed = true;
    self.showElsewhere(false);
    var play = self.startGame;
    self.startGame = null;
    if (play) play();
    return new Promise(function (release) { self.releaseLock = release; });
  },

  playHere: function () {
    var self = this;
    if (self.isPlaying) return;
    self.post('take-over');
    if (navigator.locks) {
      navigator.locks.request(self.LOCK, function () { return self.hold(); });
    } else {
      self.waitingToPlay = true;  // until the playing tab says it has left
      setTimeout(function () { if (self.waitingToPlay) self.heard('left'); }, 2000);
    }
  },

  heard: function (message) {
    var self = this;
    if (message && message.kind === 'claim') {
      if (self.isPlaying) self.post('playing');
      else if (self.beaten && message.number < self.claimNumber) self.beaten();
      // A tab that began after this one claimed hears of it too.
      else if (self.beaten) self.post({kind: 'claim', number: self.claimNumber});
    } else if (message === 'take-over' && self.isPlaying) self.leave();
    else if (message === 'playing' && self.beaten) self.beaten();
    else if (message === 'left' && self.waitingToPlay) {
      self.waitingToPlay = false;
      self.hold();
    }
  },

  // Another tab takes the game: this one saves it, writes nothing more, and
  // lets go only once the save has reached IndexedDB.
  leave: function () {
    var self = this;
    self.isPlaying = false;
    if (Module.calledRun) Module.ccall('tessarune_leave_tab', null, [], []);
    Module.tessaruneData.canWrite = false;
    self.showElsewhere(true);
    self.report(false, false);
    Module.tessaruneData.whenSaved().then(function () {
      if (self.releaseLock) self.releaseLock();
      self.releaseLock = null;
      self.post('left');
    });
  },

  post: function (message) { if (this.channel) this.channel.postMessage(message); },

  showElsewhere: function (isShown) {
    this.isElsewhere = isShown;
    document.getElementById('elsewhere').hidden = !isShown;
  },

  // From the game after every change: whether a game is running, and whether
  // it is on its menu, where nothing in play can be lost.
  report: function (isPlaying, isOnMenu) {
    this.moment = {isPlaying: isPlaying, isOnMenu: isOnMenu};
    this.keepAwake();
    this.showInstall();
    this.takeUpdate();
  },

  // A build's service worker is looked for at every start; a new one that
  // takes over while the page is open is loaded on the menu.
  watchUpdates: function () {
    var self = this;
    if (!('serviceWorker' in navigator)) return;
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController) self.isUpdateReady = true;
      hadController = true;
      self.takeUpdate();
    });
    navigator.serviceWorker.register('sw.js')
      .then(function (registration) { return registration.update(); })
      .catch(function (error) { console.warn('tessarune: no update check', error); });
  },

  takeUpdate: function () {
    var self = this;
    if (!self.isUpdateReady || self.isReloading || !self.moment.isOnMenu) return;
    self.isReloading = true;
    console.log('tessarune: a new version is ready; loading it');
    Module.tessaruneData.whenSaved().then(function () { location.reload(); });
  },

  // Held while a game runs in view; the browser lets go by itself when the
  // page is hidden, and it is asked for again once the game runs in view.
  keepAwake: function () {
    var self = this;
    if (!navigator.wakeLock) return;
    var wanted = self.isPlaying && self.moment.isPlaying && document.visibilityState === 'visible';
    if (wanted === !!self.wakeLock) return;
    if (!wanted) {
      var held = self.wakeLock;
      self.wakeLock = null;
      held.then(function (sentinel) { if (sentinel) sentinel.release(); });
      return;
    }
    var asked = navigator.wakeLock.request('screen').then(function (sentinel) {
      sentinel.addEventListener('release', function () { if (self.wakeLock === asked) self.wakeLock = null; });
      return sentinel;
    }, function (error) {
      console.warn('tessarune: the screen may dim', error);
      if (self.wakeLock === asked) self.wakeLock = null;
      return null;
    });
    self.wakeLock = asked;
  },

  showInstall: function () {
    document.getElementById('install').hidden = !(this.installPrompt && this.moment.isOnMenu && this.isPlaying);
  },

  install: function () {
    var self = this;
    var prompt = self.installPrompt;
    if (!prompt) return;
    self.installPrompt = null;  // a prompt opens once
    self.showInstall();
    prompt.prompt();
    if (prompt.userChoice) prompt.userChoice.then(function (choice) { console.log('tessarune: install ' + choice.outcome); });
  },

  // Where the page runs in a tab and the browser offers no prompt of its own
  // (Safari, Firefox), how that browser puts it on the home screen: 'share'
  // (its Share button), 'menu' (its own menu) or 'file' (the File menu of a
  // Mac); '' once installed, while a prompt is on offer, and where the
  // browser installs no pages (a desktop's Firefox).
  manualInstallWay: function () {
    var isInstalled = navigator.standalone === true || ['standalone', 'fullscreen', 'minimal-ui'].some(function (mode) {
      return window.matchMedia('(display-mode: ' + mode + ')').matches;
    });
    if (isInstalled || this.installPrompt) return '';
    var agent = navigator.userAgent;
    // An iPad's Safari says it is a Mac, one with a touch screen.
    if (/iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1)) return 'share';
    if (/Android/.test(agent)) return 'menu';
    if (/Macintosh/.test(agent) && /Version\/[\d.]+ Safari/.test(agent)) return 'file';
    return '';
  },

  // Asked once, with the first saved game: a phone short of space may
  // otherwise drop the saved data.
  keepStorage: function () {
    if (this.isKeepAsked || !navigator.storage || !navigator.storage.persist) return;
    this.isKeepAsked = true;
    navigator.storage.persisted().then(function (isKept) {
      return isKept || navigator.storage.persist();
    }).then(function (isKept) {
      console.log('tessarune: storage persistence ' + (isKept ? 'granted' : 'refused'));
    }, function (error) {
      console.warn('tessarune: storage persistence not asked', error);
    });
  },

  // A browser starts an audio context only from a touchend, click or key
  // handler (Safari from nothing else): the game's context is made and
  // resumed inside the first such event's own handler, and SDL's sound takes
  // it when it opens. Each later one resumes it if the browser has stopped it
  // (the page was hidden, a call came in).
  wakeSound: function () {
    var SDL2 = Module['SDL2'] || (Module['SDL2'] = {});
    if (!SDL2.audioContext) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      SDL2.audioContext = new Context();
    }
    if (SDL2.audioContext.state === 'running') return;
    SDL2.audioContext.resume().catch(function (error) { console.warn('tessarune: sound not resumed', error); });
  },

  // A hidden page plays nothing and runs no audio callback; shown again, the
  // sound goes on where the browser allows that without a tap, else at the next one.
  followVisibilityWithSound: function () {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context || context.state === 'closed') return;
    var isHidden = document.visibilityState === 'hidden';
    (isHidden ? context.suspend() : context.resume()).catch(function () {});
  },

  vibrate: function (pattern) {
    if (navigator.vibrate) navigator.vibrate(pattern);
  },

  // The system's share sheet with the picture as a PNG file where the browser
  // shares files; elsewhere the text goes on the clipboard. `told(isCopied)`
  // runs once the clipboard has answered, with whether it took the text.
  share: function (path, subject, text, told) {
    var file = null;
    try {
      file = new File([FS.readFile(path)], path.split('/').pop(), {type: 'image/png'});
    } catch (error) {
      console.warn('tessarune: the share picture could not be read', error);
    }
    var shared = file && navigator.share && navigator.canShare && navigator.canShare({files: [file]});
    if (!shared) {
      this.copy(text, told);
      return;
    }
    var self = this;
    navigator.share({files: [file], title: subject, text: text}).then(function () {
      console.log('tessarune: shared');
    }, function (error) {
      // The player closing the sheet is no failure.
      if (error.name === 'AbortError') return;
      console.warn('tessarune: the share sheet failed', error);
      self.copy(text, told);
    });
  },

  copy: function (text, told) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      told(false);
      return;
    }
    navigator.clipboard.writeText(text).then(function () { told(true); }, function (error) {
      console.warn('tessarune: clipboard', error);
      told(false);
    });
  },
};

Module.tessarunePage.start();
