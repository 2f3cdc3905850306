"""A small anti-aliased rasteriser and PNG codec in pure Python.

Shapes are signed distance functions (negative inside, in pixels of the 1x
drawing). A pixel far from an edge is simply inside or outside; a pixel near an
edge is covered by a 6 x 6 grid of samples, which gives box-filtered coverage
for any shape, including unions, differences and polygons. Pixel (x, y) spans
x..x+1, so a rectangle with integer corners covers whole pixels and stays
crisp. A canvas with a scale draws the same shapes at its own, finer pixels.

Colours are (r, g, b, a) floats in 0..1, straight alpha. The canvas keeps
premultiplied floats and converts to 8-bit straight RGBA when saved.
"""

import math
import struct
import zlib

SAMPLES = 6
_OFFSETS = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
# Half the pixel diagonal: beyond this distance a pixel cannot touch the edge.
_NEAR = 0.7072


def hex_colour(text, alpha=1.0):
    """'#RRGGBB' -> (r, g, b, a) floats."""
    text = text.lstrip('#')
    r, g, b = (int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return (r, g, b, alpha)


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], colour[3] * alpha)


def mix(c1, c2, t):
    """Linear blend of two colours, t = 0 gives c1."""
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


# ---------------------------------------------------------------- shapes

class Shape:
    """A signed distance function with a bounding box (x0, y0, x1, y1)."""

    def __init__(self, sdf, bbox):
        self.sdf = sdf
        self.bbox = bbox

    def __or__(self, other):
        return union(self, other)

    def __sub__(self, other):
        return subtract(self, other)

    def __and__(self, other):
        return intersect(self, other)


def rect(x0, y0, x1, y1):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2, (y1 - y0) / 2

    def sdf(x, y):
        dx = abs(x - cx) - hx
        dy = abs(y - cy) - hy
        if dx > 0 and dy > 0:
            return math.hypot(dx, dy)
        return max(dx, dy)
    return Shape(sdf, (x0, y0, x1, y1))


def rrect(x0, y0, x1, y1, r):
    """Rectangle with circular corners of radius r."""
    if r <= 0:
        return rect(x0, y0, x1, y1)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx = abs(x - cx) - hx
        dy = abs(y - cy) - hy
        if dx > 0 and dy > 0:
            return math.hypot(dx, dy) - r
        return max(dx, dy) - r
    return Shape(sdf, (x0, y0, x1, y1))


def circle(cx, cy, r):
    def sdf(x, y):
        return math.hypot(x - cx, y - cy) - r
    return Shape(sdf, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r, width):
    """Circle outline of the given stroke width centred on radius r."""
    h = width / 2

    def sdf(x, y):
        return abs(math.hypot(x - cx, y - cy) - r) - h
    return Shape(sdf, (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def _segment_distance(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = x - ax, y - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, (wx * vx + wy * vy) / length2))
    return math.hypot(wx - vx * t, wy - vy * t)


def stroke(points, width):
    """Polyline with round caps and round joins."""
    h = width / 2
    segs = list(zip(points, points[1:])) or [(points[0], points[0])]

    def sdf(x, y):
        return min(_segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - h
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(sdf, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def arc(cx, cy, r, start, end, width):
    """Circular arc stroke with round caps; angles in degrees, clockwise on
    screen (y grows downwards), from start to end."""
    h = width / 2
    a0, a1 = math.radians(start), math.radians(end)
    span = (a1 - a0) % (2 * math.pi)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))

    def sdf(x, y):
        if (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi) <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - p0[0], y - p0[1]), math.hypot(x - p1[0], y - p1[1])) - h
    return Shape(sdf, (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def polygon(points):
    """Closed polygon (even-odd inside test)."""
    n = len(points)

    def sdf(x, y):
        best = float('inf')
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            best = min(best, _segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def union(*shapes):
    fs = [s.sdf for s in shapes]

    def sdf(x, y):
        return min(f(x, y) for f in fs)
    return Shape(sdf, (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
                       max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes)))


def intersect(a, b):
    fa, fb = a.sdf, b.sdf
    box = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
           min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))
    return Shape(lambda x, y: max(fa(x, y), fb(x, y)), box)


def subtract(a, b):
    fa, fb = a.sdf, b.sdf
    return Shape(lambda x, y: max(fa(x, y), -fb(x, y)), a.bbox)


def shift(shape, dx, dy):
    f = shape.sdf
    x0, y0, x1, y1 = shape.bbox
    return Shape(lambda x, y: f(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def grow(shape, amount):
    """Offset the outline outwards (negative: inwards)."""
    f = shape.sdf
    x0, y0, x1, y1 = shape.bbox
    return Shape(lambda x, y: f(x, y) - amount,
                 (x0 - amount, y0 - amount, x1 + amount, y1 + amount))


# ---------------------------------------------------------------- paints

def vgradient(y0, y1, *stops):
    """Vertical gradient: stops are colours spread evenly from row y0 to y1,
    or (position, colour) pairs with position in 0..1."""
    if not isinstance(stops[0][0], tuple):
        stops = [(i / (len(stops) - 1), c) for i, c in enumerate(stops)]

    def paint(x, y):
        t = 0.0 if y1 == y0 else (y - y0) / (y1 - y0)
        if t <= stops[0][0]:
            return stops[0][1]
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                return mix(c0, c1, (t - p0) / (p1 - p0))
        return stops[-1][1]
    return paint


def radial(cx, cy, r, inner, outer):
    """Radial blend from inner at the centre to outer at radius r."""
    def paint(x, y):
        return mix(inner, outer, min(1.0, math.hypot(x - cx, y - cy) / r))
    return paint


# ---------------------------------------------------------------- canvas

def scaled_length(value, scale):
    """A length of the 1x drawing at scale, rounded half up: the rule the
    plug-in uses for every layout number, so an image drawn at 1.5x is
    exactly as large as the place the layout gives it there."""
    return int(math.floor(value * scale + 0.5))


class Canvas:
    """Drawing coordinates are those of the 1x image whatever the scale: a
    canvas at scale s has scaled_length(w, s) x scaled_length(h, s) pixels
    and evaluates every shape and paint at its own pixels, so a larger canvas
    is a real redraw with edges as sharp as at 1x, not an enlargement."""

    def __init__(self, width, height, scale=1):
        self.scale = scale
        self.width = scaled_length(width, scale)
        self.height = scaled_length(height, scale)
        # Per axis, so the drawing fills the canvas exactly when w x s is not whole.
        self.fx = self.width / width
        self.fy = self.height / height
        self.px = [0.0] * (self.width * self.height * 4)

    def snap(self, length):
        """A length of the drawing that is a whole number of pixels at this
        scale (at least one), for borders that must stay crisp."""
        if self.scale == 1:
            return length
        return max(1, scaled_length(length, self.scale)) / self.scale

    def _blend(self, x, y, colour, cover):
        r, g, b, a = colour
        a *= cover
        if a <= 0.0:
            return
        i = (y * self.width + x) * 4
        px = self.px
        keep = 1.0 - a
        px[i] = r * a + px[i] * keep
        px[i + 1] = g * a + px[i + 1] * keep
        px[i + 2] = b * a + px[i + 2] * keep
        px[i + 3] = a + px[i + 3] * keep

    def _rows_cols(self, bbox):
        x0 = max(0, int(math.floor(bbox[0] * self.fx)) - 1)
        y0 = max(0, int(math.floor(bbox[1] * self.fy)) - 1)
        x1 = min(self.width, int(math.ceil(bbox[2] * self.fx)) + 1)
        y1 = min(self.height, int(math.ceil(bbox[3] * self.fy)) + 1)
        return range(y0, y1), range(x0, x1)

    def fill(self, shape, paint, opacity=1.0, feather=None):
        """Paint the shape's area. paint is a colour or a function (x, y) ->
        colour, evaluated at pixel centres. With feather, the edge is a soft
        ramp that many pixels wide (for glows and shadows)."""
        sdf = shape.sdf
        solid = paint if isinstance(paint, tuple) else None
        fx, fy = self.fx, self.fy
        # Distances of the drawing, in pixels of this canvas.
        unit = (fx + fy) / 2
        rows, cols = self._rows_cols(shape.bbox if feather is None
                                     else grow(shape, feather).bbox)
        for y in rows:
            cy = (y + 0.5) / fy
            for x in cols:
                cx = (x + 0.5) / fx
                d = sdf(cx, cy)
                if feather is not None:
                    cover = min(1.0, max(0.0, 0.5 - d / feather))
                    if cover > 0.0:
                        self._blend(x, y, solid or paint(cx, cy), cover * opacity)
                    continue
                d *= unit
                if d <= -_NEAR:
                    cover = 1.0
                elif d >= _NEAR:
                    continue
                else:
                    hits = 0
                    for oy in _OFFSETS:
                        sy = (y + oy) / fy
                        for ox in _OFFSETS:
                            if sdf((x + ox) / fx, sy) < 0:
                                hits += 1
                    cover = hits / (SAMPLES * SAMPLES)
                if cover > 0.0:
                    self._blend(x, y, solid or paint(cx, cy), cover * opacity)

    def fill_rows(self, x0, y0, x1, y1, paint):
        """Fast opaque-edged fill of whole pixels x0..x1-1, y0..y1-1 of the
        drawing (at a larger scale, the pixels those edges round to)."""
        solid = paint if isinstance(paint, tuple) else None
        fx, fy = self.fx, self.fy
        top, bottom = scaled_length(y0, fy), scaled_length(y1, fy)
        left, right = scaled_length(x0, fx), scaled_length(x1, fx)
        for y in range(max(0, top), min(self.height, bottom)):
            for x in range(max(0, left), min(self.width, right)):
                self._blend(x, y, solid or paint((x + 0.5) / fx, (y + 0.5) / fy), 1.0)

    def erase(self, shape, opacity=1.0):
        """Make the shape's area transparent (destination-out)."""
        sdf = shape.sdf
        fx, fy = self.fx, self.fy
        unit = (fx + fy) / 2
        rows, cols = self._rows_cols(shape.bbox)
        for y in rows:
            for x in cols:
                d = sdf((x + 0.5) / fx, (y + 0.5) / fy) * unit
                if d >= _NEAR:
                    continue
                if d <= -_NEAR:
                    cover = 1.0
                else:
                    cover = sum(1 for oy in _OFFSETS for ox in _OFFSETS
                                if sdf((x + ox) / fx, (y + oy) / fy) < 0) / (SAMPLES * SAMPLES)
                keep = 1.0 - cover * opacity
                i = (y * self.width + x) * 4
                for k in range(4):
                    self.px[i + k] *= keep

    def draw(self, other, dx, dy):
        """Composite another canvas over this one at an integer offset in
        pixels of this canvas."""
        for y in range(other.height):
            ty = y + dy
            if not 0 <= ty < self.height:
                continue
            for x in range(other.width):
                tx = x + dx
                if not 0 <= tx < self.width:
                    continue
                j = (y * other.width + x) * 4
                a = other.px[j + 3]
                if a <= 0.0:
                    continue
                i = (ty * self.width + tx) * 4
                keep = 1.0 - a
                for k in range(4):
                    self.px[i + k] = other.px[j + k] + self.px[i + k] * keep

    def to_rgba8(self):
        """8-bit straight-alpha RGBA bytes, rows top to bottom."""
        out = bytearray(self.width * self.height * 4)
        px = self.px
        for i in range(0, len(px), 4):
            a = min(1.0, max(0.0, px[i + 3]))
            a8 = int(a * 255 + 0.5)
            if a8 == 0:
                continue
            for k in range(3):
                out[i + k] = min(255, max(0, int(px[i + k] / a * 255 + 0.5)))
            out[i + 3] = a8
        return out


# ---------------------------------------------------------------- PNG

def _chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(width, height, rgba):
    """8-bit RGBA PNG, no filtering (the images are small)."""
    stride = width * 4
    raw = b''.join(b'\x00' + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n'
            + _chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + _chunk(b'IDAT', zlib.compress(raw, 9))
            + _chunk(b'IEND', b''))


def decode_png(data):
    """Decode an 8-bit RGB or RGBA, non-interlaced PNG -> (w, h, rgba bytearray)."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
    width, height, depth, ctype, _, _, interlace = header
    if depth != 8 or ctype not in (2, 6) or interlace:
        raise ValueError('unsupported PNG format')
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b''.join(idat))
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    pos = 0
    for _ in range(height):
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            if ftype == 1:
                line[i] = (line[i] + left) & 255
            elif ftype == 2:
                line[i] = (line[i] + up) & 255
            elif ftype == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif ftype == 4:
                ul = prev[i - bpp] if i >= bpp else 0
                p = left + up - ul
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - ul)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else ul)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    if bpp == 4:
        return width, height, bytearray(b''.join(rows))
    out = bytearray()
    for line in rows:
        for i in range(0, stride, 3):
            out += line[i:i + 3] + b'\xff'
    return width, height, out
