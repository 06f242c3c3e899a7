# Draws the ping result display's tool icons and the transducer mark as PNG files.
import struct, zlib, math, sys, os
out = sys.argv[1]
def save(c, name):
    h = len(c); w = len(c[0])
    raw = b''.join(b'\0' + b''.join(struct.pack('BBBB', *p) for p in row) for row in c)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
    open(os.path.join(out, name), 'wb').write(png)
def canvas(w=24): return [[(0, 0, 0, 0)] * w for _ in range(w)]
def disc(c, cx, cy, r, col):
    for y in range(len(c)):
        for x in range(len(c)):
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r: c[y][x] = col
K = (30, 30, 30, 255); M = (220, 0, 220, 255); B = (40, 90, 200, 255)
# Rejected beams: a swath of dots with two magenta ones.
c = canvas()
for i, x in enumerate(range(3, 22, 4)):
    y = 8 + int(6 * math.sin(i / 4.0 * math.pi))
    disc(c, x, y, 1.8, M if i in (1, 3) else K)
save(c, 'ShowRejectedPoints.png')
# Tracking: a depth arrow between two bars.
c = canvas()
for x in range(4, 20):
    c[3][x] = K; c[20][x] = K
for y in range(5, 19):
    c[y][11] = B; c[y][12] = B
for d in range(4):
    for x in range(11 - d, 13 + d):
        c[18 - d][x] = B
save(c, 'Tracking.png')
# Transducer: a light body with dark outline; the display tints the light part.
c = canvas(32)
for y in range(32):
    for x in range(32):
        dx = abs(x + 0.5 - 16); dy = y + 0.5
        inside = dy > 4 and dy < 28 and dx < 12 - (dy - 4) * 0.3
        edge = inside and (dx > 10 - (dy - 4) * 0.3 or dy < 6 or dy > 26)
        if edge: c[y][x] = (0, 0, 0, 255)
        elif inside: c[y][x] = (255, 255, 255, 255)
save(c, 'sbe-td-bw.png')
