"""Page 10: happily ever after. In front of the brick house Snuff-Snuff
plays a merry tune on his pipe while Sniff-Sniff and Snaff-Snaff dance."""

import copy

from . import houses
from . import moves as M
from . import scenery as G
from . import svg as S
from .characters import pig
from .clips import Motion, dump, rig_clip
from .compose import Layer, compose_clip
from .cover import rig_group
from .staging import Prop, add_parts, plain_clip, scene_doc
from .rig import Part, Rig

PAGE = "page10"
PIC = f"pictures/{PAGE}"
UP = "../.."
CHAR = f"{UP}/pictures/characters"

# ground points in the scene
PIPER = (930, 702)
DANCERS = {"pig1": (470, 706), "pig3": (660, 710)}
NOTE = "#3E7CC9"


def background_svg():
    w, h = 1440, 900
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 600)
    G.sun(s, 1290, 140, 60)
    G.puff_cloud(s, 960, 130, 190)
    G.puff_cloud(s, 560, 90, 150)
    G.hill(s, "M -40 560 Q 200 450 460 500 Q 700 540 900 470 Q 1120 400 1490 480 L 1490 660 L -40 660 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    for x, y, size, kind in ((1040, 590, 150, "pine"), (1140, 600, 180, "round"), (1390, 610, 200, "pine"),
                             (60, 600, 170, "round")):
        G.tree(s, x, y, size, kind=kind)
    G.hill(s, "M -40 600 Q 320 540 700 580 Q 1080 620 1490 580 L 1490 940 L -40 940 Z")
    # the brick house the three brothers share, with a garden path
    s.add(rig_group(houses.bricks().rig, houses.bricks().built(), 300, 640, 1.05))
    # the garden path from the door runs down off the bottom of the picture
    G.hill(s, "M 280 640 Q 300 700 400 750 Q 520 810 600 940 L 420 940 Q 360 820 300 760 Q 250 706 250 640 Z",
           G.PATH, G.PATH_SHADE, (-6, -6))
    def on_path(x, y):
        return y > 630 and abs(x - (265 + (y - 640) * 0.94)) < 95

    for x, y in G.scatter(31, 26, 30, 1410, 740, 880):
        if not on_path(x, y):
            G.grass_tuft(s, x, y, 1.0)
    flowers = [G.ACCENT, "#FFFFFF", "#F4A6B4", G.STRAW]
    for i, (x, y) in enumerate(G.scatter(32, 18, 60, 1400, 760, 885)):
        if 560 < x < 1200 and y < 830 or on_path(x, y):
            continue  # the dancers' feet and the path stay clear
        G.flower(s, x, y, flowers[i % len(flowers)], 6 + (i % 3))
    return s.text()


# -------------------------------------------------------------- the piper --

def piper_rig():
    """Snuff-Snuff with his pipe: the pipe is a part of his head, so it
    stays at his snout as he sways."""
    rig = pig(2)
    parts = copy.copy(rig.parts)

    def pipe(svg, ow):
        S.shaded(svg, S.path("M -14 -196 L 96 -222 Q 104 -222 104 -214 L 104 -206 L -10 -180 Z"),
                 G.WOOD, G.WOOD_SHADE, (-3, -3), ow)
        S.flat(svg, S.path("M 96 -224 Q 116 -230 118 -214 Q 116 -198 98 -204 Z"), G.WOOD_SHADE, ow)
        for x in (30, 50, 70):
            S.flat(svg, S.circle(x, -196 - (x + 14) * 0.23, 3.2), "#5A3A20", outline=False)
    idx = [p.name for p in parts].index("armL")
    parts.insert(idx, Part("pipe", "head", (0, -190), (-20, -236, 124, -170), {"pipe": pipe}))
    return Rig("pig2", rig.scale, parts, rig.ground_margin)


def piper_motion():
    """1-96: he lifts the pipe, plays and sways to the tune, lowers it."""
    m = Motion(96)
    m.key(1, M.pig_pose())
    hold = {"armL": {"r": -128, "sy": 0.62}, "armR": {"r": 146, "sy": 0.7}}
    m.key(6, M.pig_pose(**hold, eyeL={"pic": "closed"}, eyeR={"pic": "closed"}))
    for n, f in enumerate(range(12, 90, 8)):
        s = 1 if n % 2 == 0 else -1
        m.key(f, M.pig_pose(**hold, head={"r": 6 * s}, earL={"r": -10 * s}, earR={"r": -10 * s},
                            eyeL={"pic": "closed" if n % 3 else "happy"}, eyeR={"pic": "closed" if n % 3 else "happy"},
                            legL={"r": 10 if s > 0 else 0}, legR={"r": 0 if s > 0 else -10}, tail={"r": 20 * s},
                            root={"r": 4 * s, "y": -6 if n % 2 else 0}))
    m.key(90, M.pig_pose(**hold))
    m.key(96, M.pig_pose())
    return m


def pipe_visible(f):
    """The pipe is out from frame 2 to 95 (put away at rest)."""
    return {} if 2 <= f <= 95 else {"pipe": {"visible": False}}


def notes():
    """Notes that fly up from the pipe's end, one for each note of the tune."""
    p = Prop("notes", (0, 0, 1280, 800), frames=96)
    tip = (PIPER[0] + 118 * 0.9, PIPER[1] - 220 * 0.9)
    for i in range(3):
        cx, cy = tip[0] + 6, tip[1] - 6

        def note(svg, ow, cx=cx, cy=cy, twin=i == 1):
            S.line(svg, f"M {cx + 8} {cy} L {cx + 8} {cy - 30}" + (f" L {cx + 30} {cy - 36} L {cx + 30} {cy - 6}" if twin else
                                                              f" Q {cx + 20} {cy - 24} {cx + 18} {cy - 12}"), ow * 1.2, NOTE)
            S.flat(svg, S.ellipse(cx, cy, 10, 7.5), NOTE, ow)
            if twin:
                S.flat(svg, S.ellipse(cx + 22, cy - 6, 10, 7.5), NOTE, ow)
        p.part(f"note{i}", (cx - 14, cy - 42, cx + 38, cy + 12), note, joint=(cx, cy))
        p.key(f"note{i}", 1, "linear", visible=False, s=0.4, alpha=1)
    starts = [3 + 8 * k for k in range(11)]
    for k, f0 in enumerate(starts):
        n = f"note{k % 3}"
        drift = 40 + 16 * (k % 4)
        p.key(n, f0, "out", visible=True, s=0.4, alpha=1, dx=0, dy=0, r=0)
        p.key(n, f0 + 10, "linear", s=1.3, alpha=1, dx=drift * 0.6, dy=-60, r=-10 if k % 2 else 10)
        p.key(n, min(f0 + 20, 95), "linear", s=1.4, alpha=0, dx=drift, dy=-120, r=0)
        p.key(n, min(f0 + 21, 96), "linear", visible=False, s=0.4, alpha=1, dx=0, dy=0)
    for i in range(3):
        p.key(f"note{i}", 96, "linear", visible=False, s=0.4, alpha=1, dx=0, dy=0, r=0)
    return p


# ------------------------------------------------------------ the dancers --

def dancer_motion(side):
    """1-120: hooray (a hop with arms up), then a clapping dance stepping
    towards each other and apart, a bow, rest. side: -1 left, +1 right."""
    m = Motion(120)
    m.key(1, M.pig_pose(), "out")
    m.key(4, M.pig_pose(root={"sy": 0.9, "sx": 1.06}), "out")
    up = {"armL": {"r": 150}, "armR": {"r": -150}, "mouth": {"pic": "open"}, "eyeL": {"pic": "happy"},
          "eyeR": {"pic": "happy"}}
    m.key(12, M.pig_pose(**up, root={"y": -70}), "in")
    m.key(20, M.pig_pose(root={"sy": 0.9, "sx": 1.06}), "out")
    m.key(26, M.pig_pose(), "inOut")
    clap = {"armL": {"r": -150, "sy": 0.55}, "armR": {"r": 150, "sy": 0.55}}
    wide = {"armL": {"r": 70}, "armR": {"r": -70}}
    for n, f in enumerate(range(32, 106, 10)):
        s = 1 if n % 2 == 0 else -1
        toward = -side * (18 if n % 2 == 0 else 0)
        m.key(f - 4, M.pig_pose(**wide, head={"r": -8 * s}, tail={"r": 20 * s},
                                root={"x": toward, "y": -22, "r": 6 * s}), "in")
        face = {"mouth": {"pic": "open" if 60 <= f <= 80 else "smile"}, "eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}}
        m.key(f, M.pig_pose(**M.merge(clap, face), head={"r": 6 * s},
                            legL={"r": 16 if s > 0 else 0}, legR={"r": 0 if s > 0 else -16},
                            root={"x": toward, "y": 0, "sy": 0.95, "sx": 1.03}), "out")
    m.key(108, M.pig_pose(), "inOut")
    m.key(114, M.pig_pose(head={"dy": 12, "sy": 0.92}, root={"r": side * -4, "sy": 0.95}), "inOut")
    m.key(120, M.pig_pose(), "inOut")
    return m


def dancers_clip():
    layers = []
    for name, at in DANCERS.items():
        rig = pig(int(name[-1]))
        motion = dancer_motion(-1 if name == "pig1" else 1)
        layers.append(Layer(rig, motion, f"{CHAR}/{rig.name}", at, prefix=name[:1] + name[-1] + "_",
                            overlay=M.blinks([40 if name == "pig1" else 44, 96])))
    return compose_clip("pig1_pig3", (1280, 800), 120, [120], layers)


# ----------------------------------------------------------------- scene --

def files():
    rig = piper_rig()
    doc = rig_clip(rig, "pig2", piper_motion(), [96], f"{UP}/{PIC}/pig2", overlay=M.combine(
        pipe_visible, M.blinks([50])), size=(1280, 800), ground=PIPER)
    n = notes()
    add_parts(doc, n, f"{UP}/{PIC}/notes")
    out = [(f"{PIC}/background.svg", background_svg())]
    out += [(f"{PIC}/pig2/{fn}", t) for _k, fn, t in rig.picture_svgs()]
    out += n.picture_files(f"{PIC}/notes")
    out.append((f"clips/{PAGE}/pig2.clip.json", dump(doc)))
    out.append((f"clips/{PAGE}/pig1_pig3.clip.json", dump(dancers_clip())))
    out.append((f"clips/{PAGE}/Page10Scene.clip.json", dump(scene_doc("Page10Scene", [
        ("pig1_pig3", "pig1_pig3.clip.json", 0, 0, None), ("pig2", "pig2.clip.json", 0, 0, None)]))))
    out.append((f"clips/{PAGE}/Page10BG.clip.json",
                dump(plain_clip("Page10BG", (1440, 900), f"{UP}/{PIC}/background.svg"))))
    return out
