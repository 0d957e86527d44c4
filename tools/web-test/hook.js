// Injected by the page test's server into index.html: hands what the page announces (report,
// screenshot, warnings, failures, the exit) back to the server, which the browser cannot
// otherwise tell anything. The page itself knows nothing of it.
"use strict";
(function () {
  function post(kind, body, type) {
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
  window.addEventListener("bw-failure", function (e) { json("failure", e.detail); });
  window.addEventListener("bw-screenshot", function (e) {
    post("screenshot", e.detail.bytes, "image/png");
  });
  // The game's last writes reach IndexedDB through syncs still running at exit; the exit is
  // passed on once none is left, so the next load finds them on disk.
  window.addEventListener("bw-exit", function (e) {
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
      json("exit", detail);
    })();
  });
})();
