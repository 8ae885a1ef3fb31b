#!/usr/bin/env python3
"""Draws the button editor's art into resources/images: its sixteen 16 x 16 button
images (a 32-bit bitmap with alpha, and a 24-bit one on 0xC0C0C0 for common controls
without alpha image lists) and the four canvas cursors."""
import math
import os
import struct

from make_images import OUT, bmp, cur

MASK = (192, 192, 192)


def bmp32(name, w, h, pixel):
    """32-bit bottom-up BMP with alpha; pixel(x, y) -> (r, g, b, a)."""
    data = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = pixel(x, y)
            data += bytes((b, g, r, a))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(header + info + data)


INK = (30, 30, 30)
BLUE = (40, 90, 190)
YELLOW = (240, 200, 60)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
PAPER = (250, 250, 250)
WOOD = (170, 120, 60)


def near_segment(x, y, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width


def pencil(x, y):
    if near_segment(x, y, 3, 12, 4, 11, 1.0):
        return INK
    if near_segment(x, y, 5, 10, 12, 3, 1.6):
        return YELLOW if near_segment(x, y, 5, 10, 12, 3, 0.9) else WOOD
    return None


def fill(x, y):
    if 4 <= x <= 10 and 6 <= y <= 13 and (x in (4, 10) or y == 13):
        return INK
    if 5 <= x <= 9 and 8 <= y <= 12:
        return BLUE
    if x == 12 and 9 <= y <= 12 or (x in (11, 13) and 11 <= y <= 12):
        return BLUE
    if near_segment(x, y, 7, 6, 7, 2, 0.5):
        return INK
    return None


def curved_arrow(left):
    def p(x, y):
        xx = x if left else 15 - x
        r = math.hypot(xx - 8, y - 10)
        if 3.5 <= r <= 5.2 and y <= 10 and xx >= 5:
            return BLUE
        if 1 <= xx <= 6 and 7 <= y <= 13 and abs(y - 10) <= xx - 1 and xx <= 5:
            return BLUE
        return None
    return p


def picker(x, y):
    if near_segment(x, y, 11, 4, 12, 3, 1.6):
        return INK
    if near_segment(x, y, 4, 11, 10, 5, 0.9):
        return (120, 160, 220)
    if near_segment(x, y, 3, 12, 4, 11, 0.7):
        return INK
    return None


def line(x, y):
    return INK if near_segment(x, y, 2, 13, 13, 2, 0.6) else None


def copy(x, y):
    def page(l, t):
        if l <= x <= l + 7 and t <= y <= t + 8:
            return INK if x in (l, l + 7) or y in (t, t + 8) else PAPER
        return None
    return page(6, 6) or page(2, 1)


def paste(x, y):
    if 6 <= x <= 13 and 6 <= y <= 14:
        return INK if x in (6, 13) or y in (6, 14) else PAPER
    if 2 <= x <= 10 and 2 <= y <= 13:
        return WOOD
    if 4 <= x <= 8 and 1 <= y <= 3:
        return INK
    return None


def rectangle(x, y):
    return INK if 2 <= x <= 13 and 4 <= y <= 11 and (x in (2, 13) or y in (4, 11)) else None


def ellipse(x, y):
    d = ((x - 7.5) / 6.0) ** 2 + ((y - 7.5) / 4.5) ** 2
    return INK if 0.7 <= d <= 1.15 else None


def clear(x, y):
    if near_segment(x, y, 3, 3, 12, 12, 0.9) or near_segment(x, y, 12, 3, 3, 12, 0.9):
        return RED
    return None


def import_file(x, y):
    if 1 <= x <= 12 and 6 <= y <= 13:
        return INK if x in (1, 12) or y in (6, 13) else YELLOW
    if 1 <= x <= 5 and y == 5:
        return INK
    if near_segment(x, y, 11, 1, 11, 6, 0.5) or (9 <= x <= 13 and y == 4 + abs(x - 11) and y <= 6):
        return GREEN
    return None


def move(direction):
    def p(x, y):
        # A triangle pointing the way, 7 pixels deep.
        u, v = {"left": (x, y), "right": (15 - x, y), "up": (y, x), "down": (15 - y, x)}[direction]
        if 4 <= u <= 10 and abs(v - 7.5) <= (u - 4) * 0.75 + 0.5:
            return INK
        return None
    return p


GLYPHS = [pencil, fill, curved_arrow(True), curved_arrow(False), picker, line, copy, paste, rectangle, ellipse,
          clear, import_file, move("left"), move("down"), move("up"), move("right")]


def strip_pixel(x, y):
    return GLYPHS[x // 16](x % 16, y)


def cursor_ink(points):
    return {(x, y) for (x, y) in points if 0 <= x < 32 and 0 <= y < 32}


def main():
    bmp32("image-editor-buttons-alpha.bmp", 256, 16,
          lambda x, y: (strip_pixel(x, y) + (255,)) if strip_pixel(x, y) else (0, 0, 0, 0))
    bmp("image-editor-buttons.bmp", 256, 16, lambda x, y: strip_pixel(x, y) or MASK)
    # Cursors: a cross for the shapes, an eyedropper, a bucket and a pencil, each
    # with its hot spot where it draws.
    cross = {(15, y) for y in range(6, 25) if abs(y - 15) > 1} | {(x, 15) for x in range(6, 25) if abs(x - 15) > 1}
    cur("image-editor-shape.cur", cursor_ink(cross), (15, 15))
    dropper = {(x, y) for x in range(32) for y in range(32) if near_segment(x, y, 1, 14, 10, 5, 0.8)}
    dropper |= {(x, y) for x in range(32) for y in range(32) if near_segment(x, y, 10, 5, 13, 2, 1.8)}
    cur("image-editor-pick.cur", cursor_ink(dropper), (1, 14))
    bucket = {(x, y) for x in range(32) for y in range(32) if 4 <= x <= 12 and 6 <= y <= 14 and (x in (4, 12) or y == 14)}
    bucket |= {(x, y) for x in range(32) for y in range(32) if near_segment(x, y, 2, 5, 2, 12, 0.5)}
    cur("image-editor-fill.cur", cursor_ink(bucket), (2, 12))
    pen = {(x, y) for x in range(32) for y in range(32) if near_segment(x, y, 1, 14, 12, 3, 1.2)}
    cur("image-editor-pencil.cur", cursor_ink(pen), (1, 14))


if __name__ == "__main__":
    main()
