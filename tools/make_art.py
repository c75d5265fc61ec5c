#!/usr/bin/env python3
"""Draws the game's interface art as PNG files under assets/.

The goods icons, backgrounds, buttons, the title's message panel and card backs. The photos,
the title's logos and the age badge come from tools/photo_art. Standard library only; run
from anywhere: python3 tools/make_art.py
"""
import json
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"


def write_png(path, width, height, pixels):
    """pixels: bytearray of RGBA rows."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(fill) * (w * h))

    def blend(self, x, y, c, a):
        if a <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        i = (y * self.w + x) * 4
        p = self.px
        if a >= 1:
            p[i:i + 4] = bytes((c[0], c[1], c[2], 255))
            return
        da = p[i + 3] / 255
        oa = a + da * (1 - a)
        for k in range(3):
            p[i + k] = int((c[k] * a + p[i + k] * da * (1 - a)) / oa) if oa > 0 else 0
        p[i + 3] = int(oa * 255)

    def vgradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            row = bytes(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + b"\xff"
            self.px[y * self.w * 4:(y + 1) * self.w * 4] = row * self.w

    def circle(self, cx, cy, r, c, alpha=1.0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            if y < 0 or y >= self.h:
                continue
            dy = y + 0.5 - cy
            span = r * r - dy * dy
            if span < 0:
                continue
            half = math.sqrt(span)
            x0, x1 = cx - half, cx + half
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                cover = min(1.0, x + 1 - x0, x1 - x)
                self.blend(x, y, c, alpha * max(0.0, cover))

    def rounded_rect(self, x0, y0, x1, y1, radius, c, alpha=1.0):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                dx = max(x0 + radius - (x + 0.5), 0, (x + 0.5) - (x1 - radius))
                dy = max(y0 + radius - (y + 0.5), 0, (y + 0.5) - (y1 - radius))
                d = math.hypot(dx, dy)
                if d <= radius:
                    self.blend(x, y, c, alpha * min(1.0, radius - d + 0.5))

    def polygon(self, points, c, alpha=1.0):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for j in range(0, len(xs) - 1, 2):
                for x in range(max(0, int(xs[j])), min(self.w, int(xs[j + 1]) + 1)):
                    self.blend(x, y, c, alpha)

    def heart(self, cx, cy, s, c, alpha=1.0):
        """One shape: each pixel blended once with the cover of the two lobes and the point
        together, so a translucent heart shows no seams where its parts overlap."""
        r = s * 0.55
        lobes = ((cx - s * 0.5, cy - s * 0.2), (cx + s * 0.5, cy - s * 0.2))
        tri = ((cx - s * 1.02, cy), (cx + s * 1.02, cy), (cx, cy + s * 1.15))
        edges = []
        for i in range(3):
            (xa, ya), (xb, yb) = tri[i], tri[(i + 1) % 3]
            length = math.hypot(xb - xa, yb - ya)
            edges.append((xa, ya, (xb - xa) / length, (yb - ya) / length))
        x0, x1 = int(cx - s * 1.1) - 1, int(cx + s * 1.1) + 2
        y0, y1 = int(cy - s * 0.2 - r) - 1, int(cy + s * 1.15) + 2
        for y in range(max(0, y0), min(self.h, y1)):
            py = y + 0.5
            for x in range(max(0, x0), min(self.w, x1)):
                px = x + 0.5
                cover = 0.0
                for lx, ly in lobes:
                    cover = max(cover, min(1.0, max(0.0, r - math.hypot(px - lx, py - ly) + 0.5)))
                if cover < 1.0:
                    # Signed distance outside the point's triangle (negative inside).
                    outside = max((px - xa) * dy - (py - ya) * dx for xa, ya, dx, dy in edges)
                    cover = max(cover, min(1.0, max(0.0, 0.5 - outside)))
                if cover > 0:
                    self.blend(x, y, c, alpha * cover)

    def star(self, cx, cy, r, c, alpha=1.0):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, c, alpha)

    def save(self, rel):
        write_png(ASSETS / (rel + ".png"), self.w, self.h, self.px)


def icon_coin(rel):
    c = Canvas(128, 128)
    c.circle(64, 64, 58, (196, 132, 24))
    c.circle(64, 64, 50, (250, 200, 60))
    c.star(64, 66, 28, (255, 236, 150))
    c.save(rel)


def icon_ruby(rel):
    c = Canvas(128, 128)
    c.polygon([(64, 116), (10, 48), (34, 16), (94, 16), (118, 48)], (200, 20, 70))
    c.polygon([(64, 104), (26, 50), (44, 26), (84, 26), (102, 50)], (245, 70, 120))
    c.polygon([(44, 26), (84, 26), (64, 48)], (255, 170, 200), 0.8)
    c.save(rel)


def icon_heart(rel):
    c = Canvas(128, 128)
    c.heart(64, 58, 50, (210, 40, 90))
    c.heart(64, 58, 40, (255, 100, 150))
    c.circle(42, 42, 10, (255, 220, 235), 0.8)
    c.save(rel)


def icon_video(rel):
    c = Canvas(128, 128)
    c.rounded_rect(8, 24, 120, 104, 20, (90, 60, 160))
    c.polygon([(50, 42), (50, 86), (88, 64)], (255, 255, 255))
    c.save(rel)


def button(rel, w, h, top, bottom, radius, gloss=0.55, gloss_alpha=0.7):
    """A pill: its colour, and a lighter gloss over the top `gloss` of it. Captions sit on the
    middle, so a button with a caption keeps its gloss low and thin."""
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, radius, bottom)
    # The gloss keeps inside the pill's rounded ends.
    inset = 4 if gloss > 0.4 else radius * 0.6
    c.rounded_rect(inset, 4, w - inset, h * gloss, min(radius - 4, h * gloss / 2), top, gloss_alpha)
    c.save(rel)


def message_panel(rel, w, h):
    """The title's message panel: a cream card with a rose edge and a soft shadow, a ribbon of
    small hearts along its top; drawn at the size it is laid out at."""
    c = Canvas(w, h)
    c.rounded_rect(10, 18, w - 6, h - 2, 56, (90, 30, 72), 0.22)
    c.rounded_rect(0, 0, w - 12, h - 16, 56, (236, 120, 168))
    c.rounded_rect(10, 10, w - 22, h - 26, 48, (255, 250, 246))
    c.rounded_rect(10, 10, w - 22, 96, 48, (255, 228, 238))
    c.rounded_rect(10, 60, w - 22, 106, 0, (255, 228, 238))
    for i in range(5):
        c.heart((w - 12) / 2 + (i - 2) * 70, 44, 12 if i % 2 else 16, (236, 120, 168), 0.9)
    c.save(rel)


def round_button(rel, color, mark):
    c = Canvas(128, 128)
    c.circle(64, 64, 60, (255, 255, 255))
    c.circle(64, 64, 52, color)
    white = (255, 255, 255)
    if mark == "close":
        for sgn in (1, -1):
            c.polygon([(40, 40 if sgn > 0 else 88), (48, 32 if sgn > 0 else 96), (88, 80 if sgn > 0 else 48), (80, 88 if sgn > 0 else 40)], white)
    elif mark == "prev":
        c.polygon([(78, 34), (78, 94), (40, 64)], white)
    elif mark == "next":
        c.polygon([(50, 34), (50, 94), (88, 64)], white)
    elif mark == "gear":
        for i in range(8):
            a = i * math.pi / 4
            c.circle(64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 10, white)
        c.circle(64, 64, 28, white)
        c.circle(64, 64, 12, color)
    c.save(rel)


def background(rel, top, bottom, w=1080, h=1920, hearts=True):
    """A screen's backdrop at the size every screen is laid out for (1080 x 1920), with
    scattered translucent hearts; without hearts, a gradient one pixel wide that the screen
    stretches sideways (it changes only from top to bottom)."""
    if not hearts:
        w = 1
    c = Canvas(w, h)
    c.vgradient(top, bottom)
    k = w / 270
    if hearts:
        for i in range(14):
            x = (i * 97) % 270 * k
            y = (i * 173) % 480 * k
            c.heart(x, y, (8 + (i % 4) * 5) * k, (255, 255, 255), 0.18)
    c.save(rel)


def card_back(rel):
    c = Canvas(168, 298)
    c.rounded_rect(0, 0, 168, 298, 16, (120, 60, 130))
    c.rounded_rect(10, 10, 158, 288, 10, (190, 90, 160))
    for i in range(5):
        c.heart(84, 60 + i * 45, 12, (255, 210, 235), 0.6)
    c.star(84, 150, 40, (255, 236, 160), 0.9)
    c.save(rel)


def main():
    icons = {"Icon7": icon_coin, "Icon6": icon_ruby, "Icon4": icon_heart}
    for p in sorted((ASSETS / "Data" / "Goods").glob("*.json")):
        path = json.loads(p.read_text())["IconPath"]
        icons.get(path.rsplit("/", 1)[-1], icon_coin)(path)
    icon_video("UI/Image/ItemIcon_Video")

    background("UI/Image/Background_Age", (40, 24, 50), (90, 40, 90), hearts=False)
    background("UI/Image/Background_Title", (255, 190, 215), (170, 110, 200))
    # The age badge's figures need a real typeface: tools/photo_art draws it.

    button("UI/Image/Button_Panel", 360, 100, (255, 255, 255), (255, 225, 238), 40)
    # White captions sit on these two: deep enough for 4.5:1 under the caption, the gloss kept
    # to a thin band along the top.
    button("UI/Image/Button_Pink", 360, 120, (226, 96, 154), (194, 48, 111), 44, gloss=0.24, gloss_alpha=0.6)
    button("UI/Image/Button_Gold", 360, 120, (255, 226, 140), (242, 172, 44), 44, gloss=0.24, gloss_alpha=0.6)
    button("UI/Image/Modal_Panel", 300, 200, (255, 255, 255), (255, 240, 248), 40)
    message_panel("UI/Image/Message_Panel", 900, 600)
    round_button("UI/Image/Button_Close", (240, 90, 150), "close")
    round_button("UI/Image/Button_Prev", (200, 120, 200), "prev")
    round_button("UI/Image/Button_Next", (200, 120, 200), "next")
    round_button("UI/Image/Button_Option", (150, 110, 190), "gear")
    c = Canvas(96, 96)
    c.heart(48, 44, 36, (255, 120, 170))
    c.heart(48, 44, 24, (255, 220, 235))
    c.save("UI/Image/Progress_Handle")
    c = Canvas(128, 128)
    c.polygon([(20, 10), (20, 100), (44, 78), (62, 118), (80, 110), (62, 70), (96, 70)], (255, 255, 255))
    c.polygon([(28, 28), (28, 84), (44, 68), (62, 104), (68, 100), (52, 62), (78, 62)], (240, 90, 150))
    c.save("UI/Image/Tutorial_Pointer")
    c = Canvas(128, 128)
    for i in range(8):
        a = i * math.pi / 4
        c.circle(64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 12, (255, 255, 255), 0.3 + i * 0.09)
    c.save("UI/Image/Loading_Icon")
    card_back("UI/Image/Card_Back")



if __name__ == "__main__":
    main()
