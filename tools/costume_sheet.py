#!/usr/bin/env python3
"""Contact sheet of the eight egg costumes in a level, from headless screenshots.

    tools/costume_sheet.py [--level N] [--crop X Y W H] OUT.png

Stores each costume as the chosen one in a fresh data folder, takes a screenshot of the level
with build/default/tumbledown and tiles the cropped shots four by two, in the order DEFAULT,
CHRISMAS, WINTER, VIKINGS / KING, NINJAS, PIRATES, FASHION (the wardrobe's icon order).
"""
import argparse
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

COSTUMES = ['DEFAULT', 'CHRISMAS', 'WINTER', 'VIKINGS', 'KING', 'NINJAS', 'PIRATES', 'FASHION']
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype in (2, 6), f'{path}: 8-bit RGB or RGBA only'
            bpp = 3 if ctype == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((a + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(
            v for i in range(0, stride, 4) for v in line[i:i + 3]))
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b''.join(b'\x00' + r for r in rows)
    def chunk(k, b):
        return struct.pack('>I', len(b)) + k + b + struct.pack('>I', zlib.crc32(k + b) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


def shot(costume, level, out, exe):
    d = tempfile.mkdtemp(prefix='td-costume-')
    db = sqlite3.connect(os.path.join(d, 'prefs.sqlite'))
    db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)')
    db.execute('INSERT INTO prefs VALUES (?, ?)', ('NAME_WARDROBE', costume))
    db.commit()
    db.close()
    subprocess.run([exe, '--headless', '--data-dir', d, '--level', str(level), '--frames', '90',
                    '--screenshot', out], check=True, stdout=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('--level', type=int, default=2)
    ap.add_argument('--crop', type=int, nargs=4, default=[340, 200, 600, 400])
    ap.add_argument('--exe', default=os.path.join(ROOT, 'build', 'default', 'tumbledown'))
    a = ap.parse_args()
    x0, y0, cw, ch = a.crop
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        for c in COSTUMES:
            p = os.path.join(tmp, c + '.png')
            shot(c, a.level, p, a.exe)
            w, h, rows = read_png(p)
            tiles.append([r[x0 * 3:(x0 + cw) * 3] for r in rows[y0:y0 + ch]])
    gap = 6
    W, H = 4 * cw + 5 * gap, 2 * ch + 3 * gap
    blank = b'\x30\x28\x38' * W
    out = [bytearray(blank) for _ in range(H)]
    for i, t in enumerate(tiles):
        ox, oy = gap + (i % 4) * (cw + gap), gap + (i // 4) * (ch + gap)
        for y, r in enumerate(t):
            out[oy + y][ox * 3:ox * 3 + len(r)] = r
    write_png(a.out, W, H, [bytes(r) for r in out])
    print(f'{a.out}: {W}x{H}, costumes {", ".join(COSTUMES)}')


if __name__ == '__main__':
    sys.exit(main())
