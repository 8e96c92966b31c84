#!/usr/bin/env python3
"""Checks that a screenshot shows the game: the style's background colour behind most of
it, and the bright colours of its buttons and text on top.

usage: web-colours.py PNG      exit status 0 when it does; what was found is printed
"""
import subprocess
import sys

BACKGROUND = (0x0E, 0x11, 0x24)  # the style's background (assets/STYLE.md)


def histogram(path):
    text = subprocess.run(["convert", path, "-depth", "8", "-format", "%c", "histogram:info:-"],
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


def main():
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
