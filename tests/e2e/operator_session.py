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

The session never sleeps for a fixed time: before keys go to a window, it waits (with a timeout)
until that window has the keyboard, and after a key that should change something, until the change
shows. Keys sent to one window need no pause between them: the program handles them in order.
"""

import json
import os
import select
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


def wait_until(condition, seconds=20):
    """Whether the condition came true within `seconds`, looked at every tenth of a second."""
    end = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(0.1)


def wait_for(name, present=True, seconds=20):
    return wait_until(lambda: bool(windows(name)) == present, seconds)


def active():
    """The window that has the keyboard ("" while none has)."""
    out = xdo("getactivewindow")
    return out.stdout.strip() if out.returncode == 0 else ""


def name_of(window):
    return xdo("getwindowname", window).stdout.strip() if window else ""


def popups():
    """The program's open menus: its windows without a title, which its name stands for."""
    out = xdo("search", "--onlyvisible", "--classname", "^korvadel-input$").stdout.split()
    return [w for w in out if name_of(w) == "korvadel-input"]


def keys(*names):
    for name in names:
        xdo("key", "--clearmodifiers", name)


def type_text(text):
    xdo("type", "--delay", "60", text)


def shot(what):
    global step_number
    step_number += 1
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root",
                        os.path.join(SHOTS, "%02d-%s.png" % (step_number, what))], env=ENV, timeout=30)


def dump(path):
    return json.loads(run(TAB, "dump", path).stdout)


def start_x_server():
    """Xvfb on a display number it picks itself (-displayfd), so that two servers started at once
    never race for one number. Returns the process and ":N" once the server takes connections:
    Xvfb writes the number only when it is ready."""
    read_end, write_end = os.pipe()
    said = open(os.path.join(work, "xvfb.log"), "w+")
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stdout=said, stderr=said)
    os.close(write_end)
    number = b""
    end = time.monotonic() + 30
    with os.fdopen(read_end, "rb") as answer:
        while not number.endswith(b"\n") and select.select([answer], [], [], max(0, end - time.monotonic()))[0]:
            chunk = os.read(answer.fileno(), 16)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        said.seek(0)
        raise RuntimeError("Xvfb did not start: " + said.read()[-2000:])
    return server, ":" + number.decode().strip()


def start_window_manager():
    """Openbox, up once it answers for the desktops. A window manager that exits at once (seen on a
    loaded machine) is started again; what it said is printed when it never comes up."""
    report = ""
    for attempt in range(3):
        said = open(os.path.join(work, "openbox-%d.log" % attempt), "w+")
        manager = subprocess.Popen(["openbox"], env=ENV, stdout=said, stderr=said)
        processes.append(manager)
        if wait_until(lambda: manager.poll() is not None or xdo("get_num_desktops").returncode == 0, seconds=30) \
                and manager.poll() is None:
            return
        if manager.poll() is None:
            manager.kill()
        said.seek(0)
        report += "attempt %d: exit %s: %s\n" % (attempt + 1, manager.wait(), said.read()[-2000:])
    raise RuntimeError("the window manager did not come up\n" + report)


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
ENV["QT_QPA_PLATFORM"] = "xcb"
ENV.pop("QT_QPA_PLATFORMTHEME", None)
ENV["HOME"] = work
processes = []
try:
    server, ENV["DISPLAY"] = start_x_server()
    processes.append(server)
    start_window_manager()
    # The source texts, which the checks below look for, whatever the machine's locale.
    program = subprocess.Popen([INPUT, "--lang", "source", "--data-dir", folder, job], env=ENV,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    processes.append(program)

    # The start screen comes up over the main window, with the keyboard.
    check(wait_for("besplatan program"), "the start screen came up")
    check(wait_until(lambda: "besplatan program" in name_of(active())), "the start screen has the keyboard")
    main = (windows("^Korvadel Pro Input") or [""])[0]
    shot("start")
    keys("Escape")
    check(wait_until(lambda: active() == main), "the main window has the keyboard after the start screen")
    # Showing another page and coming back focuses the grid.
    keys("F3", "F2")
    shot("grid")

    # Multiply the whole list: a factor that is not a number is asked again, "2" confirms.
    keys("ctrl+Home", "Menu")
    check(wait_until(lambda: popups()), "the element menu opened")
    shot("menu")
    keys(*(["Down"] * 5), "Return")
    check(wait_until(lambda: name_of(active()) == "Unesite faktor mnozenja"), "the multiply factor is asked")
    first_box = active()
    type_text("2x")
    keys("Return")
    check(wait_until(lambda: active() not in ("", first_box) and name_of(active()) == "Unesite faktor mnozenja"),
          "a bad factor is asked again")
    shot("factor")
    keys("ctrl+a")
    type_text("2")
    keys("Return")
    check(wait_for("Unesite faktor mnozenja", present=False), "the factor box closed")
    check(wait_until(lambda: active() == main), "the main window has the keyboard after the factor")

    # Sort by length from the same menu.
    keys("Menu")
    check(wait_until(lambda: popups()), "the element menu opened again")
    keys(*(["Down"] * 8), "Right", "Return")
    check(wait_until(lambda: not popups()), "the menu closed")
    shot("sorted")

    # The longest element is the textured plinth: Enter opens its correction.
    keys("ctrl+Home", "Down", "Return")
    check(wait_until(lambda: name_of(active()).startswith("Unos podataka")),
          "the entry form opened for the correction, with the keyboard")
    form = active()
    shot("correction")
    # Field 20 of the information page, then Shift + numeric-pad * fills every element; a message
    # says so.
    keys("ctrl+Tab", *(["Down"] * 19))
    type_text("ZADNJE")
    keys("Return", "shift+KP_Multiply")
    check(wait_until(lambda: active() not in ("", form)), "the filled fields are told")
    shot("fill-all")
    keys("Return")  # the message box
    check(wait_until(lambda: active() == form), "the entry form has the keyboard again")
    check(program.poll() is None, "the program survives Shift+* on field 20")
    # Back on the first page, the correction is confirmed without a change: Enter goes from field
    # to field until the form confirms and closes (one Enter too many would open it again).
    keys("ctrl+Tab")
    for _ in range(12):
        keys("Return")
        if wait_until(lambda: not windows("Unos podataka"), seconds=0.5):
            break
    shot("corrected")
    check(not windows("Unos podataka"), "the correction was confirmed and the form closed")
    check(wait_until(lambda: active() == main), "the main window has the keyboard after the correction")

    # Ctrl+1 bands the next free length side of the current element with band 1.
    keys("F3", "F2", "ctrl+Home", "Down", "ctrl+1")
    # Save under a new name.
    keys("ctrl+s")
    check(wait_until(lambda: active() not in ("", main)), "the save dialog opened")
    keys("ctrl+a")
    type_text(saved)
    keys("Return")
    check(wait_until(lambda: os.path.exists(saved)), "the job was saved")
    check(wait_until(lambda: active() == main), "the main window has the keyboard after saving")
    shot("saved")
    check(program.poll() is None, "the program is still running")

    # The unsaved mark stays in the title when the maximised window over this one closes. A
    # change first (band 2 on the next free length side), then the job window maximised by its
    # title bar's button (the default folder places it at the same spot on this screen, below
    # the notice of the example catalogues), a new job over it and that one closed again.
    keys("F3", "F2", "ctrl+Home", "Down", "ctrl+2")
    xdo("mousemove", "856", "148", "click", "1")
    marked = "Korvadel Pro Input - [saved*]"
    check(wait_until(lambda: name_of(main) == marked),
          "the changed job window is maximised: %r" % name_of(main))
    keys("ctrl+n")
    check(wait_until(lambda: name_of(main) not in ("", marked)), "a new job window came over it")
    keys("ctrl+F4")
    check(wait_until(lambda: name_of(main) == marked),
          "the mark stays when the window over it closes: %r" % name_of(main))
    shot("mark-kept")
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
