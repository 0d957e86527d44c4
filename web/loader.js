// The page around the game: sizes the 9:16 stage, shows the loading screen until the game's
// first frame, says plainly why the game could not start, and gives the game's report, warnings
// and screenshot a place in the page. It defines Module before game.js reads it.
//
// Each of these also goes out as an event on window, for whoever embeds or drives the page:
//   bw-first-frame {ms}   bw-report {text}   bw-warn {text}   bw-screenshot {path, bytes}
//   bw-exit {code, figures}   bw-failure {what, why}   bw-in-use {what, why} (another tab plays)
//   bw-start-ready {ms} (the start screen takes a tap on PLAY)
"use strict";

(function () {
  var ASPECT_W = 9;
  var ASPECT_H = 16;
  var GAME_SCRIPT = "game.js";

  var stage = document.getElementById("stage");
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var bar = loading.querySelector(".bar");
  var fill = loading.querySelector(".fill");
  var statusLine = loading.querySelector(".status");
  var failure = document.getElementById("failure");
  var warning = document.getElementById("warning");
  var report = document.getElementById("report");
  var screenshotLink = document.getElementById("screenshot");

  function announce(name, detail) {
    window.dispatchEvent(new CustomEvent(name, { detail: detail }));
  }

  // --- the stage ---------------------------------------------------------------------------
  // The largest 9:16 box of whole device pixels that fits the window, centred on device pixels,
  // so the game draws one canvas pixel per screen pixel (no blur on high-DPI screens). The game
  // keeps the canvas's pixel size in step with this CSS size on every window resize.
  var gameOwnsCanvas = false;

  function place() {
    var dpr = window.devicePixelRatio || 1;
    var w = window.innerWidth;
    var h = window.innerHeight;
    var k = Math.max(1, Math.floor(Math.min((w * dpr) / ASPECT_W, (h * dpr) / ASPECT_H)));
    var cssW = (ASPECT_W * k) / dpr;
    var cssH = (ASPECT_H * k) / dpr;
    var left = Math.round(((w - cssW) / 2) * dpr) / dpr;
    var top = Math.round(((h - cssH) / 2) * dpr) / dpr;
    stage.classList.add("placed");
    stage.style.width = cssW + "px";
    stage.style.height = cssH + "px";
    stage.style.left = left + "px";
    stage.style.top = top + "px";
    // An explicit CSS size tells SDL the page sizes the canvas.
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    if (!gameOwnsCanvas) {
      canvas.width = ASPECT_W * k;
      canvas.height = ASPECT_H * k;
    }
  }

  // Runs before the game's own resize handler, which is added later, so the game reads the
  // new size. A rotation also fires resize; the pixel-ratio query catches zoom and moves
  // between screens.
  window.addEventListener("resize", place);
  window.addEventListener("orientationchange", place);
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    var again = function () {
      place();
      watchPixelRatio();
    };
    if (query.addEventListener) query.addEventListener("change", again, { once: true });
  }
  watchPixelRatio();
  place();

  // No page gestures over the game: pinch zoom (iOS fires gesture events), the long-press
  // menu, and the rubber-band scroll a stray touch would start.
  ["gesturestart", "gesturechange", "gestureend"].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); });
  });
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener(
    "touchmove",
    function (e) { if (e.cancelable) e.preventDefault(); },
    { passive: false }
  );

  // --- failure and warnings ----------------------------------------------------------------
  var failed = false;

  function fail(what, why) {
    if (failed) return;
    failed = true;
    failure.querySelector(".what").textContent = what;
    failure.querySelector(".why").textContent = why || "";
    failure.hidden = false;
    loading.classList.remove("done");
    statusLine.textContent = "";
    document.body.setAttribute("data-failed", what + (why ? " (" + why + ")" : ""));
    console.error("Brindlewick: " + what + (why ? ": " + why : ""));
    announce("bw-failure", { what: what, why: why || "" });
  }
  failure.querySelector(".reload").addEventListener("click", function () {
    window.location.reload();
  });

  function warn(text) {
    warning.querySelector(".text").textContent = text;
    warning.hidden = false;
    console.warn("Brindlewick: " + text);
    announce("bw-warn", { text: text });
  }
  warning.querySelector(".close").addEventListener("click", function () {
    warning.hidden = true;
  });

  // The data package and the runtime report a failed download by throwing from an event
  // handler ("Not Found : http://host/game.data", "NetworkError for: game.data"); this names
  // the file and the reason instead of leaving a spinning bar.
  function describeError(message) {
    var text = String(message || "unknown error");
    var http = text.match(/^(?:Uncaught )?(?:Error: )?(.*?) : (\S+)$/);
    if (http) return { what: "Could not download " + fileName(http[2]), why: http[1] || "HTTP error" };
    var network = text.match(/NetworkError for: (\S+)/);
    if (network) return { what: "Could not download " + fileName(network[1]), why: "network error" };
    return { what: "The game stopped while starting", why: text };
  }

  function fileName(url) {
    return String(url).split(/[?#]/)[0].split("/").pop() || String(url);
  }

  window.addEventListener("error", function (e) {
    if (e.target && e.target !== window && e.target.src) return;  // a script tag: see below
    var d = describeError(e.message || (e.error && e.error.message));
    if (!started) fail(d.what, d.why);
  });
  window.addEventListener("unhandledrejection", function (e) {
    var reason = e.reason && e.reason.message ? e.reason.message : String(e.reason);
    if (!started) fail("The game stopped while starting", reason);
  });

  // A failed download of the wasm goes through fetch; note which file and what the server said.
  var lastFetchFailure = null;
  if (window.fetch) {
    var plainFetch = window.fetch.bind(window);
    window.fetch = function (input, init) {
      var url = typeof input === "string" ? input : input && input.url;
      return plainFetch(input, init).then(
        function (response) {
          if (!response.ok) lastFetchFailure = { file: fileName(url), why: response.status + " " + response.statusText };
          return response;
        },
        function (error) {
          lastFetchFailure = { file: fileName(url), why: (error && error.message) || "network error" };
          throw error;
        }
      );
    };
  }

  // --- what the browser must have ----------------------------------------------------------
  function missingFeature() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
      return "WebAssembly";
    var probe = document.createElement("canvas");
    var gl = null;
    try {
      gl = probe.getContext("webgl2") || probe.getContext("webgl") ||
           probe.getContext("experimental-webgl");
    } catch (e) {
      gl = null;
    }
    if (!gl) return "WebGL";
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return null;
  }

  // --- progress ----------------------------------------------------------------------------
  function showProgress(fraction, text) {
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = percent + "%";
    bar.setAttribute("aria-valuenow", String(percent));
    if (text !== undefined) statusLine.textContent = text;
  }

  function megabytes(bytes) {
    return (bytes / (1024 * 1024)).toFixed(1);
  }

  // emscripten's messages: "Downloading data... (loaded/total)" while the assets come in,
  // "Preparing... (done/total)" from the run dependencies, "" or "Running..." at the end.
  var downloaded = 0;
  var dependencies = { total: 0, left: 0 };

  function setStatus(text) {
    if (failed || started) return;
    var m = /Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text || "");
    if (m) {
      var loaded = Number(m[1]);
      var total = Number(m[2]);
      downloaded = total > 0 ? loaded / total : 0;
      showProgress(0.9 * downloaded, "Downloading " + megabytes(loaded) + " / " + megabytes(total) + " MB");
      return;
    }
    if (/^Downloading/.test(text || "")) {
      showProgress(0.9 * downloaded, "Downloading…");
      return;
    }
    if (/^Preparing/.test(text || "")) {
      showProgress(Math.max(0.9 * downloaded, 0.9), "Getting ready…");
      return;
    }
    if (text === "Running..." || text === "") showProgress(1, "Starting…");
  }

  function monitorRunDependencies(left) {
    dependencies.total = Math.max(dependencies.total, left);
    dependencies.left = left;
    if (left > 0) setStatus("Preparing... (" + (dependencies.total - left) + "/" + dependencies.total + ")");
  }

  // --- frames ------------------------------------------------------------------------------
  // The loading screen stays until the game's first frame is on the canvas; the frame count
  // and the time to the first frame are kept for the page test's figures.
  var started = false;
  var figures = { firstFrameMs: null, frames: 0, framesPerSecond: null };
  var firstFrameAt = 0;

  function frameDrawn() {
    figures.frames += 1;
    if (started) return;
    started = true;
    gameOwnsCanvas = true;
    firstFrameAt = performance.now();
    figures.firstFrameMs = Math.round(firstFrameAt);
    document.body.setAttribute("data-first-frame-ms", String(figures.firstFrameMs));
    showProgress(1, "");
    loading.classList.add("done");
    loading.addEventListener("transitionend", function () { loading.hidden = true; }, { once: true });
    canvas.focus({ preventScroll: true });
    announce("bw-first-frame", { ms: figures.firstFrameMs });
  }

  function finishFigures() {
    if (started && figures.frames > 1) {
      var seconds = (performance.now() - firstFrameAt) / 1000;
      if (seconds > 0) figures.framesPerSecond = Math.round(((figures.frames - 1) / seconds) * 10) / 10;
    }
    return figures;
  }

  // --- the Module --------------------------------------------------------------------------
  var output = [];
  var errorLines = [];
  var complaint = null;

  var Module = {
    canvas: canvas,
    print: function (text) {
      output.push(text);
      console.log(text);
    },
    printErr: function (text) {
      // The game's own complaint ("brindlewick: unknown option '--x'") comes before its
      // usage text; that is the line to show if it exits.
      if (complaint === null && /^brindlewick: /.test(text)) complaint = text;
      errorLines.push(text);
      if (errorLines.length > 20) errorLines.shift();
      console.warn(text);
    },
    setStatus: setStatus,
    monitorRunDependencies: monitorRunDependencies,
    postMainLoop: frameDrawn,
    onAbort: function (what) {
      var reason = String(what === undefined ? "aborted" : what);
      if (lastFetchFailure) fail("Could not download " + lastFetchFailure.file, lastFetchFailure.why);
      else fail(started ? "The game stopped" : "The game stopped while starting", reason);
    },
    // The run report (the --report line), kept in the page for whoever reads it.
    bwReport: function (text) {
      report.textContent = text;
      document.body.setAttribute("data-report", "1");
      announce("bw-report", { text: text });
    },
    bwWarn: warn,
    // The game's start screen takes a tap on PLAY now (each time one opens): a page or a test
    // that taps it need not guess when.
    bwStartReady: function () {
      var ms = Math.round(performance.now());
      document.body.setAttribute("data-start-ready", String(ms));
      announce("bw-start-ready", { ms: ms });
    },
    // A PNG the game wrote into its file system (--screenshot): offered as a download link.
    bwScreenshot: function (path) {
      var bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (e) {
        warn("The screenshot " + path + " could not be read");
        return;
      }
      var blob = new Blob([bytes], { type: "image/png" });
      if (screenshotLink.href) URL.revokeObjectURL(screenshotLink.href);
      screenshotLink.href = URL.createObjectURL(blob);
      screenshotLink.download = fileName(path);
      document.body.setAttribute("data-screenshot", path);
      announce("bw-screenshot", { path: path, bytes: bytes });
    },
    onExit: function (code) {
      var result = finishFigures();
      document.body.setAttribute("data-exit", String(code));
      if (code !== 0) {
        var last = errorLines.length ? errorLines[errorLines.length - 1] : "";
        fail("The game stopped (exit code " + code + ")", complaint || last);
      }
      announce("bw-exit", { code: code, figures: result });
    },
  };
  window.Module = Module;

  // --- one tab at a time -------------------------------------------------------------------
  // The saves live in the site's IndexedDB, which every tab of the site shares: two tabs of the
  // game would write over each other's progress. As the desktop game locks its data folder,
  // the page takes an exclusive lock for its whole life before the game starts, and a tab that
  // finds it taken says so and never starts the game or opens the store. Closing the tab that
  // holds it frees it; a reload of the other then plays.
  var LOCK_NAME = "brindlewick-data";
  var CHANNEL_NAME = "brindlewick-tabs";
  var ASK_MS = 300;  // how long a tab without Web Locks waits for a holder to answer
  var LOCK_WAIT_MS = 1000;  // how long a tab with them waits for the lock to come free
  var inUse = false;

  function refuse() {
    if (inUse || failed) return;
    inUse = true;
    var what = "Brindlewick is already open in another tab";
    var why = "Two tabs would write over each other's progress.";
    failure.querySelector("h2").textContent = what;
    failure.querySelector(".what").textContent = "Play on in that tab, or close it and try again here.";
    failure.querySelector(".why").textContent = why;
    failure.hidden = false;
    loading.classList.remove("done");
    statusLine.textContent = "";
    document.body.setAttribute("data-in-use", "1");
    console.warn("Brindlewick: " + what);
    announce("bw-in-use", { what: what, why: why });
  }

  // Messages between the site's tabs: a BroadcastChannel, else the storage event of a key
  // written and removed at once. Null when the browser has neither.
  function openChannel(onMessage) {
    if (typeof BroadcastChannel == "function") {
      try {
        var channel = new BroadcastChannel(CHANNEL_NAME);
        channel.onmessage = function (e) { onMessage(e.data); };
        return function (message) { channel.postMessage(message); };
      } catch (e) { /* fall through to the storage event */ }
    }
    try {
      var storage = window.localStorage;
      storage.getItem(CHANNEL_NAME);
      window.addEventListener("storage", function (e) {
        if (e.key !== CHANNEL_NAME || !e.newValue) return;
        try { onMessage(JSON.parse(e.newValue)); } catch (x) { /* not ours */ }
      });
      var sent = 0;
      return function (message) {
        message.serial = ++sent;  // the same message twice is still a change of the key
        storage.setItem(CHANNEL_NAME, JSON.stringify(message));
        storage.removeItem(CHANNEL_NAME);
      };
    } catch (e) {
      return null;
    }
  }

  // The holder answers every tab that asks on the channel, however it got the folder; a tab
  // asking at the same moment as another yields to the earlier one, so two never both start.
  function takeFolder(start) {
    var me = { id: Date.now() + "-" + Math.random().toString(36).slice(2), at: Date.now() };
    var state = "asking";
    var beaten = false;
    var send = openChannel(function (m) {
      if (!m || m.from === me.id) return;
      if (m.kind === "ask") {
        if (state === "holding") send({ kind: "held", from: me.id });
        else if (state === "asking") {
          send({ kind: "asking", from: me.id, at: me.at });
          if (earlier(m, me)) beaten = true;
        }
      } else if (m.kind === "held" && state === "asking") {
        state = "refused";
        refuse();
      } else if (m.kind === "asking" && state === "asking" && earlier(m, me)) {
        beaten = true;
      }
    });
    function earlier(a, b) {
      return a.at < b.at || (a.at === b.at && a.from < b.id);
    }
    function hold() {
      if (state !== "asking") return;
      state = "holding";
      start();
    }
    function askTheOthers() {
      if (!send) {
        console.warn("Brindlewick: this browser cannot tell its tabs apart; a second tab of the " +
                     "game would not be noticed");
        hold();
        return;
      }
      send({ kind: "ask", from: me.id, at: me.at });
      setTimeout(function () {
        if (state !== "asking") return;
        if (beaten) {
          state = "refused";
          refuse();
        } else {
          hold();
        }
      }, ASK_MS);
    }
    var locks = navigator.locks;
    if (!locks || typeof locks.request != "function") return askTheOthers();
    // The request waits a moment in the queue before giving up: the page a reload replaced
    // may still be letting the lock go.
    var giveUp = typeof AbortController == "function" ? new AbortController() : null;
    var options = giveUp ? { mode: "exclusive", signal: giveUp.signal } :
                           { mode: "exclusive", ifAvailable: true };
    var timer = giveUp ? setTimeout(function () { giveUp.abort(); }, LOCK_WAIT_MS) : 0;
    try {
      locks.request(LOCK_NAME, options, function (lock) {
        clearTimeout(timer);
        if (!lock) {
          state = "refused";
          refuse();
          return undefined;
        }
        hold();
        return new Promise(function () {});  // held until the page goes away
      }).catch(function (e) {
        clearTimeout(timer);
        if (e && e.name === "AbortError" && state === "asking") {
          state = "refused";
          refuse();
        } else if (state === "asking") {
          askTheOthers();
        } else {
          console.warn("Brindlewick: the tab lock: " + e);
        }
      });
    } catch (e) {
      clearTimeout(timer);
      askTheOthers();  // a page without the right to locks (a sandboxed frame)
    }
  }

  // --- start -------------------------------------------------------------------------------
  function startGame() {
    var script = document.createElement("script");
    script.src = GAME_SCRIPT;
    script.async = true;
    script.onerror = function () {
      // A script tag does not say why; ask the server again for its answer.
      var plain = function () { fail("Could not download " + GAME_SCRIPT, "no answer from the server"); };
      if (!window.fetch) return plain();
      window.fetch(GAME_SCRIPT, { method: "HEAD", cache: "no-store" }).then(function (response) {
        if (response.ok) fail("Could not run " + GAME_SCRIPT, "the browser rejected the script");
        else fail("Could not download " + GAME_SCRIPT, response.status + " " + response.statusText);
      }, plain);
    };
    document.body.appendChild(script);
  }

  var missing = missingFeature();
  if (missing) {
    fail("This browser cannot run the game", "It has no " + missing + ", which the game needs.");
    return;
  }
  takeFolder(startGame);
})();
