#!/usr/bin/env python3
"""Writes the same picture of N filled polygons twice: as a GEM metafile and
as an SVG of the given size. Usage: make_polygons.py N OUT.GEM OUT.svg W H"""
import random
import struct
import sys

# The GEM palette by colour index (index 0 white, 1 black, 2 red, ...).
PALETTE = ["#ffffff", "#000000", "#ff0000", "#00ff00", "#0000ff", "#00ffff", "#ffff00",
           "#ff00ff", "#aaaaaa", "#555555", "#aa0000", "#00aa00", "#0000aa", "#aaaa00",
           "#00aaaa", "#aa00aa"]
SIDE = 10000  # picture units


def words(*values):
    return struct.pack("<%dH" % len(values), *[v & 0xFFFF for v in values])


def record(opcode, points=(), integers=(), sub=0):
    return words(opcode, len(points) // 2, len(integers), sub, *points, *integers)


def main():
    count, gem_path, svg_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    width, height = int(sys.argv[4]), int(sys.argv[5])
    rng = random.Random(1)
    header = words(-1, 24, 101, 2, 0, 0, SIDE - 1, SIDE - 1, 0, 0, 0, 0, 0, 0, 0) + words(*[0] * 9)
    body = [record(23, integers=(1,)), record(104, integers=(0,))]  # solid, no outline
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (width, height, SIDE, SIDE),
           '<rect x="-100000" y="-100000" width="300000" height="300000" fill="#ffffff"/>']
    for _ in range(count):
        cx, cy = rng.randrange(SIDE), rng.randrange(SIDE)
        r = rng.randrange(50, 600)
        pts = []
        for _k in range(5):
            pts += [min(SIDE - 1, max(0, cx + rng.randrange(-r, r))),
                    min(SIDE - 1, max(0, cy + rng.randrange(-r, r)))]
        colour = rng.randrange(1, 16)
        body.append(record(25, integers=(colour,)))
        body.append(record(9, points=pts))
        svg.append('<polygon fill="%s" points="%s"/>' % (
            PALETTE[colour], " ".join("%d,%d" % (pts[i], pts[i + 1]) for i in range(0, 10, 2))))
    svg.append("</svg>")
    with open(gem_path, "wb") as f:
        f.write(header + b"".join(body) + words(-1))
    with open(svg_path, "w") as f:
        f.write("\n".join(svg) + "\n")
    print(len(body))


if __name__ == "__main__":
    main()
