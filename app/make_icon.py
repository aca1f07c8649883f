#!/usr/bin/env python3
"""Writes jwkeys.ico beside this script: a key cap in the window's green
with an arrow that sends it on, at 16, 32 and 48 pixels.

Run it again after changing the drawing; commit the script and the icon
together. Needs nothing beyond the Python standard library.
"""
import os
import struct

SIZES = (16, 32, 48)

GREEN = (192, 220, 192)      # the window colour
DARK = (40, 90, 50)          # rim and arrow
LIGHT = (232, 244, 232)      # top face of the cap


def inside_rounded(x, y, x0, y0, x1, y1, r):
    """True when (x, y) lies in the rectangle [x0, x1) x [y0, y1) with corners of radius r."""
    if x < x0 or x >= x1 or y < y0 or y >= y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_arrow(x, y):
    """The arrow on the cap, in unit coordinates (0..1)."""
    shaft = 0.30 <= x <= 0.58 and 0.47 <= y <= 0.59
    head = 0.56 <= x <= 0.74 and abs(y - 0.53) <= (0.74 - x) * 1.0
    return shaft or head


def pixel(size, px, py):
    """BGRA of one pixel, sampled 4 x 4 for smooth edges."""
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(4):
        for sx in range(4):
            x = (px + (sx + 0.5) / 4) / size
            y = (py + (sy + 0.5) / 4) / size
            colour = None
            if inside_rounded(x, y, 0.06, 0.10, 0.94, 0.94, 0.14):
                colour = DARK
                if inside_rounded(x, y, 0.12, 0.14, 0.88, 0.84, 0.10):
                    colour = GREEN
                    if inside_rounded(x, y, 0.18, 0.18, 0.82, 0.78, 0.08):
                        colour = LIGHT
                        if in_arrow(x, y):
                            colour = DARK
            if colour is not None:
                acc[0] += colour[2]
                acc[1] += colour[1]
                acc[2] += colour[0]
                acc[3] += 255
    n = 16
    alpha = acc[3] / n
    if alpha == 0:
        return bytes((0, 0, 0, 0))
    # Colours are averaged over the covered samples only (straight alpha).
    covered = acc[3] / 255
    return bytes((round(acc[0] / covered), round(acc[1] / covered), round(acc[2] / covered),
                  round(alpha)))


def image(size):
    """One icon image: BITMAPINFOHEADER, 32-bit rows bottom-up, AND mask."""
    rows = []
    for py in reversed(range(size)):
        rows.append(b"".join(pixel(size, px, py) for px in range(size)))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)  # all opaque; the alpha channel decides
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         size * size * 4 + len(mask), 0, 0, 0, 0)
    return header + b"".join(rows) + mask


def main():
    images = [image(s) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "jwkeys.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
