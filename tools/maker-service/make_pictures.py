#!/usr/bin/env python3
"""Draws the fixture pictures of the three made-up apps (icons, previews, the
start-up banner) as PNG with the standard library only. Run it again after
changing a colour; the pictures are kept in fixtures/pictures."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fixtures", "pictures")

# id: (sky, ground, sun, body)
APPS = {
    "owl-lantern": ((34, 40, 92), (58, 92, 60), (250, 214, 92), (150, 110, 70)),
    "otter-harbour": ((120, 190, 230), (40, 110, 170), (255, 240, 170), (120, 80, 50)),
    "hedgehog-garden": ((200, 230, 170), (90, 160, 70), (255, 200, 80), (110, 90, 80)),
}


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            p = pixel(x, y)
            rows.extend(p if len(p) == 4 else p + (255,))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def scene(width, height, colours, round_corners):
    sky, ground, sun, body = colours
    r = min(width, height)

    def pixel(x, y):
        if round_corners:
            cx, cy = min(max(x, r * 0.18), width - r * 0.18), min(max(y, r * 0.18), height - r * 0.18)
            if (x - cx) ** 2 + (y - cy) ** 2 > (r * 0.18) ** 2:
                return (0, 0, 0, 0)
        if (x - width * 0.5) ** 2 / (r * 0.22) ** 2 + (y - height * 0.58) ** 2 / (r * 0.26) ** 2 <= 1:
            if (x - width * 0.45) ** 2 + (y - height * 0.5) ** 2 <= (r * 0.04) ** 2 or \
               (x - width * 0.55) ** 2 + (y - height * 0.5) ** 2 <= (r * 0.04) ** 2:
                return (250, 250, 240)
            return body
        if (x - width * 0.8) ** 2 + (y - height * 0.22) ** 2 <= (r * 0.12) ** 2:
            return sun
        return ground if y > height * 0.7 else sky

    return png(width, height, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, colours in APPS.items():
        for suffix, size in (("icon", (128, 128)), ("preview", (768, 256)), ("preview_HD", (1536, 512))):
            with open(os.path.join(OUT, "%s_%s.png" % (name, suffix)), "wb") as f:
                f.write(scene(size[0], size[1], colours, suffix == "icon"))
    with open(os.path.join(OUT, "start-popup-full.png"), "wb") as f:
        f.write(scene(1024, 768, APPS["otter-harbour"], False))
    for banner, app in (("coverBannerWrenlo", "owl-lantern"), ("lastBannerWrenlo", "hedgehog-garden")):
        with open(os.path.join(OUT, banner + ".png"), "wb") as f:
            f.write(scene(400, 300, APPS[app], False))


if __name__ == "__main__":
    main()
