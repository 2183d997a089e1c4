"""The cover: the title, the three brothers and the wolf peeking from behind
a tree, in the 1600 x 1000 frame of the cover menu; and the menu's layout."""

import os
import re

from . import scenery as G
from . import svg as S
from .characters import pig, wolf
from . import moves as M

SIZE = (1600, 1000)

# Where the cover's controls go, in the menu's 1600 x 1000 units (x, y, w, h).
MENU = {
    "btnAutoplay": ("autoplayBitmap", 1070, 250, 480, 120),
    "btnListenAndPlay": ("listenPlayBitmap", 1070, 390, 480, 120),
    "btnReadMyself": ("readMyselfBitmap", 1070, 530, 480, 120),
    "btnActivity": ("activityBitmap", 1070, 670, 480, 120),
    "btnSettings": ("settingsBtn", 1430, 60, 120, 120),
    "containerappBooster": ("AppBoosterNotActiveBtn", 1295, 65, 110, 110),
    "moreApps": ("coverPage/default_banner_cover.png", 1180, 815, 300, 150),
    # shown while a reading was left in the middle: that page in the frame
    "btnGoOn": ("goOnFrame", 700, 250, 340, 232),
}


def rig_group(rig, pose, x, y, k=1.0, mirror=False):
    """The rig drawn in one picture: its part pictures inlined with the
    transforms the pose gives. x, y: the ground point."""
    placed = rig.place(pose)
    out = []
    for n, p in enumerate(rig.parts):
        t = placed[p.name]
        if not t["visible"]:
            continue
        variant = t["picture"]
        draw = p.pictures[variant or p.default]
        x0, y0, x1, y1 = p.box
        pic = S.Svg(x0, y0, x1 - x0, y1 - y0, rig.scale)
        draw(pic, S.OUTLINE_WIDTH / rig.scale / k)
        text = pic.text().strip()
        text = text.replace('id="', f'id="{rig.name}{n}_').replace("url(#", f"url(#{rig.name}{n}_")
        text = re.sub(r'^<svg xmlns="http://www.w3.org/2000/svg"', "<svg", text)
        ox, oy = rig.origin_of(p)
        out.append(f'<g transform="translate({S.fmt(t["x"])} {S.fmt(t["y"])}) rotate({S.fmt(t["rotation"])}) '
                   f'scale({S.fmt(t["scaleX"])} {S.fmt(t["scaleY"])}) translate({S.fmt(-ox)} {S.fmt(-oy)})">'
                   f"{text}</g>")
    flip = " scale(-1 1)" if mirror else ""
    return f'<g transform="translate({S.fmt(x)} {S.fmt(y)}) scale({S.fmt(k)}){flip}">{"".join(out)}</g>'


def title(svg, cx, cy, text):
    # wide enough that the title keeps clear of both ends of its banner
    w = 880
    S.shaded(svg, S.path(f"M {cx - w / 2} {cy - 60} Q {cx} {cy - 90} {cx + w / 2} {cy - 60} "
                         f"L {cx + w / 2 - 20} {cy + 50} Q {cx} {cy + 22} {cx - w / 2 + 20} {cy + 50} Z"),
             G.STRAW, G.STRAW_SHADE, (-8, -8))
    for sx in (-1, 1):
        S.shaded(svg, S.path(f"M {cx + sx * (w / 2 - 10)} {cy - 40} L {cx + sx * (w / 2 + 70)} {cy - 34} "
                             f"L {cx + sx * (w / 2 + 40)} {cy + 4} L {cx + sx * (w / 2 + 74)} {cy + 46} "
                             f"L {cx + sx * (w / 2 - 14)} {cy + 40} Z"), G.STRAW_SHADE, "#B08A2E", (0, 0))
    svg.add(f'<text x="{cx}" y="{cy + 14}" font-family="Andika, sans-serif" font-weight="bold" '
            f'font-size="72" text-anchor="middle" fill="{G.BRICK}" stroke="{S.OUTLINE}" stroke-width="8" '
            f'stroke-linejoin="round" paint-order="stroke">{text}</text>')


def background(size_factor=1.0):
    w, h = SIZE
    s = S.Svg(0, 0, w, h, size_factor)
    G.sky(s, 0, 0, w, h, 600)
    G.sun(s, 76, 84, 46)
    G.puff_cloud(s, 900, 300, 200)
    G.puff_cloud(s, 1400, 330, 150)
    G.hill(s, "M -40 620 Q 300 500 620 560 Q 900 610 1200 520 Q 1420 460 1650 520 L 1650 700 L -40 700 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    for x, y, sz, kind in ((980, 640, 150, "pine"), (1080, 620, 170, "round"), (1500, 640, 190, "pine"),
                           (1380, 650, 150, "round")):
        G.tree(s, x, y, sz, kind=kind)
    G.hill(s, "M -40 660 Q 400 600 800 650 Q 1200 700 1650 640 L 1650 1040 L -40 1040 Z")
    # the wolf behind the big tree, peeking at the brothers
    wp = M.wolf_pose(root={"r": -12}, head={"r": -8}, armF={"r": -70}, eyeF={"pic": "open"}, mouth={"pic": "grin"},
                     earF={"r": 8}, tail={"r": 10})
    s.add(rig_group(wolf(), wp, 162, 912, 1.05, mirror=True))
    # the big tree; its trunk hides the wolf's body
    s.add('<g transform="translate(-70 0)">')
    S.shaded(s, S.path("M 110 930 Q 146 800 146 640 Q 146 520 156 420 L 262 420 Q 286 560 288 660 "
                       "Q 290 820 320 930 Z"), G.WOOD, G.WOOD_SHADE, (-8, -4))
    S.line(s, "M 200 860 Q 196 800 206 740 M 226 640 Q 232 600 224 560", 3, G.WOOD_SHADE)
    S.shaded(s, S.path("M 20 500 Q -10 420 60 380 Q 40 300 140 280 Q 180 200 290 230 Q 380 200 420 290 "
                       "Q 500 320 470 400 Q 510 470 430 500 Q 380 540 300 510 Q 240 540 180 510 "
                       "Q 90 550 20 500 Z"), G.FOREST, G.FOREST_SHADE, (-12, -10))
    s.add("</g>")
    G.hill(s, "M -40 900 Q 400 860 800 880 Q 1200 900 1650 870 L 1650 1040 L -40 1040 Z")
    # the grass and flowers before the brothers, so their hooves stand on them
    for x, y in G.scatter(21, 24, 30, 1580, 900, 990):
        G.grass_tuft(s, x, y, 1.1)
    for i, (x, y) in enumerate(G.scatter(22, 10, 40, 1080, 910, 985)):
        G.flower(s, x, y, ["#FFFFFF", G.ACCENT, "#F4A6B4", G.STRAW][i % 4], 7)
    # the three brothers, in front; Sniff-Sniff keeps clear of the wolf's nose
    s.add(rig_group(pig(1), M.pig_pose(armR={"r": -150}, mouth={"pic": "open"}, eyeL={"pic": "happy"},
                                        eyeR={"pic": "happy"}, head={"r": -6}), 478, 930, 1.25))
    s.add(rig_group(pig(2), M.pig_pose(armL={"r": 150}, armR={"r": -150}, head={"r": 5}, mouth={"pic": "open"}),
                    668, 940, 1.25))
    s.add(rig_group(pig(3), M.pig_pose(head={"r": -4}), 855, 948, 1.25))
    title(s, 670, 150, "The Three Little Pigs")
    return s.text()


def preview_clips():
    """Two clips for looking at the cover on screen before its view exists:
    the cover picture (fitted by the cover rule) and the menu in its
    1600 x 1000 frame (scaled uniformly, as the cover scales its menu)."""
    picture = {
        "format": "tandrel-clip/1", "name": "CoverPicture", "size": list(SIZE), "frames": 1,
        "autoplay": False, "stops": [],
        "pictures": {"cover": "../pictures/cover/FIRST_SCREEN_BACKGROUND.svg"},
        "children": [{"name": "cover", "picture": "cover"}], "tracks": {},
    }
    pictures, children, tracks = {}, [], {}
    for name, (pic, x, y, w, h) in MENU.items():
        key = name
        path = "../pictures/ui/moreAppsBanner.svg" if pic.endswith(".png") else f"../pictures/ui/{pic}.svg"
        pictures[key] = path
        children.append({"name": name, "picture": key})
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "..", "art", "previews", path)) as f:
            head = f.read(300)
        nw = float(re.search(r'width="([0-9.]+)"', head).group(1))
        nh = float(re.search(r'height="([0-9.]+)"', head).group(1))
        kf = {"frame": 1, "x": x, "y": y}
        if (nw, nh) != (w, h):
            kf.update({"scaleX": round(w / nw, 4), "scaleY": round(h / nh, 4)})
        tracks[name] = [kf]
    menu = {
        "format": "tandrel-clip/1", "name": "CoverMenu", "size": list(SIZE), "frames": 1,
        "autoplay": False, "stops": [], "pictures": pictures, "children": children, "tracks": tracks,
    }
    return picture, menu
