#!/usr/bin/env python3
"""Patch-test lines as Reson 7k records, written from first principles.

Three lines at 2 m/s over a seabed in a local frame (east, north in metres around 52 N 4 E):
line 1 north along east = 0, line 2 south over the same track, line 3 north along east = 50;
with --latency-line a line 4 runs north over line 1's track at twice the speed.
The seabed is flat at 30 m in the south (roll), rises at 5 % to 20 m in the middle (pitch) and
carries a mound between lines 1 and 3 (heading); a fine ripple keeps every patch rough.
Sound travels at 1500 m/s throughout, so the rays are straight. The sonar is mounted with
roll +0.50, pitch +1.00 and heading +1.50 degrees that the vessel set-up does not know.

Angle conventions of the records: body frame forward, starboard, down; roll about forward
(starboard down positive), pitch about starboard (bow up positive), heading about down
(clockwise); the mounting and the attitude rotate as Rz(heading) Ry(pitch) Rx(roll).
A receive angle in the raw detections is positive to starboard.

With --position-latency S the positions are time-tagged S seconds late: a position record
stamped t holds where the vessel was at t - S. Everything else stays as without the option.

With --grid N the project holds N short lines instead (60 m, alternately north and south, 25 m
apart, 50 to a row, rows 300 m apart, from 1 km north), over a flat seabed at 20 m whose ranges
are solved directly: lines for timing a load at a season's number of lines, not for calibrating.

Usage: make_patch_test.py <output folder> [--position-latency S] [--latency-line] [--grid N]
"""
import argparse
import math
import os
import struct
import time

import numpy as np

VELOCITY = 1500.0
SAMPLE_RATE = 34000.0
ROLL, PITCH, HEADING = [float(v) for v in os.environ.get("PATCH_ANGLES", "0.50 1.00 1.50").split()]
LAT0, LON0 = 52.0, 4.0
START = 1623240000.0  # 2021-06-09 12:00:00 UTC
SPEED = 2.0
PING_RATE = 5.0
NAV_RATE = 10.0
BEAMS = 101
SWATH = 60.0
DEVICE = 7125
TRANSDUCER_DOWN = 0.001  # where the set-up puts a head without installation offsets

# WGS 84 radii of curvature at the origin latitude.
A = 6378137.0
F = 1.0 / 298.257223563
E2 = F * (2.0 - F)
PHI0 = math.radians(LAT0)
M_RADIUS = A * (1 - E2) / (1 - E2 * math.sin(PHI0) ** 2) ** 1.5
N_RADIUS = A / math.sqrt(1 - E2 * math.sin(PHI0) ** 2)


def to_geographic(east, north):
    lat = LAT0 + math.degrees(north / M_RADIUS)
    lon = LON0 + math.degrees(east / (N_RADIUS * math.cos(PHI0)))
    return lat, lon


def depth(east, north):
    d = np.where(north <= 150.0, 30.0,
                 np.where(north >= 350.0, 20.0, 30.0 - 10.0 * (north - 150.0) / 200.0))
    mound = 5.0 * np.exp(-((east - 25.0) ** 2 + (north - 80.0) ** 2) / (2.0 * 10.0 ** 2))
    ripple = 0.005 * np.sin(2 * np.pi * east / 0.37) * np.cos(2 * np.pi * north / 0.53)
    return d - mound + ripple


def rx(t):
    c, s = math.cos(t), math.sin(t)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def ry(t):
    c, s = math.cos(t), math.sin(t)
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def rz(t):
    c, s = math.cos(t), math.sin(t)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


MOUNTING = rz(math.radians(HEADING)) @ ry(math.radians(PITCH)) @ rx(math.radians(ROLL))
ANGLES = np.radians(np.linspace(-SWATH, SWATH, BEAMS))


def ping_ranges(east, north, heading):
    """One-way slant ranges of the beams of a ping from a head at (east, north)."""
    body = np.stack([np.zeros(BEAMS), np.sin(ANGLES), np.cos(ANGLES)])  # forward, stbd, down
    ned = rz(math.radians(heading)) @ MOUNTING @ body
    ve, vn, vd = ned[1], ned[0], ned[2]
    z0 = -TRANSDUCER_DOWN
    lo = np.zeros(BEAMS)
    hi = np.full(BEAMS, 200.0)
    for _ in range(60):
        r = (lo + hi) / 2.0
        below = (z0 - r * vd) < -depth(east + r * ve, north + r * vn)
        hi = np.where(below, r, hi)
        lo = np.where(below, lo, r)
    return (lo + hi) / 2.0


def time7k(t):
    whole = math.floor(t)
    seconds = t - whole
    tm = time.gmtime(whole)
    return struct.pack("<HHfBB", tm.tm_year, tm.tm_yday, tm.tm_sec + seconds, tm.tm_hour,
                       tm.tm_min)


def record(kind, t, body):
    size = 64 + len(body) + 4
    drf = struct.pack("<HHIIII", 5, 60, 0x0000FFFF, size, 0, 0) + time7k(t)
    drf += struct.pack("<HIIHHIHHIII", 1, kind, DEVICE, 0, 0, 0, 0, 0, 0, 0, 0)
    assert len(drf) == 64, len(drf)
    data = drf + body
    return data + struct.pack("<I", sum(data) & 0xFFFFFFFF)


def settings(ping):
    body = bytearray(156)
    struct.pack_into("<QIHff", body, 0, DEVICE, ping, 0, 400000.0, SAMPLE_RATE)
    struct.pack_into("<f", body, 26, 0.0002)
    struct.pack_into("<f", body, 146, VELOCITY)
    return bytes(body)


def detections(ping, ranges):
    head = bytearray(99)
    struct.pack_into("<QIHIIBIfff", head, 0, DEVICE, ping, 0, BEAMS, 34, 0, 0, SAMPLE_RATE,
                     0.0, 0.0)
    out = bytes(head)
    for j in range(BEAMS):
        point = 2.0 * ranges[j] / VELOCITY * SAMPLE_RATE
        out += struct.pack("<HffIIffff", j, point, ANGLES[j], 1, 3, 0.0, 100.0, 0.0, 0.0)
    return out


def position(east, north):
    lat, lon = to_geographic(east, north)
    return struct.pack("<Ifdddbbbbb", 0, 0.0, math.radians(lat), math.radians(lon), 0.0, 0, 0,
                       0, 3, 12)


def attitude(heading):
    return struct.pack("<BHffff", 1, 0, 0.0, 0.0, 0.0, math.radians(heading))


def flat_ranges(heading):
    """Ranges of the beams of a ping over a flat seabed at 20 m."""
    body = np.stack([np.zeros(BEAMS), np.sin(ANGLES), np.cos(ANGLES)])
    vd = (rz(math.radians(heading)) @ MOUNTING @ body)[2]
    return (20.0 - TRANSDUCER_DOWN) / vd


def write_line(path, east, north0, north1, t0, speed=SPEED, latency=0.0, seed=None, flat=False):
    heading = 0.0 if north1 > north0 else 180.0
    length = abs(north1 - north0)
    duration = length / speed
    step = 1.0 if north1 > north0 else -1.0
    out = bytearray()
    fixes = int(round(duration * NAV_RATE))
    ping = 0
    # Ping times jitter within the navigation interval, so that the two lines of a pair never
    # sample the seabed on one regular lattice.
    if seed is None:
        seed = int(abs(east * 7 + north0)) + 1
    jitter = np.random.default_rng(seed).uniform(0.0, 0.1, fixes + 1)
    for k in range(fixes + 1):
        t = t0 + k / NAV_RATE
        n = north0 + step * speed * (t - latency - t0)
        out += record(1003, t, position(east, n))
        out += record(1016, t, attitude(heading))
        if k % int(NAV_RATE / PING_RATE) == 0 and 10 <= k <= fixes - 10:
            ping += 1
            tp = t + jitter[k]
            np_ = north0 + step * speed * (tp - t0)
            out += record(7000, tp, settings(ping))
            ranges = flat_ranges(heading) if flat else ping_ranges(east, np_, heading)
            out += record(7027, tp, detections(ping, ranges))
    with open(path, "wb") as f:
        f.write(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--position-latency", type=float, default=0.0)
    parser.add_argument("--latency-line", action="store_true")
    parser.add_argument("--grid", type=int, default=0)
    args = parser.parse_args()
    folder = args.folder
    os.makedirs(folder, exist_ok=True)
    # east, north from, north to, speed, jitter seed (None: from east and north)
    lines = [(0.0, -20.0, 420.0, SPEED, None), (0.0, 420.0, -20.0, SPEED, None),
             (50.0, -20.0, 420.0, SPEED, None)]
    if args.latency_line:
        lines.append((0.0, -20.0, 420.0, 2.0 * SPEED, 4))
    if args.grid > 0:
        lines = []
        for i in range(args.grid):
            north = 1000.0 + 300.0 * (i // 50)
            a, b = (north, north + 60.0) if i % 2 == 0 else (north + 60.0, north)
            lines.append((25.0 * (i % 50), a, b, SPEED, i + 1))
    names = []
    for i, (east, a, b, speed, seed) in enumerate(lines):
        name = "line%d.s7k" % (i + 1)
        write_line(os.path.join(folder, name), east, a, b, START + 600.0 * i, speed,
                   args.position_latency, seed, args.grid > 0)
        names.append(name)
    # The project as Qt writes it: its "General" group is "%General" in the file.
    with open(os.path.join(folder, "patch.prj"), "w") as f:
        f.write("[XTFFiles]\nCount=%d\n" % len(names))
        for i, name in enumerate(names):
            f.write("XTFFile-%d=D:/survey/%s\nXTFFileEnabled-%d=true\n" % (i + 1, name, i + 1))
        f.write("\n[%General]\nSetupFile=\nSvpSource=2\nProjectOpenedCounter=0\n")


if __name__ == "__main__":
    main()
