"""Page 2: Sniff-Sniff builds his straw house in no time.

`house` 1-138 rises from the heap of straw and is swept, 139-151 a last
wobble; `pig1` 1-115 gathers straw, throws it on the heap, points here and
there and hops, 116-162 dances for joy; `ball` 1-38 bounces; `chuchelo`
(his scarecrow) 1-60 waves its arms."""

import math
import os

from . import moves as M
from . import houses, pagekit, props
from . import scenery as G
from . import svg as S
from .clips import Motion, dump
from .compose import Segments

BG_SIZE = (1440, 900)
# ground points in the scene's 1280 x 800 frame, and scales
HOUSE_AT, HOUSE_SCALE = (400, 702), 1.1
PIG_AT = (735, 706)
BALL_AT = (585, 748)
SCARECROW_AT, SCARECROW_SCALE = (1045, 688), 0.82


# ------------------------------------------------------------- Sniff-Sniff --

def _bundle(svg, ow, cx, cy):
    d = (f"M {cx - 34} {cy - 9} Q {cx - 40} {cy} {cx - 34} {cy + 9} L {cx + 34} {cy + 11} "
         f"Q {cx + 42} {cy} {cx + 34} {cy - 11} Z")
    S.shaded(svg, S.path(d), G.STRAW, G.STRAW_SHADE, (-2, -2), ow)
    S.line(svg, f"M {cx - 26} {cy - 3} L {cx + 26} {cy - 4} M {cx - 24} {cy + 4} L {cx + 24} {cy + 5}",
           ow * 0.6, G.STRAW_SHADE)
    S.flat(svg, S.rect(cx - 5, cy - 12, 10, 24, 3), G.ACCENT, ow * 0.8)


# the bundle in Sniff-Sniff's left hoof (rig space of the pig at rest) and
# the one he throws on the heap
HELD = [
    pagekit.held_part("bundle", "armL", (-57, -100), (-102, -118, -12, -78),
                      lambda svg, ow: _bundle(svg, ow, -57, -98)),
    pagekit.held_part("bundleFly", None, (-108, -160), (-152, -178, -64, -140),
                      lambda svg, ow: _bundle(svg, ow, -108, -160)),
]
THROW = 19           # the frame he lets go of the bundle
FLIGHT = 11          # frames it flies to the heap


def pig1_motion():
    m = Motion(162)
    rest = M.pig_pose()
    m.key(1, rest, "inOut")
    # bends down and picks up a bundle of straw (a rustle at 0.1 s)
    m.key(6, M.pig_pose(root={"sy": 0.9, "sx": 1.05}, body={"r": -8}, armL={"r": 30}, armR={"r": -30},
                        head={"r": -6}), "inOut")
    # lifts it over his head
    m.key(14, M.pig_pose(armL={"r": 165}, armR={"r": -165}, root={"y": -6}, mouth={"pic": "open"},
                         earL={"r": -8}, earR={"r": 8}), "inOut")
    # and throws it on the heap
    m.key(THROW, M.pig_pose(armL={"r": 95}, armR={"r": -60}, body={"r": -10}, head={"r": -10},
                            root={"x": -8}, mouth={"pic": "o"}), "inOut")
    m.key(30, rest, "inOut")
    # "Straw here, straw there!": points to one side and the other
    m.key(40, M.pig_pose(armL={"r": 105}, head={"r": -10}, body={"r": -4}, mouth={"pic": "open"}), "inOut")
    m.key(48, M.pig_pose(armL={"r": 95}, head={"r": -12}, body={"r": -4}, mouth={"pic": "o"}), "inOut")
    m.key(54, rest, "inOut")
    m.key(62, M.pig_pose(armR={"r": -105}, head={"r": 10}, body={"r": 4}, mouth={"pic": "open"}), "inOut")
    m.key(70, M.pig_pose(armR={"r": -95}, head={"r": 12}, body={"r": 4}, mouth={"pic": "o"}), "inOut")
    m.key(78, rest, "inOut")
    # a hop and a "Hee!" (the boing at 3.6 s)
    f = M.hop(m, 82, height=64, dur=16)           # 82..106
    m.key(f + 4, M.pig_pose(eyeL={"pic": "happy"}, eyeR={"pic": "happy"}, mouth={"pic": "open"},
                            head={"r": 6}), "inOut")
    m.key(115, rest, "inOut")
    # 116-162 dances for joy: a hop with the arms up, then steps side to side
    f = M.hop(m, 116, height=54, dur=14)          # 116..138
    for i, fr in enumerate((142, 147, 152, 157)):
        s = 1 if i % 2 == 0 else -1
        m.key(fr, M.pig_pose(root={"r": 7 * s, "x": 12 * s, "y": -8}, head={"r": -8 * s},
                             armL={"r": 150 if s > 0 else 60}, armR={"r": -60 if s > 0 else -150},
                             legL={"r": 18 if s > 0 else 0}, legR={"r": 0 if s > 0 else -18},
                             eyeL={"pic": "happy"}, eyeR={"pic": "happy"},
                             mouth={"pic": "open" if i % 2 else "o"}, tail={"r": 20 * s}), "inOut")
    m.key(162, rest, "inOut")
    return m


def pig1_overlay():
    blink = M.blinks([34, 112, 160])

    def overlay(f):
        out = dict(blink(f))
        out["bundle"] = {"visible": 7 <= f < THROW}
        k = (f - THROW) / FLIGHT
        if 0 <= k <= 1:
            # an arc to the heap under the house, about 400 rig units to the left
            out["bundleFly"] = {"dx": -300 * k, "dy": 80 * k - 150 * math.sin(math.pi * k),
                                "r": -200 * k, "s": 1 - 0.2 * k}
        else:
            out["bundleFly"] = {"visible": False}
        return out
    return overlay


# ------------------------------------------------------------------ house --

def house_motion(h):
    seg = Segments(151, h.unbuilt())
    seg.add(1, 66, h.build_up(1, 66, landed_by=0.92, sparkle=False))
    seg.add(67, 114, houses.sweep(h, 67, 114))
    seg.add(115, 138, h.twinkle(115, 138))
    seg.add(139, 151, h.wobble(139, 151))
    return seg


# ------------------------------------------------------------- background --

def background_svg():
    w, h = BG_SIZE
    s = S.Svg(0, 0, w, h)
    # the sun and the clouds low over the hills, below the text cloud
    G.sky_and_far_hills(s, w, h, (1190, 356, 50), [(430, 332, 170), (820, 312, 130)],
                        "M -40 540 Q 240 440 520 500 Q 760 540 980 470 Q 1200 410 1490 480 L 1490 650 L -40 650 Z")
    for x, y, sz, kind in ((70, 585, 180, "round"), (190, 570, 150, "pine"), (300, 590, 120, "round")):
        G.tree(s, x, y, sz, kind=kind)
    G.hill(s, "M -40 610 Q 300 540 620 580 Q 940 610 1200 575 Q 1360 560 1490 585 L 1490 940 L -40 940 Z")
    # the golden field the straw comes from, behind the scarecrow
    field = "M 820 640 Q 980 590 1180 596 Q 1340 600 1490 616 L 1490 736 Q 1260 716 1040 724 Q 900 730 800 700 Z"
    G.hill(s, field, G.STRAW, G.STRAW_SHADE, (-8, -6))
    rows = []
    for i in range(7):
        y = 630 + i * 14
        rows.append(f"M {870 + i * 6} {y} Q 1160 {y - 18 + i * 2} 1480 {y + 4}")
    cid = s.uid("field")
    s.define(f'<clipPath id="{cid}"><path d="{field}"/></clipPath>')
    s.add(f'<g clip-path="url(#{cid})"><path d="{" ".join(rows)}" fill="none" '
          f'{S.stroke_attr(2.2, G.STRAW_SHADE)}/></g>')
    for x, y, k in ((1260, 640, 1.0), (1380, 660, 0.85), (930, 660, 0.7)):
        _haystack(s, x, y, k)
    # the front meadow
    G.front_meadow(s, "M -40 730 Q 280 690 600 708 Q 900 724 1160 700 Q 1340 686 1490 700 L 1490 940 L -40 940 Z",
                   21, 750, 770, (380, 900, 820))
    return s.text()


def _haystack(s, x, y, k):
    d = (f"M {x - 60 * k} {y} Q {x - 64 * k} {y - 60 * k} {x} {y - 84 * k} "
         f"Q {x + 64 * k} {y - 60 * k} {x + 60 * k} {y} Z")
    G.hill(s, d, G.STRAW, G.STRAW_SHADE, (-5 * k, -5 * k))
    S.line(s, f"M {x - 30 * k} {y - 20 * k} Q {x} {y - 12 * k} {x + 30 * k} {y - 22 * k} "
              f"M {x - 20 * k} {y - 50 * k} Q {x} {y - 44 * k} {x + 22 * k} {y - 52 * k}", 2.2, G.STRAW_SHADE)


# ----------------------------------------------------------------- output --

def write(write_file, art):
    clips = os.path.join(art, "clips", "page2")
    for stem, text in pagekit.held_pictures(1, HELD):
        write_file(os.path.join(art, pagekit.HELD, f"{stem}.svg"), text)
    pig_doc = pagekit.pig_clip(1, "Page2Pig1", pig1_motion(), [115, 162], pig1_overlay(), HELD,
                               under={"bundleFly": "armR"})
    h = houses.straw()
    house_doc = h.clip("Page2House", 151, [138, 151], house_motion(h))
    ball_doc = props.clip(props.ball(), "Page2Ball", 38, [38], props.ball_bounce(38))
    scarecrow_doc = props.clip(props.scarecrow(), "Page2Scarecrow", 60, [60], props.scarecrow_wave(60))
    docs = {"house": house_doc, "chuchelo": scarecrow_doc, "pig1": pig_doc, "ball": ball_doc}
    for name, doc in docs.items():
        write_file(os.path.join(clips, f"{name}.clip.json"), dump(doc))
    ground = {"house": (h.ground, HOUSE_AT, HOUSE_SCALE), "chuchelo": (props.GROUND["chuchelo"], SCARECROW_AT, SCARECROW_SCALE),
              "pig1": (pagekit.ground_of(pig_doc), PIG_AT, 1), "ball": (props.GROUND["ball"], BALL_AT, 1)}
    objects = [(n, f"{n}.clip.json", ground[n][0], ground[n][1], ground[n][2])
               for n in ("chuchelo", "house", "pig1", "ball")]
    pagekit.write_page(write_file, art, 2, objects, background_svg())

