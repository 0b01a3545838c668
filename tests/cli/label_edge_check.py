#!/usr/bin/env python3
"""label_edge_check.py PICTURE.png BORDER: fails when a dark pixel lies within BORDER pixels of the
picture's edge (the picture is one label, or one roll label's page)."""
import subprocess
import sys

data = subprocess.run(["pngtopnm", sys.argv[1]], capture_output=True, check=True).stdout
# A binary greyscale (P5) or colour (P6) picture: header "Px w h max" then the samples.
parts = data.split(maxsplit=4)
kind, width, height, pixels = parts[0], int(parts[1]), int(parts[2]), parts[4]
channels = 3 if kind == b"P6" else 1
border = int(sys.argv[2])


def dark(x, y):
    at = (y * width + x) * channels
    return min(pixels[at:at + channels]) < 128


for y in range(height):
    xs = range(width) if y < border or y >= height - border else list(range(border)) + list(
        range(width - border, width))
    for x in xs:
        if dark(x, y):
            print(f"{sys.argv[1]}: ink at {x},{y} ({width} x {height})")
            sys.exit(1)
