#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and checks what it reports.

Serves the built site on 127.0.0.1 (a free port), loads the page four times in one throwaway
browser profile, and checks the first load as the desktop smoke run is checked (a round
played: feed recycled, jumps), the second against the first (the consent, the finished
lessons and the campaign's progress came back from the browser's storage), the third by
finger (PLAY tapped with touch events, once the start screen says it takes a tap, starts a
round, a drag reaches the game, a second finger is ignored) and the fourth in several tabs
(one plays at a time; the others show a card and never start the game). Prints the download sizes, the time to the first frame and the frames
per second; exits 1 on any failure.

    drive.py SITE OUT [--chromium PATH] [--seconds S]

SITE is the build folder holding index.html and game.js; OUT receives the screenshot, the
reports and Chromium's logs.
"""

import argparse
import gzip
import http.server
import json
import os
import shutil
import signal
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time

HOOK_PATH = "/__web-test__/"
HERE = os.path.dirname(os.path.abspath(__file__))
SCREENSHOT = "/tmp/round.png"  # in the page's own file system
TOUCH_SECONDS = 18  # the touch load's game time: touch.js is done about 10 s after the first frame
# The test's own files, served beside the site: the hook added to the page, and a frame that
# turns the page like a phone.
TEST_FILES = {
    "hook.js": "text/javascript",
    "frame.html": "text/html; charset=utf-8",
    "frame.js": "text/javascript",
    "touch.html": "text/html; charset=utf-8",
    "touch.js": "text/javascript",
    "tabs.html": "text/html; charset=utf-8",
    "tabs.js": "text/javascript",
}
TAB_CARD = "Brindlewick is already open in another tab"


class Failure(Exception):
    pass


class Load:
    """What one page load sent back."""

    def __init__(self, number, until="exit"):
        self.number = number
        self.until = until  # the post that ends the load
        self.posts = {}
        self.warnings = []
        self.requests = []  # (path, status, bytes sent)
        self.navigated = None
        self.done = threading.Event()
        self.failed = threading.Event()


class Site(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, root):
        self.root = root
        self.load = None
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), Handler)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",  # instantiateStreaming insists on it
        ".data": "application/octet-stream",
        ".png": "image/png",
        ".svg": "image/svg+xml",
        "": "application/octet-stream",
    }

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=args[2].root, **kwargs)

    def log_message(self, format, *args):  # the requests are kept per load instead
        pass

    def note(self, status, size):
        load = self.server.load
        if load is not None:
            with self.server.lock:
                load.requests.append((self.path.split("?")[0], status, size))

    def do_GET(self):
        path = self.path.split("?")[0]
        if path.startswith(HOOK_PATH):
            name = path[len(HOOK_PATH):]
            if name not in TEST_FILES:
                self.send_error(404)
                return
            return self.send_file(os.path.join(HERE, name), TEST_FILES[name])
        if path in ("/", "/index.html"):
            return self.send_page()
        # Everything else as the plain static server would, noting what it sent.
        full = self.translate_path(path)
        size = os.path.getsize(full) if os.path.isfile(full) else 0
        super().do_GET()
        self.note(200 if size else 404, size)

    def send_file(self, full, mime):
        with open(full, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", mime)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def send_page(self):
        full = os.path.join(self.server.root, "index.html")
        try:
            with open(full, "rb") as f:
                page = f.read()
        except OSError:
            self.send_error(404)
            self.note(404, 0)
            return
        hook = b'<script src="' + HOOK_PATH.encode() + b'hook.js"></script>'
        page = page.replace(b"<head>", b"<head>\n" + hook, 1)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(page)
        self.note(200, len(page))

    def do_POST(self):
        path = self.path.split("?")[0]
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        self.send_response(204)
        self.end_headers()
        load = self.server.load
        if load is None or not path.startswith(HOOK_PATH):
            return
        kind = path[len(HOOK_PATH):]
        with self.server.lock:
            if kind == "warn":
                load.warnings.append(body.decode("utf-8", "replace"))
            else:
                load.posts[kind] = body
        if kind in ("failure", "in-use"):
            load.failed.set()
        if kind == load.until:
            load.done.set()


def start_site(root):
    site = Site(root)
    threading.Thread(target=site.serve_forever, daemon=True).start()
    return site


def stop_browser(process):
    """Lets Chromium close its profile (IndexedDB included) before the next load opens it."""
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=20)
    except (subprocess.TimeoutExpired, ProcessLookupError):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def tail(path, lines=25):
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace").splitlines()
    except OSError:
        return "(no log)"
    return "\n".join("    " + line for line in text[-lines:])


def run_load(site, number, query, chromium, profile, out, limit, page="/index.html", extra=(),
             until="exit", also=()):
    """One Chromium run of one page, until the page posts `until`; then up to a few seconds
    more for the posts named in `also` that may come just after it."""
    load = Load(number, until)
    site.load = load
    url = "http://127.0.0.1:%d%s?%s" % (site.server_address[1], page, query)
    log_path = os.path.join(out, "chromium-%d.log" % number)
    args = [
        chromium, "--headless=new", "--no-sandbox", "--disable-gpu",
        "--user-data-dir=" + profile, "--enable-logging=stderr", "--v=0",
        "--no-first-run", "--no-default-browser-check", "--disable-extensions",
        "--window-size=540,960", "--autoplay-policy=no-user-gesture-required",
        # A headless page is never visible; keep its timers and frames at full speed.
        "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows",
        # WebGL on the CPU, which newer Chromium offers only when asked.
        "--enable-unsafe-swiftshader",
        *extra,
        url,
    ]
    print("load %d: %s" % (number, url), flush=True)
    with open(log_path, "wb") as log:
        started = time.monotonic()
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            while not load.done.wait(0.25) or load.failed.is_set():
                if load.failed.is_set():
                    detail = json.loads(load.posts.get("failure") or load.posts["in-use"])
                    raise Failure("load %d: the page says: %s (%s)" %
                                  (number, detail.get("what"), detail.get("why")))
                if process.poll() is not None:
                    raise Failure("load %d: Chromium exited (code %s) before the game finished;"
                                  " its log, %s, ends:\n%s" %
                                  (number, process.returncode, log_path, tail(log_path)))
                if time.monotonic() - started > limit:
                    raise Failure(describe_timeout(load, number, limit, log_path))
            waited = time.monotonic()
            while any(kind not in load.posts for kind in also) and time.monotonic() - waited < 5:
                time.sleep(0.05)
        finally:
            stop_browser(process)
    load.elapsed = time.monotonic() - started
    site.load = None
    return load


def describe_timeout(load, number, limit, log_path):
    missing = [p for p, status, _ in load.requests if status != 200]
    seen = "first frame drawn" if "first-frame" in load.posts else "no frame drawn yet"
    lines = ["load %d: the page did not finish within %d s (%s)" % (number, limit, seen)]
    if not load.requests:
        lines.append("  the browser never asked for the page")
    if missing:
        lines.append("  not found: " + ", ".join(missing))
    lines.append("  Chromium's log, %s, ends:\n%s" % (log_path, tail(log_path)))
    return "\n".join(lines)


def read_report(load):
    exit_info = json.loads(load.posts["exit"])
    if exit_info.get("code") != 0:
        raise Failure("load %d: the game exited with code %s" % (load.number, exit_info.get("code")))
    if "report" not in load.posts:
        raise Failure("load %d: the game exited without a report" % load.number)
    text = load.posts["report"].decode("utf-8").strip()
    if exit_info.get("reportElement", "").strip() != text:
        raise Failure("load %d: the page's report element differs from the report" % load.number)
    try:
        report = json.loads(text.splitlines()[-1])
    except (ValueError, IndexError) as e:
        raise Failure("load %d: the report is not JSON (%s): %.200s" % (load.number, e, text))
    return report, exit_info


def check_store(exit_info, number):
    """Whenever no copy runs, while the game plays and once the copies have settled at the
    exit, the browser's store holds every file of the game's data folder as the game last wrote
    it: the event log as much as the saves."""
    playing = exit_info.get("storeWhilePlaying") or {}
    check(playing.get("checks", 0) > 0,
          "load %d: the browser's store was never compared with the data folder while the game played" % number)
    behind = playing.get("behind")
    check(not behind, "load %d: %s ms after navigation, with no copy running, the browser's store lacked the"
          " game's latest %s" % (number, (behind or {}).get("ms"), ", ".join(
              "%s (%s)" % item for item in sorted(((behind or {}).get("files") or {}).items()))))
    store = exit_info.get("store") or {}
    check(not store.get("error"), "load %d: the browser's store could not be read at the exit: %s" %
          (number, store.get("error")))
    files = store.get("files") or {}
    check(files, "load %d: the browser's store was not compared with the data folder at the exit" % number)
    stale = sorted("%s (%s)" % (name, state) for name, state in files.items() if state != "same")
    check(not stale, "load %d: at the exit, after the copies settled, the browser's store lacks the game's"
          " latest %s" % (number, ", ".join(stale)))
    return sorted(files), playing["checks"]


def png_size(data):
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise Failure("the screenshot is not a PNG")
    return struct.unpack(">II", data[16:24])


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_round(report, load):
    """What the desktop smoke run checks: a round played, its feed recycled, the avatar jumped."""
    feed = report.get("feed") or {}
    check(report.get("scene") in (2, 3), "load 1: not in a round or its result: scene %s" % report.get("scene"))
    check(feed.get("live", 0) > 0 and feed.get("recycled", 0) > 0, "load 1: the feed did not run: %s" % feed)
    check(len(feed.get("names") or []) == 10, "load 1: the feed's names: %s" % feed.get("names"))
    check((report.get("avatar") or {}).get("jumps", 0) > 0, "load 1: no jumps: %s" % report.get("avatar"))
    check((report.get("prefs") or {}).get("PrivacyPolicy") == 1, "load 1: the consent was not given")
    check((report.get("tutorial") or {}).get("duels") == [], "load 1: played tutorial duels, not the campaign")
    check(report.get("start"), "load 1: no start screen was shown")
    shot = load.posts.get("screenshot")
    check(shot, "load 1: the game sent no screenshot")
    width, height = png_size(shot)
    check(width > 0 and height > width, "load 1: the screenshot is %dx%d, not portrait" % (width, height))
    return width, height


def expected_start(first):
    """The start screen the campaign walk must show next, from what the first load left."""
    start = first["start"]
    rounds = first.get("rounds") or []
    if rounds and rounds[-1].get("outcome") in ("win", "win_league") \
            and rounds[-1].get("opponent") == start.get("opponent"):
        return None  # beaten after its start screen: the next one must differ
    return start


def check_reload(first, second):
    """The second load ran with nobody at the controls: it only gets past the consent panel to
    the campaign's start screen if the consent, the lessons and the campaign came back."""
    check((second.get("prefs") or {}).get("PrivacyPolicy") == 1, "load 2: the consent was not kept: %s" % second.get("prefs"))
    check(second.get("scene") == 1, "load 2: stayed in scene %s instead of passing the kept consent to the start screen" % second.get("scene"))
    tutorial1 = first.get("tutorial") or {}
    tutorial2 = second.get("tutorial") or {}
    check(tutorial2.get("duels") == [] and set(tutorial1.get("completed") or []) <= set(tutorial2.get("completed") or []),
          "load 2: the finished lessons were not kept: %s, then %s" % (tutorial1, tutorial2))
    wallet1 = first.get("wallet") or {}
    wallet2 = second.get("wallet") or {}
    check(wallet2.get("start") == wallet1.get("end"),
          "load 2: the coins were not kept: %s after %s" % (wallet2, wallet1))
    want = expected_start(first)
    got = second.get("start")
    if want is None:
        check(got and got != first["start"], "load 2: the beaten %s is still next: %s" % (first["start"].get("opponent"), got))
    else:
        check(got == want, "load 2: the campaign shows %s, the first load left %s" % (got, want))
    return got


def check_turns(turns):
    """The stage keeps 9:16 and fills the frame (up to a whole device pixel of 9:16) after each
    turn of the phone, and the game gives the canvas one pixel per device pixel of it."""
    check(turns, "load 2: the page was not turned (no canvas sizes came back)")
    for t in turns:
        (w, h), (cw, ch), (pw, ph), dpr = t["frame"], t["css"], t["pixels"], t["devicePixelRatio"]
        where = "load 2, a %dx%d frame: the canvas is %gx%g CSS px, %dx%d pixels" % (w, h, cw, ch, pw, ph)
        check(ch > 0 and abs(cw / ch - 9 / 16) < 0.01, where + ", not 9:16")
        check(cw <= w + 0.01 and ch <= h + 0.01, where + ", larger than the frame")
        check(w - cw < 9 / dpr + 0.01 or h - ch < 16 / dpr + 0.01, where + ", not filling the frame")
        check(abs(pw - cw * dpr) <= 1 and abs(ph - ch * dpr) <= 1,
              where + ": not one pixel per device pixel at ratio %g" % dpr)


def pointer_of(report, number):
    pointer = report.get("pointer")
    check(isinstance(pointer, dict) and all(isinstance(pointer.get(k), int) for k in ("presses", "releases", "drags")),
          "load %d: the report has no pointer counts: %s" % (number, pointer))
    return pointer


def check_untouched(report):
    """Nobody touched the reload: the game must have seen no finger at all."""
    pointer = pointer_of(report, 2)
    check(pointer == {"presses": 0, "releases": 0, "drags": 0},
          "load 2: nobody touched the page, yet the game saw %s" % pointer)


def check_touch(report, sent):
    """PLAY tapped by finger starts the round; the finger's drag reaches the game; a second
    finger neither presses nor lets go of the pointer."""
    check(sent, "load 3: the touch script sent nothing back")
    check(not sent.get("error"), "load 3: the touch script failed: %s" % sent.get("error"))
    check(sent.get("presses", 0) >= 2 and sent.get("moves", 0) > 0 and sent.get("secondFinger", 0) > 0,
          "load 3: the touch script did not run to its end: %s" % sent)
    check(report.get("scene") in (2, 3) and report.get("round") is not None,
          "load 3: PLAY tapped by finger did not start a round: scene %s, round %s" %
          (report.get("scene"), report.get("round")))
    pointer = pointer_of(report, 3)
    check(pointer["presses"] == sent["presses"] and pointer["releases"] == sent["releases"],
          "load 3: the first finger pressed %d times and lifted %d, the game saw %d presses and %d releases"
          " (a second finger must not press or lift the pointer)" %
          (sent["presses"], sent["releases"], pointer["presses"], pointer["releases"]))
    check(0 < pointer["drags"] <= sent["moves"],
          "load 3: the first finger moved %d times, the game saw %d frames of drag" % (sent["moves"], pointer["drags"]))
    return pointer


def turned_away(seen, who):
    """A tab that found the game open elsewhere: the card, and neither the game nor the store."""
    check(seen.get("inUse") and seen.get("card") == TAB_CARD,
          "load 4: %s was not turned away with the card: %s" % (who, seen))
    check(not seen.get("gameScript") and not seen.get("gameRan") and not seen.get("firstFrame"),
          "load 4: %s started the game behind the card: %s" % (who, seen))
    check(seen.get("storeOpens") == 0,
          "load 4: %s opened the browser's store %s times behind the card" % (who, seen.get("storeOpens")))


def played(seen):
    """A tab that ran the game to its exit with the store open and its report in the page."""
    if seen.get("inUse") or not seen.get("firstFrame") or seen.get("exit") != "0":
        return False
    if not seen.get("storeOpens"):
        return False
    try:
        return isinstance(json.loads((seen.get("report") or "").strip().splitlines()[-1]), dict)
    except (ValueError, IndexError):
        return False


def check_tabs(result):
    """One tab plays at a time: tabs opened beside a playing one (with Web Locks, and without
    them) show the card and never load the game or open the store; once the first is closed a
    reload of another plays; of two tabs started together with only localStorage to talk
    through exactly one plays."""
    check(result, "load 4: the tab script sent nothing back")
    check(not result.get("error"), "load 4: the tab script failed: %s" % result.get("error"))
    seen = {(s.get("step"), s.get("tab")): s for s in result.get("steps") or []}

    def at(step, tab):
        found = seen.get((step, tab))
        check(found, "load 4: nothing seen of tab %s (%s)" % (tab, step))
        return found

    first = at("first", "a")
    check(first.get("firstFrame") and not first.get("inUse") and first.get("storeOpens", 0) > 0,
          "load 4: the first tab did not start the game with its store: %s" % first)
    turned_away(at("beside the first", "b"), "a second tab")
    turned_away(at("beside the first", "c"), "a second tab without Web Locks")
    again = at("reloaded after the first closed", "b")
    check(played(again), "load 4: the second tab, reloaded once the first was closed, did not play: %s" % again)
    pair = [at("at the same moment", tab) for tab in ("f", "g")]
    winners = [p for p in pair if played(p)]
    check(len(winners) == 1, "load 4: of two tabs started together with only localStorage between them,"
          " %d played: %s" % (len(winners), pair))
    turned_away(next(p for p in pair if p is not winners[0]),
                "the tab started together with another with only localStorage between them")
    return winners[0]["tab"]


def sizes(site_root):
    rows = []
    for name in ("game.wasm", "game.data", "game.js", "index.html", "loader.js", "style.css"):
        full = os.path.join(site_root, name)
        if not os.path.isfile(full):
            continue
        with open(full, "rb") as f:
            raw = f.read()
        rows.append((name, len(raw), len(gzip.compress(raw, 6))))
    return rows


def amount(size):
    return "%.2f MB" % (size / 1e6) if size >= 100000 else "%.1f kB" % (size / 1e3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("out")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--seconds", type=int, default=60, help="game time of the first load")
    args = parser.parse_args()

    site_root = os.path.abspath(args.site)
    for name in ("index.html", "loader.js", "game.js"):
        if not os.path.isfile(os.path.join(site_root, name)):
            print("web-test: %s/%s is missing: build the page with `make web`" % (site_root, name))
            return 1
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="profile-", dir=out)
    site = start_site(site_root)
    try:
        # The smoke round: skip the tutorial so the minute is spent in the campaign's round.
        first_query = "autoplay&seed=1&seconds=%d&report&skip-tutorial&screenshot=%s" % (args.seconds, SCREENSHOT)
        one = run_load(site, 1, first_query, args.chromium, profile, out, args.seconds + 120)
        first, exit1 = read_report(one)
        with open(os.path.join(out, "report-1.json"), "w") as f:
            f.write(json.dumps(first) + "\n")
        width, height = check_round(first, one)
        kept, compared = check_store(exit1, 1)
        with open(os.path.join(out, "round.png"), "wb") as f:
            f.write(one.posts["screenshot"])
        feed = first["feed"]
        print("load 1 ok: scene %s, %d live, %d recycled, %d jumps, start %s, wallet %s; screenshot %dx%d in %s;"
              " the store held the data folder's latest %s at the exit and at each of %d looks while playing" %
              (first["scene"], feed["live"], feed["recycled"], first["avatar"]["jumps"], first["start"],
               first.get("wallet"), width, height, os.path.join(out, "round.png"), ", ".join(kept), compared),
              flush=True)

        # The reload: the same profile, no bot and no tutorial skip, in a frame that turns the
        # page on its side and back.
        two = run_load(site, 2, "seed=2&seconds=12&report", args.chromium, profile, out, 130,
                       page=HOOK_PATH + "frame.html")
        second, exit2 = read_report(two)
        check_store(exit2, 2)
        turns = json.loads(two.posts.get("turns") or "[]")
        check_turns(turns)
        print("load 2: turned %s" % "; ".join(
            "%dx%d frame -> %gx%g canvas, %dx%d pixels" % tuple(t["frame"] + t["css"] + t["pixels"])
            for t in turns), flush=True)
        with open(os.path.join(out, "report-2.json"), "w") as f:
            f.write(json.dumps(second) + "\n")
        got = check_reload(first, second)
        print("load 2 ok: the consent, %d finished lessons, %s coins and the campaign at %s came back" %
              (len((second.get("tutorial") or {}).get("completed") or []), second["wallet"]["start"], got), flush=True)
        check_untouched(second)
        if not first.get("rounds") and first["wallet"].get("end") == first["wallet"].get("start"):
            print("  (the first load finished no round: its campaign and coins were where a new player's"
                  " are, so the consent and the lessons are what the reload shows kept)", flush=True)

        # By finger: the kept consent opens the start screen, PLAY is tapped where it is laid
        # out, and the round is steered with touch events at two device pixels per CSS pixel.
        three = run_load(site, 3, "seed=3&seconds=%d&report" % TOUCH_SECONDS, args.chromium, profile, out,
                         TOUCH_SECONDS + 120, page=HOOK_PATH + "touch.html",
                         extra=("--touch-events=enabled", "--force-device-scale-factor=2"),
                         also=("touches",))
        third, exit3 = read_report(three)
        check_store(exit3, 3)
        with open(os.path.join(out, "report-3.json"), "w") as f:
            f.write(json.dumps(third) + "\n")
        sent = json.loads(three.posts.get("touches") or "{}")
        pointer = check_touch(third, sent)
        print("load 3 ok: PLAY tapped by finger %s ms after the first frame, when the start screen said it"
              " takes a tap, started a round against %s; the game saw %d presses, %d releases"
              " and %d frames of drag from %d moves (a second finger ignored), at devicePixelRatio %s" %
              (sent.get("readyAfterFirstFrameMs"), third.get("opponent"), pointer["presses"], pointer["releases"],
               pointer["drags"], sent["moves"], exit3.get("devicePixelRatio")), flush=True)

        # Several tabs of the one profile: the saves are shared, so only one may play.
        four = run_load(site, 4, "", args.chromium, profile, out, 240, page=HOOK_PATH + "tabs.html",
                        extra=("--disable-popup-blocking",), until="tabs")
        tabs = json.loads(four.posts.get("tabs") or "{}")
        with open(os.path.join(out, "tabs.json"), "w") as f:
            f.write(json.dumps(tabs, indent=1) + "\n")
        winner = check_tabs(tabs)
        print("load 4 ok: tabs opened beside a playing one (with and without Web Locks) showed the card and"
              " never loaded the game or opened the store; a reload once the first closed played; of two"
              " started together with only localStorage between them only %s played (%.1f s)" % (winner, four.elapsed), flush=True)
    except Failure as e:
        print("web-test FAILED: %s" % e)
        print("(Chromium's logs and the reports are in %s)" % out)
        return 1
    finally:
        site.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    figures = exit1.get("figures") or {}
    canvas = exit1.get("canvas") or {}
    print("figures (headless Chromium, software WebGL, a %s canvas of %s pixels at %s):" %
          ("x".join(map(str, canvas.get("css", ["?"]))), "x".join(map(str, canvas.get("pixels", ["?"]))),
           "devicePixelRatio %s" % exit1.get("devicePixelRatio")))
    for name, raw, packed in sizes(site_root):
        print("  %-10s %10s  (%s gzip)" % (name, amount(raw), amount(packed)))
    print("  first frame   %s ms after navigation" % figures.get("firstFrameMs"))
    print("  frames/s      %s over %s frames" % (figures.get("framesPerSecond"), figures.get("frames")))
    if one.warnings or two.warnings or three.warnings or four.warnings:
        print("  warnings shown: %s" % (one.warnings + two.warnings + three.warnings + four.warnings))
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump({"sizes": sizes(site_root), "figures": figures, "canvas": exit1.get("canvas")}, f)
    print("web-test ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
