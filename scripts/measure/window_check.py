#!/usr/bin/env python3
"""Plays the game in a real window with the mouse and keys (xdotool) and checks what the player
sees: the window's frame inside the desktop, a card dragged onto each control (the control must
not act), a fast double click, the window resized, the confirmation drawn over the running game
and answered by its keys, and a stop signal heard while it is open. Driven by check-desktop-window.

Usage: window_check.py GAME SETTINGS_TOOL WORKDIR DISPLAY DESKTOP_W DESKTOP_H
Prints one line per check and the screenshots it took; exits 1 when a check failed.
"""
import json
import os
import shutil
import subprocess
import sys
import time

game, settings_tool, work, display = sys.argv[1:5]
desktop_w, desktop_h = int(sys.argv[5]), int(sys.argv[6])
env = dict(os.environ, DISPLAY=display)
NOW = 1766491200
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)


def x(*args):
    return subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True, text=True).stdout.strip()


def saved_table():
    """Columns 1-4 each end in an Ace (for the double click), 5-8 hold the rest; 30 s on the clock."""
    aces = [13, 26, 39, 52]
    rest = [i for i in range(1, 53) if i not in aces]
    stack = [[rest[i], aces[i]] for i in range(4)]
    others = rest[4:]
    for c in range(4):
        stack.append(others[c * 11:(c + 1) * 11])
    piles = [[[i, "opened" if k == len(p) - 1 else "closed"] for k, i in enumerate(p)] for p in stack]
    return json.dumps({"stack": piles, "stash": [[] for _ in range(8)], "deck": [], "deckout": [], "time": 30,
                       "score": 0})


class Game:
    def __init__(self, docs):
        self.proc = subprocess.Popen(
            [game, "--control", "-", "--documents", docs, "--caches", docs + "/caches", "--temp", docs + "/tmp",
             "--now", str(NOW)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True, env=env)
        self.window = None
        for _ in range(200):
            self.window = x("search", "--onlyvisible", "--name", "Plenwick").split("\n")[0] or None
            if self.window:
                break
            time.sleep(0.05)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(command + ": " + answer.get("error", "?"))
        return answer

    def dump(self):
        return self.send("dump")["dump"]

    def geometry(self):
        g = dict(line.split("=") for line in x("getwindowgeometry", "--shell", self.window).split("\n") if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def frame(self):
        """The window manager's frame: left, right, top, bottom (zeros without one)."""
        out = subprocess.run(["xprop", "-id", self.window, "_NET_FRAME_EXTENTS"], env=env, capture_output=True,
                             text=True).stdout
        return [int(v) for v in out.split("=")[1].split(",")] if "=" in out else [0, 0, 0, 0]

    def to_screen(self, ux, uy):
        wx, wy, w, h = self.geometry()
        scale = min(w, h) / 768.0  # the content is 768 units on the short side
        return int(wx + ux * scale), int(wy + uy * scale)

    def drag(self, frm, to, screenshot=None):
        sx, sy = self.to_screen(*frm)
        tx, ty = self.to_screen(*to)
        x("mousemove", sx, sy)
        x("mousedown", 1)
        for k in range(1, 16):
            x("mousemove", sx + (tx - sx) * k // 15, sy + (ty - sy) * k // 15)
            time.sleep(0.02)
        time.sleep(0.1)
        if screenshot:
            shoot(self, screenshot)
        x("mouseup", 1)

    def settle(self, ms=800):
        self.send("wait %d" % ms)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)


shots = []


def shoot(g, name):
    path = os.path.join(work, name + ".png")
    g.send("screenshot " + path)
    shots.append(path)


def top_cards(table):
    return [(n, p[-1]) for n, p in enumerate(table["stack"], 1) if p and p[-1]["pickable"]]


def control_spot(table, name):
    for b in table["controls"]["buttons"]:
        if b["name"] == name:
            return b["x"], b["y"]
    return None


def drags_onto_controls(g):
    table = g.dump()["table"]
    for name in ["menu", "undo", "restart", "new", "hint"]:
        table = g.dump()["table"]
        spot = control_spot(table, name)
        column, card = top_cards(table)[-1]
        before = table["undo_history"]
        g.drag((card["x"], card["y"] - 40), (spot[0], spot[1] + 0), screenshot="drag-onto-" + name)
        g.settle()
        d = g.dump()
        t = d["table"]
        stays = d["scene"] == "game" and d["alert"] is None and t["undo_history"] == before
        back = any(c["code"] == card["code"] for c in t["stack"][column - 1])
        check(stays and back and t["handsFree"] == 1,
              "a card dropped on %s: the control does nothing, the card goes back (scene %s, alert %s)"
              % (name, d["scene"], d["alert"]))


def double_click_aces(g):
    for hold in (0.04, 0.02):
        table = g.dump()["table"]
        aces = [(n, c) for n, c in top_cards(table) if c["code"].endswith("13")]
        if not aces:
            return
        column, ace = aces[0]
        sx, sy = g.to_screen(ace["x"], ace["y"])
        x("mousemove", sx, sy)
        for _ in range(2):
            x("mousedown", 1)
            time.sleep(hold)
            x("mouseup", 1)
            time.sleep(hold)
        g.settle()
        home = any(c["code"] == ace["code"] for slot in g.dump()["table"]["stash"][:4] for c in slot)
        check(home, "a double click held %d ms, %d ms apart sends %s home" % (hold * 1000, hold * 1000, ace["code"]))


def resizes(g):
    for w, h in [(1100, 640), (1300, 700), (900, 640), (1340, 740)]:
        x("windowsize", g.window, w, h)
        time.sleep(0.5)
        g.settle(600)
        _, _, ww, wh = g.geometry()
        cw, ch = (ww * 768.0 / min(ww, wh), wh * 768.0 / min(ww, wh))
        t = g.dump()["table"]
        marks = t["columnMarks"][: t["columns"]] + t["slotMarks"]
        inside = all(0 < m["x"] < cw and 0 < m["y"] < ch for m in marks)
        buttons = all(0 < b["x"] < cw and 0 < b["y"] < ch for b in t["controls"]["buttons"])
        cards = all(c["x"] < cw for p in t["stack"] for c in p)
        check(inside and buttons and cards, "window %dx%d (content %.0fx%.0f): piles, cards and controls on screen"
              % (ww, wh, cw, ch))
        shoot(g, "resized-%dx%d" % (ww, wh))


def confirmation(g):
    t = g.dump()["table"]
    spot = g.to_screen(*control_spot(t, "new"))
    for key, expect_new in (("Escape", False), ("Return", True)):
        x("mousemove", *spot)
        x("click", 1)
        g.settle(600)
        d = g.dump()
        clock = d["table"]["time_value"]
        g.settle(2200)
        d2 = g.dump()
        check(d["alert"] is not None and d2["table"]["time_value"] >= clock + 2,
              "the question is open and the clock runs on beneath it (%s -> %s)" % (clock, d2["table"]["time_value"]))
        if key == "Escape":
            shoot(g, "question")
        x("key", key)
        g.settle(400)
        d3 = g.dump()
        check(d3["alert"] is None and d3["scene"] == "game" and (d3["table"]["time_value"] < clock) == expect_new,
              "%s answers %s" % (key, "yes: a new deal" if expect_new else "no: the game goes on"))


def signal_while_asking(docs):
    subprocess.run([settings_tool, docs, "lastGame=" + saved_table(), "last_logo=%d" % (NOW - 60)], check=True)
    g = Game(docs)
    g.settle(3000)
    t = g.dump()["table"]
    x("mousemove", *g.to_screen(*control_spot(t, "restart")))
    x("click", 1)
    g.settle(600)
    asked = g.dump()["alert"] is not None
    start = time.time()
    g.proc.terminate()
    try:
        status = g.proc.wait(5)
    except subprocess.TimeoutExpired:
        status = None
        g.proc.kill()
    check(asked and status == 128 + 15,
          "SIGTERM while the question is open ends the run in %.1f s, status %s" % (time.time() - start, status))


def reopened(docs, first):
    """The place kept when the run ended brings the next run's window back there, frame and all."""
    subprocess.run([settings_tool, docs, "lastGame=" + saved_table()], check=True)
    g = Game(docs)
    g.settle(1500)
    x("windowmove", g.window, 200, 10)
    g.settle(1000)
    kept = g.geometry()
    g.stop()
    g = Game(docs)
    g.settle(1500)
    again = g.geometry()
    g.stop()
    check(kept == again, "a window moved to %s opens there again next run: %s" % (kept, again))


def main():
    docs = os.path.join(work, "docs")
    for old in (docs, os.path.join(work, "docs-signal")):
        shutil.rmtree(old, ignore_errors=True)
    os.makedirs(docs)
    subprocess.run([settings_tool, docs, "lastGame=" + saved_table(), "last_logo=%d" % (NOW - 60), "hints=1"],
                   check=True)
    g = Game(docs)
    check(g.window is not None, "the window opens")
    if not g.window:
        return
    g.settle(3000)
    wx, wy, w, h = g.geometry()
    left, right, top, bottom = g.frame()
    check(wy - top >= 0 and wy + h + bottom <= desktop_h and wx - left >= 0 and wx + w + right <= desktop_w,
          "the %dx%d window's frame (%d, %d, %d, %d) lies inside the %dx%d desktop: top %d, bottom %d"
          % (w, h, left, right, top, bottom, desktop_w, desktop_h, wy - top, wy + h + bottom))
    shoot(g, "opened")
    try:
        drags_onto_controls(g)
        double_click_aces(g)
        resizes(g)
        confirmation(g)
    finally:
        g.stop()
    reopened(docs, (wx, wy, w, h))
    signal_while_asking(os.path.join(work, "docs-signal"))
    print("screenshots:\n  " + "\n  ".join(shots))


main()
sys.exit(1 if failures else 0)
