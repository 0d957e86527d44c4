// Runs inside game.js before the game starts, beside the Module the page defined: keeps the
// player's data folder in the browser's IndexedDB, and starts the sound on the first touch.
(function () {
  // The folder the game keeps its saves and preferences in when it runs in a page.
  var DATA_DIR = "/brindlewick";
  var STORE_REFUSED =
    "This browser does not keep the game's progress (private window?): you can play, " +
    "but progress will be lost when the page closes.";

  var storeUsable = false;
  var warned = false;
  function warnOnce(text, why) {
    if (why) err("storage: " + why);
    if (warned) return;
    warned = true;
    if (typeof Module.bwWarn == "function") Module.bwWarn(text);
    else err(text);
  }

  // The saved folder is read back in before main, so the game finds last visit's files.
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree(DATA_DIR);
    // Without IndexedDB at all, emscripten's store would stop the whole program; the folder
    // then stays a plain one in memory.
    var idb = typeof indexedDB != "undefined" ? indexedDB :
      typeof window == "object" ? window.indexedDB || window.webkitIndexedDB : null;
    if (!idb) {
      warnOnce(STORE_REFUSED, "no IndexedDB");
      return;
    }
    try {
      FS.mount(IDBFS, {}, DATA_DIR);
    } catch (e) {
      warnOnce(STORE_REFUSED, e);
      return;
    }
    addRunDependency("bw-store");
    try {
      FS.syncfs(true, function (e) {
        if (e) warnOnce(STORE_REFUSED, e);
        else storeUsable = true;
        removeRunDependency("bw-store");
      });
    } catch (e) {
      warnOnce(STORE_REFUSED, e);
      removeRunDependency("bw-store");
    }
  });

  // The game calls this after each write and never while a copy runs; `done` lets it start
  // the next. A store that fails leaves the game playing on its copy in memory.
  Module.bwSyncOut = function (done) {
    if (!storeUsable) {
      done();
      return;
    }
    try {
      FS.syncfs(false, function (e) {
        if (e) warnOnce(STORE_REFUSED, e);
        done();
      });
    } catch (e) {
      warnOnce(STORE_REFUSED, e);
      done();
    }
  };

  // Browsers keep sound suspended until the player touches the page. OpenAL's contexts are
  // made when the game opens its device; each gesture wakes those still asleep, until all are.
  var GESTURES = ["pointerdown", "touchstart", "keydown"];
  var said = false;
  function wakeSound() {
    if (typeof AL == "undefined" || !AL.contexts) return;
    var asleep = 0;
    var woken = [];
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (!ctx || ctx.state == "running" || ctx.state == "closed") continue;
      asleep++;
      woken.push(ctx.resume());
    }
    if (!woken.length) return;
    Promise.all(woken).then(function () {
      if (said) return;
      said = true;
      out("Sound started on the first touch (" + asleep + " audio context" +
          (asleep == 1 ? "" : "s") + ")");
      GESTURES.forEach(function (name) {
        document.removeEventListener(name, wakeSound, true);
      });
    }, function (e) {
      err("sound: could not start: " + e);
    });
  }
  if (typeof document != "undefined") {
    GESTURES.forEach(function (name) {
      document.addEventListener(name, wakeSound, true);
    });
  }
})();
