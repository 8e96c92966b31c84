#!/usr/bin/env python3
"""Checks that a screenshot shows the game: the style's background colour behind most of
it, and the bright colours of its buttons and text on top. With --flight: the play field
is up and a ball flies over it (white in the field's middle, where nothing else is).

usage: web-colours.py [--flight] PNG      exit status 0 when it does; what was found is printed
"""
import subprocess
import sys

BACKGROUND = (0x0E, 0x11, 0x24)  # the style's background (assets/STYLE.md)
FIELD = (0x17, 0x19, 0x2C)  # inside the tiles of the grid, as drawn over the field panel


def histogram(path, crop=None):
    args = ["convert", path] + (["-crop", crop, "+repage"] if crop else [])
    text = subprocess.run(args + ["-depth", "8", "-format", "%c", "histogram:info:-"],
                          check=True, capture_output=True, text=True).stdout
    colours = []
    for line in text.splitlines():
        count, _, rest = line.strip().partition(":")
        hex_at = rest.find("#")
        if not count.strip().isdigit() or hex_at < 0:
            continue
        code = rest[hex_at + 1:hex_at + 7]
        colours.append((int(count), tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))))
    return colours


def near(a, b, by):
    return all(abs(x - y) <= by for x, y in zip(a, b))


def flight(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    width, height = (int(v) for v in size.split())
    colours = histogram(path)
    total = sum(count for count, _ in colours) or 1
    field = sum(count for count, c in colours if near(c, FIELD, 6))
    middle = histogram(path, f"{width}x{height * 6 // 10}+0+{height * 2 // 10}")
    white = sum(count for count, c in middle if min(c) >= 0xE0)
    print(f"web-colours: field {100 * field / total:.0f} %, {white} white pixels in the field's middle")
    return 0 if field >= 0.15 * total and white >= 20 else 1


def main():
    if sys.argv[1] == "--flight":
        return flight(sys.argv[2])
    colours = histogram(sys.argv[1])
    total = sum(count for count, _ in colours)
    if total == 0:
        print("web-colours: no pixels")
        return 1
    background = sum(count for count, c in colours if near(c, BACKGROUND, 10))
    bright = sum(count for count, c in colours if max(c) >= 0xC0)
    hues = {tuple(v // 64 for v in c) for count, c in colours if max(c) >= 0xC0 and count >= total // 2000}
    print(f"web-colours: {total} pixels, background {100 * background / total:.0f} %, "
          f"bright {100 * bright / total:.1f} % in {len(hues)} colour groups")
    return 0 if background >= 0.3 * total and bright >= 0.01 * total and len(hues) >= 3 else 1


if __name__ == "__main__":
    sys.exit(main())
