// Opens the page in several tabs of the one browser profile, as a player might: the first
// plays, and plays again when reloaded; others opened meanwhile, with Web Locks or without them (the page's other way), must
// show the card, never load the game and never open the store; once the first tab is closed a
// reload of another plays; and two tabs starting at the same moment with neither Web Locks nor
// a BroadcastChannel (the page's last way) must leave exactly one playing. Posts what every tab showed to the server as "tabs".
"use strict";
(function () {
  var LOCK_NAME = "brindlewick-data";
  var LIMIT_MS = 90000;  // for a first frame or an exit, on however slow a machine
  var SETTLE_MS = 600;   // after a card, to see that the game still does not start
  var result = { steps: [] };

  function sleep(ms) {
    return new Promise(function (resolve) { setTimeout(resolve, ms); });
  }

  // Polls `test` until it answers something true; a timeout names what was awaited and what
  // the tab showed then.
  async function until(what, test, limit, tab) {
    var start = Date.now();
    limit = limit || LIMIT_MS;
    for (;;) {
      var value = null;
      try {
        value = await test();
      } catch (e) {
        value = null;  // a document between loads
      }
      if (value) return value;
      if (Date.now() - start > limit) {
        var seen = tab ? "; it shows " + JSON.stringify(look(tab)) : "";
        throw new Error("waited " + limit / 1000 + " s for " + what + seen);
      }
      await sleep(50);
    }
  }

  // A window of its own for each, so each is on screen and gets its animation frames, as the
  // tab in front would; the lock and the store are the profile's, whatever holds the page.
  function open(name, seconds) {
    var tab = window.open("/index.html?seed=4&report&seconds=" + seconds, name,
                          "popup,width=450,height=800");
    if (!tab) throw new Error("the browser would not open the tab " + name);
    return tab;
  }

  // What a tab shows now; null while its document is not there yet.
  function look(tab) {
    var doc = tab.document;
    var body = doc && doc.body;
    if (!body || !doc.getElementById("failure") || typeof tab.bwTestStoreOpens != "function") return null;
    var card = doc.getElementById("failure");
    return {
      inUse: body.getAttribute("data-in-use") === "1",
      card: card.hidden ? null : card.querySelector("h2").textContent,
      failed: body.getAttribute("data-failed"),
      gameScript: !!doc.querySelector('script[src="game.js"]'),
      gameRan: !!(tab.Module && tab.Module.FS),
      storeOpens: tab.bwTestStoreOpens(),
      firstFrame: body.hasAttribute("data-first-frame-ms"),
      exit: body.getAttribute("data-exit"),
      report: (doc.getElementById("report") || {}).textContent || "",
    };
  }

  function note(step, name, tab) {
    var seen = look(tab) || {};
    seen.tab = name;
    seen.step = step;
    result.steps.push(seen);
    return seen;
  }

  async function refused(name, tab) {
    await until(name + " to show that the game is open in another tab", function () {
      var s = look(tab);
      return s && (s.inUse || s.firstFrame || s.failed);
    }, LIMIT_MS, tab);
    await sleep(SETTLE_MS);
  }

  async function played(name, tab) {
    await until(name + " to play and exit", function () {
      var s = look(tab);
      return s && (s.exit !== null || s.inUse || s.failed);
    }, LIMIT_MS, tab);
  }

  // Web Locks are let go when the tab's document goes; the next tab asks once that is done.
  async function lockLetGo() {
    if (!navigator.locks || !navigator.locks.query) return;
    await until("the closed tab's lock to be let go", async function () {
      var state = await navigator.locks.query();
      return !state.held.some(function (l) { return l.name === LOCK_NAME; });
    }, 20000);
  }

  async function close(tab) {
    tab.close();
    await until("a tab to close", function () { return tab.closed; }, 20000);
    await lockLetGo();
  }

  async function reload(tab) {
    tab.bwTestOld = true;  // gone with the old document
    tab.location.reload();
    await until("the reloaded page", function () { return !tab.bwTestOld && look(tab); }, LIMIT_MS, tab);
  }

  async function script() {
    var a = open("bw-tab-a", 60);
    await until("the first tab's first frame", function () {
      var s = look(a);
      return s && (s.firstFrame || s.failed || s.inUse);
    }, LIMIT_MS, a);
    note("first", "a", a);
    // A reload of the playing tab is the same player: it plays again, not turned away by the
    // lock its own last page held.
    await reload(a);
    await until("the first tab's first frame after its reload", function () {
      var s = look(a);
      return s && (s.firstFrame || s.failed || s.inUse);
    }, LIMIT_MS, a);
    note("reloaded itself", "a", a);

    var b = open("bw-tab-b", 2);
    var c = open("bw-tab-c-no-locks", 2);
    await refused("the second tab", b);
    await refused("the third tab (no Web Locks)", c);
    note("beside the first", "b", b);
    note("beside the first", "c", c);

    await close(a);
    await reload(b);
    await played("the second tab, reloaded", b);
    note("reloaded after the first closed", "b", b);

    // Two tabs with only localStorage to talk through, at the same moment: one plays, one is
    // turned away.
    await close(b);
    c.close();
    var f = open("bw-tab-f-no-locks-no-channel", 2);
    var g = open("bw-tab-g-no-locks-no-channel", 2);
    await Promise.all([played("the fifth tab", f), played("the sixth tab", g)]);
    await sleep(SETTLE_MS);
    note("at the same moment", "f", f);
    note("at the same moment", "g", g);
    f.close();
    g.close();
  }

  script().then(function () {}, function (e) {
    result.error = String(e && e.message ? e.message : e);
  }).then(function () {
    fetch("/__web-test__/tabs", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(result),
    });
  });
})();
