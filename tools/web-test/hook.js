// Injected by the page test's server into index.html: hands what the page announces (report,
// screenshot, warnings, failures, the exit) back to the server, which the browser cannot
// otherwise tell anything. The page itself knows nothing of it.
"use strict";
(function () {
  // How often this page opened IndexedDB: a tab turned away must never have.
  var storeOpens = 0;
  if (window.indexedDB) {
    var factory = window.indexedDB;
    var plainOpen = factory.open;
    factory.open = function () {
      storeOpens += 1;
      return plainOpen.apply(factory, arguments);
    };
  }
  window.bwTestStoreOpens = function () { return storeOpens; };
  // Tabs the test opens itself (tabs.js) read each other directly and post nothing; a name with
  // "no-locks" plays a browser without Web Locks, and "no-channel" one without BroadcastChannel,
  // so the page takes its other ways.
  var quiet = /^bw-tab/.test(window.name);
  if (/no-locks/.test(window.name)) {
    try {
      delete Navigator.prototype.locks;
    } catch (e) { /* checked below */ }
    if (navigator.locks) Object.defineProperty(navigator, "locks", { value: undefined });
  }
  if (/no-channel/.test(window.name)) delete window.BroadcastChannel;

  function post(kind, body, type) {
    if (quiet) return Promise.resolve();
    return fetch("/__web-test__/" + kind, {
      method: "POST",
      headers: { "Content-Type": type || "text/plain" },
      body: body,  // not keepalive: that caps a body at 64 KiB, and the page stays open anyway
    });
  }
  function json(kind, value) {
    return post(kind, JSON.stringify(value), "application/json");
  }
  // The canvas as the first frame left it: the game may close its window at the exit.
  var canvasAtStart = null;
  window.addEventListener("bw-first-frame", function (e) {
    var c = window.Module.canvas;
    canvasAtStart = { pixels: [c.width, c.height], css: [c.clientWidth, c.clientHeight] };
    json("first-frame", e.detail);
  });
  window.addEventListener("bw-report", function (e) { post("report", e.detail.text); });
  window.addEventListener("bw-warn", function (e) { post("warn", e.detail.text); });
  window.addEventListener("bw-start-ready", function (e) { json("start-ready", e.detail); });
  window.addEventListener("bw-in-use", function (e) { json("in-use", e.detail); });
  window.addEventListener("bw-failure", function (e) { json("failure", e.detail); });
  window.addEventListener("bw-screenshot", function (e) {
    post("screenshot", e.detail.bytes, "image/png");
  });
  // The browser's store against the game's own data folder in memory, file by file, taken
  // while no copy runs (each write starts one at once, so the store must then hold every file
  // as the game last wrote it: the event log as much as the saves). Answers
  // {files: {name: "same" | "differs" | "missing"}}, {busy: true} when a copy was running, or
  // {error}.
  var FOLDER = "/brindlewick";
  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return false;
    return true;
  }
  function compareStore(fs, done) {
    var request = window.indexedDB.open(FOLDER);
    request.onupgradeneeded = function () {
      request.transaction.abort();  // no store at all: nothing of it to make here
    };
    request.onerror = function () { done({ error: "no store: " + request.error }); };
    request.onsuccess = function () {
      var db = request.result;
      // The folder and the store read at one moment: the files now, the store as the last
      // finished copy left it (a later copy's writes come after this transaction).
      if (fs.syncFSRequests > 0) {
        db.close();
        return done({ busy: true });
      }
      var files = {};
      var tx;
      var mine = {};
      try {
        fs.readdir(FOLDER).forEach(function (n) {
          if (n !== "." && n !== ".." && fs.isFile(fs.stat(FOLDER + "/" + n).mode))
            mine[n] = fs.readFile(FOLDER + "/" + n);
        });
        tx = db.transaction(["FILE_DATA"], "readonly");
      } catch (e) {
        db.close();
        return done({ error: String(e) });
      }
      var store = tx.objectStore("FILE_DATA");
      Object.keys(mine).forEach(function (name) {
        var get = store.get(FOLDER + "/" + name);
        get.onsuccess = function () {
          var kept = get.result && get.result.contents;
          files[name] = !kept ? "missing" : sameBytes(new Uint8Array(kept), mine[name]) ? "same" : "differs";
        };
      });
      tx.oncomplete = function () {
        db.close();
        done({ files: files });
      };
      tx.onerror = function () {
        db.close();
        done({ error: String(tx.error) });
      };
    };
  }

  // While the game plays, the store is compared whenever no copy runs; the first file found
  // behind goes out with the exit. The lock file is left out: the game writes it once at the
  // start, before its first save, and only the desktop reads it.
  var lag = null;
  var checks = 0;
  var comparing = false;
  var watch = quiet ? 0 : setInterval(function () {
    var fs = window.Module && window.Module.FS;
    if (comparing || lag || !fs || document.body.hasAttribute("data-exit")) return;
    if (!document.body.hasAttribute("data-first-frame-ms") || fs.syncFSRequests > 0) return;
    comparing = true;
    compareStore(fs, function (store) {
      comparing = false;
      if (!store.files || document.body.hasAttribute("data-exit")) return;
      checks += 1;
      var behind = Object.keys(store.files).filter(function (name) {
        return name !== "brindlewick.lock" && store.files[name] !== "same";
      });
      if (behind.length) {
        lag = { ms: Math.round(performance.now()), files: {} };
        behind.forEach(function (name) { lag.files[name] = store.files[name]; });
      }
    });
  }, 300);

  // The game's last writes reach IndexedDB through syncs still running at exit; the exit is
  // passed on once none is left, so the next load finds them on disk.
  window.addEventListener("bw-exit", function (e) {
    if (quiet) return;
    var detail = e.detail;
    var waited = 0;
    (function settle() {
      var fs = window.Module && window.Module.FS;
      var pending = fs && fs.syncFSRequests ? fs.syncFSRequests : 0;
      if (pending > 0 && waited < 200) {
        waited += 1;
        setTimeout(settle, 50);
        return;
      }
      detail.pendingSyncs = pending;
      detail.reportElement = (document.getElementById("report") || {}).textContent || "";
      detail.devicePixelRatio = window.devicePixelRatio || 1;
      detail.canvas = canvasAtStart;
      clearInterval(watch);
      detail.storeWhilePlaying = { checks: checks, behind: lag };
      if (!fs) return json("exit", detail);
      var tries = 0;
      (function compare() {
        compareStore(fs, function (store) {
          if (store.busy && tries++ < 100) return setTimeout(compare, 50);
          detail.store = store;
          json("exit", detail);
        });
      })();
    })();
  });
})();
