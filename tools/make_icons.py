#!/usr/bin/env python3
"""Draws the application icon at the usual desktop sizes into packaging/icons/.

The icon is the game in one picture: a dark field panel, a row of bricks in the hit-point
colours (with a coin brick), the dotted aiming guide and the white ball on the floor line.
Every size is drawn from the same shapes at its own resolution (no scaling of a large
picture), and the smallest sizes leave out the details that would only blur.

Usage: python3 tools/make_icons.py [target-dir]
       writes <target-dir>/hicolor/<N>x<N>/apps/volley.png (default target: packaging/icons)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import style  # noqa: E402
from raster import WHITE, Canvas, circle, clamp01, hex_rgba, mix, rounded_rect, segment  # noqa: E402

C = hex_rgba

# The sizes desktops look up under share/icons/hicolor/.
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
NAME = "volley"


def _vertical(y0, y1, top, bottom):
    def colour(x, y):
        return mix(top, bottom, clamp01((y - y0) / (y1 - y0)))
    return colour


def draw(size):
    """The icon at size x size pixels. Coordinates below are in 1/64 of the side."""
    s = size / 64.0
    detailed = size >= 32
    cv = Canvas(size, size)

    # The panel: a rounded square with a thin lighter border, a little inside the edge as
    # desktop icon themes do.
    inset = 2.0 if size >= 32 else 1.0
    radius = 12.0
    cv.fill(rounded_rect(inset * s, inset * s, (64 - inset) * s, (64 - inset) * s, radius * s),
            C(style.PANEL_BORDER))
    border = max(1.0, 1.5 * s) / s
    cv.fill(rounded_rect((inset + border) * s, (inset + border) * s, (64 - inset - border) * s,
                         (64 - inset - border) * s, (radius - border) * s),
            _vertical(inset * s, (64 - inset) * s, C(style.FIELD), C(style.BACKGROUND)))

    # Bricks: two rows of three at full size, one row of three when small.
    bands = style.BRICK_BANDS
    rows = [[bands[9], bands[12], None], [bands[2], bands[5], bands[0]]] if detailed else \
        [[bands[9], bands[12], bands[2]]]
    gap = 2.0
    left, right, top = 9.0, 55.0, 10.0
    cell = (right - left - 2 * gap) / 3.0
    for r, row in enumerate(rows):
        y0 = top + r * (cell * 0.72 + gap)
        y1 = y0 + cell * 0.72
        for c, colour in enumerate(row):
            x0 = left + c * (cell + gap)
            x1 = x0 + cell
            if colour is None:
                # The coin brick: a golden tile with the coin face on it.
                cv.fill(rounded_rect(x0 * s, y0 * s, x1 * s, y1 * s, 2.5 * s), C(style.COIN_RIM))
                cx, cy, rr = (x0 + x1) * 0.5, (y0 + y1) * 0.5, (y1 - y0) * 0.32
                cv.fill(circle(cx * s, cy * s, rr * s), C(style.COIN_FACE))
                cv.fill(circle((cx - rr * 0.3) * s, (cy - rr * 0.3) * s, rr * 0.35 * s), C(style.COIN_SHINE))
                continue
            base = C(colour)
            lip = mix(base, (0.0, 0.0, 0.0, 1.0), 0.22)
            cv.fill(rounded_rect(x0 * s, y0 * s, x1 * s, y1 * s, 2.5 * s), lip)
            if detailed:
                cv.fill(rounded_rect(x0 * s, y0 * s, x1 * s, (y1 - 1.6) * s, 2.5 * s),
                        _vertical(y0 * s, y1 * s, mix(base, WHITE, 0.18), base))

    # The floor line and the ball on it, at the launch point.
    floor_y = 52.0
    cv.fill(rounded_rect(9 * s, floor_y * s, 55 * s, (floor_y + max(1.0, 1.4 * s) / s) * s, 0.7 * s),
            C(style.FLOOR))
    bx, by, br = 21.0, floor_y - 4.8, 4.8

    # The aiming guide: dots from the ball up to the right, growing fainter.
    if detailed:
        ax, ay = 43.0, 33.0
        steps = 5
        for k in range(1, steps + 1):
            t = 0.3 + 0.7 * (k - 1) / (steps - 1)
            x = bx + (ax - bx) * t
            y = by + (ay - by) * t
            cv.fill(circle(x * s, y * s, (1.35 - 0.12 * k) * s), WHITE, opacity=1.0 - 0.11 * k)
    else:
        cv.fill(segment(bx * s, by * s, 40 * s, 32 * s, max(1.0, 1.6 * s)), WHITE, opacity=0.55)

    glow = C(style.BALL_BRICK_GLOW, 0.45)
    if detailed:
        cv.fill(circle(bx * s, by * s, (br + 2.2) * s), glow, softness=max(1.0, 2.5 * s))
    cv.fill(circle(bx * s, by * s, br * s), WHITE)
    if detailed:
        shade = (0.55, 0.62, 0.85, 0.45)
        cv.fill(circle((bx + 1.1) * s, (by + 1.1) * s, br * 0.8 * s), shade,
                clip=circle(bx * s, by * s, br * s), softness=max(1.0, 2.0 * s))
        cv.fill(circle((bx - 1.4) * s, (by - 1.5) * s, br * 0.32 * s), WHITE)
    return cv


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    target = argv[1] if len(argv) > 1 else os.path.join(here, "..", "packaging", "icons")
    for size in SIZES:
        folder = os.path.join(target, "hicolor", "{0}x{0}".format(size), "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, NAME + ".png")
        draw(size).save(path)
        print("{:<44} {:>4}x{:<4}".format(os.path.relpath(path, target), size, size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
