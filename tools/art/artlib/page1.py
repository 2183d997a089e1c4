"""Page 1: the three brothers leave home at the forest's edge."""

from . import moves as M
from .characters import pig
from .clips import Motion, rig_clip

PIG_DIR = "../../pictures/characters"

# Ground points of the brothers in the scene's 1280 x 800 frame.
PLACES = {"pig1": (455, 690), "pig2": (660, 700), "pig3": (870, 706)}


def pig1_motion():
    """1-115 a happy hop and twirl; 116-166 a wave hello."""
    m = Motion(166)
    m.key(1, M.pig_pose())
    f = M.hop(m, 3, height=80, dur=20)            # 3..31
    f = M.hop(m, f + 1, height=60, dur=16)        # 32..56
    m.key(f + 2, M.pig_pose(), "linear")
    f = M.twirl(m, f + 2, dur=26, turns=1, side=True)  # 58..84, through his side view
    m.key(f + 6, M.pig_pose(root={"sy": 0.92, "sx": 1.05}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "out")
    m.key(f + 14, M.pig_pose(head={"r": 8}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"},
                             mouth={"pic": "open"}, tail={"r": 20}), "inOut")
    m.key(f + 22, M.pig_pose(head={"r": -6}, tail={"r": -20}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(115, M.pig_pose(), "inOut")
    M.wave(m, 116, 166)
    return m, M.blinks([106, 150])


def pig2_motion():
    """1-104 a dance; 105-158 hello."""
    m = Motion(158)
    m.key(1, M.pig_pose())
    beats = [4, 16, 28, 40, 52, 64, 76, 88]
    for i, f in enumerate(beats):
        s = 1 if i % 2 == 0 else -1
        m.key(f, M.pig_pose(
            root={"r": 7 * s, "x": 14 * s, "y": -10},
            head={"r": -10 * s}, earL={"r": -10 * s}, earR={"r": -10 * s},
            armL={"r": 150 if s > 0 else 40}, armR={"r": -40 if s > 0 else -150},
            legL={"r": 22 if s > 0 else 0}, legR={"r": 0 if s > 0 else -22},
            mouth={"pic": "open" if i % 4 < 2 else "o"}, tail={"r": 25 * s}), "inOut")
        m.key(f + 6, M.pig_pose(root={"r": 2 * s, "x": 6 * s, "sy": 0.95, "sx": 1.03},
                                head={"r": -4 * s}, armL={"r": 80}, armR={"r": -80},
                                eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(97, M.pig_pose(root={"sy": 0.94, "sx": 1.04}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(104, M.pig_pose(), "inOut")
    M.wave(m, 105, 158, arm="armL")
    return m, M.blinks([3, 100, 140])


def pig3_motion():
    """1-71 a nod and a tug at his overalls; 72-129 hello."""
    m = Motion(129)
    m.key(1, M.pig_pose())
    nod = {"head": {"dy": 10, "sy": 0.93}, "earL": {"r": 8}, "earR": {"r": -8}}
    m.key(4, M.pig_pose(), "inOut")
    m.key(10, M.pig_pose(**nod), "inOut")
    m.key(16, M.pig_pose(), "inOut")
    m.key(22, M.pig_pose(**nod), "inOut")
    m.key(28, M.pig_pose(), "inOut")
    # thumbs under the straps: the arms come forward (shortened) to the chest
    straps = {"armL": {"r": -160, "sy": 0.62}, "armR": {"r": 160, "sy": 0.62}}
    tug = {"armL": {"r": -165, "sy": 0.5}, "armR": {"r": 165, "sy": 0.5}}
    m.key(38, M.pig_pose(**straps), "inOut")
    m.key(44, M.pig_pose(**tug, root={"y": -10, "sy": 1.03}, head={"r": 4}), "inOut")
    m.key(48, M.pig_pose(**straps), "inOut")
    m.key(53, M.pig_pose(**tug, root={"y": -10, "sy": 1.03}, head={"r": -4},
                         eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(58, M.pig_pose(**straps, eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(64, M.pig_pose(), "inOut")
    m.key(71, M.pig_pose(), "inOut")
    M.wave(m, 72, 129)
    return m, M.blinks([30, 66, 120])


def pig_clips():
    out = {}
    for which, (fn, stops) in {1: (pig1_motion, [115, 166]), 2: (pig2_motion, [104, 158]),
                               3: (pig3_motion, [71, 129])}.items():
        rig = pig(which, side_view=which == 1)  # Sniff-Sniff twirls
        motion, overlay = fn()
        name = f"Page1Pig{which}"
        out[f"pig{which}"] = (rig, rig_clip(rig, name, motion, stops, f"{PIG_DIR}/{rig.name}",
                                           overlay=overlay))
    return out


def scene(pig_docs):
    children = []
    tracks = {}
    for name in ("pig1", "pig2", "pig3"):
        doc = pig_docs[name][1]
        w, h = doc["size"]
        children.append({"name": name, "clip": f"{name}.clip.json", "origin": [w / 2, h - 8]})
        x, y = PLACES[name]
        tracks[name] = [{"frame": 1, "x": x, "y": y}]
    return {
        "format": "tandrel-clip/1",
        "name": "Page1Scene",
        "size": [1280, 800],
        "frames": 1,
        "autoplay": False,
        "stops": [],
        "pictures": {},
        "children": children,
        "tracks": tracks,
    }


# ------------------------------------------------------------ background --

BG_SIZE = (1440, 900)


def background_svg():
    from . import scenery as G
    from . import svg as S
    w, h = BG_SIZE
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 560)
    # the morning sun and the clouds low over the hills, below the text cloud
    G.sun(s, 650, 348, 46)
    G.puff_cloud(s, 480, 318, 130)
    G.puff_cloud(s, 905, 330, 150)
    # far hills
    G.hill(s, "M -40 560 Q 180 420 420 470 Q 620 510 800 440 Q 1000 370 1200 450 Q 1330 500 1490 470 L 1490 640 L -40 640 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    # the forest on the right, where the brothers are going
    for i, (x, y, sz, kind) in enumerate([(1120, 560, 170, "pine"), (1230, 560, 180, "round"),
                                         (1350, 560, 190, "pine"), (1040, 590, 130, "round"),
                                         (1420, 600, 210, "round"), (1290, 610, 150, "pine")]):
        G.tree(s, x, y, sz, kind=kind)
    # the middle meadow
    G.hill(s, "M -40 600 Q 300 520 640 560 Q 940 600 1180 570 Q 1340 550 1490 580 L 1490 940 L -40 940 Z")
    # a tree by the cottage
    G.tree(s, 95, 600, 190)
    G.cottage(s, 300, 600, 0.95)
    # the path from the door towards the forest
    for x, y in G.scatter(11, 26, 40, 1400, 620, 690):
        G.grass_tuft(s, x, y, 0.7)
    # it narrows towards the forest and ends in a round tip, not a spike
    G.hill(s, "M 272 600 Q 330 640 470 660 Q 700 690 860 650 Q 990 614 1066 584 "
              "Q 1094 574 1096 586 Q 1096 598 1060 612 "
              "Q 1010 630 900 680 Q 720 740 480 700 Q 330 676 240 606 Z",
           G.PATH, G.PATH_SHADE, (-6, -6))
    # the front meadow the brothers stand on
    G.hill(s, "M -40 720 Q 260 680 560 700 Q 860 720 1120 690 Q 1320 670 1490 690 L 1490 940 L -40 940 Z")
    for x, y in G.scatter(12, 30, 30, 1410, 740, 880):
        G.grass_tuft(s, x, y, 1.0)
    colors = ["#FFFFFF", G.ACCENT, "#F4A6B4", G.STRAW]
    for i, (x, y) in enumerate(G.scatter(13, 14, 80, 1380, 770, 880)):
        if 480 < x < 1000 and y < 800:
            continue  # keep the brothers' feet clear
        G.flower(s, x, y, colors[i % len(colors)], 6 + (i % 3))
    return s.text()


def background_clip():
    return {
        "format": "tandrel-clip/1",
        "name": "Page1BG",
        "size": list(BG_SIZE),
        "frames": 1,
        "autoplay": False,
        "stops": [],
        "pictures": {"bg": "../../pictures/page1/background.svg"},
        "children": [{"name": "bg", "picture": "bg"}],
        "tracks": {},
    }
