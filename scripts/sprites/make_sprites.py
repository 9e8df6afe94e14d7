#!/usr/bin/env python3
"""Draws the game's interface sprites into assets/sprites/ as PNG files.

Pure Python (zlib + struct). Shapes are defined as inside-tests on a unit square and anti-aliased
by supersampling. Most sprites are white so that an Image's colour tints them; the smiley carries
its own colours. Sprites meant to stretch get a `<name>.sprite.json` side file with their border.

    python3 scripts/sprites/make_sprites.py [ASSETS_DIR]
"""
import json
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis, per pixel


def write_png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(width, height, paint):
    """`paint(x, y)` gets a point in [0, width] x [0, height], y up, and returns (r, g, b, a) floats
    or None; samples are averaged with straight alpha."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = paint(px + (sx + 0.5) * step, height - (py + (sy + 0.5) * step))
                    if colour:
                        r += colour[0] * colour[3]
                        g += colour[1] * colour[3]
                        b += colour[2] * colour[3]
                        a += colour[3]
            n = SAMPLES * SAMPLES
            if a > 0:
                row += [round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)]
            else:
                row += [255, 255, 255, 0]
        rows.append(row)
    return rows


WHITE = (1.0, 1.0, 1.0, 1.0)


def hexcolour(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5)) + (1.0,)


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded box (negative inside)."""
    qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def capsule(x, y, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r


def star_inside(x, y, cx, cy, outer, inner):
    """Inside a five-pointed star with a point upwards (even-odd test on its polygon)."""
    points = []
    for i in range(10):
        angle = math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def sprite_rounded():
    size, radius = 96, 32
    return size, size, lambda x, y: WHITE if rounded_box(x, y, 48, 48, 48, 48, radius) <= 0 else None, [radius] * 4


def sprite_bar():
    width, height = 96, 48
    return width, height, lambda x, y: WHITE if rounded_box(x, y, 48, 24, 48, 24, 24) <= 0 else None, [24] * 4


def sprite_star():
    return 256, 256, lambda x, y: WHITE if star_inside(x, y, 128, 122, 124, 52) else None, None


def sprite_heart():
    def paint(x, y):
        # The classic heart curve, fitted to the square.
        u, v = (x - 128) / 104.0, (y - 118) / 104.0
        return WHITE if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0 else None
    return 256, 256, paint, None


def sprite_hand():
    grey = hexcolour("#8A97A6")
    parts = [  # capsules (ax, ay, bx, by, radius): index finger up, three folded fingers, thumb
        (104, 232, 104, 128, 22),
        (146, 150, 146, 116, 21),
        (184, 140, 184, 106, 20),
        (218, 126, 218, 96, 18),
        (70, 118, 46, 150, 18),
    ]

    def distance(x, y):
        d = rounded_box(x, y, 150, 78, 78, 64, 40)  # palm
        for part in parts:
            d = min(d, capsule(x, y, *part))
        return d

    def paint(x, y):
        d = distance(x, y)
        if d > 0:
            return None
        return grey if d > -7 else WHITE
    return 256, 256, paint, None


def sprite_convoy_icon():
    def solid(x, y):
        trailer = rounded_box(x, y, 100, 128, 84, 52, 12)
        cab = min(rounded_box(x, y, 212, 112, 34, 36, 12), rounded_box(x, y, 200, 150, 22, 18, 10))
        body = min(trailer, cab)
        window = rounded_box(x, y, 218, 132, 14, 12, 5)
        wheel = min(math.hypot(x - cx, y - 66) - 26 for cx in (56, 140, 206))
        hub = min(math.hypot(x - cx, y - 66) - 9 for cx in (56, 140, 206))
        gap = min(math.hypot(x - cx, y - 66) - 33 for cx in (56, 140, 206))
        if wheel <= 0:
            return hub > 0 and wheel <= -6 or hub <= 0
        return body <= 0 and window > 0 and gap > 0

    return 256, 256, lambda x, y: WHITE if solid(x, y) else None, None


def smiley(eyes, mouth):
    """A round yellow face; `eyes` and `mouth` say which features are dark at (x, y)."""
    yellow, dark = hexcolour("#FFD23F"), hexcolour("#22313F")

    def paint(x, y):
        d = math.hypot(x - 128, y - 128)
        if d > 124:
            return None
        if d > 114 or eyes(x, y) or mouth(x, y):
            return dark
        return yellow
    return lambda: (256, 256, paint, None)


def round_eye(cx):
    return lambda x, y: math.hypot((x - cx) / 14.0, (y - 160) / 22.0) <= 1


def both(*parts):
    return lambda x, y: any(part(x, y) for part in parts)


def smile(x, y):
    return 58 <= math.hypot(x - 128, y - 122) <= 72 and y < 110


def open_mouth(x, y):
    return math.hypot(x - 128, y - 112) <= 62 and y < 100


def shades(x, y):
    lens = math.hypot((x - 88) / 30.0, (y - 158) / 22.0) <= 1 or math.hypot((x - 168) / 30.0, (y - 158) / 22.0) <= 1
    return lens or (60 <= x <= 196 and 170 <= y <= 178)


def closed_eye(x, y):
    return 150 <= x <= 186 and 152 <= y <= 162


SPRITES_SMILEYS = {
    "smileys/happy": smiley(both(round_eye(88), round_eye(168)), smile),
    "smileys/laugh": smiley(both(round_eye(88), round_eye(168)), open_mouth),
    "smileys/cool": smiley(shades, smile),
    "smileys/wink": smiley(both(round_eye(88), closed_eye), smile),
}


SPRITES = {
    "ui/rounded": sprite_rounded,
    "ui/bar": sprite_bar,
    "ui/star": sprite_star,
    "ui/heart": sprite_heart,
    "ui/hand": sprite_hand,
    "ui/convoy-icon": sprite_convoy_icon,
    **SPRITES_SMILEYS,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    folder = os.path.join(root, "sprites")
    for name, make in SPRITES.items():
        width, height, paint, border = make()
        write_png(os.path.join(folder, name + ".png"), width, height, render(width, height, paint))
        side = os.path.join(folder, name + ".sprite.json")
        if border:
            with open(side, "w") as out:
                json.dump({"border": border}, out)
                out.write("\n")
        elif os.path.exists(side):
            os.remove(side)
        print("wrote", name)


if __name__ == "__main__":
    main()
