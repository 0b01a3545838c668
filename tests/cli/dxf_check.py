"""Reads back the boards' DXF drawings and the cut list of `korvadel-tab layout` with ezdxf and
compares them with the layout's JSON: each file passes ezdxf's audit, every board's file is there once (boards cut alike once,
their count in the name), every layer is defined, each part, the board, the trimmed board, the
cuts in the saw's order and the offcuts lie where the JSON has them (to 0.01 mm), each part's
number is written inside it, and the CSV has the JSON's cuts, numbered alike.

dxf_check.py LAYOUT.json DXF_DIR CUTS.csv JOB_NAME [--label TEXT ...] [--png BOARD.png]
(--png draws a board that shows a --label, else the one of the most parts.)
Run with Debian's python3 (python3-ezdxf, and python3-matplotlib for --png).
"""
import argparse
import csv
import json
import os
import re
import sys

import ezdxf

LAYERS = ["BOARD", "TRIM", "PARTS", "LABELS", "CUTS", "OFFCUTS"]
TOLERANCE = 0.01
failures = []


def fail(text):
    failures.append(text)


def name_part(text):
    """The file-name piece of an ASCII code (the tests' codes have no marked letters)."""
    return re.sub(r"[^A-Za-z0-9-]+", "_", text).strip("_")


def groups_of(layout):
    """Boards of one material with the same parts in the same places, in the order of their first
    board, numbered per material: (first board index, count, first number, of material)."""
    seen = {}
    groups = []
    for i, b in enumerate(layout["boards"]):
        key = (b["material"], tuple(sorted((p["rb"], p["x"], p["y"], p["dx"], p["dy"], p["rotated"])
                                           for p in b["parts"])))
        if key in seen:
            groups[seen[key]][1] += 1
        else:
            seen[key] = len(groups)
            groups.append([i, 1, 0, 0])
    numbered = {}
    for g in groups:
        material = layout["boards"][g[0]]["material"]
        g[2] = numbered.get(material, 0) + 1
        numbered[material] = g[2] + g[1] - 1
    for g in groups:
        g[3] = numbered[layout["boards"][g[0]]["material"]]
    return groups


def file_name(job, board, group):
    first, count, number, of = group[0], group[1], group[2], group[3]
    digits = len(str(of))
    name = "%s_%s_tabla-%0*d" % (name_part(job), name_part(board["material"]), digits, number)
    if count > 1:
        name += "-%0*d_x%d" % (digits, number + count - 1, count)
    return name + ".dxf"


def rect_of(polyline):
    points = [(v.dxf.location.x, v.dxf.location.y) for v in polyline.vertices]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return len(points), (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))


def close(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def same_rects(what, got, expected):
    left = list(expected)
    for r in got:
        match = next((e for e in left if close(r, e)), None)
        if match is None:
            fail("%s: %s is none of the layout's" % (what, r))
        else:
            left.remove(match)
    for e in left:
        fail("%s: %s is missing" % (what, e))


def check_board(path, board, material, labels_wanted, labels_seen):
    doc = ezdxf.readfile(path)
    audit = doc.audit()
    if audit.errors or audit.fixes:
        fail("%s: ezdxf's audit found %d errors and made %d fixes" % (path, len(audit.errors), len(audit.fixes)))
    if doc.dxfversion != "AC1009":
        fail("%s: release %s, not R12" % (path, doc.dxfversion))
    if doc.header.get("$INSUNITS") != 4:
        fail("%s: units are not millimetres" % path)
    if doc.encoding != "cp1250":
        fail("%s: code page %s" % (path, doc.encoding))
    for layer in LAYERS:
        if layer not in doc.layers:
            fail("%s: layer %s is not defined" % (path, layer))
    msp = doc.modelspace()
    on = {layer: [e for e in msp if e.dxf.layer == layer] for layer in LAYERS}

    def rects(layer):
        result = []
        for e in on[layer]:
            if e.dxftype() != "POLYLINE":
                continue
            if not e.is_closed:
                fail("%s: an open polyline on %s" % (path, layer))
            count, r = rect_of(e)
            if count != 4:
                fail("%s: a polyline of %d corners on %s" % (path, count, layer))
            result.append(r)
        return result

    length, width = board["length"], board["width"]
    same_rects(path + " BOARD", rects("BOARD"), [(0, 0, length, width)])
    t = material["trims"]
    same_rects(path + " TRIM", rects("TRIM"), [(t[0], t[2], length - t[0] - t[1], width - t[2] - t[3])])
    parts = [(p["x"], p["y"], p["dx"], p["dy"]) for p in board["parts"]]
    same_rects(path + " PARTS", rects("PARTS"), parts)
    offcuts = [(o["x"], o["y"], o["length"], o["width"]) for o in board["offcuts"]]
    same_rects(path + " OFFCUTS", rects("OFFCUTS"), offcuts)

    # Each part's number (alone, or before its size) centred inside it.
    texts = [e for e in on["LABELS"] if e.dxftype() == "TEXT"]
    numbered = {}  # a part's number, alone or before its size, to where such texts stand
    for e in texts:
        numbered.setdefault(e.dxf.text.split(": ")[0], []).append(e.dxf.align_point)
    for p in board["parts"]:
        rb = str(p["rb"])
        if not any(p["x"] <= a.x <= p["x"] + p["dx"] and p["y"] <= a.y <= p["y"] + p["dy"]
                   for a in numbered.get(rb, [])):
            fail("%s: part %s has no number inside it" % (path, rb))
    for e in texts:
        if e.dxf.text in labels_wanted:
            labels_seen.add(e.dxf.text)

    # The cuts as lines in the saw's order, each followed by its number.
    lines = [e for e in on["CUTS"] if e.dxftype() == "LINE"]
    numbers = [e.dxf.text for e in on["CUTS"] if e.dxftype() == "TEXT"]
    cuts = board["cuts"]
    if len(lines) != len(cuts) or numbers != [c["number"] for c in cuts]:
        fail("%s: %d cut lines and numbers %s for %d cuts" % (path, len(lines), numbers[:5], len(cuts)))
    for line, c in zip(lines, cuts):
        middle = c["at"] + c["kerf"] / 2
        if c["axis"] == "y":
            want = (c["from"], middle, c["to"], middle)
        else:
            want = (middle, c["from"], middle, c["to"])
        got = (line.dxf.start.x, line.dxf.start.y, line.dxf.end.x, line.dxf.end.y)
        if not close(got, want):
            fail("%s: cut %s lies at %s, not %s" % (path, c["number"], got, want))
    for layer in ["BOARD", "TRIM", "PARTS", "LABELS"] + (["CUTS"] if cuts else []) + (
            ["OFFCUTS"] if offcuts else []):
        if not on[layer]:
            fail("%s: nothing on layer %s" % (path, layer))
    return doc


def render(doc, png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    import logging
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)  # no TTF for "txt": a fallback
    fig = plt.figure()
    ax = fig.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(doc.modelspace(), finalize=True)
    fig.set_size_inches(16, 12)
    fig.savefig(png, dpi=120)
    plt.close(fig)


def main():
    args = argparse.ArgumentParser()
    args.add_argument("json")
    args.add_argument("dir")
    args.add_argument("csv")
    args.add_argument("job")
    args.add_argument("--label", action="append", default=[])
    args.add_argument("--png")
    a = args.parse_args()
    with open(a.json, encoding="utf-8") as f:
        layout = json.load(f)
    materials = {m["code"]: m for m in layout["materials"]}
    groups = groups_of(layout)
    if sum(g[1] for g in groups) != len(layout["boards"]):
        fail("the groups do not cover the boards")

    expected = {}
    for g in groups:
        expected[file_name(a.job, layout["boards"][g[0]], g)] = g
    present = {n for n in os.listdir(a.dir) if n.lower().endswith(".dxf")}
    if present != set(expected):
        fail("files: missing %s, not expected %s" % (sorted(set(expected) - present)[:5],
                                                    sorted(present - set(expected))[:5]))
    labels_seen = set()
    biggest = None
    for name, g in expected.items():
        if name not in present:
            continue
        board = layout["boards"][g[0]]
        doc = check_board(os.path.join(a.dir, name), board, materials[board["material"]], set(a.label),
                          labels_seen)
        # The board drawn: one that shows a wanted label, else the one of the most parts.
        shows = any(e.dxf.text in a.label for e in doc.modelspace().query("TEXT"))
        rank = (shows, len(board["parts"]))
        if biggest is None or rank > biggest[0]:
            biggest = (rank, doc)
    for label in set(a.label) - labels_seen:
        fail("no part shows the label %r" % label)

    # The cut list: the groups in the sheet's order, each with its first board's cuts.
    with open(a.csv, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    if rows[0] != ["material", "board", "count", "number", "stage", "direction", "position", "from", "to",
                   "length"]:
        fail("cut list header %s" % rows[0])
    want = []
    for g in groups:
        board = layout["boards"][g[0]]
        for c in board["cuts"]:
            want.append([board["material"], str(g[2]), str(g[1]), c["number"], str(c["stage"]),
                         "x" if c["axis"] == "y" else "y", str(c["at"]), str(c["from"]), str(c["to"]),
                         str(c["to"] - c["from"])])
    if rows[1:] != want:
        diff = next((i for i, (r, w) in enumerate(zip(rows[1:], want)) if r != w), min(len(rows) - 1, len(want)))
        fail("cut list row %d: %s, the layout's %s (%d rows, %d cuts)" % (
            diff + 1, rows[1:][diff:diff + 1], want[diff:diff + 1], len(rows) - 1, len(want)))

    if a.png and biggest is not None:
        render(biggest[1], a.png)
    for f in failures[:40]:
        print("FAIL:", f)
    print("%d files, %d boards, %d cut rows checked" % (len(present), len(layout["boards"]), len(rows) - 1))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
