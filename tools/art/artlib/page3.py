"""Page 3: Snuff-Snuff builds his house of sticks.

`pig1` 1-50 cartwheels in, 51-147 teases his brother; `pig2` 1-148
hammers and sings; `owl` 1-63 blinks and hoots; `house` 1-78 goes up."""

import math
import os

from . import moves as M
from . import houses, pagekit, props
from . import scenery as G
from . import svg as S
from .clips import Motion, dump
from .compose import Segments
from .characters import pig

BG_SIZE = (1440, 900)
HOUSE_AT, HOUSE_SCALE = (385, 704), 1.05
PIG2_AT = (700, 708)
PIG1_AT = (1005, 700)
OWL_AT, OWL_SCALE = (1128, 418), 0.85


# -------------------------------------------------------------- Sniff-Sniff --

def pig1_motion():
    rig = pig(1)
    m = Motion(147)
    rest = M.pig_pose()
    m.key(1, rest, "out")
    # a skip back to the right, out of his place ...
    m.key(6, M.pig_pose(root={"x": 150, "y": -36}, armL={"r": 120}, armR={"r": -120}), "in")
    # ... and two cartwheels back into it, about the belly, arms and legs spread
    spread = {"armL": {"r": 160}, "armR": {"r": -160}, "legL": {"r": 28}, "legR": {"r": -28},
              "mouth": {"pic": "open"}, "earL": {"r": -10}, "earR": {"r": 10}}
    f0, f1 = 8, 38
    for f in range(f0, f1 + 1):
        u = (f - f0) / (f1 - f0)
        r = -720 * u
        x = 150 * (1 - u)
        lift = -10 if 0 < u < 1 else 0
        m.key(f, M.pig_pose(**spread, root=pagekit.spin_about(rig, r, x=x, y=lift)), "linear")
    m.key(38, M.pig_pose(root={"r": -720, "sy": 0.86, "sx": 1.1}, armL={"r": 60}, armR={"r": -60}), "out")
    m.key(44, M.pig_pose(root={"r": -720, "y": -6}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"},
                         mouth={"pic": "open"}), "inOut")
    m.key(50, M.pig_pose(root={"r": -720}), "inOut")
    # 51-147: "Slowpoke! Come and play!" - hooves at his ears, wiggling ...
    m.key(51, rest, "inOut")
    for i, f in enumerate((56, 61, 66, 71)):
        s = 1 if i % 2 == 0 else -1
        m.key(f, M.pig_pose(armL={"r": 168 + 10 * s, "sy": 0.72}, armR={"r": -168 + 10 * s, "sy": 0.72},
                            head={"r": 8 * s}, body={"r": 3 * s}, mouth={"pic": "open" if i % 2 else "o"},
                            earL={"r": -8 * s}, earR={"r": -8 * s}), "inOut")
    m.key(76, rest, "inOut")
    # ... then beckons his brother over (to the left)
    for i, f in enumerate((81, 87, 93)):
        m.key(f, M.pig_pose(armL={"r": 100}, head={"r": -8}, body={"r": -5},
                            mouth={"pic": "open" if i % 2 == 0 else "smile"}), "inOut")
        m.key(f + 3, M.pig_pose(armL={"r": 140}, head={"r": -8}, body={"r": -5}), "inOut")
    m.key(100, rest, "inOut")
    f = M.hop(m, 101, height=40, dur=10)         # 101..119
    # "Hee hee hee!": laughs holding his belly, bouncing
    belly = {"armL": {"r": -150, "sy": 0.6}, "armR": {"r": 150, "sy": 0.6}}
    m.key(121, M.pig_pose(**belly), "inOut")
    for i, fr in enumerate((125, 130, 135, 140)):
        m.key(fr, M.pig_pose(**belly, root={"sy": 0.94 if i % 2 == 0 else 1.02, "y": 0 if i % 2 == 0 else -5},
                             head={"r": 5 if i % 2 else -5}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"},
                             mouth={"pic": "open"}), "inOut")
    m.key(147, rest, "inOut")
    return m


# ------------------------------------------------------------- Snuff-Snuff --

def _hammer(svg, ow):
    S.tube(svg, "M 57 -104 L 57 -22", 8, G.WOOD)
    S.shaded(svg, S.rect(38, -30, 38, 20, 4), "#8C96A0", "#6E7780", (-2, -2), ow)


def _stump(svg, x, y, k):
    """The stump Snuff-Snuff nails his planks on, beside him; (x, y) its foot."""
    def P(px, py):
        return f"{S.fmt(x + px * k)} {S.fmt(y + py * k)}"
    S.shaded(svg, S.path(f"M {P(-44, 0)} L {P(-40, -58)} L {P(40, -58)} L {P(44, 0)} Z"), G.WOOD, G.WOOD_SHADE, (-3, -3))
    S.shaded(svg, S.ellipse(x, y - 58 * k, 42 * k, 10 * k), "#D9B27E", G.WOOD_SHADE, (-2, -2))
    S.shaded(svg, S.rect(x - 52 * k, y - 78 * k, 104 * k, 16 * k, 3), "#C99560", G.WOOD_SHADE, (-2, -2))
    S.line(svg, f"M {P(4, -78)} L {P(4, -90)}", 4, "#6B5A4E")


HELD = [pagekit.held_part("hammer", "armR", (57, -104), (30, -112, 84, -6), _hammer)]
# the strike: his arm out to the right, the hammer's head on the nail
STRIKE = {"armR": {"r": -58}, "body": {"r": 4}, "head": {"r": 5}}
RAISE = {"armR": {"r": -128}, "body": {"r": -2}, "head": {"r": -3}, "root": {"y": -3}}


def pig2_motion():
    m = Motion(148)
    rest = M.pig_pose()
    m.key(1, rest, "inOut")
    hits = (5, 14, 23)
    for f in hits:
        m.key(f - 4, M.pig_pose(**RAISE), "in")
        m.key(f, M.pig_pose(**STRIKE, root={"sy": 0.97}), "out")
    m.key(29, rest, "inOut")
    # "Tap, tap, tap, a house for me!": sings, swaying, the hammer a baton
    for i, f in enumerate(range(33, 91, 6)):
        s = 1 if i % 2 == 0 else -1
        happy = {"eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}} if i % 4 == 1 else {}
        m.key(f, M.pig_pose(armR={"r": -110 - 20 * s}, armL={"r": 60 + 15 * s}, head={"r": 8 * s},
                            body={"r": 3 * s}, root={"x": 4 * s, "y": -4 if i % 2 else 0},
                            earL={"r": -6 * s}, earR={"r": -6 * s},
                            mouth={"pic": "open" if i % 3 != 2 else "o"}, **happy), "inOut")
    m.key(93, rest, "inOut")
    for f in (99, 108, 117):
        m.key(f - 4, M.pig_pose(**RAISE), "in")
        m.key(f, M.pig_pose(**STRIKE, root={"sy": 0.97}), "out")
    m.key(122, rest, "inOut")
    # "La la!"
    for i, f in enumerate((127, 132, 137)):
        s = 1 if i % 2 == 0 else -1
        m.key(f, M.pig_pose(head={"r": 10 * s}, root={"r": 3 * s, "y": -4}, armL={"r": 40}, armR={"r": -40},
                            mouth={"pic": "open"}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(148, rest, "inOut")
    return m


# ------------------------------------------------------------------ house --

def house_motion(h):
    seg = Segments(78, h.unbuilt())
    seg.add(1, 78, h.build_up(1, 78, landed_by=0.8))
    return seg


# ------------------------------------------------------------- background --

def background_svg():
    w, h = BG_SIZE
    s = S.Svg(0, 0, w, h)
    # the clouds low over the hills, below the text cloud; the sun beside
    # it, between the cloud (on the left) and the owl's tree
    G.sky_and_far_hills(s, w, h, (930, 262, 46), [(420, 330, 150), (720, 300, 110)],
                        "M -40 560 Q 200 470 460 500 Q 700 530 900 470 Q 1120 410 1490 470 L 1490 650 L -40 650 Z")
    # the wood on the left and at the back (the left pine's tip below the text cloud)
    for x, y, sz, kind in ((40, 600, 185, "pine"), (150, 585, 170, "round"), (880, 560, 130, "pine"),
                           (960, 575, 150, "round"), (1060, 560, 120, "pine")):
        G.tree(s, x, y, sz, kind=kind)
    G.hill(s, "M -40 616 Q 320 560 640 590 Q 960 620 1220 586 Q 1370 570 1490 590 L 1490 940 L -40 940 Z")
    # a pile of sticks and planks still to use
    for k, (x, y, a) in enumerate(((1030, 722, -6), (1060, 708, 5), (1040, 694, -2))):
        r = math.radians(a)
        dx, dy = math.cos(r) * 70, math.sin(r) * 70
        S.shaded(s, S.capsule(x - dx, y - dy, x + dx, y + dy, 8), G.WOOD if k % 2 else "#BB8752",
                 G.WOOD_SHADE, (-2, -2))
    G.front_meadow(s, "M -40 736 Q 300 700 620 716 Q 920 732 1180 706 Q 1350 692 1490 704 L 1490 940 L -40 940 Z",
                   31, 752, 770, (380, 1150, 825))
    return s.text()


TREE_BOX = (960, 40, 1300, 740)     # scene pixels the owl's tree picture covers
STUMP_BOX = (790, 600, 930, 716)


def tree_svg():
    x0, y0, x1, y1 = TREE_BOX
    s = S.Svg(x0, y0, x1 - x0, y1 - y0)
    _owl_tree(s, 1230, 712)
    return s.text()


def stump_svg():
    x0, y0, x1, y1 = STUMP_BOX
    s = S.Svg(x0, y0, x1 - x0, y1 - y0)
    # where the hammer comes down, right of Snuff-Snuff (0.9 his scale)
    _stump(s, PIG2_AT[0] + 172 * 0.9, PIG2_AT[1] + 2, 0.9)
    return s.text()


def _owl_tree(s, x, y):
    trunk = (f"M {x - 46} {y} Q {x - 34} {y - 200} {x - 40} {y - 430} L {x + 44} {y - 430} "
             f"Q {x + 36} {y - 200} {x + 60} {y} Z")
    S.shaded(s, S.path(trunk), G.WOOD, G.WOOD_SHADE, (-6, -4))
    # the branch the owl sits on (its top at about y - 292)
    S.shaded(s, S.path(f"M {x - 30} {y - 300} Q {x - 140} {y - 300} {x - 250} {y - 290} "
                       f"Q {x - 262} {y - 282} {x - 250} {y - 276} Q {x - 140} {y - 278} {x - 30} {y - 270} Z"),
             G.WOOD, G.WOOD_SHADE, (-3, -3))
    S.line(s, f"M {x - 10} {y - 150} q 8 10 0 22 M {x + 14} {y - 330} q -6 8 0 18", 2.4, G.WOOD_SHADE)
    S.flat(s, S.ellipse(x + 8, y - 210, 12, 16), "#5E432A")
    crown = (f"M {x - 170} {y - 420} Q {x - 210} {y - 520} {x - 110} {y - 560} Q {x - 60} {y - 660} {x + 40} {y - 630} "
             f"Q {x + 150} {y - 660} {x + 170} {y - 560} Q {x + 240} {y - 500} {x + 190} {y - 420} "
             f"Q {x + 120} {y - 380} {x + 20} {y - 410} Q {x - 80} {y - 380} {x - 170} {y - 420} Z")
    S.shaded(s, S.path(crown), G.FOREST, G.FOREST_SHADE, (-14, -12))


# ----------------------------------------------------------------- output --

def write(write_file, art):
    clips = os.path.join(art, "clips", "page3")
    for stem, text in pagekit.held_pictures(2, HELD):
        write_file(os.path.join(art, pagekit.HELD, f"{stem}.svg"), text)
    pig1_doc = pagekit.pig_clip(1, "Page3Pig1", pig1_motion(), [50, 147], M.blinks([46, 98, 144]))
    pig2_doc = pagekit.pig_clip(2, "Page3Pig2", pig2_motion(), [148], M.blinks([30, 92, 124]), HELD)
    h = houses.sticks()
    house_doc = h.clip("Page3House", 78, [78], house_motion(h))
    owl_motion, owl_blinks = props.owl_hoot(63)
    owl_doc = props.clip(props.owl(), "Page3Owl", 63, [63], owl_motion, overlay=owl_blinks)
    docs = {"house": house_doc, "owl": owl_doc, "pig2": pig2_doc, "pig1": pig1_doc}
    for name, doc in docs.items():
        write_file(os.path.join(clips, f"{name}.clip.json"), dump(doc))
    place = {"house": (h.ground, HOUSE_AT, HOUSE_SCALE), "owl": (props.GROUND["owl"], OWL_AT, OWL_SCALE),
             "pig2": (pagekit.ground_of(pig2_doc), PIG2_AT, 1), "pig1": (pagekit.ground_of(pig1_doc), PIG1_AT, 1)}
    objects = [("tree", "../../pictures/page3/tree.svg", (0, 0), TREE_BOX[:2], 1),
               ("stump", "../../pictures/page3/stump.svg", (0, 0), STUMP_BOX[:2], 1)]
    objects += [(n, f"{n}.clip.json", *place[n]) for n in ("owl", "house", "pig2", "pig1")]
    write_file(os.path.join(art, "pictures", "page3", "tree.svg"), tree_svg())
    write_file(os.path.join(art, "pictures", "page3", "stump.svg"), stump_svg())
    pagekit.write_page(write_file, art, 3, objects, background_svg())

