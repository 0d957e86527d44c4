#!/usr/bin/env python3
"""The page test's judgement, on small made-up reports and canvas sizes: what passes and what
each kind of loss (consent, lessons, coins, campaign, the round itself, the stage's shape and
sharpness after a turn, a finger that misses PLAY, does not drag or lets a second finger in, a
file the browser's store lags behind on, a second tab that plays or loads the game behind its
card) fails with."""

import copy
import struct
import unittest
import zlib

import drive


def png(width, height):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    chunk = b"IHDR" + header
    return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", len(header)) + chunk +
            struct.pack(">I", zlib.crc32(chunk)))


GUS = {"opponent": "Gus Pennyworth", "league": "Neighbours", "left": 5}
DARLENE = {"opponent": "Darlene Fitch", "league": "Neighbours", "left": 4}
LESSONS = ["Welcome", "PressPlay", "FirstDuel"]

FIRST = {
    "scene": 2,
    "feed": {"live": 11, "recycled": 6, "names": ["n%d" % i for i in range(10)]},
    "avatar": {"jumps": 31},
    "prefs": {"PrivacyPolicy": 1},
    "tutorial": {"completed": LESSONS, "duels": []},
    "start": GUS,
    "wallet": {"start": 0, "end": 3},
    "rounds": [{"opponent": "Gus Pennyworth", "outcome": "lose"}],
}
SECOND = {
    "scene": 1,
    "prefs": {"PrivacyPolicy": 1},
    "tutorial": {"completed": LESSONS, "duels": []},
    "start": GUS,
    "wallet": {"start": 3, "end": 3},
}


def changed(report, **changes):
    result = copy.deepcopy(report)
    for key, value in changes.items():
        result[key] = value
    return result


class Load:
    def __init__(self, screenshot):
        self.posts = {"screenshot": screenshot}


class ReloadTest(unittest.TestCase):
    def test_cases(self):
        won = changed(FIRST, rounds=[{"opponent": "Gus Pennyworth", "outcome": "win"}])
        won_earlier = changed(FIRST, start=DARLENE,
                              rounds=[{"opponent": "Gus Pennyworth", "outcome": "win"}])
        cases = [
            ("everything kept", FIRST, SECOND, None),
            ("consent lost: the panel waits", FIRST,
             changed(SECOND, scene=0, prefs={}), "consent"),
            ("consent kept but stuck on the preload", FIRST, changed(SECOND, scene=0), "scene 0"),
            ("lessons lost: the tutorial plays", FIRST,
             changed(SECOND, tutorial={"completed": [], "duels": [{"opponent": "x"}]}), "lessons"),
            ("coins lost", FIRST, changed(SECOND, wallet={"start": 0, "end": 0}), "coins"),
            ("campaign lost", won, SECOND, "still next"),
            ("campaign kept after a win", won,
             changed(SECOND, start=DARLENE), None),
            ("a win before the last start screen moves nothing", won_earlier,
             changed(SECOND, start=DARLENE), None),
            ("a fresh campaign after a win before the last start screen", won_earlier,
             SECOND, "campaign shows"),
        ]
        for name, first, second, error in cases:
            with self.subTest(name):
                if error is None:
                    drive.check_reload(first, second)
                else:
                    with self.assertRaises(drive.Failure) as caught:
                        drive.check_reload(first, second)
                    self.assertIn(error, str(caught.exception))


class RoundTest(unittest.TestCase):
    def test_cases(self):
        good = png(540, 960)
        cases = [
            ("a round played", FIRST, good, None),
            ("its result screen", changed(FIRST, scene=3), good, None),
            ("still on the start screen", changed(FIRST, scene=1), good, "scene 1"),
            ("no feed recycled", changed(FIRST, feed=dict(FIRST["feed"], recycled=0)), good, "feed"),
            ("no jumps", changed(FIRST, avatar={"jumps": 0}), good, "jumps"),
            ("the tutorial instead", changed(FIRST, tutorial={"completed": [], "duels": [{}]}),
             good, "tutorial"),
            ("no screenshot", FIRST, None, "no screenshot"),
            ("not a PNG", FIRST, b"GIF89a" + bytes(40), "not a PNG"),
            ("landscape", FIRST, png(960, 540), "not portrait"),
        ]
        for name, report, shot, error in cases:
            with self.subTest(name):
                if error is None:
                    self.assertEqual(drive.check_round(report, Load(shot)), (540, 960))
                else:
                    with self.assertRaises(drive.Failure) as caught:
                        drive.check_round(report, Load(shot))
                    self.assertIn(error, str(caught.exception))


def turned(frame, css, pixels, ratio=1):
    return {"frame": frame, "css": css, "pixels": pixels, "devicePixelRatio": ratio}


class TurnTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("upright, exact", [turned([450, 800], [450, 800], [450, 800])], None),
            ("on its side, bars beside", [turned([800, 450], [252, 448], [252, 448])], None),
            ("at ratio 1.5", [turned([800, 450], [252, 448], [378, 672], 1.5)], None),
            ("not turned at all", [], "not turned"),
            ("stretched to the frame", [turned([800, 450], [800, 450], [800, 450])], "not 9:16"),
            ("spilling out of the frame", [turned([800, 450], [450, 800], [450, 800])], "larger"),
            ("a stamp in the middle", [turned([800, 450], [126, 224], [126, 224])], "not filling"),
            ("the game kept its old pixels", [turned([800, 450], [252, 448], [450, 800])], "one pixel"),
            ("blurred at ratio 2", [turned([800, 450], [252, 448], [252, 448], 2)], "one pixel"),
        ]
        for name, turns, error in cases:
            with self.subTest(name):
                if error is None:
                    drive.check_turns(turns)
                else:
                    with self.assertRaises(drive.Failure) as caught:
                        drive.check_turns(turns)
                    self.assertIn(error, str(caught.exception))


SENT = {"presses": 2, "releases": 2, "moves": 50, "secondFinger": 1}
TOUCHED = {"scene": 2, "round": {"target": 30}, "pointer": {"presses": 2, "releases": 2, "drags": 47}}


def pointer(presses, releases, drags):
    return {"presses": presses, "releases": releases, "drags": drags}


class TouchTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("tapped PLAY and steered", TOUCHED, SENT, None),
            ("steered into the result screen", changed(TOUCHED, scene=3), SENT, None),
            ("every move in a frame of its own", changed(TOUCHED, pointer=pointer(2, 2, 50)), SENT, None),
            ("the tap missed PLAY", changed(TOUCHED, scene=1, round=None), SENT, "did not start a round"),
            ("a round scene with no round", changed(TOUCHED, round=None), SENT, "did not start a round"),
            ("no finger reached the game", changed(TOUCHED, scene=1, round=None, pointer=pointer(0, 0, 0)),
             SENT, "did not start a round"),
            ("the second finger pressed", changed(TOUCHED, pointer=pointer(3, 2, 47)), SENT, "second finger"),
            ("the second finger let go", changed(TOUCHED, pointer=pointer(2, 3, 47)), SENT, "second finger"),
            ("taps but no drag", changed(TOUCHED, pointer=pointer(2, 2, 0)), SENT, "frames of drag"),
            ("more drag than the finger made", changed(TOUCHED, pointer=pointer(2, 2, 65)), SENT, "frames of drag"),
            ("a report without the counts", {"scene": 2, "round": {}}, SENT, "no pointer counts"),
            ("the script never reported", TOUCHED, {}, "sent nothing"),
            ("the script broke", TOUCHED, dict(SENT, error="TypeError"), "failed"),
            ("the script stopped early", TOUCHED, dict(SENT, secondFinger=0), "did not run to its end"),
            ("the start screen gave no sign", TOUCHED,
             dict(SENT, error="no sign from the start screen that PLAY takes a tap within 90 s"), "no sign"),
        ]
        for name, report, sent, error in cases:
            with self.subTest(name):
                if error is None:
                    self.assertEqual(drive.check_touch(report, sent), report["pointer"])
                else:
                    with self.assertRaises(drive.Failure) as caught:
                        drive.check_touch(report, sent)
                    self.assertIn(error, str(caught.exception))

    def test_an_untouched_load_sees_no_finger(self):
        drive.check_untouched(changed(SECOND, pointer=pointer(0, 0, 0)))
        for counts in (pointer(1, 0, 0), pointer(0, 1, 0), pointer(0, 0, 3)):
            with self.subTest(counts):
                with self.assertRaises(drive.Failure):
                    drive.check_untouched(changed(SECOND, pointer=counts))
        with self.assertRaises(drive.Failure):
            drive.check_untouched(SECOND)


class StoreTest(unittest.TestCase):
    def test_cases(self):
        same = {"SaveData.json": "same", "prefs.json": "same", "events.jsonl": "same"}
        kept = {"checks": 40, "behind": None}
        lagging = {"checks": 40, "behind": {"ms": 5200, "files": {"events.jsonl": "differs"}}}
        cases = [
            ("every file went out", {"files": same}, kept, None),
            ("the event log lagged while playing", {"files": same}, lagging, "5200 ms after navigation"),
            ("never compared while playing", {"files": same}, {"checks": 0, "behind": None}, "never compared"),
            ("no watch while playing", {"files": same}, None, "never compared"),
            ("the event log lags at the exit", {"files": dict(same, **{"events.jsonl": "differs"})}, kept,
             "events.jsonl (differs)"),
            ("a save never went out", {"files": dict(same, **{"SaveData.json": "missing"})}, kept,
             "SaveData.json (missing)"),
            ("nothing compared at the exit", {"files": {}}, kept, "not compared"),
            ("no comparison at the exit", None, kept, "not compared"),
            ("the store would not open", {"error": "no store: UnknownError"}, kept, "could not be read"),
        ]
        for name, store, playing, error in cases:
            with self.subTest(name):
                exit_info = {"code": 0}
                if store is not None:
                    exit_info["store"] = store
                if playing is not None:
                    exit_info["storeWhilePlaying"] = playing
                if error is None:
                    self.assertEqual(drive.check_store(exit_info, 1), (sorted(same), 40))
                else:
                    with self.assertRaises(drive.Failure) as caught:
                        drive.check_store(exit_info, 1)
                    self.assertIn(error, str(caught.exception))


REPORT_TEXT = '{"scene": 1, "pointer": {"presses": 0}}'
PLAYED = {"inUse": False, "card": None, "gameScript": True, "gameRan": True, "storeOpens": 1,
          "firstFrame": True, "exit": "0", "report": REPORT_TEXT}
AWAY = {"inUse": True, "card": drive.TAB_CARD, "gameScript": False, "gameRan": False, "storeOpens": 0,
        "firstFrame": False, "exit": None, "report": ""}


def tabs(**changes):
    """The tab script's steps as a good run leaves them, with some tabs' views changed."""
    views = {
        ("first", "a"): dict(PLAYED, exit=None, report=""),
        ("beside the first", "b"): AWAY,
        ("beside the first", "c"): AWAY,
        ("reloaded after the first closed", "b"): PLAYED,
        ("at the same moment", "f"): PLAYED,
        ("at the same moment", "g"): AWAY,
    }
    for key, view in changes.items():
        step, tab = key.rsplit("_", 1)
        views[(step.replace("_", " "), tab)] = view
    return {"steps": [dict(view, step=step, tab=tab) for (step, tab), view in views.items() if view is not None]}


class TabsTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("one tab at a time", tabs(), None),
            ("the other of the pair played", tabs(at_the_same_moment_f=AWAY, at_the_same_moment_g=PLAYED), None),
            ("a second tab played beside the first", tabs(beside_the_first_b=PLAYED), "not turned away"),
            ("a tab without Web Locks played beside the first", tabs(beside_the_first_c=PLAYED), "not turned away"),
            ("the card, but the game loaded behind it", tabs(beside_the_first_b=dict(AWAY, gameScript=True)),
             "started the game behind the card"),
            ("the card, but the game drew behind it", tabs(beside_the_first_c=dict(AWAY, firstFrame=True)),
             "started the game behind the card"),
            ("the card, but the store opened", tabs(beside_the_first_b=dict(AWAY, storeOpens=1)),
             "opened the browser's store"),
            ("some other card", tabs(beside_the_first_b=dict(AWAY, card="The game could not start")),
             "not turned away"),
            ("the reload stayed turned away", tabs(reloaded_after_the_first_closed_b=AWAY), "did not play"),
            ("the reload exited with an error", tabs(reloaded_after_the_first_closed_b=dict(PLAYED, exit="1")),
             "did not play"),
            ("the reload played without its store", tabs(reloaded_after_the_first_closed_b=dict(PLAYED, storeOpens=0)),
             "did not play"),
            ("the reload gave no report", tabs(reloaded_after_the_first_closed_b=dict(PLAYED, report="")),
             "did not play"),
            ("both of the pair played", tabs(at_the_same_moment_g=PLAYED), "2 played"),
            ("neither of the pair played", tabs(at_the_same_moment_f=AWAY), "0 played"),
            ("the first tab never started", tabs(first_a=dict(PLAYED, firstFrame=False)), "first tab"),
            ("a tab never seen", tabs(beside_the_first_c=None), "nothing seen of tab c"),
            ("the script failed", {"error": "waited 90 s for the second tab"}, "failed"),
            ("the script sent nothing", {}, "sent nothing"),
        ]
        for name, result, error in cases:
            with self.subTest(name):
                if error is None:
                    self.assertIn(drive.check_tabs(result), ("f", "g"))
                else:
                    with self.assertRaises(drive.Failure) as caught:
                        drive.check_tabs(result)
                    self.assertIn(error, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
