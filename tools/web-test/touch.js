// Plays the framed page by finger: touch events on the game's canvas, taken by the handlers
// SDL registers there, as a phone's browser sends them. Taps PLAY where the start screen lays
// it out as soon as the game says PLAY takes a tap, then drags one finger over the round while a second finger comes and goes (it must
// not move the pointer), and tells the server what it sent.
"use strict";
(function () {
  // Where the start screen puts PLAY, as fractions of the 1080x1920 screen from its top left:
  // anchored to the bottom centre, 330 up, 230 high.
  var PLAY = [0.5, 1 - 330 / 1920];
  var ROUND_READY_MS = 3000;  // the round scene let in and the avatar placed
  var STEP_MS = 40;           // between touch moves, about two frames
  var READY_LIMIT_MS = 90000;  // for the start screen's sign, on however slow a machine
  var phone = document.getElementById("phone");
  phone.src = "/index.html" + window.location.search;
  var sent = { presses: 0, releases: 0, moves: 0, secondFinger: 0 };

  function canvasOf() {
    var doc = phone.contentDocument;
    return doc && doc.getElementById("canvas");
  }

  // One touch event with the fingers down after it (`down`, id -> [fx, fy] over the canvas)
  // and those it changes; the Touch objects are the frame's own, as its page would get them.
  function dispatch(type, down, changed) {
    var win = phone.contentWindow;
    var canvas = canvasOf();
    var rect = canvas.getBoundingClientRect();
    function touch(id, at) {
      var x = rect.left + at[0] * rect.width;
      var y = rect.top + at[1] * rect.height;
      return new win.Touch({
        identifier: id, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y,
        screenX: x, screenY: y, radiusX: 4, radiusY: 4, force: 1,
      });
    }
    var all = {};
    Object.keys(down).forEach(function (id) { all[id] = touch(Number(id), down[id]); });
    var changes = Object.keys(changed).map(function (id) {
      return all[id] || touch(Number(id), changed[id]);
    });
    var touches = Object.keys(all).map(function (id) { return all[id]; });
    canvas.dispatchEvent(new win.TouchEvent(type, {
      touches: touches, targetTouches: touches, changedTouches: changes,
      bubbles: true, cancelable: true, composed: true,
    }));
  }

  // The script: each step runs after the one before, `wait` ms after it.
  function plan() {
    var steps = [];
    var down = {};
    function at(id, where) { var o = {}; o[id] = where; return o; }
    function press(id, where, wait) {
      steps.push({ wait: wait, run: function () {
        down[id] = where;
        dispatch("touchstart", down, at(id, where));
        if (id === 1) sent.presses += 1; else sent.secondFinger += 1;
      } });
    }
    function move(id, where, wait) {
      steps.push({ wait: wait, run: function () {
        down[id] = where;
        dispatch("touchmove", down, at(id, where));
        if (id === 1) sent.moves += 1;
      } });
    }
    function lift(id, wait) {
      steps.push({ wait: wait, run: function () {
        var where = down[id];
        delete down[id];
        dispatch("touchend", down, at(id, where));
        if (id === 1) sent.releases += 1;
      } });
    }
    function sweep(id, from, to, count) {
      for (var i = 1; i <= count; i += 1) {
        var k = i / count;
        move(id, [from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k], STEP_MS);
      }
    }
    // PLAY by finger, once the start screen has said it takes a tap.
    press(1, PLAY, 0);
    lift(1, 100);
    // The round: one finger steers left and right.
    press(1, [0.5, 0.75], ROUND_READY_MS);
    sweep(1, [0.5, 0.75], [0.2, 0.75], 15);
    sweep(1, [0.2, 0.75], [0.8, 0.75], 25);
    // A second finger lands, drags and lifts while the first holds still: the pointer must not
    // follow it, press or let go.
    press(2, [0.3, 0.4], 200);
    sweep(2, [0.3, 0.4], [0.9, 0.2], 15);
    lift(2, STEP_MS);
    // The first finger is still the one that steers, until it lifts.
    sweep(1, [0.8, 0.75], [0.5, 0.75], 10);
    lift(1, STEP_MS);
    return steps;
  }

  function report() {
    fetch("/__web-test__/touches", { method: "POST", body: JSON.stringify(sent) });
  }

  function run(steps, i) {
    if (i >= steps.length) return report();
    setTimeout(function () {
      try {
        steps[i].run();
      } catch (e) {
        sent.error = String(e);
        return report();
      }
      run(steps, i + 1);
    }, steps[i].wait);
  }

  // The page sets data-start-ready when the game's start screen takes a tap on PLAY.
  var started = Date.now();
  (function waitForStartScreen() {
    var body = phone.contentDocument && phone.contentDocument.body;
    if (body && body.hasAttribute("data-start-ready")) {
      sent.readyAfterFirstFrameMs =
        Number(body.getAttribute("data-start-ready")) - Number(body.getAttribute("data-first-frame-ms"));
      return run(plan(), 0);
    }
    var exit = body && body.getAttribute("data-exit");
    var frame = body && body.hasAttribute("data-first-frame-ms") ? "after its first frame" : "before any frame";
    if (exit !== null && exit !== undefined) {
      sent.error = "the game ended (exit code " + exit + ") " + frame +
                   " without its start screen saying PLAY takes a tap";
      return report();
    }
    if (Date.now() - started > READY_LIMIT_MS) {
      sent.error = "no sign from the start screen that PLAY takes a tap within " +
                   READY_LIMIT_MS / 1000 + " s (the page has no data-start-ready; " + frame + ")";
      return report();
    }
    setTimeout(waitForStartScreen, 50);
  })();
})();
