#!/usr/bin/env python3
"""Writes the simple placeholder icons of the image bundles: 16 x 16 RGBA PNG files.

Usage: make-icons.py <folder> <file name>...
Arrows for names with "up" or "down", a cross for "close" and "Cross", a plus for "add",
a filled disc otherwise; the colour follows the name, so icons stay apart.
"""
import struct
import sys
import zlib
import hashlib
import os

SIZE = 16


def colour(name):
    h = hashlib.md5(name.encode()).digest()
    return (40 + h[0] % 180, 40 + h[1] % 180, 40 + h[2] % 180, 255)


def shape(name):
    n = name.lower()
    if "up" in n and "down" in n:
        return "updown"
    if "up" in n:
        return "up"
    if "down" in n:
        return "down"
    if "close" in n or "cross" in n:
        return "cross"
    if "add" in n:
        return "plus"
    return "disc"


def inside(kind, x, y):
    c = (SIZE - 1) / 2.0
    if kind == "disc":
        return (x - c) ** 2 + (y - c) ** 2 <= 36
    if kind == "cross":
        return abs(x - y) <= 1 or abs(x + y - (SIZE - 1)) <= 1
    if kind == "plus":
        return abs(x - c) <= 1.5 or abs(y - c) <= 1.5
    if kind in ("up", "down"):
        yy = y if kind == "up" else SIZE - 1 - y
        head = yy <= 7 and abs(x - c) <= yy
        shaft = yy > 7 and abs(x - c) <= 2
        return head or shaft
    if kind == "updown":
        return (y <= 6 and abs(x - c) <= y) or (y >= 9 and abs(x - c) <= SIZE - 1 - y) or abs(x - c) <= 1
    return False


def png(name):
    kind = shape(name)
    col = colour(name)
    rows = b""
    for y in range(SIZE):
        row = b"\x00"
        for x in range(SIZE):
            row += bytes(col) if inside(kind, x, y) else b"\x00\x00\x00\x00"
        rows += row

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name in sys.argv[2:]:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(name))


if __name__ == "__main__":
    main()
