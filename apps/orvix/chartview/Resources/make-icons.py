# Draws the chart display's small tool icons as 24 x 24 PNG files.
import struct, zlib, math, sys, os
out = sys.argv[1]
W = 24
FONT = {  # 5 x 7
 'A': ["01110","10001","10001","11111","10001","10001","10001"],
 'B': ["11110","10001","10001","11110","10001","10001","11110"],
 'C': ["01111","10000","10000","10000","10000","10000","01111"],
 'D': ["11110","10001","10001","10001","10001","10001","11110"],
 'E': ["11111","10000","10000","11110","10000","10000","11111"],
 'F': ["11111","10000","10000","11110","10000","10000","10000"],
 'G': ["01111","10000","10000","10011","10001","10001","01111"],
 'Z': ["11111","00001","00010","00100","01000","10000","11111"],
}
def canvas(): return [[(0,0,0,0)]*W for _ in range(W)]
def put(c,x,y,col):
    if 0<=x<W and 0<=y<W: c[y][x]=col
def disc(c,cx,cy,r,col,fill=True,w=1.5):
    for y in range(W):
        for x in range(W):
            d=math.hypot(x+0.5-cx,y+0.5-cy)
            if (fill and d<=r) or (not fill and abs(d-r)<=w/2): put(c,x,y,col)
def line(c,x0,y0,x1,y1,col,w=2.0):
    for y in range(W):
        for x in range(W):
            px,py=x+0.5,y+0.5; dx,dy=x1-x0,y1-y0; L=dx*dx+dy*dy
            t=max(0,min(1,((px-x0)*dx+(py-y0)*dy)/L)) if L else 0
            if math.hypot(px-(x0+t*dx),py-(y0+t*dy))<=w/2: put(c,x,y,col)
def rect(c,x0,y0,x1,y1,col):
    for y in range(y0,y1):
        for x in range(x0,x1): put(c,x,y,col)
def letter(c,ch,col):
    g=FONT[ch]; s=3; ox=(W-5*s)//2; oy=(W-7*s)//2
    for r,row in enumerate(g):
        for k,b in enumerate(row):
            if b=='1': rect(c,ox+k*s,oy+r*s,ox+k*s+s,oy+r*s+s,col)
def save(c,name):
    raw=b''.join(b'\0'+b''.join(struct.pack('BBBB',*p) for p in row) for row in c)
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    png=b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',W,W,8,6,0,0,0))+chunk(b'IDAT',zlib.compress(raw))+chunk(b'IEND',b'')
    open(os.path.join(out,name),'wb').write(png)
K=(30,30,30,255); B=(40,90,200,255); R=(200,40,40,255); G=(40,150,60,255); O=(240,150,40,255); Y=(250,220,80,255)
for ch in FONT:
    c=canvas(); disc(c,12,12,11.5,(235,235,245,255)); letter(c,ch,B); save(c,'Letter%s.png'%ch)
def magnifier(sign):
    c=canvas(); disc(c,10,10,7,K,False,2.2); line(c,15,15,22,22,K,3)
    line(c,6.5,10,13.5,10,K,2)
    if sign=='+': line(c,10,6.5,10,13.5,K,2)
    return c
save(magnifier('+'),'ZoomIn.png'); save(magnifier('-'),'ZoomOut.png')
c=canvas()
for (a,b) in [((2,8),(2,2)),((2,2),(8,2)),((22,8),(22,2)),((22,2),(16,2)),((2,16),(2,22)),((2,22),(8,22)),((22,16),(22,22)),((22,22),(16,22))]: line(c,a[0],a[1],b[0],b[1],K,2)
rect(c,8,8,16,16,B); save(c,'zoom-fit-best-3.png')
c=canvas(); disc(c,12,12,9,K,False,2); disc(c,12,12,3,R); line(c,12,0,12,5,K,2); line(c,12,19,12,24,K,2); line(c,0,12,5,12,K,2); line(c,19,12,24,12,K,2); save(c,'VehicleTracking.png')
c=canvas()
for i,col in enumerate([R,O,Y,G,B]): rect(c,4,3+i*4,20,7+i*4,col)
line(c,2,21,22,3,K,2); save(c,'AutoScale.png')
def marker(plus):
    c=canvas(); disc(c,10,9,6.5,R); line(c,10,14,10,22,R,3); disc(c,10,9,2.5,(255,255,255,255))
    if plus: line(c,16,19,23,19,G,2.5); line(c,19.5,15.5,19.5,22.5,G,2.5)
    return c
save(marker(True),'GeoMarkerNew.png')
c=canvas(); line(c,3,20,21,4,(200,0,200,255),2.5); line(c,15,19,23,19,G,2.5); line(c,19,15,19,23,G,2.5); save(c,'LineNew.png')
c=canvas(); line(c,3,20,21,4,(200,0,200,255),2.5); save(c,'Line.png')
c=canvas(); line(c,3,12,21,12,K,2); line(c,3,12,8,7,K,2); line(c,3,12,8,17,K,2); line(c,21,12,16,7,K,2); line(c,21,12,16,17,K,2); line(c,3,7,3,17,K,2); line(c,21,7,21,17,K,2); save(c,'range-marker.png')
c=canvas(); line(c,4,8,20,8,K,2); line(c,20,8,15,3,K,2); line(c,4,16,20,16,K,2); line(c,4,16,9,21,K,2); save(c,'Reverse.png')
c=canvas(); disc(c,12,12,8,G,False,2.5); line(c,17,3,20,7,G,2.5); line(c,20,7,15,8,G,2.5); save(c,'Refresh.png')
c=canvas(); rect(c,3,4,21,20,(240,240,240,255)); line(c,3,9,21,9,K,1.5); line(c,8,9,8,20,K,1.5); line(c,14,9,14,20,K,1.5); line(c,3,14.5,21,14.5,K,1.5); save(c,'view-properties.png')
c=canvas(); save(c,'blanco.png')
c=canvas(); line(c,4,13,10,19,R,3); line(c,10,19,21,5,R,3); save(c,'dialog-apply-red.png')
