#!/usr/bin/env python3
"""The running program as an operator meets it: a real X server (Xvfb) with a window manager
(openbox), keys typed with xdotool, and what was saved read back with korvadel-tab.

The session: the element menu opened and used by keyboard (multiply, with a bad factor asked
again; sort by length), Enter on a textured element opens its correction while the current
board has no grain, Shift + numeric-pad * on information field 20 fills every element, the
correction is confirmed unchanged, a band key on the grid, and a save; then a change, the window
maximised and a new job over it closed again, the unsaved mark staying in the title. The saved
file must hold doubled quantities, the sorted list, the grain flag, field 20 everywhere and band
lengths that match the elements.

Usage: operator_session.py BUILD_DIR   (korvadel-input, korvadel-tab and defaults/ live there)
Exits 0 when every check holds; prints what failed otherwise. KORVADEL_E2E_SHOTS=DIR keeps a
screenshot of every step.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
INPUT = os.path.join(BUILD, "korvadel-input")
TAB = os.path.join(BUILD, "korvadel-tab")
SHOTS = os.environ.get("KORVADEL_E2E_SHOTS")
DEADLINE = time.monotonic() + 240  # the whole session, whatever hangs

failures = []
step_number = 0


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, flush=True)


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=60, **kwargs)


def xdo(*args):
    if time.monotonic() > DEADLINE:
        raise TimeoutError("the session took too long")
    return subprocess.run(("xdotool",) + args, capture_output=True, text=True, timeout=30, env=ENV)


def windows(name):
    out = xdo("search", "--onlyvisible", "--name", name).stdout.split()
    return [w for w in out if w]


def wait_for(name, present=True, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if bool(windows(name)) == present:
            return True
        time.sleep(0.2)
    return False


def keys(*names, pause=0.25):
    for name in names:
        xdo("key", "--clearmodifiers", name)
        time.sleep(pause)


def type_text(text):
    xdo("type", "--delay", "60", text)
    time.sleep(0.3)


def shot(what):
    global step_number
    step_number += 1
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root",
                        os.path.join(SHOTS, "%02d-%s.png" % (step_number, what))], env=ENV, timeout=30)


def dump(path):
    return json.loads(run(TAB, "dump", path).stdout)


def free_display():
    for n in range(91, 140):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return ":%d" % n
    raise RuntimeError("no free X display")


work = tempfile.mkdtemp(prefix="korvadel-e2e-")
folder = os.path.join(work, "program")
shutil.copytree(os.path.join(BUILD, "defaults"), folder)
sample = os.path.join(folder, "01_DATA", "Primer kuhinja.tab")
# The sample's list imported into a new job: its first board (no grain) is the current material,
# while the doors on the other board carry grain.
csv = os.path.join(work, "list.csv")
job = os.path.join(work, "job.tab")
saved = os.path.join(work, "saved.tab")
run(TAB, "export-csv", sample, csv)
run(TAB, "import-csv", csv, job, "--data-dir", folder)
before = dump(job)

ENV = dict(os.environ)
ENV["DISPLAY"] = free_display()
ENV["QT_QPA_PLATFORM"] = "xcb"
ENV.pop("QT_QPA_PLATFORMTHEME", None)
ENV["HOME"] = work
processes = []
try:
    processes.append(subprocess.Popen(["Xvfb", ENV["DISPLAY"], "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    for _ in range(100):
        if os.path.exists("/tmp/.X11-unix/X" + ENV["DISPLAY"][1:]):
            break
        time.sleep(0.1)
    processes.append(subprocess.Popen(["openbox"], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    time.sleep(1)
    program = subprocess.Popen([INPUT, "--data-dir", folder, job], env=ENV,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    processes.append(program)

    check(wait_for("Korvadel"), "the program's window came up")
    time.sleep(1.5)
    shot("start")
    keys("Escape")  # the start screen
    time.sleep(0.5)
    # Showing another page and coming back focuses the grid.
    keys("F3", "F2")
    shot("grid")

    # Multiply the whole list: a factor that is not a number is asked again, "2" confirms.
    keys("ctrl+Home", "Menu")
    shot("menu")
    keys(*(["Down"] * 5), "Return", pause=0.2)
    check(wait_for("Unesite faktor mnozenja"), "the multiply factor is asked")
    type_text("2x")
    keys("Return")
    check(wait_for("Unesite faktor mnozenja"), "a bad factor is asked again")
    shot("factor")
    keys("ctrl+a")
    type_text("2")
    keys("Return")
    check(wait_for("Unesite faktor mnozenja", present=False), "the factor box closed")

    # Sort by length from the same menu.
    keys("Menu")
    keys(*(["Down"] * 8), "Right", "Return", pause=0.2)
    shot("sorted")

    # The longest element is the textured plinth: Enter opens its correction.
    keys("ctrl+Home", "Down", "Return")
    check(wait_for("Unos podataka"), "the entry form opened for the correction")
    time.sleep(0.5)
    shot("correction")
    # Field 20 of the information page, then Shift + numeric-pad * fills every element.
    keys("ctrl+Tab")
    keys(*(["Down"] * 19), pause=0.1)
    type_text("ZADNJE")
    keys("Return")
    keys("shift+KP_Multiply")
    time.sleep(0.8)
    shot("fill-all")
    keys("Return")  # the message box
    time.sleep(0.5)
    check(program.poll() is None, "the program survives Shift+* on field 20")
    # Back on the first page, the correction is confirmed without a change.
    keys("ctrl+Tab")
    for _ in range(12):
        if not windows("Unos podataka"):
            break
        keys("Return", pause=0.3)
    shot("corrected")
    check(not windows("Unos podataka"), "the correction was confirmed and the form closed")

    # Ctrl+1 bands the next free length side of the current element with band 1.
    keys("F3", "F2", "ctrl+Home", "Down", "ctrl+1")
    # Save under a new name.
    keys("ctrl+s")
    time.sleep(1.5)
    keys("ctrl+a")
    type_text(saved)
    keys("Return")
    for _ in range(50):
        if os.path.exists(saved):
            break
        time.sleep(0.2)
    time.sleep(0.5)
    shot("saved")
    check(os.path.exists(saved), "the job was saved")
    check(program.poll() is None, "the program is still running")

    # The unsaved mark stays in the title when the maximised window over this one closes. A
    # change first (band 2 on the next free length side), then the job window maximised by its
    # title bar's button (the default folder places it at the same spot on this screen), a new
    # job over it and that one closed again.
    keys("F3", "F2", "ctrl+Home", "Down", "ctrl+2")
    xdo("mousemove", "856", "133", "click", "1")
    time.sleep(0.8)
    main_title = lambda: (xdo("search", "--name", "^Korvadel Pro Input").stdout.split() or [""])[0]
    name_of = lambda w: xdo("getwindowname", w).stdout.strip() if w else ""
    check(name_of(main_title()) == "Korvadel Pro Input - [saved*]",
          "the changed job window is maximised: %r" % name_of(main_title()))
    keys("ctrl+n")
    time.sleep(1)
    keys("ctrl+F4")
    time.sleep(1)
    shot("mark-kept")
    check(name_of(main_title()) == "Korvadel Pro Input - [saved*]",
          "the mark stays when the window over it closes: %r" % name_of(main_title()))
finally:
    for p in reversed(processes):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()

if os.path.exists(saved):
    after = dump(saved)
    elements = after["elements"]
    names = lambda d: sorted((e["label"], e["quantity"]) for e in d["elements"])
    check(names(after) == sorted((e["label"], e["quantity"] * 2) for e in before["elements"]),
          "every quantity was doubled: %s" % names(after))
    lengths = [e["length"] for e in elements]
    check(lengths == sorted(lengths, reverse=True), "the list is sorted by length: %s" % lengths)
    textured = {e["label"]: e["texture"] for e in before["elements"] if e["texture"]}
    for e in elements:
        if e["label"] in textured:
            check(e["texture"] == textured[e["label"]], "%s keeps its grain flag" % e["label"])
    info = {r["id"]: r for r in after["addInfo"]}
    for e in elements:
        record = info.get(e["addInfoId"])
        check(record is not None and record["fields"][19] == "ZADNJE",
              "%s has ZADNJE in field 20" % e["label"])
    allowance = 2  # the default folder's band allowance
    for band in after["edgeBands"]:
        mm = 0
        for e in elements:
            sides = e["edges"]  # top, bottom, left, right
            size = (e["length"], e["length"], e["width"], e["width"])
            mm += sum(allowance + s for side, s in zip(sides, size) if side == band["id"]) * e["quantity"]
        check(abs(band["usedLength"] - mm / 1000.0) < 1e-6,
              "band %d: %.3f m saved, %.3f m on the elements" % (band["id"], band["usedLength"], mm / 1000.0))
    first = elements[0]
    check(1 in first["edges"][:2], "Ctrl+1 banded a length side of the first element")

shutil.rmtree(work, ignore_errors=True)
if failures:
    print("%d of the operator's checks failed" % len(failures))
    sys.exit(1)
print("operator session: every check held")
