#!/usr/bin/python3
"""Draws the program's pictures, its window icon and its icon font.

Writes, below src/resources:
  Image/img/*.png   prompt icons, link indicator, slider handles, title-bar glyphs
  Image/img/logo.ico  the window icon: 48, 32 and 16 pixels at 8 and 32 bits
  form/form/iconfont.ttf  the icon font, family "iconfont"

The pictures are drawn by the small anti-aliasing rasteriser below (signed
distance shapes, pure Python); the font is assembled with fontTools (Debian
package python3-fonttools). The output is the same on every run, so the
committed files change only when a drawing here changes.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
RESOURCES = os.path.join(ROOT, 'src', 'resources')
IMAGE_DIR = os.path.join(RESOURCES, 'Image', 'img')
FONT_PATH = os.path.join(RESOURCES, 'form', 'form', 'iconfont.ttf')


# ---------------------------------------------------------------- rasteriser

class Canvas:
    """Premultiplied RGBA in floats 0..1; shapes are painted with 'over'."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [0.0] * (width * height * 4)

    def paint(self, shape, colour, box=None):
        """Fills a signed-distance shape (negative inside, in pixels).

        colour is an (r, g, b, a) tuple of 0..255 values or a function of the
        pixel centre giving one; box (x0, y0, x1, y1) limits the work.
        """
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        fixed = None if callable(colour) else colour
        px = self.pixels
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * self.width
            for x in range(x0, x1):
                cx = x + 0.5
                coverage = 0.5 - shape(cx, cy)
                if coverage <= 0.0:
                    continue
                if coverage > 1.0:
                    coverage = 1.0
                r, g, b, a = fixed if fixed else colour(cx, cy)
                alpha = a / 255.0 * coverage
                if alpha <= 0.0:
                    continue
                i = (row + x) * 4
                keep = 1.0 - alpha
                px[i] = px[i] * keep + r / 255.0 * alpha
                px[i + 1] = px[i + 1] * keep + g / 255.0 * alpha
                px[i + 2] = px[i + 2] * keep + b / 255.0 * alpha
                px[i + 3] = px[i + 3] * keep + alpha

    def rgba(self):
        """Straight (not premultiplied) 8-bit RGBA rows, top row first."""
        rows = []
        px = self.pixels
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                i = (y * self.width + x) * 4
                a = px[i + 3]
                if a <= 0.0:
                    row += b'\0\0\0\0'
                    continue
                row += bytes(min(255, int(round(px[i + k] / a * 255.0))) for k in range(3))
                row.append(min(255, int(round(a * 255.0))))
            rows.append(bytes(row))
        return rows


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def save_png(canvas, name):
    path = os.path.join(IMAGE_DIR, name)
    with open(path, 'wb') as f:
        f.write(png_bytes(canvas.width, canvas.height, canvas.rgba()))
    print('wrote', os.path.relpath(path, ROOT))


# Signed distance shapes, in pixels, negative inside.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hw, hh = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def d(x, y):
        qx = abs(x - cx) - hw
        qy = abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, r):
    """A stroke with round caps from (ax, ay) to (bx, by), half-width r."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / length2
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return d


def polyline(points, r):
    parts = [segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: min(p(x, y) for p in parts)


def polygon(points, radius=0.0):
    """A convex or concave polygon, its corners rounded by radius (grown outward)."""
    n = len(points)

    def d(x, y):
        best = float('inf')
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return (-best if inside else best) - radius
    return d


def arc(cx, cy, r, gap_degrees, half_width):
    """A circle stroke with round caps, open by gap_degrees around the top."""
    half_gap = math.radians(gap_degrees / 2.0)
    # end points of the stroke, either side of the top
    sx, sy = math.sin(half_gap) * r, -math.cos(half_gap) * r

    def d(x, y):
        px, py = abs(x - cx), y - cy
        # inside the gap's wedge the nearest point is a cap, elsewhere the ring
        if py < 0 and px * math.cos(half_gap) < -py * math.sin(half_gap):
            return math.hypot(px - sx, py - sy) - half_width
        return abs(math.hypot(px, py) - r) - half_width
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def outline(shape, width):
    """The band of the given width just inside the shape's edge."""
    half = width / 2.0
    return lambda x, y: abs(shape(x, y) + half) - half


def mix(c0, c1, t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def vertical_gradient(y0, y1, stops):
    """stops: [(position 0..1, colour)], sorted; colour between y0 and y1."""
    def colour(x, y):
        t = (y - y0) / (y1 - y0)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                return mix(c0, c1, (t - p0) / (p1 - p0))
        return stops[-1][1]
    return colour


# ---------------------------------------------------------------- pictures

def error_icon():
    """Orange warning triangle with a white exclamation mark, 256 x 256."""
    c = Canvas(256, 256)
    triangle = polygon([(128, 34), (28, 210), (228, 210)], radius=18)
    c.paint(triangle, vertical_gradient(16, 228, [(0, (255, 190, 80, 255)), (1, (240, 118, 0, 255))]))
    c.paint(outline(triangle, 5), (214, 92, 0, 255))
    # a soft sheen over the upper half
    sheen = polygon([(128, 58), (74, 150), (182, 150)], radius=10)
    c.paint(sheen, vertical_gradient(50, 160, [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 0))]))
    mark = (255, 255, 255, 255)
    c.paint(segment(128, 96, 128, 150, 13), mark)
    c.paint(circle(128, 184, 14), mark)
    return c


def device_icon():
    """Blue disc with a white check mark, 512 x 512."""
    c = Canvas(512, 512)
    disc = circle(256, 256, 244)
    light, dark = (96, 178, 250, 255), (18, 92, 186, 255)
    c.paint(disc, lambda x, y: mix(light, dark, ((x - 12) * 0.35 + (y - 12) * 0.9) / 560.0))
    c.paint(outline(disc, 6), (12, 70, 150, 255))
    c.paint(outline(circle(256, 256, 222), 5), (255, 255, 255, 70))
    # gloss: the top of the disc catches the light
    c.paint(minus(circle(256, 256, 212), circle(256, 560, 420)),
            vertical_gradient(44, 180, [(0, (255, 255, 255, 90)), (1, (255, 255, 255, 10))]))
    check = [(148, 262), (226, 340), (370, 190)]
    c.paint(polyline([(x + 6, y + 10) for x, y in check], 30), (8, 50, 120, 70))
    c.paint(polyline(check, 28), (255, 255, 255, 255))
    return c


def power_glyph():
    return union(arc(24, 26, 12, 84, 2.4), segment(24, 8.5, 24, 22, 2.4))


def power_on_icon():
    """Power glyph in blue with a blue glow, 48 x 48."""
    c = Canvas(48, 48)
    glyph = power_glyph()

    def glow(x, y):
        d = max(0.0, glyph(x, y))
        return (40, 150, 255, 200 * math.exp(-(d / 4.5) ** 2))
    c.paint(lambda x, y: -1.0, glow)
    c.paint(glyph, (20, 132, 255, 255))
    c.paint(lambda x, y: glyph(x, y) + 1.7, (200, 238, 255, 255))
    return c


def power_off_icon():
    """The same power glyph in grey, without glow, 48 x 48."""
    c = Canvas(48, 48)
    c.paint(power_glyph(), (150, 150, 150, 255))
    return c


def slider_handle(width, height, body, border, shine):
    """A horizontal glossy capsule filling the picture.

    body: (top, middle, bottom) colours; shine: the highlight's top alpha.
    """
    c = Canvas(width, height)
    margin = height * 0.03
    r = height / 2.0 - margin
    capsule = box(margin, margin, width - margin, height - margin, r)
    top, middle, bottom = body
    c.paint(capsule, vertical_gradient(margin, height - margin,
                                       [(0, top), (0.55, middle), (1, bottom)]))
    c.paint(outline(capsule, height * 0.025), border)
    # the gloss: a narrower capsule over the upper half, fading downward
    inset = height * 0.09
    gloss = box(margin + inset * 2.2, margin + inset, width - margin - inset * 2.2,
                height * 0.52, (height * 0.52 - margin - inset) / 2.0)
    c.paint(gloss, vertical_gradient(margin + inset, height * 0.52,
                                     [(0, (255, 255, 255, shine)), (1, (255, 255, 255, 0))]),
            box=(0, 0, width, height * 0.53))
    return c


def light_handle():
    """Light blue glossy capsule, 1974 x 450: the slider handle at rest."""
    return slider_handle(1974, 450,
                         ((205, 232, 255, 255), (128, 188, 240, 255), (168, 214, 252, 255)),
                         (78, 140, 205, 255), 200)


def dark_handle():
    """Dark blue glossy capsule, 2650 x 622: the handle hovered, pressed or focused."""
    return slider_handle(2650, 622,
                         ((70, 136, 226, 255), (16, 62, 150, 255), (36, 96, 196, 255)),
                         (8, 38, 96, 255), 150)


WHITE = (255, 255, 255, 255)


def title_glyph(shape):
    """A white 12 x 12 title-bar glyph on a transparent ground."""
    c = Canvas(12, 12)
    c.paint(shape, WHITE)
    return c


def square_outline(x0, y0, x1, y1):
    return outline(box(x0, y0, x1, y1), 1.0)


def title_glyphs():
    front = box(1, 3, 9, 11)
    return {
        'white_min.png': title_glyph(box(1, 6, 11, 7)),
        'white_max.png': title_glyph(square_outline(1, 1, 11, 11)),
        'white_restore.png': title_glyph(union(square_outline(1, 3, 9, 11),
                                               minus(square_outline(3, 1, 11, 9), front))),
        'white_close.png': title_glyph(union(segment(1.5, 1.5, 10.5, 10.5, 0.6),
                                             segment(10.5, 1.5, 1.5, 10.5, 0.6))),
    }


# The window icon: five white level bars, one per channel, on a blue tile.
# Each size has its own pixel-aligned layout so that the small ones stay sharp:
# (tile corner radius, first bar x, bar width, bar pitch, bar bottom, bar tops)
LOGO_LAYOUTS = {
    48: (9, 5, 6, 8, 40, (22, 11, 17, 7, 25)),
    32: (6, 4, 4, 5, 27, (15, 8, 12, 5, 17)),
    16: (3, 1, 2, 3, 13, (7, 4, 6, 3, 8)),
}


def logo(size):
    radius, first, bar, pitch, bottom, tops = LOGO_LAYOUTS[size]
    c = Canvas(size, size)
    tile = box(0, 0, size, size, radius)
    c.paint(tile, vertical_gradient(0, size, [(0, (66, 158, 255, 255)), (1, (10, 58, 148, 255))]))
    c.paint(outline(tile, max(1.0, size / 32.0)), (6, 40, 106, 255))
    for i, top in enumerate(tops):
        x = first + i * pitch
        c.paint(box(x, top, x + bar, bottom), WHITE)
    return c


def palette_image(rows, size):
    """Reduces 32-bit rows to 256 colours with a 1-bit mask (alpha >= 128)."""
    pixels = [(row[i], row[i + 1], row[i + 2], row[i + 3]) for row in rows for i in range(0, size * 4, 4)]
    opaque = [p[:3] for p in pixels if p[3] >= 128]
    for bits in range(8, 0, -1):
        shift = 8 - bits

        def reduce(rgb):
            return tuple(min(255, ((v >> shift) << shift) + ((1 << shift) >> 1)) for v in rgb)
        colours = sorted(set(reduce(p) for p in opaque))
        if len(colours) <= 256:
            break
    index = {colour: i for i, colour in enumerate(colours)}
    indices = [index[reduce(p[:3])] if p[3] >= 128 else 0 for p in pixels]
    mask = [p[3] < 128 for p in pixels]
    return colours, indices, mask


def dib(size, bits, rows):
    """One icon image: the bitmap header, the colour data and the AND mask, bottom row first."""
    def padded(data):
        return data + b'\0' * (-len(data) % 4)

    if bits == 32:
        colour_rows = [bytes(v for i in range(0, size * 4, 4)
                             for v in (row[i + 2], row[i + 1], row[i], row[i + 3])) for row in rows]
        mask = [row[i + 3] == 0 for row in rows for i in range(0, size * 4, 4)]
        table = b''
    else:
        colours, indices, mask = palette_image(rows, size)
        colour_rows = [bytes(indices[y * size:(y + 1) * size]) for y in range(size)]
        table = b''.join(bytes((b, g, r, 0)) for r, g, b in colours)
        table += b'\0' * (1024 - len(table))
    xor = b''.join(padded(colour_rows[y]) for y in reversed(range(size)))
    and_rows = []
    for y in reversed(range(size)):
        line = bytearray((size + 7) // 8)
        for x in range(size):
            if mask[y * size + x]:
                line[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(padded(bytes(line)))
    body = xor + b''.join(and_rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, len(body), 0, 0,
                         256 if bits == 8 else 0, 0)
    return header + table + body


def save_ico(name):
    images = []
    rendered = {size: logo(size).rgba() for size in (48, 32, 16)}
    for bits in (8, 32):
        for size in (48, 32, 16):
            images.append((size, bits, dib(size, bits, rendered[size])))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, _, data in images)
    path = os.path.join(IMAGE_DIR, name)
    with open(path, 'wb') as f:
        f.write(out)
    print('wrote', os.path.relpath(path, ROOT))
    return rendered


# ---------------------------------------------------------------- icon font

EM = 1024
ASCENT, DESCENT = 896, -128
CENTRE = (512, 384)   # the middle of the glyph box from DESCENT to ASCENT


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2.0


def filled(points):
    """A contour that fills: clockwise, as TrueType wants outer contours."""
    return points if signed_area(points) < 0 else points[::-1]


def hole(points):
    return points if signed_area(points) > 0 else points[::-1]


def ring_points(cx, cy, r, steps=48, a0=0.0, a1=360.0):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps)]


def disc(cx, cy, r):
    return [filled(ring_points(cx, cy, r))]


def annulus(cx, cy, r_out, r_in):
    return [filled(ring_points(cx, cy, r_out)), hole(ring_points(cx, cy, r_in))]


def sector(cx, cy, r_out, r_in, a0, a1, steps=12):
    """A piece of ring between the angles a0 and a1 (degrees, counter-clockwise from +x)."""
    outer = [(cx + r_out * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
              cy + r_out * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    inner = [(cx + r_in * math.cos(math.radians(a1 - (a1 - a0) * i / steps)),
              cy + r_in * math.sin(math.radians(a1 - (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return [filled(outer + inner)]


def rect(x0, y0, x1, y1):
    return [filled([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])]


def rounded_rect_points(x0, y0, x1, y1, r, steps=6):
    points = []
    for cx, cy, a in ((x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180), (x1 - r, y0 + r, 270)):
        points += [(cx + r * math.cos(math.radians(a + 90 * i / steps)),
                    cy + r * math.sin(math.radians(a + 90 * i / steps))) for i in range(steps + 1)]
    return points


def frame(x0, y0, x1, y1, r, width):
    """A rounded rectangle outline of the given stroke width."""
    return [filled(rounded_rect_points(x0, y0, x1, y1, r)),
            hole(rounded_rect_points(x0 + width, y0 + width, x1 - width, y1 - width, max(8, r - width)))]


def poly(*points):
    return [filled(list(points))]


def cross(cx, cy, arm, half_width):
    """A diagonal cross as one contour (no overlapping contours)."""
    a, w = arm / math.sqrt(2), half_width * math.sqrt(2)
    return poly((cx, cy + w), (cx + a - w / 2, cy + a + w / 2), (cx + a + w / 2, cy + a - w / 2),
                (cx + w, cy), (cx + a + w / 2, cy - a + w / 2), (cx + a - w / 2, cy - a - w / 2),
                (cx, cy - w), (cx - a + w / 2, cy - a - w / 2), (cx - a - w / 2, cy - a + w / 2),
                (cx - w, cy), (cx - a - w / 2, cy + a - w / 2), (cx - a + w / 2, cy + a + w / 2))


def speaker_body():
    return poly((96, 256), (96, 512), (256, 512), (448, 704), (448, 64), (256, 256))


def sound_on():
    return (speaker_body() + sector(448, 384, 208, 128, -45, 45)
            + sector(448, 384, 368, 288, -45, 45))


def sound_muted():
    return speaker_body() + cross(704, 384, 272, 48)


def down_arrow(cx, top, shaft_bottom, tip, shaft_half, head_half):
    return poly((cx - shaft_half, top), (cx + shaft_half, top), (cx + shaft_half, shaft_bottom),
                (cx + head_half, shaft_bottom), (cx, tip), (cx - head_half, shaft_bottom),
                (cx - shaft_half, shaft_bottom))


def save_to_pc():
    """A monitor with an arrow coming down onto its screen."""
    return (frame(64, 192, 960, 832, 64, 64)
            + poly((448, 192), (576, 192), (576, 64), (736, 64), (736, 0), (288, 0), (288, 64), (448, 64))
            + down_arrow(512, 736, 480, 288, 56, 160))


def send_to_unit():
    """The unit, a box with two knobs and level lights, with an arrow going down into it."""
    return (frame(64, -96, 960, 384, 48, 56)
            + disc(272, 144, 88) + disc(512, 144, 88)
            + rect(672, 200, 872, 248) + rect(672, 48, 872, 96)
            + down_arrow(512, 896, 648, 440, 64, 192))


def gear(teeth=8, r_out=448, r_root=344, r_hole=150):
    cx, cy = CENTRE
    points = []
    step = 360.0 / teeth
    for i in range(teeth):
        mid = i * step
        for a, r in ((mid - step / 2 + 1, r_root), (mid - 14, r_root), (mid - 9, r_out),
                     (mid + 9, r_out), (mid + 14, r_root)):
            points.append((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))))
    return [filled(points), hole(ring_points(cx, cy, r_hole))]


def placeholder_shapes():
    cx, cy = CENTRE
    return {
        0x0078: cross(cx, cy, 360, 56),
        0xE604: disc(cx, cy, 320),
        0xE61C: rect(192, 64, 832, 704),
        0xE623: poly((cx, 768), (896, cy), (cx, 0), (128, cy)),
        0xE624: poly((cx, 736), (864, 64), (160, 64)),
        0xE62F: poly((160, 704), (864, 704), (cx, 32)),
        0xE635: annulus(cx, cy, 384, 256),
        0xE63D: poly((448, 768), (576, 768), (576, 448), (896, 448), (896, 320), (576, 320),
                     (576, 0), (448, 0), (448, 320), (128, 320), (128, 448), (448, 448)),
        0xE65F: rect(128, 320, 896, 448),
        0xE672: poly((224, 768), (864, cy), (224, 0)),
        0xE6BC: poly((800, 768), (160, cy), (800, 0)),
        0xE71E: rect(128, 608, 896, 704) + rect(128, 336, 896, 432) + rect(128, 64, 896, 160),
        0xE784: frame(128, 0, 896, 768, 32, 80),
        0xE80C: poly((96, 416), (192, 512), (416, 288), (832, 704), (928, 608), (416, 96)),
    }


def glyph_table():
    table = {
        0xE60E: sound_on(),
        0xE54B: sound_muted(),
        0xE614: save_to_pc(),
        0xE73C: send_to_unit(),
        0xE67B: gear(),
    }
    table.update(placeholder_shapes())
    return table


def build_font(path):
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    def draw(contours):
        pen = TTGlyphPen(None)
        for contour in contours:
            pen.moveTo(tuple(round(v) for v in contour[0]))
            for point in contour[1:]:
                pen.lineTo(tuple(round(v) for v in point))
            pen.closePath()
        return pen.glyph()

    table = glyph_table()
    names = {cp: ('x' if cp == 0x78 else 'uni%04X' % cp) for cp in table}
    order = ['.notdef'] + [names[cp] for cp in sorted(table)]
    glyphs = {'.notdef': draw(frame(128, 0, 896, 768, 0, 64))}
    glyphs.update({names[cp]: draw(table[cp]) for cp in table})

    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({cp: names[cp] for cp in table})
    fb.setupGlyf(glyphs)
    glyf = fb.font['glyf']
    fb.setupHorizontalMetrics({name: (EM, getattr(glyf[name], 'xMin', 0)) for name in order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({'familyName': 'iconfont', 'styleName': 'Regular',
                       'uniqueFontIdentifier': 'iconfont Regular 1.0',
                       'fullName': 'iconfont', 'psName': 'iconfont', 'version': 'Version 1.0'})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=-DESCENT, usWeightClass=400, fsSelection=0x40,
                achVendID='NONE')
    fb.setupPost()
    # fixed dates keep the file identical from run to run
    fb.font['head'].created = fb.font['head'].modified = 3786825600
    fb.font.recalcTimestamp = False
    fb.save(path)
    print('wrote', os.path.relpath(path, ROOT))


# ---------------------------------------------------------------- main

def main():
    os.makedirs(IMAGE_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(FONT_PATH), exist_ok=True)
    build_font(FONT_PATH)
    for canvas, name in ((error_icon(), 'error1.png'), (device_icon(), 'devices1.png'),
                         (power_on_icon(), 'on.png'), (power_off_icon(), 'off.png')):
        save_png(canvas, name)
    for name, canvas in title_glyphs().items():
        save_png(canvas, name)
    save_ico('logo.ico')
    save_png(light_handle(), 'false.png')
    save_png(dark_handle(), 'true.png')
    return 0


if __name__ == '__main__':
    sys.exit(main())
