"""A tiny deterministic rasteriser for the game's pictures, standard library only.

Shapes are signed distance functions in pixel units (negative inside, y down, pixel
centres at i + 0.5). A pixel's coverage is 0.5 - distance clamped to [0, 1], which is the
exact area for straight edges and close enough on curves, so every edge is anti-aliased
without supersampling. Colours are straight RGBA floats in [0, 1]; the canvas keeps them
premultiplied so that layering with "over" is exact, and un-premultiplies when written.

Everything is plain float arithmetic in a fixed order, so the same script on the same
machine writes the same bytes every run.
"""

import math
import struct
import zlib

# ----------------------------------------------------------------------------- colours


def hex_rgba(text, alpha=1.0):
    """'#RRGGBB' or '#RRGGBBAA' to a float tuple."""
    text = text.lstrip("#")
    r, g, b = (int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(text[6:8], 16) / 255.0 if len(text) == 8 else 1.0
    return (r, g, b, a * alpha)


def grey(level, alpha=1.0):
    return (level, level, level, alpha)


WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], colour[3] * alpha)


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


# ----------------------------------------------------------------------------- shapes
# Each constructor returns (sdf, bbox); bbox = (x0, y0, x1, y1) bounds the shape's inside
# plus its anti-aliased edge, so drawing only visits pixels that can change.


def circle(cx, cy, r):
    def sdf(x, y):
        return math.hypot(x - cx, y - cy) - r
    return sdf, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)


def ellipse(cx, cy, rx, ry):
    # Scaled circle distance: not exact off-axis but smooth and monotonic, fine for
    # highlights and shadows.
    k = min(rx, ry)

    def sdf(x, y):
        return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k
    return sdf, (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1)


def ring(cx, cy, r, thickness):
    half = thickness * 0.5

    def sdf(x, y):
        return abs(math.hypot(x - cx, y - cy) - r) - half
    e = r + half + 1
    return sdf, (cx - e, cy - e, cx + e, cy + e)


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hw, hh = (x1 - x0) * 0.5, (y1 - y0) * 0.5
    radius = min(radius, hw, hh)

    def sdf(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf, (x0 - 1, y0 - 1, x1 + 1, y1 + 1)


def segment(ax, ay, bx, by, thickness):
    """A stroke with round caps from a to b."""
    half = thickness * 0.5
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-12

    def sdf(x, y):
        px, py = x - ax, y - ay
        t = clamp01((px * dx + py * dy) / length2)
        return math.hypot(px - dx * t, py - dy * t) - half
    return sdf, (min(ax, bx) - half - 1, min(ay, by) - half - 1,
                 max(ax, bx) + half + 1, max(ay, by) + half + 1)


def polyline(points, thickness):
    """Connected round-capped strokes through the points."""
    parts = [segment(*points[i], *points[i + 1], thickness) for i in range(len(points) - 1)]
    return union(*parts)


def polygon(points, rounding=0.0):
    """A closed polygon; rounding > 0 grows it by that many pixels with round corners."""
    pts = list(points)
    n = len(pts)

    def sdf(x, y):
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-12))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d) - rounding
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    e = rounding + 1
    return sdf, (min(xs) - e, min(ys) - e, max(xs) + e, max(ys) + e)


def regular_polygon(cx, cy, r, sides, rotation=0.0, rounding=0.0):
    pts = [(cx + r * math.cos(rotation + 2 * math.pi * k / sides),
            cy + r * math.sin(rotation + 2 * math.pi * k / sides)) for k in range(sides)]
    return polygon(pts, rounding)


def star(cx, cy, outer, inner, points=5, rotation=-math.pi / 2, rounding=0.0):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = rotation + math.pi * k / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts, rounding)


def arc(cx, cy, r, start, end, thickness):
    """A round-capped stroke along the circle from angle start to end (radians,
    clockwise on screen since y points down)."""
    half = thickness * 0.5
    span = (end - start) % (2 * math.pi) or 2 * math.pi
    sx, sy = cx + r * math.cos(start), cy + r * math.sin(start)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)

    def sdf(x, y):
        a = (math.atan2(y - cy, x - cx) - start) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - half
        return min(math.hypot(x - sx, y - sy), math.hypot(x - ex, y - ey)) - half
    e = r + half + 1
    return sdf, (cx - e, cy - e, cx + e, cy + e)


def half_plane(nx, ny, px, py, bbox):
    """Inside where (x - p) . n < 0; n need not be unit length."""
    length = math.hypot(nx, ny)
    nx, ny = nx / length, ny / length

    def sdf(x, y):
        return (x - px) * nx + (y - py) * ny
    return sdf, bbox


def union(*shapes):
    sdfs = [s[0] for s in shapes]

    def sdf(x, y):
        return min(f(x, y) for f in sdfs)
    return sdf, _bbox_union([s[1] for s in shapes])


def subtract(shape, *holes):
    base = shape[0]
    cut = [h[0] for h in holes]

    def sdf(x, y):
        d = base(x, y)
        for f in cut:
            d = max(d, -f(x, y))
        return d
    return sdf, shape[1]


def intersect(*shapes):
    sdfs = [s[0] for s in shapes]

    def sdf(x, y):
        return max(f(x, y) for f in sdfs)
    return sdf, _bbox_intersect([s[1] for s in shapes])


def grow(shape, amount):
    """Outline-offset a shape (negative shrinks)."""
    f, (x0, y0, x1, y1) = shape

    def sdf(x, y):
        return f(x, y) - amount
    e = max(amount, 0.0)
    return sdf, (x0 - e, y0 - e, x1 + e, y1 + e)


def outline(shape, thickness):
    """The band of the given thickness centred on the shape's edge."""
    f, (x0, y0, x1, y1) = shape
    half = thickness * 0.5

    def sdf(x, y):
        return abs(f(x, y)) - half
    return sdf, (x0 - half, y0 - half, x1 + half, y1 + half)


def transformed(shape, scale=1.0, dx=0.0, dy=0.0, rotation=0.0, cx=0.0, cy=0.0):
    """Rotate about (cx, cy), then scale about it, then move by (dx, dy)."""
    f, (x0, y0, x1, y1) = shape
    c, s = math.cos(rotation), math.sin(rotation)

    def sdf(x, y):
        ux, uy = (x - dx - cx) / scale, (y - dy - cy) / scale
        rx, ry = ux * c + uy * s, -ux * s + uy * c
        return f(rx + cx, ry + cy) * scale
    corners = []
    for px, py in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        ux, uy = px - cx, py - cy
        rx, ry = ux * c - uy * s, ux * s + uy * c
        corners.append((rx * scale + cx + dx, ry * scale + cy + dy))
    xs = [p[0] for p in corners]
    ys = [p[1] for p in corners]
    return sdf, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)


def _bbox_union(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def _bbox_intersect(boxes):
    return (max(b[0] for b in boxes), max(b[1] for b in boxes),
            min(b[2] for b in boxes), min(b[3] for b in boxes))


# ----------------------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, width, height, fill=(0.0, 0.0, 0.0, 0.0)):
        self.width = width
        self.height = height
        r, g, b, a = fill
        self.px = [r * a, g * a, b * a, a] * (width * height)

    def _range(self, bbox):
        x0, y0, x1, y1 = bbox
        return (max(0, int(math.floor(x0))), max(0, int(math.floor(y0))),
                min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1))

    def fill(self, shape, colour, clip=None, softness=1.0, opacity=1.0):
        """Paints colour (a tuple, or a function (x, y) -> tuple) over the shape.

        softness widens the anti-aliased edge (in pixels) for glows and shadows; clip is a
        second shape that masks the first.
        """
        f, bbox = shape
        if softness > 1.0:
            bbox = (bbox[0] - softness, bbox[1] - softness, bbox[2] + softness, bbox[3] + softness)
        if clip is not None:
            bbox = _bbox_intersect([bbox, clip[1]])
            clip_f = clip[0]
        ix0, iy0, ix1, iy1 = self._range(bbox)
        px = self.px
        width = self.width
        constant = not callable(colour)
        for j in range(iy0, iy1):
            y = j + 0.5
            for i in range(ix0, ix1):
                x = i + 0.5
                cover = clamp01(0.5 - f(x, y) / softness)
                if cover <= 0.0:
                    continue
                if clip is not None:
                    cover *= clamp01(0.5 - clip_f(x, y))
                    if cover <= 0.0:
                        continue
                r, g, b, a = colour if constant else colour(x, y)
                a *= cover * opacity
                if a <= 0.0:
                    continue
                k = (j * width + i) * 4
                keep = 1.0 - a
                px[k] = r * a + px[k] * keep
                px[k + 1] = g * a + px[k + 1] * keep
                px[k + 2] = b * a + px[k + 2] * keep
                px[k + 3] = a + px[k + 3] * keep

    def erase(self, shape, softness=1.0):
        """Cuts the shape out of what is already drawn (destination-out)."""
        f, bbox = shape
        ix0, iy0, ix1, iy1 = self._range(bbox)
        px = self.px
        for j in range(iy0, iy1):
            y = j + 0.5
            for i in range(ix0, ix1):
                cover = clamp01(0.5 - f(i + 0.5, y) / softness)
                if cover <= 0.0:
                    continue
                keep = 1.0 - cover
                k = (j * self.width + i) * 4
                for c in range(4):
                    px[k + c] *= keep

    def shadow(self, shape, colour, blur, dx=0.0, dy=0.0):
        """A soft drop shadow: the shape moved and given a wide edge."""
        self.fill(transformed(grow(shape, -blur * 0.25), dx=dx, dy=dy), colour, softness=blur)

    def rgba_bytes(self):
        out = bytearray(self.width * self.height * 4)
        px = self.px
        for k in range(0, len(px), 4):
            a = px[k + 3]
            if a <= 0.0:
                continue  # fully transparent pixels stay (0, 0, 0, 0)
            inv = 1.0 / a
            out[k] = _byte(px[k] * inv)
            out[k + 1] = _byte(px[k + 1] * inv)
            out[k + 2] = _byte(px[k + 2] * inv)
            out[k + 3] = _byte(a)
        return bytes(out)

    def save(self, path):
        write_png(path, self.width, self.height, self.rgba_bytes())


def _byte(v):
    v = int(v * 255.0 + 0.5)
    return 0 if v < 0 else (255 if v > 255 else v)


# ----------------------------------------------------------------------------- PNG


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_rows(width, height, rgba):
    """Per row, the PNG filter with the smallest sum of absolute residuals (the usual
    heuristic); it keeps the committed files small."""
    stride = width * 4
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        candidates = []
        none = bytes(row)
        sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 0xFF for i in range(stride))
        up = bytes((row[i] - prev[i]) & 0xFF for i in range(stride))
        avg = bytes((row[i] - (((row[i - 4] if i >= 4 else 0) + prev[i]) >> 1)) & 0xFF
                    for i in range(stride))
        paeth = bytes((row[i] - _paeth(row[i - 4] if i >= 4 else 0, prev[i],
                                       prev[i - 4] if i >= 4 else 0)) & 0xFF
                      for i in range(stride))
        for kind, data in enumerate((none, sub, up, avg, paeth)):
            cost = sum(v if v < 128 else 256 - v for v in data)
            candidates.append((cost, kind, data))
        cost, kind, data = min(candidates, key=lambda c: (c[0], c[1]))
        out.append(kind)
        out += data
        prev = row
    return bytes(out)


def write_png(path, width, height, rgba):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = zlib.compress(_filter_rows(width, height, rgba), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", data))
        f.write(_chunk(b"IEND", b""))


def read_png_rgba(path):
    """Reads back what write_png writes (8-bit RGBA, non-interlaced); used by checks."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG: " + str(path))
    pos = 8
    idat = b""
    width = height = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in " + str(path))
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour_type != 6:
                raise ValueError("not 8-bit RGBA: " + str(path))
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(a, b, c)) & 0xFF
        out += row
        prev = row
    return width, height, bytes(out)
