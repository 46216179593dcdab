#!/usr/bin/env python3
"""Draws the app icon (an open picture book under a star on a rounded sky-blue tile) and writes
it as a PNG: make_icon.py OUT.png [SIZE]. Pure Python (zlib only), 4x4 samples per pixel."""
import math
import struct
import sys
import zlib


def rounded_rect(x, y, l, t, r, b, rad):
    if x < l or x > r or y < t or y > b:
        return False
    cx = min(max(x, l + rad), r - rad)
    cy = min(max(y, t + rad), b - rad)
    return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


def polygon(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def star(cx, cy, ro, ri):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = ro if k % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Shapes in a 1x1 space, painted in order: (test, colour).
LEFT_PAGE = [(0.50, 0.50), (0.18, 0.42), (0.18, 0.80), (0.50, 0.88)]
RIGHT_PAGE = [(0.50, 0.50), (0.82, 0.42), (0.82, 0.80), (0.50, 0.88)]
LEFT_COVER = [(0.50, 0.54), (0.14, 0.46), (0.14, 0.84), (0.50, 0.92)]
RIGHT_COVER = [(0.50, 0.54), (0.86, 0.46), (0.86, 0.84), (0.50, 0.92)]
STAR = star(0.50, 0.26, 0.17, 0.075)


def lines(page_left):
    out = []
    for i in range(3):
        y = 0.56 + i * 0.09
        if page_left:
            out.append([(0.24, y - 0.012), (0.44, y + 0.035), (0.44, y + 0.055), (0.24, y + 0.008)])
        else:
            out.append([(0.56, y + 0.035), (0.76, y - 0.012), (0.76, y + 0.008), (0.56, y + 0.055)])
    return out


LINES = lines(True) + lines(False)


def colour_at(x, y):
    if not rounded_rect(x, y, 0.02, 0.02, 0.98, 0.98, 0.20):
        return None
    c = (0x5B + int(40 * (1 - y)), 0xB8 + int(30 * (1 - y)), 0xF0, 255)  # sky, lighter on top
    if polygon(x, y, LEFT_COVER) or polygon(x, y, RIGHT_COVER):
        c = (0xE0, 0x5A, 0x47, 255)
    if polygon(x, y, LEFT_PAGE):
        c = (0xFF, 0xF8, 0xE7, 255)
    if polygon(x, y, RIGHT_PAGE):
        c = (0xFF, 0xF1, 0xD0, 255)
    for ln in LINES:
        if polygon(x, y, ln):
            c = (0x9C, 0xB7, 0xC9, 255)
    if polygon(x, y, STAR):
        c = (0xFF, 0xC9, 0x3C, 255)
    return c


def render(size):
    n = 4
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c:
                        for i in range(3):
                            acc[i] += c[i]
                        acc[3] += 1
            k = n * n
            if acc[3]:
                row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], 255 * acc[3] // k])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 256
    with open(sys.argv[1], "wb") as f:
        f.write(png(size, render(size)))
