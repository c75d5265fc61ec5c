#!/usr/bin/env python3
"""Placeholder art of the horse-rush mini-game: card faces, backgrounds, scenery pieces, touch
pads, sliders and effects, drawn from simple shapes and gradients (no text).

Writes PNG files under assets/MiniGame/Prefabs/HorseRush/Image/. Python 3 standard library only;
the output is the same on every run.

    python3 tools/make_minigame_art.py [--out DIR]
"""
import argparse
import math
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    """Writes an RGBA PNG; pixel(x, y) returns (r, g, b, a) floats in 0..1 (y down)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows.extend(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(top, bottom):
    """Alpha-composites top over bottom (both RGBA)."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3))
    return rgb + (a,)


def smooth_edge(distance, width=1.5):
    """Coverage of a shape edge: 1 inside (distance < 0), 0 outside, soft over `width` pixels."""
    return max(0.0, min(1.0, 0.5 - distance / width))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def rounded_rect(x0, y0, x1, y1, radius):
    def d(x, y):
        qx = max(x0 + radius - x, 0, x - (x1 - radius))
        qy = max(y0 + radius - y, 0, y - (y1 - radius))
        return math.hypot(qx, qy) - radius
    return d


def triangle(p0, p1, p2):
    """Signed distance (approximate, negative inside) of a triangle."""
    pts = [p0, p1, p2]

    def d(x, y):
        signs = set()
        best = float("inf")
        for i in range(3):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % 3]
            ex, ey = bx - ax, by - ay
            length = math.hypot(ex, ey)
            cross = (ex * (y - ay) - ey * (x - ax)) / length
            signs.add(cross >= 0)
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (length * length)))
            best = min(best, math.hypot(x - (ax + ex * t), y - (ay + ey * t)))
        return -best if len(signs) == 1 else best  # inside for either winding
    return d


def layers(*shapes):
    """A pixel function drawing (distance function, colour) pairs back to front."""
    def pixel(x, y):
        out = (0.0, 0.0, 0.0, 0.0)
        for dist, colour in shapes:
            c = colour(x, y) if callable(colour) else colour
            cover = smooth_edge(dist(x + 0.5, y + 0.5))
            if cover > 0:
                out = over(c[:3] + (c[3] * cover,), out)
        return out
    return pixel


def bubble(size, rim, fill):
    """The round card half: a shaded disc with a light rim."""
    c = size / 2

    def shade(x, y):
        t = math.hypot(x - c * 0.8, y - c * 0.7) / size
        return mix(fill, (fill[0] * 0.7, fill[1] * 0.7, fill[2] * 0.7, fill[3]), min(1.0, t * 1.6))
    return [(circle(c, c, c - 4), rim), (circle(c, c, c - 14), shade)]


def carrot(size, body, leaf):
    c = size / 2
    return [
        (ellipse(c - 18, c - 64, 14, 34), leaf),
        (ellipse(c + 18, c - 64, 14, 34), leaf),
        (ellipse(c, c - 74, 12, 38), leaf),
        (triangle((c - 46, c - 40), (c + 46, c - 40), (c, c + 92)), body),
        (circle(c, c - 40, 46), body),
    ]


def card_faces(out):
    size = 256
    white = (1.0, 1.0, 1.0, 1.0)
    sky = (0.86, 0.95, 1.0, 1.0)
    write_png(os.path.join(out, "Bubble_Carrot.png"), size, size,
              layers(*bubble(size, white, sky), *carrot(size, (0.98, 0.55, 0.12, 1), (0.25, 0.72, 0.25, 1))))
    write_png(os.path.join(out, "Bubble_GoldedCarrot.png"), size, size,
              layers(*bubble(size, (1.0, 0.93, 0.55, 1), (1.0, 0.97, 0.8, 1)),
                     *carrot(size, (1.0, 0.8, 0.1, 1), (0.85, 0.7, 0.1, 1)),
                     (circle(170, 80, 10), (1, 1, 1, 0.9)), (circle(92, 150, 6), (1, 1, 1, 0.9))))
    c = size / 2
    write_png(os.path.join(out, "Bubble_Stone.png"), size, size,
              layers(*bubble(size, white, sky),
                     (ellipse(c, c + 10, 78, 58), (0.5, 0.5, 0.53, 1)),
                     (ellipse(c - 20, c - 6, 30, 18), (0.64, 0.64, 0.67, 1))))
    write_png(os.path.join(out, "Bubble_Stun.png"), size, size,
              layers(*bubble(size, (0.9, 0.3, 0.3, 1), (1.0, 0.85, 0.85, 1)),
                     (circle(c, c - 10, 70), (0.96, 0.96, 0.92, 1)),
                     (rounded_rect(c - 40, c + 30, c + 40, c + 80, 14), (0.96, 0.96, 0.92, 1)),
                     (circle(c - 28, c - 14, 20), (0.15, 0.1, 0.12, 1)),
                     (circle(c + 28, c - 14, 20), (0.15, 0.1, 0.12, 1)),
                     (triangle((c, c + 8), (c - 10, c + 28), (c + 10, c + 28)), (0.15, 0.1, 0.12, 1))))

    def rainbow(x, y):
        hue = (math.atan2(y - c, x - c) / (2 * math.pi)) % 1.0
        r = 0.5 + 0.5 * math.cos(2 * math.pi * hue)
        g = 0.5 + 0.5 * math.cos(2 * math.pi * (hue - 1 / 3))
        b = 0.5 + 0.5 * math.cos(2 * math.pi * (hue - 2 / 3))
        return (0.6 + 0.4 * r, 0.5 + 0.5 * g, 0.6 + 0.4 * b, 1.0)

    star = []
    for k in range(5):
        a0 = -math.pi / 2 + k * 2 * math.pi / 5
        tip = (c + 90 * math.cos(a0), c + 90 * math.sin(a0))
        left = (c + 36 * math.cos(a0 - 0.63), c + 36 * math.sin(a0 - 0.63))
        right = (c + 36 * math.cos(a0 + 0.63), c + 36 * math.sin(a0 + 0.63))
        star.append((triangle(left, tip, right), (1.0, 0.95, 0.4, 1)))
    write_png(os.path.join(out, "Bubble_Fever.png"), size, size,
              layers((circle(c, c, c - 4), (1, 1, 1, 1)), (circle(c, c, c - 14), rainbow),
                     (circle(c, c, 40), (1.0, 0.95, 0.4, 1)), *star))


def backgrounds(out):
    w, h = 270, 480

    def gradient(top, bottom, stripes):
        def pixel(x, y):
            base = mix(top, bottom, y / (h - 1))
            if stripes:
                band = 0.5 + 0.5 * math.sin((x + y * 0.6) / 9.0)
                base = mix(base, (1, 1, 1, 1), 0.08 * band)
            return base
        return pixel

    write_png(os.path.join(out, "RushBg.png"), w, h, gradient((0.55, 0.8, 0.98, 1), (0.7, 0.9, 0.55, 1), False))
    write_png(os.path.join(out, "RushBg_Fever.png"), w, h, gradient((0.98, 0.45, 0.75, 1), (1.0, 0.75, 0.3, 1), True))


def scenery(out):
    w = 540
    cloud = (1, 1, 1, 0.92)
    write_png(os.path.join(out, "Cloud.png"), w, 120,
              layers((ellipse(90, 70, 70, 34), cloud), (ellipse(140, 50, 50, 36), cloud),
                     (ellipse(330, 80, 80, 30), cloud), (ellipse(390, 60, 46, 32), cloud),
                     (ellipse(500, 90, 40, 22), cloud)))
    far = (0.45, 0.6, 0.72, 1)
    near = (0.35, 0.55, 0.45, 1)
    write_png(os.path.join(out, "Mountain.png"), w, 130,
              layers((triangle((-40, 130), (120, 10), (280, 130)), far),
                     (triangle((200, 130), (380, 25), (580, 130)), far),
                     (triangle((60, 130), (220, 50), (380, 130)), near),
                     (triangle((360, 130), (470, 60), (600, 130)), near)))

    def tile(x, y):
        if y < 10:
            return (0.3, 0.7, 0.25, 1)
        stone = ((x // 45) + (y // 15)) % 2
        return (0.62, 0.45, 0.28, 1) if stone else (0.56, 0.4, 0.24, 1)
    write_png(os.path.join(out, "Tile.png"), w, 40, tile)


def pads_and_bars(out):
    w, h = 260, 130
    pad = (1, 1, 1, 0.35)
    arrow = (1, 0.6, 0.2, 1)
    for name, flip in (("TouchArea_Left", True), ("TouchArea_Right", False)):
        def fx(x, flip=flip):
            return w - x if flip else x
        body = rounded_rect(8, 8, w - 8, h - 8, 30)
        point = triangle((fx(60), 30), (fx(60), h - 30), (fx(200), h / 2))
        write_png(os.path.join(out, name + ".png"), w, h,
                  layers((body, pad), (lambda x, y, point=point: point(x, y), arrow)))

    def glow(x, y, size=128):
        d = math.hypot(x - size / 2, y - size / 2) / (size / 2)
        return (1.0, 0.95, 0.7, max(0.0, 1 - d) ** 1.5)
    write_png(os.path.join(out, "TouchEffect.png"), 128, 128, glow)

    write_png(os.path.join(out, "SliderBack.png"), 64, 16, layers((rounded_rect(0, 0, 64, 16, 7), (0.1, 0.1, 0.15, 0.6))))
    write_png(os.path.join(out, "SliderFill.png"), 64, 16, layers((rounded_rect(0, 0, 64, 16, 7), (0.35, 0.85, 0.4, 1))))
    write_png(os.path.join(out, "FeverFill.png"), 64, 16, layers((rounded_rect(0, 0, 64, 16, 7), (1.0, 0.45, 0.7, 1))))
    write_png(os.path.join(out, "ComboBack.png"), 180, 70, layers((rounded_rect(2, 2, 178, 68, 30), (0.2, 0.15, 0.35, 0.7))))


def flashes(out):
    w, h = 135, 240

    def vignette(colour):
        def pixel(x, y):
            dx = (x - w / 2) / (w / 2)
            dy = (y - h / 2) / (h / 2)
            d = min(1.0, math.hypot(dx, dy) / 1.2)
            return colour[:3] + (colour[3] * d ** 2,)
        return pixel
    write_png(os.path.join(out, "Stun.png"), w, h, vignette((0.9, 0.1, 0.1, 1)))

    heart_base = vignette((1.0, 0.4, 0.7, 1))

    def love(x, y):
        base = heart_base(x, y)
        # A few small hearts scattered over the pink.
        for hx, hy in ((25, 40), (105, 70), (40, 190), (100, 210), (68, 120)):
            u, v = (x - hx) / 9.0, (hy - y) / 9.0
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                return (1.0, 0.55, 0.8, 0.9)
        return base
    write_png(os.path.join(out, "Love.png"), w, h, love)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "assets", "MiniGame", "Prefabs", "HorseRush", "Image")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default, help="output folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    card_faces(args.out)
    backgrounds(args.out)
    scenery(args.out)
    pads_and_bars(args.out)
    flashes(args.out)
    print("mini-game art written to", os.path.normpath(args.out))


if __name__ == "__main__":
    main()
