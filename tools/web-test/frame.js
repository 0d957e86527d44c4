// Turns the framed page like a phone: landscape, then upright again, each once the game has
// drawn, and records the canvas's CSS and pixel sizes after the game has followed each turn.
"use strict";
(function () {
  var TURNS = [[800, 450], [450, 800]];
  var SETTLE_LIMIT_MS = 8000;
  var START_LIMIT_MS = 60000;
  var phone = document.getElementById("phone");
  phone.src = "/index.html" + window.location.search;

  function canvasOf() {
    var doc = phone.contentDocument;
    return doc && doc.getElementById("canvas");
  }

  function sizes(canvas) {
    var rect = canvas.getBoundingClientRect();
    return { css: [rect.width, rect.height], pixels: [canvas.width, canvas.height] };
  }

  // The turn has been followed once the canvas has its new CSS size and the game has given it
  // the pixels for it.
  function followed(canvas, before) {
    var now = sizes(canvas);
    var ratio = phone.contentWindow.devicePixelRatio || 1;
    return now.css[0] !== before.css[0] &&
           Math.abs(now.pixels[0] - now.css[0] * ratio) <= 1 &&
           Math.abs(now.pixels[1] - now.css[1] * ratio) <= 1;
  }

  function waitFor(test, then, limit) {
    var started = Date.now();
    (function poll() {
      if (test() || Date.now() - started > (limit || SETTLE_LIMIT_MS)) then();
      else setTimeout(poll, 50);
    })();
  }

  var results = [];
  function turn(i) {
    var canvas = canvasOf();
    if (i >= TURNS.length) {
      fetch("/__web-test__/turns", { method: "POST", body: JSON.stringify(results) });
      return;
    }
    var before = sizes(canvas);
    phone.width = TURNS[i][0];
    phone.height = TURNS[i][1];
    waitFor(function () { return followed(canvas, before); }, function () {
      var after = sizes(canvas);
      after.frame = TURNS[i];
      after.devicePixelRatio = phone.contentWindow.devicePixelRatio || 1;
      results.push(after);
      turn(i + 1);
    });
  }

  waitFor(function () {
    var doc = phone.contentDocument;
    return doc && doc.body && doc.body.hasAttribute("data-first-frame-ms");
  }, function () { turn(0); }, START_LIMIT_MS);
})();
