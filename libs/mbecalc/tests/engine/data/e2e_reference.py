#!/usr/bin/env python3
"""Reference soundings for the end-to-end multibeam test.

Writes e2e_multibeam.txt beside this script: the scenario (survey set-up,
navigation fixes, attitude, sound-velocity profile and the raw ping) and, per
beam, the footprint in UTM zone 31N computed here independently:

- geographic to UTM by the Krueger series (sixth order in n, WGS 84), with the
  point scale factor and the meridian convergence from the same series; when
  PROJ's cs2cs is installed the grid coordinates are checked against it;
- lever arms rotated by the attitude (heading, pitch, roll, right-handed,
  vessel frame forward, starboard, down) and scaled horizontally by the grid
  scale factor;
- beam directions from the beam angle, the head's mounting and the attitude;
- Snell's-law refraction of the beam angles to the velocity at the transducer;
- ray bending through the constant-gradient layers of the profile integrated
  numerically (fourth-order Runge-Kutta in time, fine steps), not in closed
  form.

Run: python3 e2e_reference.py   (needs numpy)
"""

import math
import os
import shutil
import subprocess

import numpy as np

# --- scenario -----------------------------------------------------------

T0 = 1700000000.0  # seconds since 1970
PING_TIME = T0 + 0.4
FIX_TIMES = [T0 + i for i in range(-3, 4)]
LAT0 = 52.0
LON0 = 4.5
LON_STEP = 2.9e-5  # degrees per second, about 2 m/s to the east
ANTENNA_HEIGHT = 47.25  # ellipsoidal, metres
MOTION_RATE = 10.0  # Hz, from the first to the last fix time

PITCH = -1.5  # degrees, bow up positive
ROLL = 2.5  # degrees, starboard down positive
HEADING = 90.0  # true heading, degrees

# Lever arms: forward, starboard, down (metres) from the reference point,
# where the motion sensor sits.
ANTENNA = (1.2, -0.8, -11.5)
TRANSDUCER = (3.4, 1.1, 2.6)
MOUNTING = (0.4, -0.7, 0.9)  # pitch, roll, heading of the combined head
DRAFT = 0.5  # manual draft of the reference point, metres

# Depth (m), velocity (m/s); constant below the last sample.
PROFILE = [(0.0, 1506.0), (8.0, 1501.0), (30.0, 1513.0), (90.0, 1494.0)]

BEAM_COUNT = 512
SWATH = 65.0  # degrees either side, positive angles to port
SONAR_VELOCITY = 1503.5
SEABED_BELOW_TRANSDUCER = 55.0  # only to make plausible travel times

# --- WGS 84 transverse Mercator (UTM zone 31N) ----------------------------

A_AXIS = 6378137.0
F = 1.0 / 298.257223563
K0 = 0.9996
FALSE_EASTING = 500000.0
CENTRAL_MERIDIAN = 3.0

N3 = F / (2.0 - F)
RECTIFYING_RADIUS = A_AXIS / (1.0 + N3) * (1.0 + N3**2 / 4.0 + N3**4 / 64.0 + N3**6 / 256.0)
ALPHA = [
    N3 / 2 - 2 * N3**2 / 3 + 5 * N3**3 / 16 + 41 * N3**4 / 180 - 127 * N3**5 / 288
    + 7891 * N3**6 / 37800,
    13 * N3**2 / 48 - 3 * N3**3 / 5 + 557 * N3**4 / 1440 + 281 * N3**5 / 630
    - 1983433 * N3**6 / 1935360,
    61 * N3**3 / 240 - 103 * N3**4 / 140 + 15061 * N3**5 / 26880 + 167603 * N3**6 / 181440,
    49561 * N3**4 / 161280 - 179 * N3**5 / 168 + 6601661 * N3**6 / 7257600,
    34729 * N3**5 / 80640 - 3418889 * N3**6 / 1995840,
    212378941 * N3**6 / 319334400,
]


def utm(lat_deg, lon_deg):
    """Easting, northing, point scale factor, convergence (degrees)."""
    phi = math.radians(lat_deg)
    lam = math.radians(lon_deg - CENTRAL_MERIDIAN)
    e = math.sqrt(F * (2.0 - F))
    t = math.sinh(math.atanh(math.sin(phi)) - e * math.atanh(e * math.sin(phi)))
    xi1 = math.atan2(t, math.cos(lam))
    eta1 = math.atanh(math.sin(lam) / math.sqrt(1.0 + t * t))
    xi, eta, sigma, tau = xi1, eta1, 1.0, 0.0
    for j, a in enumerate(ALPHA, start=1):
        xi += a * math.sin(2 * j * xi1) * math.cosh(2 * j * eta1)
        eta += a * math.cos(2 * j * xi1) * math.sinh(2 * j * eta1)
        sigma += 2 * j * a * math.cos(2 * j * xi1) * math.cosh(2 * j * eta1)
        tau += 2 * j * a * math.sin(2 * j * xi1) * math.sinh(2 * j * eta1)
    easting = FALSE_EASTING + K0 * RECTIFYING_RADIUS * eta
    northing = K0 * RECTIFYING_RADIUS * xi
    root = math.sqrt(1.0 + t * t)
    k = (K0 * RECTIFYING_RADIUS / A_AXIS) * math.sqrt(
        (1.0 + ((1.0 - N3) / (1.0 + N3) * math.tan(phi)) ** 2)
        * (sigma**2 + tau**2) / (t * t + math.cos(lam) ** 2))
    gamma = math.atan2(tau * root + sigma * t * math.tan(lam),
                       sigma * root - tau * t * math.tan(lam))
    return easting, northing, k, math.degrees(gamma)


def geographic_of(easting, northing, lat_guess, lon_guess):
    """Inverse of utm() by Newton steps on the forward series."""
    lat, lon = lat_guess, lon_guess
    for _ in range(8):
        e0, n0, _, _ = utm(lat, lon)
        d = 1e-6
        e1, n1, _, _ = utm(lat + d, lon)
        e2, n2, _, _ = utm(lat, lon + d)
        jac = np.array([[(e1 - e0) / d, (e2 - e0) / d], [(n1 - n0) / d, (n2 - n0) / d]])
        step = np.linalg.solve(jac, np.array([easting - e0, northing - n0]))
        lat += step[0]
        lon += step[1]
    return lat, lon


def check_against_proj(fixes):
    if shutil.which("cs2cs") is None:
        print("cs2cs not installed: grid coordinates not cross-checked")
        return
    # cs2cs takes EPSG:4326 as latitude, longitude.
    text = "".join("%.12f %.12f\n" % (lat, lon) for _, lat, lon in fixes)
    out = subprocess.run(["cs2cs", "-f", "%.6f", "EPSG:4326", "EPSG:32631"], input=text,
                         capture_output=True, text=True, check=True).stdout
    worst = 0.0
    for line, (_, lat, lon) in zip(out.splitlines(), fixes):
        e, n = (float(v) for v in line.split()[:2])
        ours = utm(lat, lon)
        worst = max(worst, abs(e - ours[0]), abs(n - ours[1]))
    print("cs2cs agrees with the series to %.2e m" % worst)
    assert worst < 1e-4


# --- rotations (vessel frame x forward, y starboard, z down) -------------

def rz(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return np.array([[c, -s, 0.0], [s, c, 0.0], [0.0, 0.0, 1.0]])


def ry(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return np.array([[c, 0.0, s], [0.0, 1.0, 0.0], [-s, 0.0, c]])


def rx(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return np.array([[1.0, 0.0, 0.0], [0.0, c, -s], [0.0, s, c]])


def attitude(pitch, roll, heading):
    """Heading about z, then pitch about y, then roll about x (body to NED)."""
    return rz(heading) @ ry(pitch) @ rx(roll)


def ned_to_enu(v):
    return np.array([v[1], v[0], -v[2]])


# --- sound velocity -------------------------------------------------------

PROFILE_DEPTH = np.array([d for d, _ in PROFILE] + [15000.0])
PROFILE_VELOCITY = np.array([v for _, v in PROFILE] + [PROFILE[-1][1]])


def velocity(z):
    return np.interp(z, PROFILE_DEPTH, PROFILE_VELOCITY)


def trace(z0, launch_deg, one_way_time, steps=40000):
    """Horizontal distance and depth below z0 reached after one_way_time
    seconds; RK4 on dx/dt = p v^2, dz/dt = v sqrt(1 - p^2 v^2). Vectorised
    over the beams."""
    p = np.sin(np.radians(launch_deg)) / velocity(z0)
    x = np.zeros_like(p)
    z = np.full_like(p, z0)
    dt = one_way_time / steps

    def rate(zz):
        v = velocity(zz)
        return p * v * v, v * np.sqrt(1.0 - (p * v) ** 2)

    for _ in range(steps):
        k1x, k1z = rate(z)
        k2x, k2z = rate(z + 0.5 * dt * k1z)
        k3x, k3z = rate(z + 0.5 * dt * k2z)
        k4x, k4z = rate(z + dt * k3z)
        x += dt / 6.0 * (k1x + 2 * k2x + 2 * k3x + k4x)
        z += dt / 6.0 * (k1z + 2 * k2z + 2 * k3z + k4z)
    return x, z - z0


def main():
    fixes = [(t, LAT0, LON0 + LON_STEP * (t - T0)) for t in FIX_TIMES]
    check_against_proj(fixes)
    grid = [utm(lat, lon) for _, lat, lon in fixes]

    # The navigation takes the convergence and the lever-arm scale factors
    # at the first fix (the test offers fixes and attitude in time order);
    # the grid heading is the true heading less the convergence.
    _, _, k_first, gamma = grid[0]
    grid_heading = (HEADING - gamma) % 360.0
    att = attitude(PITCH, ROLL, grid_heading)

    def lever(arm):
        enu = ned_to_enu(att @ np.array(arm))
        return np.array([enu[0] * k_first, enu[1] * k_first, enu[2]])

    # Antenna track interpolated linearly in the grid at the ping time.
    times = np.array(FIX_TIMES)
    east = np.interp(PING_TIME, times, [g[0] for g in grid])
    north = np.interp(PING_TIME, times, [g[1] for g in grid])
    antenna = np.array([east, north, ANTENNA_HEIGHT])
    transmitter = antenna - lever(ANTENNA) + lever(TRANSDUCER)
    # Depth of the transducer below the water line.
    z0 = DRAFT - lever(TRANSDUCER)[2]
    v0 = float(velocity(z0))

    beam_angles = np.linspace(-SWATH, SWATH, BEAM_COUNT).astype(np.float32).astype(np.float64)
    two_way = 2.0 * SEABED_BELOW_TRANSDUCER / np.cos(np.radians(beam_angles)) / 1500.0

    # Beam angles refracted from the sonar's velocity to the one at the transducer.
    refracted = np.degrees(np.arcsin(np.clip(
        np.sin(np.radians(beam_angles)) * v0 / SONAR_VELOCITY, -1.0, 1.0)))

    mount = attitude(*MOUNTING)
    azimuth = np.empty(BEAM_COUNT)
    launch = np.empty(BEAM_COUNT)
    for i, beta in enumerate(refracted):
        # Positive beam angles steer to port: about the forward axis by beta.
        steer = rx(beta) @ np.array([0.0, 0.0, 1.0])
        d = ned_to_enu(att @ (mount @ steer))
        azimuth[i] = math.degrees(math.atan2(d[0], d[1])) % 360.0
        launch[i] = math.degrees(math.atan2(math.hypot(d[0], d[1]), -d[2]))

    horizontal, depth = trace(z0, launch, two_way / 2.0)

    # Horizontal distances on the ground become grid distances.
    lat_tx, lon_tx = geographic_of(transmitter[0], transmitter[1], LAT0, LON0)
    k_tx = utm(lat_tx, lon_tx)[2]
    foot_e = transmitter[0] + horizontal * k_tx * np.sin(np.radians(azimuth))
    foot_n = transmitter[1] + horizontal * k_tx * np.cos(np.radians(azimuth))
    foot_z = transmitter[2] - depth

    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e_multibeam.txt")
    with open(path, "w") as out:
        out.write("# Written by e2e_reference.py; see there for the model. Units: s, deg, m, m/s.\n")
        out.write("# Beam lines: index, beam angle, two-way travel time, expected easting,\n")
        out.write("# northing and height of the footprint in UTM 31N (WGS 84).\n")
        out.write("ping_time %.6f\n" % PING_TIME)
        for t, lat, lon in fixes:
            out.write("fix %.6f %.12f %.12f %.4f\n" % (t, lat, lon, ANTENNA_HEIGHT))
        out.write("motion %.1f %.6f %.6f\n" % (MOTION_RATE, FIX_TIMES[0], FIX_TIMES[-1]))
        out.write("attitude %r %r %r\n" % (PITCH, ROLL, HEADING))
        out.write("antenna %r %r %r\n" % ANTENNA)
        out.write("transducer %r %r %r\n" % TRANSDUCER)
        out.write("mounting %r %r %r\n" % MOUNTING)
        out.write("draft %r\n" % DRAFT)
        for d, v in PROFILE:
            out.write("svp %r %r\n" % (d, v))
        out.write("sonar_velocity %r\n" % SONAR_VELOCITY)
        out.write("# transmitter %.4f %.4f %.4f, depth %.4f, velocity %.4f, k %.9f, convergence %.7f\n"
                  % (transmitter[0], transmitter[1], transmitter[2], z0, v0, k_tx, gamma))
        for i in range(BEAM_COUNT):
            out.write("beam %d %r %r %.5f %.5f %.5f\n" % (
                i, beam_angles[i], two_way[i], foot_e[i], foot_n[i], foot_z[i]))
    print("wrote", path)


if __name__ == "__main__":
    main()
