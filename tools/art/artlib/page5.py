"""Page 5: the wolf appears and the pigs run home.

`wolf` 1-54 leaps out of the bushes (frame 1: peeking over them); each
brother 1-61 freezes in fright, 62-69 a small jump, 70-92 (`pig2` 71-97,
`pig3` 70-93) runs into his own house, 93-139 (`pig2` 98-144, `pig3`
94-140) a big jump, one after another; `house_soloma`, `house_wood`,
`house_brick` 1-13 the door slams.

The page drags a brother by his clip's frame (centred on the finger) and
drops him by his house's frame, so the brothers' frames are drawn tight
around them standing, the houses' tight around the houses, and both are
placed by their frame's top left corner (origin 0, 0)."""

import math
import os

from . import moves as M
from . import houses, pagekit
from . import scenery as G
from . import svg as S
from .characters import pig, wolf
from .clips import Motion, dump
from .compose import Layer, Segments, compose_clip
from .rig import Part, Rig

BG_SIZE = (1440, 900)
HOUSE_SCALE = 0.6
# the houses' ground points on the hill behind the meadow
HOUSES = {"house_soloma": (houses.straw, (440, 566)), "house_wood": (houses.sticks, (716, 560)),
          "house_brick": (houses.bricks, (1014, 566))}
# each brother's ground point and his house; each stands clear of his own
# house's frame (the drop area), so bringing him home takes a walk
PIGS = {"pig1": (1, (650, 712), "house_soloma"), "pig2": (2, (500, 716), "house_wood"),
        "pig3": (3, (800, 718), "house_brick")}
# where a brother's segments lie: fright, small jump, run, big jump
SEGMENTS = {"pig1": ((1, 61), (62, 69), (70, 92), (93, 139)),
            "pig2": ((1, 61), (62, 69), (71, 97), (98, 144)),
            "pig3": ((1, 61), (62, 69), (70, 93), (94, 140))}
WOLF_AT = (150, 664)       # the wolf's ground point behind the bush (its foot 74 lower)
WOLF_LEAP = 140            # how far he leaps to the right


def _door(house_name):
    """Where a brother stands at his door: the door's sill in the scene."""
    make, (x, y) = HOUSES[house_name]
    # the middle of the closed door (the stick house's stands right of middle)
    cx = {"straw": 0, "sticks": 39, "bricks": 0}[make().name]
    return x + cx * HOUSE_SCALE, y + 2


# ---------------------------------------------------------------- brothers --

def brother_motion(name):
    which, (gx, gy), house = PIGS[name]
    fright, small, run, big = SEGMENTS[name]
    frames = big[1]
    m = Motion(frames)
    rest = M.pig_pose()
    # 1-61: the wolf! a start backwards, hooves to the cheeks, trembling
    f0, f1 = fright
    m.key(f0, rest, "out")
    m.key(f0 + 6, M.pig_pose(root={"y": -26, "sy": 1.05}, armL={"r": 160}, armR={"r": -160},
                             earL={"r": -16}, earR={"r": 16}, mouth={"pic": "o"}), "in")
    m.key(f0 + 11, M.pig_pose(root={"sy": 0.9, "sx": 1.06}, mouth={"pic": "o"}), "out")
    cheeks = {"armL": {"r": 172, "sy": 0.62}, "armR": {"r": -172, "sy": 0.62}}
    eek = {"pig1": 44, "pig2": 48, "pig3": 52}[name]
    for i, f in enumerate(range(f0 + 14, f1 - 8, 2)):
        s = 1 if i % 2 == 0 else -1
        mouth = "open" if eek <= f < eek + 6 else "o"
        m.key(f, M.pig_pose(**cheeks, root={"x": 2.5 * s, "sy": 0.97}, head={"r": 2 * s},
                            earL={"r": -10 + 3 * s}, earR={"r": 10 + 3 * s}, mouth={"pic": mouth}), "linear")
    m.key(f1 - 4, M.pig_pose(armL={"r": 30}, armR={"r": -30}, mouth={"pic": "o"}), "inOut")
    m.key(f1, M.pig_pose(mouth={"pic": "o"}), "inOut")
    # 62-69: a small jump on the spot
    a, b = small
    m.key(a, rest, "out")
    m.key(a + 1, M.pig_pose(root={"sy": 0.9, "sx": 1.06}), "out")
    m.key(a + 4, M.pig_pose(root={"y": -34}, armL={"r": 120}, armR={"r": -120}, mouth={"pic": "open"}), "in")
    m.key(b - 1, M.pig_pose(root={"sy": 0.92, "sx": 1.05}), "out")
    m.key(b, rest, "inOut")
    # the run: up the meadow into his own door, smaller as he goes, gone inside
    a, b = run
    dx, dy = _door(house)
    dx, dy = dx - gx, dy - gy
    m.key(a, rest, "linear")
    steps = b - a
    for i in range(1, steps + 1):
        u = i / steps
        e = u * u * (3 - 2 * u) * 0.3 + u * 0.7
        s = 1 - (1 - HOUSE_SCALE) * e
        leg = 30 if i % 4 < 2 else -30
        near = u > 0.82
        m.key(a + i, M.pig_pose(
            root={"x": dx * e, "y": dy * e - (6 if i % 2 else 0), "sx": s, "sy": s,
                  "a": 1.0 if not near else max(0.0, 1 - (u - 0.82) / 0.14)},
            legL={"r": leg}, legR={"r": leg * 0.4}, armL={"r": -leg * 1.2}, armR={"r": leg * 0.6},
            body={"r": 6 if dx > 0 else -6}, mouth={"pic": "open"}, earL={"r": -14}, earR={"r": 14},
            # the shadow stays where he stood: off while he runs away from it
            shadow={"visible": False}), "linear")
    m.key(b, M.pig_pose(root={"x": dx, "y": dy, "sx": HOUSE_SCALE, "sy": HOUSE_SCALE, "a": 0.0, "visible": False}),
          "linear")
    # the big jump, one after another: crouch, up with a turn, land, a bow
    a, b = big
    m.key(a, rest, "out")
    m.key(a + 3, M.pig_pose(root={"sy": 0.86, "sx": 1.08}, armL={"r": -10}, armR={"r": 10}), "out")
    up = {"armL": {"r": 160}, "armR": {"r": -160}, "legL": {"r": 20}, "legR": {"r": -20},
          "mouth": {"pic": "open"}, "eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}}
    for i in range(1, 17):
        u = i / 16
        # a turn in the air, keyed on every frame (never thinner than 40 %)
        m.key(a + 3 + i, M.pig_pose(**up, root={"y": -110 * math.sin(math.pi * u), "sx": M.turn_width(u)}),
              "linear")
    m.key(a + 20, M.pig_pose(root={"sy": 0.86, "sx": 1.1}, mouth={"pic": "open"}), "out")
    m.key(a + 26, rest, "inOut")
    m.key(a + 32, M.pig_pose(head={"dy": 8, "r": 6}, body={"r": 4}, armL={"r": 40}, armR={"r": -40},
                             eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(a + 40, rest, "inOut")
    m.key(b, rest, "inOut")
    return m


def brother_overlay(name):
    blink = M.blinks({"pig1": [90, 134], "pig2": [95, 140], "pig3": [91, 136]}[name])
    return blink


# -------------------------------------------------------------------- wolf --

def _bush(svg, ow):
    d = ("M -120 74 Q -150 40 -122 6 Q -140 -52 -86 -70 Q -72 -128 -16 -122 Q 30 -160 76 -120 "
         "Q 132 -118 130 -60 Q 166 -30 140 20 Q 150 60 120 74 Z")
    S.shaded(svg, S.path(d), G.FOREST, G.FOREST_SHADE, (-12, -10), ow)
    S.line(svg, "M -80 -30 Q -60 -40 -40 -34 M 30 -70 Q 50 -80 70 -72 M 40 10 Q 60 0 84 8", ow * 0.8, G.FOREST_SHADE)
    for x, y in ((-60, -80), (10, -100), (90, -40), (-100, 0), (50, 30)):
        S.flat(svg, S.circle(x, y, 7), "#FFFFFF", ow * 0.7)
        S.flat(svg, S.circle(x, y, 3), G.STRAW, outline=False)


def bush_rig():
    return Rig("bush", 1.0, [Part("bush", None, (0, 74), (-156, -166, 170, 80), {"bush": _bush})])


WOLF_SIZE = (560, 520)
WOLF_GROUND = (150, 440)


def wolf_motion():
    m = Motion(54)
    # turned to the right, towards the brothers
    crouch = M.wolf_pose(root={"sx": -1, "sy": 0.72, "y": 46}, legF={"r": -30}, legB={"r": 30},
                         armF={"r": 30}, armB={"r": 20}, earF={"r": -8}, earB={"r": -8})
    m.key(1, crouch, "inOut")
    m.key(8, M.wolf_pose(root={"sx": -1, "sy": 0.62, "y": 60}, legF={"r": -34}, legB={"r": 34},
                         armF={"r": 40}, armB={"r": 30}), "out")
    # the leap over the bush, arms out, tail flying
    leap = M.wolf_pose(root={"sx": -1.04, "sy": 1.04, "x": WOLF_LEAP * 0.5, "y": -170, "r": 6},
                       armF={"r": 125}, armB={"r": 105}, legF={"r": -40}, legB={"r": 50},
                       tail={"r": 30}, mouth={"pic": "grin"}, earF={"r": -20}, earB={"r": -18})
    m.key(17, leap, "in")
    m.key(26, M.wolf_pose(root={"sx": -1.1, "sy": 0.84, "x": WOLF_LEAP}, armF={"r": 50}, armB={"r": 40},
                          legF={"r": -10}, legB={"r": 10}), "out")
    # "Ha! Hello, piggies!": arms wide, a grin, a bounce on his toes
    # (turned to the right, a positive turn lifts an arm forwards)
    hello = M.wolf_pose(root={"sx": -1, "x": WOLF_LEAP, "y": -6}, armF={"r": 100}, armB={"r": -125},
                        head={"r": -6}, tail={"r": 18}, mouth={"pic": "grin"})
    m.key(32, hello, "inOut")
    m.key(38, M.wolf_pose(root={"sx": -1, "x": WOLF_LEAP}, armF={"r": 85}, armB={"r": -100}, head={"r": 4},
                          tail={"r": -10}, eyeF={"pic": "squeeze"}, eyeB={"pic": "squeeze"}), "inOut")
    m.key(44, hello, "inOut")
    m.key(54, M.wolf_pose(root={"sx": -1, "x": WOLF_LEAP}, armF={"r": 24}, armB={"r": -14}), "inOut")
    return m


def bush_motion():
    m = Motion(54)
    m.key(1, {}, "inOut")
    m.key(10, {"bush": {"sy": 0.94, "sx": 1.04}}, "out")
    for i, f in enumerate((14, 18, 22, 26, 30)):
        m.key(f, {"bush": {"r": 5 * (-1) ** i * (1 - i / 5)}}, "inOut")
    m.key(34, {}, "inOut")
    return m


def wolf_doc():
    up = "../../pictures"
    layers = [Layer(wolf(), wolf_motion(), f"{up}/characters/wolf", WOLF_GROUND, overlay=M.blinks([48])),
              Layer(bush_rig(), bush_motion(), f"{up}/page5", WOLF_GROUND)]
    return compose_clip("Page5Wolf", WOLF_SIZE, 54, [54], layers)


# ------------------------------------------------------------------ houses --

def house_doc(name):
    make, _at = HOUSES[name]
    h = make()
    seg = Segments(13, h.built())
    seg.add(1, 13, h.door_slam(1, 13))
    return h, h.clip(f"Page5{name.title().replace('_', '')}", 13, [13], seg)


# ------------------------------------------------------------- background --

def background_svg():
    w, h = BG_SIZE
    s = S.Svg(0, 0, w, h)
    # the sun and the clouds low over the hills, below the text cloud
    G.sky_and_far_hills(s, w, h, (1170, 345, 48), [(540, 322, 150), (870, 305, 120)],
                        "M -40 520 Q 260 450 560 480 Q 820 510 1060 450 Q 1260 400 1490 440 L 1490 650 L -40 650 Z")
    # the dark wood on the left, where the wolf lives
    for x, y, sz, kind in ((30, 640, 230, "pine"), (120, 610, 200, "round"), (220, 620, 170, "pine"),
                           (1330, 560, 170, "round"), (1420, 575, 150, "pine")):
        G.tree(s, x, y, sz, G.FOREST_SHADE if x < 400 else G.FOREST, "#2E5C1D" if x < 400 else G.FOREST_SHADE,
               kind=kind)
    # the hill the houses stand on, and the meadow in front
    G.hill(s, "M -40 606 Q 300 580 640 590 Q 980 600 1240 584 Q 1380 576 1490 588 L 1490 940 L -40 940 Z")
    for x, y in G.scatter(51, 18, 300, 1400, 650, 720):
        G.grass_tuft(s, x, y, 0.7)
    G.front_meadow(s, "M -40 748 Q 300 716 620 728 Q 920 740 1180 718 Q 1350 706 1490 716 L 1490 940 L -40 940 Z",
                   52, 762, 775, (380, 1060, 835), flowers=16)
    return s.text()


# ----------------------------------------------------------------- output --

def write(write_file, art):
    clips = os.path.join(art, "clips", "page5")
    from .compose import picture_files
    for stem, text in picture_files(bush_rig()):
        write_file(os.path.join(art, "pictures", "page5", f"{stem}.svg"), text)
    objects = []
    for name, (_make, (x, y)) in HOUSES.items():
        h, doc = house_doc(name)
        write_file(os.path.join(clips, f"{name}.clip.json"), dump(doc))
        gx, gy = h.ground
        # placed by the frame's top left corner: the drop test uses it
        objects.append((name, f"{name}.clip.json", (0, 0), (x - gx * HOUSE_SCALE, y - gy * HOUSE_SCALE),
                        HOUSE_SCALE))
    write_file(os.path.join(clips, "wolf.clip.json"), dump(wolf_doc()))
    objects.append(("wolf", "wolf.clip.json", WOLF_GROUND, WOLF_AT, 1))
    for name, (which, (x, y), _house) in PIGS.items():
        doc = pagekit.pig_clip(which, f"Page5{name.title()}", brother_motion(name),
                               [b for _a, b in SEGMENTS[name]], brother_overlay(name), tight=True)
        write_file(os.path.join(clips, f"{name}.clip.json"), dump(doc))
        _size, (fx, fy) = pagekit.frame_of(pig(which), tight=True)
        objects.append((name, f"{name}.clip.json", (0, 0), (x - fx, y - fy), 1))
    pagekit.write_page(write_file, art, 5, objects, background_svg())
