# Draws the planning widgets' small icons as 24 x 24 PNG files.
import math, os, struct, sys, zlib
out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
W = 24

def save(name, pix):
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in pix)
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, W, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    open(os.path.join(out, name), 'wb').write(png)

def segment_distance(px, py, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - a[0] - t * dx, py - a[1] - t * dy)

# A circle with a five-pointed star inside.
star = []
for i in range(11):
    r = 8.0 if i % 2 == 0 else 3.2
    b = math.radians((i % 10) * 36)
    star.append((12 + r * math.sin(b), 12 - r * math.cos(b)))
pix = [[(0, 0, 0, 0)] * W for _ in range(W)]
for y in range(W):
    for x in range(W):
        px, py = x + 0.5, y + 0.5
        if abs(math.hypot(px - 12, py - 12) - 10.5) <= 0.9:
            pix[y][x] = (20, 60, 160, 255)
        elif min(segment_distance(px, py, star[i], star[i + 1]) for i in range(10)) <= 0.8:
            pix[y][x] = (200, 40, 40, 255)
save('CircleStar.png', pix)

# A map pin; the new-mark icon carries a plus, the properties icon two text lines.
def pin(extra):
    pix = [[(0, 0, 0, 0)] * W for _ in range(W)]
    for y in range(W):
        for x in range(W):
            px, py = x + 0.5, y + 0.5
            head = math.hypot(px - 9, py - 8) <= 6.5
            tail = 8 <= py <= 21 and abs(px - 9) <= (21 - py) * 0.45
            if head or tail:
                pix[y][x] = (200, 40, 40, 255)
            if math.hypot(px - 9, py - 8) <= 2.2:
                pix[y][x] = (255, 255, 255, 255)
            if extra(px, py):
                pix[y][x] = (20, 60, 160, 255)
    return pix

save('GeoMarkerNew.png', pin(lambda px, py: (abs(px - 19) <= 1 and 13 <= py <= 23)
                              or (abs(py - 18) <= 1 and 14 <= px <= 24)))
save('GeoLocatorProperties.png', pin(lambda px, py: 15 <= px <= 23
                                     and (abs(py - 15) <= 0.8 or abs(py - 19) <= 0.8)))

# Favourite and other areas: a filled and an outlined star.
def star_icon(filled):
    outline = []
    for i in range(11):
        r = 10.5 if i % 2 == 0 else 4.2
        b = math.radians((i % 10) * 36)
        outline.append((12 + r * math.sin(b), 12.8 - r * math.cos(b)))
    pix = [[(0, 0, 0, 0)] * W for _ in range(W)]
    for y in range(W):
        for x in range(W):
            px, py = x + 0.5, y + 0.5
            edge = min(segment_distance(px, py, outline[i], outline[i + 1]) for i in range(10))
            crossings = 0
            for i in range(10):
                (ax, ay), (bx, by) = outline[i], outline[i + 1]
                if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                    crossings += 1
            if edge <= 0.7:
                pix[y][x] = (150, 110, 0, 255)
            elif filled and crossings % 2 == 1:
                pix[y][x] = (250, 200, 30, 255)
    return pix

save('StarFilled.png', star_icon(True))
save('StarEmpty.png', star_icon(False))
