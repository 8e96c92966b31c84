#!/usr/bin/env python3
"""Draws every picture of the game into assets/Sprites/.

Sizes are design pixels of the 720x1280 canvas (96 px = one field tile). Pictures that
the game colours at run time (bricks by hit points, buttons, panels, icons) are drawn in
white and greys so that tinting multiplies them into the wanted colour; the rest carry
their final colours. See assets/STYLE.md for where each one goes.

Usage: python3 tools/make_sprites.py [assets-dir]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import style  # noqa: E402
from raster import (  # noqa: E402
    WHITE, Canvas, arc, circle, clamp01, ellipse, grey, grow, half_plane, hex_rgba, intersect,
    mix, outline, polygon, polyline, regular_polygon, ring, rounded_rect, segment, star,
    subtract, transformed, union, with_alpha)

C = hex_rgba  # short alias, used everywhere below


def radial(cx, cy, r, inner, outer, power=1.0):
    def colour(x, y):
        return mix(inner, outer, clamp01(math.hypot(x - cx, y - cy) / r) ** power)
    return colour


def vertical(y0, y1, top, bottom):
    def colour(x, y):
        return mix(top, bottom, clamp01((y - y0) / (y1 - y0)))
    return colour


# ============================================================================ play field


def brick():
    """White rounded tile with a darker lip at the bottom; tinted by hit-point band."""
    cv = Canvas(96, 96)
    body = rounded_rect(4, 4, 92, 92, 16)
    cv.fill(body, grey(0.78))
    # A gentle fall-off towards the lip keeps large fields of one colour from looking flat.
    cv.fill(rounded_rect(4, 4, 92, 86, 16), vertical(4, 86, WHITE, grey(0.90)))
    return cv


def coin_disc(cv, cx, cy, r):
    """The coin: rim, face, embossed star and a shine. Shared by the brick and the icons."""
    cv.shadow(circle(cx, cy + r * 0.10, r), C("#000000", 0.35), blur=r * 0.25)
    cv.fill(circle(cx, cy, r), C(style.COIN_RIM))
    face = circle(cx, cy - r * 0.06, r * 0.84)
    cv.fill(face, radial(cx - r * 0.3, cy - r * 0.4, r * 1.3, C(style.COIN_SHINE), C(style.COIN_FACE), 0.6))
    cv.fill(ring(cx, cy - r * 0.06, r * 0.64, max(1.5, r * 0.08)), C(style.COIN_RIM, 0.55))
    cv.fill(star(cx, cy - r * 0.06, r * 0.42, r * 0.19, rounding=r * 0.03), C(style.COIN_RIM))
    cv.fill(arc(cx, cy - r * 0.06, r * 0.70, math.radians(200), math.radians(250), max(1.5, r * 0.09)),
            C("#FFFFFF", 0.85))


def brick_coin():
    cv = Canvas(96, 96)
    cv.fill(circle(48, 48, 40), C(style.COIN_FACE, 0.22), softness=14)
    coin_disc(cv, 48, 48, 28)
    return cv


def brick_ball():
    """An extra ball: a glowing ring with a plus."""
    cv = Canvas(96, 96)
    cv.fill(ring(48, 48, 26, 8), C(style.BALL_BRICK_GLOW, 0.55), softness=9)
    cv.fill(ring(48, 48, 26, 7), C(style.BALL_BRICK))
    plus = union(segment(48, 36, 48, 60, 7), segment(36, 48, 60, 48, 7))
    cv.fill(plus, C(style.BALL_BRICK))
    return cv


def ball_white():
    """The plain ball (tinted); slight shading so it reads as round when white."""
    cv = Canvas(32, 32)
    body = circle(16, 16, 14.5)
    cv.fill(body, radial(12, 11, 20, WHITE, grey(0.80), 1.4))
    cv.fill(ellipse(11.5, 10.5, 4.0, 2.8), with_alpha(WHITE, 0.9), softness=2.0)
    return cv


def launcher_marker():
    """A soft pad of light under the ball at the launch point."""
    cv = Canvas(96, 32)

    def glow(x, y):
        d = math.hypot((x - 48) / 46.0, (y - 16) / 14.0)
        return with_alpha(WHITE, 0.75 * clamp01(1.0 - d) ** 1.6)
    cv.fill(rounded_rect(0, 0, 96, 32, 0), glow)
    cv.fill(ellipse(48, 16, 20, 3.2), with_alpha(WHITE, 0.95), softness=2.0)
    return cv


def aim_dot():
    cv = Canvas(16, 16)
    cv.fill(circle(8, 8, 6.5), with_alpha(WHITE, 0.35), softness=3.0)
    cv.fill(circle(8, 8, 4.0), WHITE)
    return cv


def aim_arrow():
    """The head at the end of the aiming guide, pointing up."""
    cv = Canvas(32, 32)
    cv.fill(polyline([(6, 24), (16, 10), (26, 24)], 5.5), WHITE)
    return cv


def floor_strip():
    """Horizontally tileable: a bright top edge fading down; tinted with the floor colour."""
    cv = Canvas(64, 16)
    cv.fill(rounded_rect(-2, 4, 66, 12, 0), vertical(4, 12, WHITE, grey(0.55)))
    cv.fill(rounded_rect(-2, 0, 66, 4, 0), vertical(0, 4, with_alpha(WHITE, 0.0), with_alpha(WHITE, 0.5)))
    cv.fill(rounded_rect(-2, 12, 66, 16, 0), vertical(12, 16, with_alpha(grey(0.55), 0.5), with_alpha(grey(0.55), 0.0)))
    return cv


def wall_strip():
    """Vertically tileable side wall; tinted with the wall colour."""
    cv = Canvas(16, 64)

    def shade(x, y):
        t = abs(x - 8.0) / 8.0
        return grey(1.0 - 0.35 * t)
    cv.fill(rounded_rect(2, -2, 14, 66, 0), shade)
    return cv


def tile():
    """One field cell, final colours, meant to sit on the FIELD colour."""
    cv = Canvas(96, 96)
    cell = rounded_rect(3, 3, 93, 93, 14)
    cv.fill(cell, C("#FFFFFF", 0.035))
    cv.fill(outline(cell, 1.5), C(style.TILE_LINE, 0.9))
    return cv


def bg_tile():
    """Seamless screen background: the background colour with a faint offset dot grid."""
    cv = Canvas(128, 128, C(style.BACKGROUND))
    for (x, y) in ((32, 32), (96, 96)):
        for ox in (-128, 0, 128):
            for oy in (-128, 0, 128):
                cv.fill(circle(x + ox, y + oy, 2.2), C("#FFFFFF", 0.05))
    cv.fill(rounded_rect(0, 0, 128, 128, 0), vertical(0, 128, C("#FFFFFF", 0.015), C("#000000", 0.015)))
    return cv


def white_pixel():
    return Canvas(4, 4, WHITE)


def coin_icon():
    cv = Canvas(64, 64)
    coin_disc(cv, 32, 31, 27)
    return cv


# ============================================================================ ball skins
# 64x64, one per record of the ball table. The physics body is a circle; every design stays
# inside the disc except the planet's ring, which the eye forgives.

R = 29.0
BC = 32.0


def _disc():
    return circle(BC, BC, R)


def _ball_base(cv, colour):
    cv.shadow(circle(BC, BC + 1.5, R), C("#000000", 0.35), blur=4)
    cv.fill(_disc(), C(colour) if isinstance(colour, str) else colour)


def _ball_finish(cv, shade=0.40, shine=0.55):
    """Shared lighting from the upper left: darkening towards the lower right, a shine."""
    lx, ly = BC - R * 0.45, BC - R * 0.5

    def darken(x, y):
        d = clamp01(math.hypot(x - lx, y - ly) / (R * 2.0))
        return (0.02, 0.02, 0.08, shade * d * d)
    cv.fill(_disc(), darken)
    cv.fill(transformed(ellipse(BC - 10, BC - 13, 8.5, 5.0), rotation=-0.6, cx=BC - 10, cy=BC - 13),
            with_alpha(WHITE, shine), softness=3.5)


def ball_classic():
    cv = Canvas(64, 64)
    _ball_base(cv, "#F4F6FF")
    _ball_finish(cv, shade=0.45)
    return cv


def ball_cherry():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FF4D5E")
    _ball_finish(cv)
    return cv


def ball_basket():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FF8A3D")
    seam = C("#3A1A0A", 0.85)
    clip = _disc()
    cv.fill(segment(BC, 0, BC, 64, 2.6), seam, clip=clip)
    cv.fill(segment(0, BC, 64, BC, 2.6), seam, clip=clip)
    cv.fill(ring(BC - 36, BC, 26, 2.6), seam, clip=clip)
    cv.fill(ring(BC + 36, BC, 26, 2.6), seam, clip=clip)
    _ball_finish(cv)
    return cv


def ball_soccer():
    cv = Canvas(64, 64)
    _ball_base(cv, "#F7F7FA")
    clip = _disc()
    dark = C("#1E2233")
    cv.fill(regular_polygon(BC, BC, 10.5, 5, rotation=-math.pi / 2, rounding=0.8), dark)
    for k in range(5):
        a = -math.pi / 2 + 2 * math.pi * k / 5
        ex, ey = BC + 26 * math.cos(a), BC + 26 * math.sin(a)
        cv.fill(segment(BC + 10 * math.cos(a), BC + 10 * math.sin(a), ex, ey, 2.0), dark, clip=clip)
        cv.fill(regular_polygon(BC + 31 * math.cos(a), BC + 31 * math.sin(a), 10.0, 5,
                                rotation=a + math.pi / 5, rounding=0.8), dark, clip=clip)
    _ball_finish(cv)
    return cv


def ball_tennis():
    cv = Canvas(64, 64)
    _ball_base(cv, "#D4F04A")
    clip = _disc()
    cv.fill(ring(BC - 40, BC, 30, 3.6), C("#FFFFFF", 0.95), clip=clip)
    cv.fill(ring(BC + 40, BC, 30, 3.6), C("#FFFFFF", 0.95), clip=clip)
    _ball_finish(cv)
    return cv


def ball_eight():
    cv = Canvas(64, 64)
    _ball_base(cv, "#1B1D2B")
    cv.fill(circle(BC - 2, BC - 2, 12.5), C("#F7F7FA"))
    ink = C("#1B1D2B")
    cv.fill(ring(BC - 2, BC - 6.3, 3.0, 2.6), ink)
    cv.fill(ring(BC - 2, BC + 1.9, 3.8, 2.6), ink)
    _ball_finish(cv, shade=0.3, shine=0.5)
    return cv


def ball_beach():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FFFFFF")
    clip = _disc()
    colours = ["#FF4D5E", "#3AA0FF", "#FFD23F"]
    for k in range(3):
        a0 = -math.pi / 2 + 2 * math.pi * (2 * k) / 6 - 0.25
        a1 = a0 + 2 * math.pi / 6
        wedge = polygon([(BC, BC), (BC + 44 * math.cos(a0), BC + 44 * math.sin(a0)),
                         (BC + 44 * math.cos((a0 + a1) / 2), BC + 44 * math.sin((a0 + a1) / 2)),
                         (BC + 44 * math.cos(a1), BC + 44 * math.sin(a1))])
        cv.fill(wedge, C(colours[k]), clip=clip)
    cv.fill(circle(BC, BC, 5), C("#FFFFFF"))
    _ball_finish(cv)
    return cv


def ball_planet():
    cv = Canvas(64, 64)
    tilt = -0.35
    ring_shape = transformed(outline(ellipse(BC, BC, 27, 7.5), 3.0), rotation=tilt, cx=BC, cy=BC)
    ring_colour = C("#FFD9A0")
    cv.fill(ring_shape, ring_colour)
    body = circle(BC, BC, 19)
    cv.shadow(circle(BC, BC + 1.5, 19), C("#000000", 0.35), blur=4)
    cv.fill(body, C("#4AA8FF"))
    for dy, w in ((-8, 3.0), (2, 3.6), (10, 2.4)):
        band = transformed(rounded_rect(0, BC + dy - w / 2, 64, BC + dy + w / 2, 0), rotation=tilt, cx=BC, cy=BC)
        cv.fill(band, C("#9BD3FF", 0.7), clip=body)
    lx, ly = BC - 9, BC - 10

    def darken(x, y):
        d = clamp01(math.hypot(x - lx, y - ly) / 42.0)
        return (0.02, 0.02, 0.08, 0.45 * d * d)
    cv.fill(body, darken)
    # The front half of the ring passes over the planet.
    front = half_plane(math.sin(tilt), -math.cos(tilt), BC, BC, (0, 0, 64, 64))
    cv.fill(ring_shape, ring_colour, clip=front)
    cv.fill(transformed(ellipse(BC - 8, BC - 10, 5.5, 3.2), rotation=-0.6, cx=BC - 8, cy=BC - 10),
            with_alpha(WHITE, 0.55), softness=3)
    return cv


def ball_smile():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FFD23F")
    ink = C("#3A2A10")
    cv.fill(ellipse(BC - 8, BC - 6, 3.0, 4.5), ink)
    cv.fill(ellipse(BC + 8, BC - 6, 3.0, 4.5), ink)
    cv.fill(arc(BC, BC + 1, 13, math.radians(25), math.radians(155), 3.4), ink)
    cv.fill(circle(BC - 15, BC + 5, 3.6), C("#FF8A5B", 0.45), softness=2)
    cv.fill(circle(BC + 15, BC + 5, 3.6), C("#FF8A5B", 0.45), softness=2)
    _ball_finish(cv)
    return cv


def ball_melon():
    cv = Canvas(64, 64)
    _ball_base(cv, "#3CCB5A")
    clip = _disc()
    stripe = C("#1A7F36")
    for rx in (7.0, 17.0, 26.0, 34.0):
        cv.fill(outline(ellipse(BC, BC, rx, 34), 3.4), stripe, clip=clip)
    _ball_finish(cv)
    return cv


def ball_donut():
    cv = Canvas(64, 64)
    _ball_base(cv, "#E9B872")
    icing = subtract(circle(BC, BC - 1, 23), circle(BC, BC - 1, 8.5))
    cv.fill(icing, C("#FF7EB6"))
    cv.fill(circle(BC, BC - 1, 7.0), C("#B97F3E"))
    sprinkles = [(-13, -9, 0.4, "#FFFFFF"), (9, -15, -0.8, "#FFE45C"), (15, 3, 1.1, "#7CF29C"),
                 (-4, 15, 0.2, "#4AA8FF"), (-16, 6, -1.0, "#FFE45C"), (3, -17, 1.4, "#4AA8FF"),
                 (12, 13, -0.3, "#FFFFFF"), (-9, -17, 1.0, "#7CF29C")]
    for dx, dy, a, colour in sprinkles:
        x, y = BC + dx, BC - 1 + dy
        cv.fill(segment(x - 2.6 * math.cos(a), y - 2.6 * math.sin(a),
                        x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), 2.2), C(colour))
    _ball_finish(cv, shade=0.35)
    return cv


def ball_star():
    cv = Canvas(64, 64)
    _ball_base(cv, "#8F5BFF")
    cv.fill(star(BC, BC + 1, 17, 7.5, rounding=1.2), C("#FFD23F"))
    for dx, dy, r in ((-17, -12, 1.6), (16, -15, 1.2), (18, 12, 1.4), (-15, 15, 1.0)):
        cv.fill(circle(BC + dx, BC + dy, r), C("#FFFFFF", 0.9))
    _ball_finish(cv)
    return cv


def ball_moon():
    cv = Canvas(64, 64)
    _ball_base(cv, "#C9CEDD")
    clip = _disc()
    for dx, dy, r in ((-9, -8, 6.5), (10, 4, 8.0), (-6, 14, 4.5), (12, -14, 3.5), (-19, 4, 3.0)):
        cv.fill(circle(BC + dx, BC + dy, r), C("#9CA3B8"), clip=clip)
        cv.fill(arc(BC + dx, BC + dy, r - 0.8, math.radians(20), math.radians(160), 1.4),
                C("#E4E7F0", 0.8), clip=clip)
    _ball_finish(cv)
    return cv


def ball_magma():
    cv = Canvas(64, 64)
    _ball_base(cv, "#5A0E1C")
    clip = _disc()
    glow = C("#FF6F2A")
    cracks = [[(8, 22), (20, 27), (27, 20), (38, 26), (50, 18)],
              [(20, 27), (23, 40), (33, 45), (45, 41), (56, 46)],
              [(38, 26), (40, 34), (33, 45)], [(23, 40), (14, 50)]]
    for line in cracks:
        cv.fill(polyline(line, 5.5), C("#FF3D1F", 0.45), clip=clip, softness=3)
        cv.fill(polyline(line, 2.2), glow, clip=clip)
    _ball_finish(cv, shade=0.3, shine=0.35)
    return cv


def ball_bubble():
    cv = Canvas(64, 64)
    disc = _disc()
    cv.fill(disc, radial(BC, BC, R, C("#7FE7FF", 0.18), C("#7FE7FF", 0.55), 2.0))
    cv.fill(ring(BC, BC, R - 1.2, 2.4), C("#C9F6FF", 0.95))
    cv.fill(arc(BC, BC, R - 6, math.radians(195), math.radians(255), 4.0), C("#FFFFFF", 0.9))
    cv.fill(circle(BC + 13, BC + 14, 2.6), C("#FFFFFF", 0.8))
    cv.fill(arc(BC, BC, R - 5, math.radians(20), math.radians(70), 2.0), C("#FF9BE0", 0.6))
    return cv


def heart(cx, cy, size):
    """A heart of the given width, centred."""
    r = size * 0.27
    lobes = union(circle(cx - r * 0.95, cy - r * 0.45, r), circle(cx + r * 0.95, cy - r * 0.45, r))
    point = polygon([(cx - r * 1.85, cy - r * 0.1), (cx + r * 1.85, cy - r * 0.1), (cx, cy + r * 2.1)],
                    rounding=r * 0.1)
    return union(lobes, point)


def ball_heart():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FF5C8A")
    cv.fill(heart(BC, BC + 1, 34), C("#FFFFFF"))
    _ball_finish(cv)
    return cv


def ball_ice():
    cv = Canvas(64, 64)
    _ball_base(cv, radial(BC - 8, BC - 8, 40, C("#E8FBFF"), C("#7FD3FF")))
    ink = C("#FFFFFF", 0.95)
    for k in range(3):
        a = math.pi / 2 + k * math.pi / 3
        dx, dy = 17 * math.cos(a), 17 * math.sin(a)
        cv.fill(segment(BC - dx, BC - dy, BC + dx, BC + dy, 2.8), ink)
        for s in (-1, 1):
            px, py = BC + s * dx * 0.62, BC + s * dy * 0.62
            for t in (-1, 1):
                b = a + (0 if s > 0 else math.pi) + t * 0.75
                cv.fill(segment(px, py, px + 6 * math.cos(b), py + 6 * math.sin(b), 2.2), ink)
    cv.fill(circle(BC, BC, 3), ink)
    _ball_finish(cv, shade=0.35)
    return cv


def ball_peppermint():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FFFFFF")
    clip = _disc()
    twist = 0.05  # radians of turn per pixel out from the centre
    for k in range(6):
        a0 = 2 * math.pi * k / 6
        width = math.pi / 6
        out_edge = [(BC + r * math.cos(a0 + r * twist), BC + r * math.sin(a0 + r * twist))
                    for r in [2 + 3 * i for i in range(12)]]
        back_edge = [(BC + r * math.cos(a0 + width + r * twist), BC + r * math.sin(a0 + width + r * twist))
                     for r in [2 + 3 * i for i in range(12)]]
        cv.fill(polygon([(BC, BC)] + out_edge + back_edge[::-1]), C("#FF3B4E"), clip=clip)
    cv.fill(circle(BC, BC, 4.5), C("#FF3B4E"))
    _ball_finish(cv)
    return cv


def ball_rainbow():
    cv = Canvas(64, 64)
    _ball_base(cv, "#FF5C7A")
    clip = _disc()
    bands = ["#FF5C7A", "#FF9436", "#FFE45C", "#7CF29C", "#34D3F5", "#6B8CFF", "#B56CFF"]
    step = 60.0 / len(bands)
    for k, colour in enumerate(bands):
        y0 = BC - 30 + k * step
        band = transformed(rounded_rect(-10, y0, 74, y0 + step + 0.6, 0), rotation=-0.45, cx=BC, cy=BC)
        cv.fill(band, C(colour), clip=clip)
    _ball_finish(cv)
    return cv


def ball_gem():
    cv = Canvas(64, 64)
    _ball_base(cv, "#1FB89A")
    clip = _disc()
    inner = [(BC + 13 * math.cos(-math.pi / 2 + k * math.pi / 3),
              BC + 13 * math.sin(-math.pi / 2 + k * math.pi / 3)) for k in range(6)]
    outer = [(BC + 40 * math.cos(-math.pi / 2 + k * math.pi / 3),
              BC + 40 * math.sin(-math.pi / 2 + k * math.pi / 3)) for k in range(6)]
    shades = ["#7DF5DC", "#4FE3C4", "#1FB89A", "#168A74", "#1FB89A", "#4FE3C4"]
    for k in range(6):
        facet = polygon([inner[k], inner[(k + 1) % 6], outer[(k + 1) % 6], outer[k]])
        cv.fill(facet, C(shades[k]), clip=clip)
    cv.fill(polygon(inner), C("#A8FFEE"))
    for k in range(6):
        cv.fill(segment(*inner[k], *outer[k], 1.0), C("#FFFFFF", 0.45), clip=clip)
    _ball_finish(cv, shade=0.3)
    return cv


BALL_SKINS = [
    ("ball_01", ball_classic, "classic white (the default ball)"),
    ("ball_02", ball_cherry, "cherry red"),
    ("ball_03", ball_basket, "basketball"),
    ("ball_04", ball_soccer, "football"),
    ("ball_05", ball_tennis, "tennis ball"),
    ("ball_06", ball_eight, "eight ball"),
    ("ball_07", ball_beach, "beach ball"),
    ("ball_08", ball_planet, "ringed planet"),
    ("ball_09", ball_smile, "smiley"),
    ("ball_10", ball_melon, "watermelon"),
    ("ball_11", ball_donut, "donut"),
    ("ball_12", ball_star, "star"),
    ("ball_13", ball_moon, "moon"),
    ("ball_14", ball_magma, "magma"),
    ("ball_15", ball_bubble, "bubble"),
    ("ball_16", ball_heart, "heart"),
    ("ball_17", ball_ice, "snowflake"),
    ("ball_18", ball_peppermint, "peppermint"),
    ("ball_19", ball_rainbow, "rainbow"),
    ("ball_20", ball_gem, "gem"),
]


# ============================================================================ UI: surfaces


def button_rect():
    """9-slice button (borders 40 px): white face over a grey lip; tinted per button."""
    cv = Canvas(128, 128)
    cv.shadow(rounded_rect(4, 10, 124, 124, 28), C("#000000", 0.35), blur=8)
    cv.fill(rounded_rect(4, 4, 124, 122, 28), grey(0.72))
    cv.fill(rounded_rect(4, 4, 124, 114, 28), vertical(44, 114, WHITE, grey(0.92)))
    return cv


def button_round():
    """Round icon button: white disc over a grey lip; tinted per button."""
    cv = Canvas(128, 128)
    cv.shadow(circle(64, 68, 58), C("#000000", 0.35), blur=8)
    cv.fill(circle(64, 66, 58), grey(0.72))
    cv.fill(circle(64, 60, 58), WHITE)
    return cv


def panel():
    """9-slice popup panel (borders 48 px) in its final colours."""
    cv = Canvas(128, 128)
    cv.shadow(rounded_rect(6, 10, 122, 124, 36), C("#000000", 0.45), blur=10)
    body = rounded_rect(6, 6, 122, 120, 36)
    cv.fill(body, C(style.PANEL_BORDER))
    cv.fill(grow(body, -3), C(style.PANEL))
    return cv


def panel_white():
    """9-slice rounded rectangle (borders 48 px) for tinting: labels, bars, headers."""
    cv = Canvas(128, 128)
    cv.fill(rounded_rect(4, 4, 124, 124, 36), WHITE)
    return cv


def pill():
    """9-slice capsule (borders 30 px): the backing of score and coin counters; tinted."""
    cv = Canvas(64, 64)
    cv.fill(rounded_rect(2, 2, 62, 62, 30), WHITE)
    return cv


def ball_cell():
    """One cell of the ball selection grid, final colours."""
    cv = Canvas(144, 144)
    body = rounded_rect(6, 6, 138, 138, 24)
    cv.fill(body, C(style.PANEL_BORDER))
    cv.fill(grow(body, -2.5), C(style.CELL))
    return cv


def select_frame():
    """The mark around the selected ball's cell."""
    cv = Canvas(144, 144)
    frame = rounded_rect(6, 6, 138, 138, 24)
    cv.fill(outline(grow(frame, -3), 6), C(style.ACCENT, 0.45), softness=6)
    cv.fill(outline(grow(frame, -3), 5), C(style.ACCENT))
    badge = circle(116, 28, 15)
    cv.fill(badge, C(style.ACCENT))
    cv.fill(polyline([(109, 28), (114, 33), (123, 23)], 4), C(style.TEXT_ON_PRIMARY))
    return cv


def toggle(on):
    cv = Canvas(128, 64)
    track = rounded_rect(4, 8, 124, 56, 24)
    cv.fill(track, C(style.BUTTON_PRIMARY if on else style.BUTTON_DISABLED))
    knob_x = 100 if on else 28
    cv.shadow(circle(knob_x, 34, 21), C("#000000", 0.4), blur=5)
    cv.fill(circle(knob_x, 32, 21), C("#FFFFFF"))
    return cv


def checkbox(on):
    cv = Canvas(64, 64)
    box = rounded_rect(6, 6, 58, 58, 12)
    if on:
        cv.fill(box, C(style.BUTTON_PRIMARY))
        cv.fill(polyline([(18, 33), (28, 43), (47, 22)], 7), C(style.TEXT_ON_PRIMARY))
    else:
        cv.fill(box, C("#FFFFFF", 0.06))
        cv.fill(outline(grow(box, -2.5), 5), C(style.TEXT_MUTED))
    return cv


def timer_ring(track):
    """The continue countdown: a ring drawn by fill amount, over a dim track ring."""
    cv = Canvas(256, 256)
    if track:
        cv.fill(ring(128, 128, 110, 22), C("#FFFFFF", 0.18))
    else:
        cv.fill(ring(128, 128, 110, 22), WHITE)
    return cv


def reward_rays():
    """Soft rays behind a reward; white, tinted gold in the reward popup."""
    cv = Canvas(256, 256)
    cx = cy = 128.0

    def rays(x, y):
        a = math.atan2(y - cy, x - cx)
        d = math.hypot(x - cx, y - cy) / 128.0
        beam = 0.5 + 0.5 * math.cos(a * 12)
        beam = clamp01((beam - 0.35) / 0.65)
        return with_alpha(WHITE, 0.55 * beam * clamp01(1.0 - d) ** 1.3 + 0.35 * clamp01(1.0 - d * 1.6) ** 2)
    cv.fill(circle(cx, cy, 128), rays)
    return cv


# ============================================================================ UI: icons
# 96x96, white on transparent, drawn over round or rectangular buttons and tinted there.

S = 96
T = 11.0  # stroke width of line icons


def icon_play():
    cv = Canvas(S, S)
    cv.fill(polygon([(36, 24), (36, 72), (74, 48)], rounding=4), WHITE)
    return cv


def icon_pause():
    cv = Canvas(S, S)
    cv.fill(rounded_rect(27, 24, 42, 72, 4), WHITE)
    cv.fill(rounded_rect(54, 24, 69, 72, 4), WHITE)
    return cv


def _fast_arrows(x0, y0, w, h):
    half = w / 2
    a = polygon([(x0, y0), (x0, y0 + h), (x0 + half + 2, y0 + h / 2)], rounding=2.5)
    b = polygon([(x0 + half - 2, y0), (x0 + half - 2, y0 + h), (x0 + w, y0 + h / 2)], rounding=2.5)
    return union(a, b)


def icon_fast():
    cv = Canvas(S, S)
    cv.fill(_fast_arrows(16, 26, 64, 44), WHITE)
    return cv


def icon_fast_x3():
    """Fast play: the fast-forward arrows with "x3" beside them."""
    cv = Canvas(S, S)
    cv.fill(_fast_arrows(8, 30, 48, 36), WHITE)
    w = 5.5
    cv.fill(segment(60, 41, 70, 57, w), WHITE)
    cv.fill(segment(70, 41, 60, 57, w), WHITE)
    cv.fill(arc(82, 40.5, 6.0, math.radians(195), math.radians(90), w), WHITE)
    cv.fill(arc(82, 53.0, 6.5, math.radians(-90), math.radians(165), w), WHITE)
    return cv


def icon_close():
    cv = Canvas(S, S)
    cv.fill(union(segment(29, 29, 67, 67, 12), segment(67, 29, 29, 67, 12)), WHITE)
    return cv


def icon_check():
    cv = Canvas(S, S)
    cv.fill(polyline([(22, 50), (40, 67), (74, 30)], 12), WHITE)
    return cv


def icon_plus():
    cv = Canvas(S, S)
    cv.fill(union(segment(48, 24, 48, 72, 12), segment(24, 48, 72, 48, 12)), WHITE)
    return cv


def icon_back():
    cv = Canvas(S, S)
    cv.fill(union(polyline([(46, 24), (22, 48), (46, 72)], T), segment(24, 48, 74, 48, T)), WHITE)
    return cv


# The scroll arrows: the back arrow's strokes turned a quarter each way. Drawn, not turned
# on screen: SDL's software renderer draws a quarter-turned picture as a mirrored one.
def icon_arrow_up():
    cv = Canvas(S, S)
    cv.fill(union(polyline([(24, 46), (48, 22), (72, 46)], T), segment(48, 24, 48, 74, T)), WHITE)
    return cv


def icon_arrow_down():
    cv = Canvas(S, S)
    cv.fill(union(polyline([(24, 50), (48, 74), (72, 50)], T), segment(48, 72, 48, 22, T)), WHITE)
    return cv


def _speaker():
    body = rounded_rect(14, 37, 34, 59, 3)
    cone = polygon([(30, 38), (50, 22), (50, 74), (30, 58)], rounding=2.5)
    return union(body, cone)


def icon_sound_on():
    cv = Canvas(S, S)
    cv.fill(_speaker(), WHITE)
    cv.fill(arc(50, 48, 13, math.radians(-45), math.radians(45), 7), WHITE)
    cv.fill(arc(50, 48, 26, math.radians(-45), math.radians(45), 7), WHITE)
    return cv


def icon_sound_off():
    cv = Canvas(S, S)
    cv.fill(_speaker(), WHITE)
    cv.fill(union(segment(60, 37, 82, 59, 7.5), segment(82, 37, 60, 59, 7.5)), WHITE)
    return cv


def _note():
    heads = union(circle(31, 67, 10), circle(63, 59, 10))
    stems = union(segment(39, 67, 39, 26, 6), segment(71, 59, 71, 18, 6))
    beam = polygon([(36, 22), (74, 12), (74, 26), (36, 36)], rounding=1.5)
    return union(heads, stems, beam)


def icon_music_on():
    cv = Canvas(S, S)
    cv.fill(_note(), WHITE)
    return cv


def icon_music_off():
    cv = Canvas(S, S)
    cv.fill(_note(), WHITE)
    cv.erase(segment(16, 20, 80, 84, 16))
    cv.fill(segment(18, 22, 78, 82, 7), WHITE)
    return cv


def icon_vibration(off=False):
    cv = Canvas(S, S)
    phone = rounded_rect(33, 16, 63, 80, 8)
    cv.fill(phone, WHITE)
    cv.erase(rounded_rect(39, 24, 57, 64, 3))
    cv.fill(circle(48, 71.5, 3.2), WHITE)
    for side in (-1, 1):
        x = 48 + side * 26
        zig = [(x, 30), (x + side * 5, 38), (x - side * 3, 46), (x + side * 5, 54), (x, 62)]
        cv.fill(polyline(zig, 5.5), WHITE)
    if off:
        cv.erase(segment(16, 20, 80, 84, 16))
        cv.fill(segment(18, 22, 78, 82, 7), WHITE)
    return cv


def icon_motion(calm=False):
    """A ball flying with streaks behind it, or calm: the ball alone, inside a still ring."""
    cv = Canvas(S, S)
    if calm:
        cv.fill(circle(48, 48, 17), WHITE)
        cv.fill(arc(48, 48, 32, 0, 2 * math.pi, 5), WHITE)
        return cv
    cv.fill(circle(62, 48, 17), WHITE)
    for y, x0 in ((34, 16), (48, 8), (62, 16)):
        cv.fill(segment(x0, y, 36, y, 6), WHITE)
    return cv


def hand_hint():
    """A pointing hand, the index fingertip at the top: the first game's "drag to aim"."""
    cv = Canvas(S, S)
    outline = union(rounded_rect(33, 8, 49, 56, 8), rounded_rect(30, 44, 78, 88, 14),
                    rounded_rect(47, 40, 59, 62, 6), rounded_rect(57, 43, 69, 64, 6), rounded_rect(67, 47, 79, 66, 6),
                    polygon([(31, 56), (16, 46), (12, 54), (29, 76)], rounding=4))
    inside = union(rounded_rect(36, 11, 46, 54, 5), rounded_rect(33, 47, 75, 85, 11),
                   rounded_rect(50, 43, 56, 58, 3), rounded_rect(60, 46, 66, 60, 3), rounded_rect(70, 50, 76, 62, 3),
                   polygon([(33, 60), (18, 50), (16, 54), (31, 71)], rounding=2))
    cv.fill(outline, (0.08, 0.09, 0.19, 1.0))
    cv.fill(inside, WHITE)
    return cv


def icon_leaderboard():
    cv = Canvas(S, S)
    cv.fill(rounded_rect(14, 48, 36, 80, 4), WHITE)
    cv.fill(rounded_rect(38, 30, 58, 80, 4), WHITE)
    cv.fill(rounded_rect(60, 56, 82, 80, 4), WHITE)
    cv.fill(star(48, 17, 10, 4.5, rounding=1), WHITE)
    return cv


def icon_video():
    """Rewarded video: a film camera with a play mark."""
    cv = Canvas(S, S)
    body = rounded_rect(10, 28, 64, 70, 10)
    lens = polygon([(60, 43), (84, 30), (84, 68), (60, 55)], rounding=3)
    cv.fill(union(body, lens), WHITE)
    cv.erase(polygon([(30, 38), (30, 60), (48, 49)], rounding=1.5))
    return cv


def icon_balls():
    """The ball collection (shop): three balls in a heap."""
    cv = Canvas(S, S)
    for (x, y) in ((48, 32), (30, 62), (66, 62)):
        cv.erase(circle(x, y, 20.5))
        cv.fill(circle(x, y, 16.5), WHITE)
        cv.erase(arc(x, y, 10, math.radians(200), math.radians(250), 4))
    return cv


def icon_gacha():
    """A random ball: a ball with a question mark cut out."""
    cv = Canvas(S, S)
    cv.fill(circle(48, 48, 36), WHITE)
    cv.erase(arc(48, 39, 10.5, math.radians(180), math.radians(80), 8.5))
    cv.erase(segment(49.5, 50, 48, 55, 8.5))
    cv.erase(circle(48, 67, 5))
    return cv


def icon_settings():
    cv = Canvas(S, S)
    teeth = [transformed(rounded_rect(42, 12, 54, 30, 3), rotation=k * math.pi / 4, cx=48, cy=48)
             for k in range(8)]
    cv.fill(union(circle(48, 48, 26), *teeth), WHITE)
    cv.erase(circle(48, 48, 11))
    return cv


def icon_star():
    cv = Canvas(S, S)
    cv.fill(star(48, 51, 38, 16, rounding=3), WHITE)
    return cv


def icon_home():
    cv = Canvas(S, S)
    roof = polygon([(48, 17), (82, 47), (14, 47)], rounding=3)
    body = rounded_rect(24, 40, 72, 80, 5)
    cv.fill(union(roof, body), WHITE)
    cv.erase(rounded_rect(41, 58, 55, 84, 3))
    return cv


def icon_restart():
    """Play again: a clockwise arrow round a circle."""
    cv = Canvas(S, S)
    cx, cy, r = 48.0, 50.0, 24.0
    start, end = math.radians(-60), math.radians(220)
    cv.fill(arc(cx, cy, r, start, end, T), WHITE)
    # Arrow head at the start, pointing against the arc's direction of travel.
    px, py = cx + r * math.cos(start), cy + r * math.sin(start)
    tx, ty = math.sin(start), -math.cos(start)   # tangent pointing back along the arc
    nx, ny = math.cos(start), math.sin(start)    # outward normal
    tip = (px + tx * 14, py + ty * 14)
    cv.fill(polygon([tip, (px + nx * 14 - tx * 4, py + ny * 14 - ty * 4),
                     (px - nx * 14 - tx * 4, py - ny * 14 - ty * 4)], rounding=2), WHITE)
    return cv


def icon_lock():
    cv = Canvas(S, S)
    cv.fill(union(arc(48, 40, 15, math.radians(180), math.radians(0), 9),
                  segment(33, 40, 33, 48, 9), segment(63, 40, 63, 48, 9)), WHITE)
    cv.fill(rounded_rect(24, 44, 72, 82, 9), WHITE)
    cv.erase(union(circle(48, 59, 5.5), rounded_rect(45.5, 60, 50.5, 71, 2)))
    return cv


def icon_crown():
    """Best score."""
    cv = Canvas(S, S)
    cv.fill(polygon([(16, 66), (14, 30), (33, 46), (48, 22), (63, 46), (82, 30), (80, 66)], rounding=3), WHITE)
    cv.fill(rounded_rect(16, 70, 80, 80, 3), WHITE)
    return cv


def icon_coin():
    """A coin in one colour, for tinted use in buttons (the coloured coin is coin_icon)."""
    cv = Canvas(S, S)
    cv.fill(circle(48, 48, 34), WHITE)
    cv.erase(ring(48, 48, 25, 4))
    cv.erase(star(48, 48, 15, 6.5, rounding=1))
    return cv


def icon_ad_coin():
    """Free coins for a video: the camera with a small coin badge."""
    cv = icon_video()
    cv.erase(circle(72, 72, 20))
    cv.fill(circle(72, 72, 16), WHITE)
    cv.erase(star(72, 72, 8, 3.5, rounding=0.5))
    return cv


# ============================================================================ catalogue

SPRITES = [
    # path under Sprites/, drawing function, purpose
    ("brick", brick, "normal brick, white; tinted by the hit-point bands"),
    ("brick_coin", brick_coin, "coin brick, final colours"),
    ("brick_ball", brick_ball, "extra-ball brick: ring with a plus, final colours"),
    ("ball", ball_white, "plain white ball, tinted (fallback skin, ball-count icon)"),
    ("launcher_marker", launcher_marker, "glow under the ball at the launch point"),
    ("aim_dot", aim_dot, "one dot of the aiming guide"),
    ("aim_arrow", aim_arrow, "head at the end of the aiming guide, pointing up"),
    ("floor_strip", floor_strip, "floor line, tiles horizontally; tinted FLOOR"),
    ("wall_strip", wall_strip, "side walls and ceiling, tiles vertically; tinted WALL"),
    ("tile", tile, "background of one field cell"),
    ("bg_tile", bg_tile, "seamless screen background"),
    ("white_pixel", white_pixel, "fade cover and popup dimmer, tinted"),
    ("coin_icon", coin_icon, "coin for counters, rewards and flying coins"),
] + [("Balls/" + name, fn, "ball skin: " + what) for name, fn, what in BALL_SKINS] + [
    ("UI/button_rect", button_rect, "9-slice button (border 40), tinted"),
    ("UI/button_round", button_round, "round icon button, tinted"),
    ("UI/panel", panel, "9-slice popup panel (border 48), final colours"),
    ("UI/panel_white", panel_white, "9-slice rounded rectangle (border 48), tinted"),
    ("UI/pill", pill, "9-slice capsule (border 30) behind counters, tinted"),
    ("UI/ball_cell", ball_cell, "cell of the ball selection grid"),
    ("UI/select_frame", select_frame, "mark of the selected ball's cell"),
    ("UI/toggle_on", lambda: toggle(True), "option switch, on"),
    ("UI/toggle_off", lambda: toggle(False), "option switch, off"),
    ("UI/checkbox_on", lambda: checkbox(True), "terms checkbox, ticked"),
    ("UI/checkbox_off", lambda: checkbox(False), "terms checkbox, empty"),
    ("UI/timer_ring", lambda: timer_ring(False), "continue countdown ring (radial fill), tinted"),
    ("UI/timer_track", lambda: timer_ring(True), "dim track under the countdown ring"),
    ("UI/reward_rays", reward_rays, "rays behind a reward, tinted ACCENT"),
    ("UI/icon_play", icon_play, "play / continue"),
    ("UI/icon_pause", icon_pause, "pause"),
    ("UI/icon_fast", icon_fast, "fast-forward"),
    ("UI/icon_fast_x3", icon_fast_x3, "fast play x3 button"),
    ("UI/icon_close", icon_close, "close"),
    ("UI/icon_check", icon_check, "confirm / agree"),
    ("UI/icon_plus", icon_plus, "add"),
    ("UI/icon_back", icon_back, "back"),
    ("UI/icon_arrow_up", icon_arrow_up, "scroll up"),
    ("UI/icon_arrow_down", icon_arrow_down, "scroll down"),
    ("UI/icon_sound_on", icon_sound_on, "sound effects on"),
    ("UI/icon_sound_off", icon_sound_off, "sound effects off"),
    ("UI/icon_vibration", icon_vibration, "vibration option"),
    ("UI/icon_vibration_off", lambda: icon_vibration(True), "vibration off"),
    ("UI/hand_hint", hand_hint, "the first game's hand dragging the aim"),
    ("UI/icon_motion", icon_motion, "reduce motion off: effects move"),
    ("UI/icon_motion_calm", lambda: icon_motion(True), "reduce motion on"),
    ("UI/icon_music_on", icon_music_on, "music on"),
    ("UI/icon_music_off", icon_music_off, "music off"),
    ("UI/icon_leaderboard", icon_leaderboard, "ranking"),
    ("UI/icon_video", icon_video, "rewarded video (continue)"),
    ("UI/icon_ad_coin", icon_ad_coin, "free coins for a video"),
    ("UI/icon_balls", icon_balls, "ball collection / shop"),
    ("UI/icon_gacha", icon_gacha, "random ball for coins"),
    ("UI/icon_settings", icon_settings, "options"),
    ("UI/icon_star", icon_star, "rate the game"),
    ("UI/icon_home", icon_home, "main menu"),
    ("UI/icon_restart", icon_restart, "replay / restart"),
    ("UI/icon_lock", icon_lock, "ball not collected yet"),
    ("UI/icon_crown", icon_crown, "best score"),
    ("UI/icon_coin", icon_coin, "coin, one colour for tinting"),
]


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    sprites = os.path.join(root, "Sprites")
    for rel, fn, _ in SPRITES:
        path = os.path.join(sprites, rel + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        canvas = fn()
        canvas.save(path)
        print("{:<34} {:>4}x{:<4}".format("Sprites/" + rel + ".png", canvas.width, canvas.height))


if __name__ == "__main__":
    main(sys.argv)
