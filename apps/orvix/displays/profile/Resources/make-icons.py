# Draws the profile display's "Orthogonal scaling" icon, two rulers at a right angle, as a PNG.
import struct, zlib, sys, os
out = sys.argv[1]
def save(c, name):
    h = len(c); w = len(c[0])
    raw = b''.join(b'\0' + b''.join(struct.pack('BBBB', *p) for p in row) for row in c)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
    open(os.path.join(out, name), 'wb').write(png)
K = (30, 30, 30, 255); Y = (235, 190, 40, 255)
c = [[(0, 0, 0, 0)] * 24 for _ in range(24)]
for y in range(2, 22):
    for x in range(2, 7):
        c[y][x] = Y
for y in range(17, 22):
    for x in range(2, 22):
        c[y][x] = Y
for i in range(2, 22):
    c[i][2] = c[i][6] = K
    c[17][i] = c[21][i] = K
for i in range(4, 18, 3):
    c[i][5] = c[i][4] = K
    c[20][i + 4] = c[19][i + 4] = K
save(c, 'Rulers.png')
