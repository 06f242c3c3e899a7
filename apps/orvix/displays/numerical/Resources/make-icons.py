# Draws the numerical display's "add items" icon as a 24 x 24 PNG file.
import struct, zlib, sys, os
out = sys.argv[1]
W = 24
c = [[(0, 0, 0, 0)] * W for _ in range(W)]
G = (40, 150, 60, 255)
for y in range(W):
    for x in range(W):
        if (10 <= x < 14 and 3 <= y < 21) or (10 <= y < 14 and 3 <= x < 21):
            c[y][x] = G
raw = b''.join(b'\0' + b''.join(struct.pack('BBBB', *p) for p in row) for row in c)
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, W, 8, 6, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
open(os.path.join(out, 'Plus.png'), 'wb').write(png)
