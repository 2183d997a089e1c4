"""Pages 6, 7 and 8: the wolf blows at the three houses. The straw house
and the house of sticks fly apart, the brick house stands.

The wolf stands on the left, facing the house; the page moves him for the
screen's shape (the wolf correction: a little to the left and down), so he
is drawn a little right of and above where he stands on a 16:10 screen.
His clip on each page holds the page's blows, his idle and, on pages 6 and
7, the thirteen blowing poses of the blowing game, with wind streaks that
grow with the pose.
"""

from . import houses, props
from . import moves as M
from . import scenery as G
from . import svg as S
from .characters import pig, wolf
from .clips import Motion, dump, rig_clip
from .compose import Layer, Segments, compose_clip
from .staging import Prop, add_parts, plain_clip, scaled_rig, scene_doc, standing, without_shadow

UP = "../.."
CHAR = f"{UP}/pictures/characters"
WIND = "#FFFFFF"
WIND_SHADE = "#D6ECF8"
SMOKE = "#F2F2F2"
SMOKE_SHADE = "#D2D8DC"

# Where the wolf's ground point is drawn (before the page's correction).
WOLF_AT = (330, 684)
WOLF_K = 0.95
HOUSE_K = 1.1
# a brother in a doorway, in house space
PEEK_K = 0.4


# ------------------------------------------------------------ backgrounds --

# The sun and the sky clouds hang low, between the wolf and the house and
# over the right-hand side, below where the text cloud can reach.
SUN_AT = (560, 350, 42)


def meadow_svg(seed, trees, clouds, field=None, fence=False):
    w, h = 1440, 900
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 600)
    G.sun(s, *SUN_AT)
    for c in clouds:
        G.puff_cloud(s, *c)
    G.hill(s, "M -40 580 Q 260 470 560 520 Q 860 570 1100 490 Q 1300 440 1490 500 L 1490 660 L -40 660 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    for x, y, size, kind in trees:
        G.tree(s, x, y, size, kind=kind)
    G.hill(s, "M -40 640 Q 320 590 720 620 Q 1120 650 1490 610 L 1490 940 L -40 940 Z")
    if field:
        S.shaded(s, S.path(field), G.STRAW, G.STRAW_SHADE, (-8, -6))
    if fence:
        for i, x in enumerate(range(1000, 1460, 70)):
            S.shaded(s, S.rect(x, 600 - (i % 2) * 4, 16, 90, 4), G.WOOD, G.WOOD_SHADE, (-2, -2))
        S.shaded(s, S.rect(990, 620, 470, 12, 4), G.WOOD, G.WOOD_SHADE, (-2, -2))
    for x, y in G.scatter(seed * 7 + 1, 28, 30, 1410, 730, 885):
        G.grass_tuft(s, x, y, 1.0)
    colors = ["#FFFFFF", G.ACCENT, "#F4A6B4", G.STRAW]
    for i, (x, y) in enumerate(G.scatter(seed * 7 + 2, 14, 60, 1400, 780, 885)):
        G.flower(s, x, y, colors[i % len(colors)], 6 + (i % 3))
    return s.text()


# --------------------------------------------------------------- the wolf --

def _r(**root):
    """The wolf faces right (his rig faces left)."""
    out = {"sx": -root.pop("sx", 1.0)}
    out.update(root)
    return out


def blowing(level, **extra):
    """The wolf blowing out, cheeks at level (0 to 12), leaning towards the house."""
    t = level / 12.0
    pose = M.merge(M.wolf_blow_pose(level), {"mouth": {"pic": "blow"}})
    return M.merge(pose, {"head": {"r": -10, "dx": -8}, "armF": {"r": 40}, "armB": {"r": -30},
                          "tail": {"r": 16}, "root": _r(r=-4 - 2 * t)}, extra)


def inhaling(level):
    """Breathing in: cheeks and chest swell, leaning back."""
    t = level / 12.0
    return M.merge(M.wolf_blow_pose(level), {"mouth": {"pic": "frown"}, "root": _r(r=4 * t, y=-6 * t)})


def huff(m, f0, inhale, hold, blow, back, strong=1.0):
    """One huff and blow: breathe in (f0 to inhale), hold, blow out (to blow),
    back to rest (back). Returns the frames the wind blows."""
    m.key(f0, M.wolf_pose(root=_r()), "inOut")
    m.key(inhale, inhaling(12 * strong), "out")
    m.key(hold, inhaling(12 * strong), "in")
    m.key(hold + 3, blowing(12 * strong), "out")
    m.key(blow, blowing(2, armF={"r": 10}), "inOut")
    m.key(back, M.wolf_pose(root=_r()), "inOut")
    return hold + 2, blow


def idle(m, f0, f1):
    """Puffs his cheeks up, lets the air go with a shake of the head, blinks,
    wags his tail; rest at both ends."""
    span = f1 - f0
    m.key(f0, M.wolf_pose(root=_r()), "inOut")
    m.key(f0 + round(span * 0.25), M.merge(M.wolf_blow_pose(7), {"mouth": {"pic": "grin"}, "root": _r()}), "inOut")
    m.key(f0 + round(span * 0.4), M.merge(M.wolf_blow_pose(9), {"root": _r(y=-4)}), "out")
    m.key(f0 + round(span * 0.5), M.wolf_pose(head={"r": 8}, earF={"r": -10}, mouth={"pic": "blow"},
                                               root=_r()), "inOut")
    m.key(f0 + round(span * 0.58), M.wolf_pose(head={"r": -8}, earF={"r": 8}, root=_r()), "inOut")
    m.key(f0 + round(span * 0.66), M.wolf_pose(head={"r": 4}, tail={"r": 14}, root=_r()), "inOut")
    m.key(f0 + round(span * 0.8), M.wolf_pose(tail={"r": -12}, armF={"r": -20}, root=_r()), "inOut")
    m.key(f1, M.wolf_pose(root=_r()), "inOut")


def poses(m, base):
    """base - 1 the waiting pose, base to base + 12 the blowing poses 0 to 12."""
    m.key(base - 1, M.merge(M.wolf_blow_pose(0), {"root": _r()}), "hold")
    for level in range(13):
        pose = blowing(level) if level else M.merge(M.wolf_blow_pose(0), {"root": _r(r=-2)})
        m.key(base + level, pose, "hold")


def wind_prop(doc, gusts, levels=None):
    """Wind streaks from the wolf's mouth towards the house: visible in the
    frames of each gust (f0, f1), and on the blowing poses (frame: level)
    with their strength."""
    w, h = doc["size"]
    gx, gy = w / 2, h - 8
    mx, my = gx + 112 * WOLF_K, gy - 272 * WOLF_K
    p = Prop("wind", (0, 0, w, h))
    streaks = [(-26, 150, 10), (0, 220, 12), (26, 170, 10)]
    for i, (dy, length, th) in enumerate(streaks):
        y = my + dy

        def draw(svg, ow, y=y, length=length, th=th, dy=dy):
            d = (f"M {mx + 10} {y} Q {mx + length * 0.5} {y - th * 1.2 + dy * 0.2} {mx + length} {y + dy * 0.3}")
            S.tube(svg, d, th, WIND, ow)
            S.line(svg, f"M {mx + length * 0.3} {y} Q {mx + length * 0.6} {y - th * 0.6} {mx + length * 0.85} {y}",
                   ow * 0.7, WIND_SHADE)
        p.part(f"wind{i}", (mx, y - 40, mx + length + 24, y + 30), draw, joint=(mx + 10, y))
        p.key(f"wind{i}", 1, "hold", visible=False, sx=0.2, alpha=1)
        for f0, f1 in gusts:
            p.key(f"wind{i}", f0 + i, "out", visible=True, sx=0.3, alpha=0.9, dy=0)
            p.key(f"wind{i}", f0 + i + 6, "linear", sx=1.3, alpha=1, dy=-4)
            for f in range(f0 + i + 12, f1 - 6, 8):
                p.key(f"wind{i}", f, "inOut", sx=1.5 + 0.2 * ((f // 8) % 2), dy=4 if (f // 8) % 2 else -4)
            p.key(f"wind{i}", f1 - 2, "linear", sx=1.7, alpha=0)
            p.key(f"wind{i}", f1 - 1, "hold", visible=False, sx=0.2, alpha=1, dy=0)
        for frame, level in (levels or {}).items():
            show = level >= 2 + i
            p.key(f"wind{i}", frame, "hold", visible=show, sx=0.4 + 0.11 * level, alpha=min(1, 0.3 + level / 10), dy=0)
    add_parts(doc, p, "../../pictures/wolf")
    return p


def wolf_clip(name, motion, stops, gusts, levels=None, blinks=()):
    rig = wolf()
    doc = rig_clip(rig, name, motion, stops, f"{CHAR}/wolf", overlay=M.blinks(blinks))
    wind = wind_prop(doc, gusts, levels)
    return doc, wind


def wolf6():
    """1-114 huffs and blows; 115-230 puffs up and lets it go; 231 waits;
    232-244 the thirteen blowing poses."""
    m = Motion(244)
    m.key(1, M.wolf_pose(root=_r()), "inOut")
    gust = huff(m, 1, 24, 34, 94, 114)
    idle(m, 115, 230)
    poses(m, 232)
    levels = {232 + n: n for n in range(13)}
    levels[231] = 0
    return m, [114, 230, 231] + list(range(232, 245)), [gust], levels, [60, 150, 200]


def wolf7():
    """1-152 huffs and puffs and blows; 153-267 puffs; 268 rest, 269 waits;
    270-282 the thirteen blowing poses."""
    m = Motion(282)
    m.key(1, M.wolf_pose(root=_r()), "inOut")
    gust = huff(m, 1, 29, 50, 118, 152)
    idle(m, 153, 267)
    m.key(268, M.wolf_pose(root=_r()), "hold")
    poses(m, 270)
    levels = {270 + n: n for n in range(13)}
    levels[269] = 0
    return m, [152, 267, 268, 269] + list(range(270, 283)), [gust], levels, [130, 190, 240]


def wolf8():
    """1-268 blows three times in vain, out of puff at the end ("Phew!");
    269-384 puffs."""
    m = Motion(384)
    m.key(1, M.wolf_pose(root=_r()), "inOut")
    g1 = huff(m, 1, 22, 26, 77, 82)
    g2 = huff(m, 82, 104, 108, 158, 163, strong=1.0)
    g3 = huff(m, 163, 185, 189, 228, 232, strong=0.85)
    # out of puff: ears down, arms hanging, a big sigh
    tired = M.wolf_pose(earF={"r": 28}, earB={"r": 24}, head={"r": 10, "dy": 10}, armF={"r": -8}, armB={"r": 8},
                        eyeF={"pic": "closed"}, eyeB={"pic": "closed"}, mouth={"pic": "blow"}, tail={"r": 30},
                        body={"sy": 0.94}, root=_r(y=4))
    m.key(238, tired, "inOut")
    m.key(250, M.merge(tired, {"mouth": {"pic": "frown"}, "eyeF": {"pic": "open"}, "eyeB": {"pic": "open"}}), "inOut")
    m.key(268, M.wolf_pose(root=_r()), "inOut")
    idle(m, 269, 384)
    return m, [268, 384], [g1, g2, g3], None, [100, 300, 350]


# ------------------------------------------------------------ the houses --

def peeker(which):
    rig = pig(which)
    return without_shadow(scaled_rig(rig, PEEK_K, rig.name))


HEAD_PARTS = ["earL", "earR", "head", "cap", "eyeL", "eyeR", "snout", "mouth"]
ALL_PARTS = ["tail", "legL", "legR", "body"] + HEAD_PARTS + ["armL", "armR"]


def gone():
    return {n: {"visible": False} for n in ALL_PARTS}


def peek(f0, f1, side=1, hop=False):
    """A brother in an opening from f0 to f1: he comes out of the dark, looks
    about and calls out, waving, and goes back in (unseen outside the frames)."""
    import math

    def pose(f):
        if not f0 <= f <= f1:
            return gone()
        u = (f - f0) / max(1, f1 - f0)
        come = min(1.0, u * 6, (1 - u) * 6)
        s = math.sin(u * math.pi * 4)
        wave_arm = {"armR": {"r": -150 + 30 * s}} if side >= 0 else {"armL": {"r": 150 - 30 * s}}
        return M.merge(M.pig_pose(), wave_arm, {
            "head": {"r": 8 * s}, "earL": {"r": -8 * s}, "earR": {"r": -8 * s},
            "mouth": {"pic": "open" if 0.15 < u < 0.7 else "smile"},
            "root": {"a": come, "s": 0.85 + 0.15 * come, "y": -6 * abs(s) if hop else 0}})
    return pose


class PoseFn:
    """A function of the frame as a motion for compose_clip."""

    def __init__(self, frames, fn):
        self.frames, self.fn = frames, fn

    def pose_at(self, f):
        return self.fn(f)


def run_off(f0, f1, start=(0, 0), distance=420):
    """From f0 a brother jumps in fright and runs off to the right, gone at f1."""
    import math

    def pose(f):
        if f < f0 or f > f1:
            return gone()
        u = (f - f0) / max(1, f1 - f0)
        k = f - f0
        s = 1 if k % 4 < 2 else -1
        jump = -50 * math.sin(min(1.0, u * 4) * math.pi) if u < 0.25 else -12 * abs(math.sin(k * math.pi / 4))
        return M.pig_pose(armL={"r": 150}, armR={"r": -150}, legL={"r": 25 * s}, legR={"r": -25 * s},
                          mouth={"pic": "o"}, earL={"r": -18}, earR={"r": 18},
                          root={"x": start[0] + distance * max(0.0, u - 0.2) / 0.8, "y": start[1] + jump, "r": 8})
    return pose


def house_clip(name, house, frames, stops, seg, occupants):
    """The house with brothers in its doorway and windows: over its walls
    and the open door, under the window frames and the roof. occupants:
    (rig, motion, where in house space, parts or None for all, name
    prefix) in depth order; at a window only the head shows."""
    up = "../.."
    gx, gy = house.ground
    pieces = house.pieces
    cut = pieces.index("door") + 1
    layers = [house.layer(seg, parts=pieces[:cut])]
    for rig, motion, at, parts, prefix in occupants:
        layers.append(Layer(rig, motion, f"{up}/pictures/peek/{rig.name}", (gx + at[0], gy + at[1]),
                            prefix=prefix, parts=parts))
    layers.append(house.layer(seg, parts=pieces[cut:]))
    return compose_clip(name, house.size, frames, stops, layers)


def rebuild(house, f0, f1):
    """The pieces fly back together: the page can be played again."""
    return house.build_up(f0, f1, landed_by=0.9)


def shiver(house, f0, f1):
    return house.wobble(f0, f1, amplitude=2.5)


def blow_down(h, frames, slam, fall, tapped):
    """The segments of a house the wolf blows down: its door open from frame
    3, banged shut (slam: the door_slam's first frame, where it takes over,
    the segment's end); it flies apart (fall: first frame, last frame, end of
    the segment, the house gone); tapped: (first frame, end of the shiver,
    end of the fall, end of gone, end of the rebuild), built to the end."""
    s0, s1, s2 = slam
    f0, f1, f2 = fall
    t0, t1, t2, t3, t4 = tapped
    seg = Segments(frames, h.built())
    seg.add(1, 2, lambda f: h.built())
    seg.add(3, s1 - 1, lambda f: dict(h.built(), door={"pic": "open"}))
    seg.add(s1, s2, h.door_slam(s0, s2))
    seg.add(f0, f1, h.fall_apart(f0, f1, direction=1))
    seg.add(f1 + 1, f2, lambda f: h.blown())
    seg.add(t0, t1, shiver(h, t0, t1))
    seg.add(t1 + 1, t2, h.fall_apart(t1 + 1, t2, direction=1))
    seg.add(t2 + 1, t3, lambda f: h.blown())
    seg.add(t3 + 1, t4, rebuild(h, t3 + 1, t4))
    seg.add(t4 + 1, frames, lambda f: h.built())
    return seg


def straw_house():
    """1-42 Sniff-Sniff peeks out; 43-78 the house flies apart and he runs;
    79-193 the same when the wolf is tapped (in step with the wolf's blow),
    then the house comes back together."""
    h = houses.straw()
    seg = blow_down(h, 193, slam=(36, 36, 42), fall=(43, 70, 78), tapped=(79, 112, 146, 160, 190))
    p1 = peeker(1)
    at = (0, -2)

    def sniff(f):
        if f <= 42:
            return peek(4, 36)(f)
        if f <= 78:
            return run_off(56, 78)(f)
        return run_off(136, 160)(f)
    return house_clip("house", h, 193, [42, 78, 193], seg, [(p1, PoseFn(193, sniff), at, None, "pig1_")]), [p1]


def stick_house():
    """1-38 two brothers peek out (door and window); 39-91 it falls and they
    run; 92-256 the same when the wolf is tapped, then it stands again."""
    h = houses.sticks()
    seg = blow_down(h, 256, slam=(33, 34, 38), fall=(39, 72, 91), tapped=(92, 150, 190, 215, 250))
    p1, p2 = peeker(1), peeker(2)

    def sniff(f):
        if f <= 38:
            return peek(3, 32)(f)
        if f <= 91:
            return run_off(58, 91, distance=480)(f)
        return run_off(175, 212, distance=480)(f)

    def snuff_at_window(f):
        return peek(6, 32, side=-1, hop=True)(f) if f <= 38 else gone()

    def snuff(f):
        if f <= 91:
            return run_off(62, 91, distance=620)(f)
        return run_off(179, 214, distance=620)(f)
    return house_clip("house", h, 256, [38, 91, 256], seg,
                      [(p2, PoseFn(256, snuff_at_window), (-70, -31), HEAD_PARTS, "pig2w_"),
                       (p2, PoseFn(256, snuff), (-70, -2), None, "pig2_"),
                       (p1, PoseFn(256, sniff), (39, -2), None, "pig1_")]), [p1, p2]


def brick_house():
    """1-20 the three brothers laugh at the windows and the door."""
    h = houses.bricks()
    seg = Segments(20, h.built())
    seg.add(1, 1, lambda f: h.built())
    seg.add(2, 19, lambda f: dict(h.built(), door={"pic": "open"}, windowL={"pic": "open"},
                                  windowR={"pic": "open"}))
    seg.add(20, 20, lambda f: h.built())
    import math

    def laugh(f0, f1):
        def pose(f):
            if not f0 <= f <= f1:
                return gone()
            s = math.sin((f - f0) * math.pi / 3)
            return M.pig_pose(eyeL={"pic": "happy"}, eyeR={"pic": "happy"}, mouth={"pic": "open"},
                              armL={"r": -150, "sy": 0.55}, armR={"r": 150, "sy": 0.55},
                              head={"r": 6 * s}, root={"y": -6 * abs(s)})
        return pose
    p1, p2, p3 = peeker(1), peeker(2), peeker(3)
    occupants = [(p1, PoseFn(20, laugh(2, 19)), (-94, -36), HEAD_PARTS, "pig1_"),
                 (p2, PoseFn(20, laugh(2, 19)), (94, -28), HEAD_PARTS, "pig2_"),
                 (p3, PoseFn(20, laugh(2, 19)), (0, -6), None, "pig3_")]
    return house_clip("house", h, 20, [20], seg, occupants), [p1, p2, p3]


# ---------------------------------------------------------------- others --

def seesaw():
    """The seesaw (kacheli): a plank on a rubber seat that rocks up and down
    eight times and settles (1-121)."""
    p = Prop("kacheli", (0, 0, 340, 200), frames=121)
    cx, cy = 170, 150

    def base(svg, ow):
        S.shaded(svg, S.path(f"M {cx - 34} {cy + 44} L {cx} {cy - 6} L {cx + 34} {cy + 44} Z"), G.WOOD, G.WOOD_SHADE,
                 (-3, -3), ow)
        S.shaded(svg, S.ellipse(cx, cy - 4, 16, 12), "#4B4F55", "#34373C", (-2, -2), ow)

    def plank(svg, ow):
        S.shaded(svg, S.rect(cx - 150, cy - 20, 300, 18, 8), G.ACCENT, "#D0431E", (-3, -3), ow)
        for sx in (-1, 1):
            S.shaded(svg, S.rect(cx + sx * 128 - 8, cy - 50, 16, 32, 4), G.WOOD, G.WOOD_SHADE, (-2, -2), ow)
            S.shaded(svg, S.rect(cx + sx * 128 - 18, cy - 56, 36, 10, 5), G.STRAW, G.STRAW_SHADE, (-2, -2), ow)
    p.part("plank", (cx - 160, cy - 62, cx + 160, cy + 4), plank, joint=(cx, cy - 10))
    p.part("base", (cx - 40, cy - 20, cx + 40, cy + 48), base)
    p.key("plank", 1, "inOut", r=0)
    for k in range(8):
        f = round(3 + k * 14.4)
        p.key("plank", f + 7, "inOut", r=14 if k % 2 == 0 else -14, dy=-3)
    p.key("plank", 115, "out", r=3, dy=0)
    p.key("plank", 118, "inOut", r=-1)
    p.key("plank", 121, "linear", r=0)
    return p


def grass():
    """Tall grass in front (trava): 2-134 it bends flat in the wind and springs back."""
    p = Prop("trava", (0, 0, 1280, 800), frames=134)
    tufts = [(470, 760, 0.9), (545, 772, 0.75), (985, 770, 0.85), (1060, 778, 0.7), (1160, 768, 0.95), (1215, 780, 0.7)]
    for i, (x, y, k) in enumerate(tufts):
        def tuft(svg, ow, x=x, y=y, k=k):
            d = (f"M {x - 16 * k} {y} Q {x - 14 * k} {y - 40 * k} {x - 26 * k} {y - 70 * k} "
                 f"Q {x - 6 * k} {y - 44 * k} {x - 4 * k} {y - 14 * k} Q {x} {y - 60 * k} {x + 4 * k} {y - 92 * k} "
                 f"Q {x + 14 * k} {y - 50 * k} {x + 10 * k} {y - 14 * k} Q {x + 20 * k} {y - 40 * k} {x + 34 * k} {y - 64 * k} "
                 f"Q {x + 24 * k} {y - 26 * k} {x + 18 * k} {y} Z")
            S.shaded(svg, S.path(d), G.MEADOW, G.MEADOW_SHADE, (-3, -3), ow)
        p.part(f"tuft{i}", (x - 32 * k, y - 98 * k, x + 40 * k, y + 4), tuft, joint=(x, y))
        n = f"tuft{i}"
        p.key(n, 1, "inOut", r=0)
        p.key(n, 2, "inOut", r=0)
        lag = i % 3
        for f, r in ((14, 30), (24, 22), (34, 36), (46, 28), (60, 38), (74, 30), (88, 36), (102, 26), (114, 14),
                     (122, -8), (128, 4), (134, 0)):
            p.key(n, min(134, f + lag), "inOut", r=r, sy=1 - r / 120)
    return p


def chimney_smoke(at):
    """A small puff of smoke from the brick house's chimney (truba)."""
    x, y = at
    p = Prop("truba", (x - 80, y - 200, x + 120, y + 20), frames=36)
    for i, (dx, dy, r) in enumerate(((4, -20, 14), (18, -54, 20), (36, -100, 26))):
        def puff(svg, ow, cx=x + dx, cy=y + dy, r=r):
            d = (f"M {cx - r} {cy + r * 0.5} Q {cx - r * 1.3} {cy - r * 0.2} {cx - r * 0.5} {cy - r * 0.5} "
                 f"Q {cx - r * 0.2} {cy - r * 1.2} {cx + r * 0.4} {cy - r * 0.7} Q {cx + r * 1.3} {cy - r * 0.5} "
                 f"{cx + r} {cy + r * 0.5} Z")
            S.shaded(svg, S.path(d), SMOKE, SMOKE_SHADE, (-r * 0.15, -r * 0.15), ow)
        n = f"puff{i}"
        p.part(n, (x + dx - r * 1.5, y + dy - r * 1.4, x + dx + r * 1.5, y + dy + r), puff, joint=(x, y))
        p.key(n, 1, "hold", visible=i == 0, s=0.5, alpha=0.9)
        f0 = 2 + i * 5
        p.key(n, f0, "out", visible=True, s=0.3, alpha=1)
        p.key(n, f0 + 14, "linear", s=1.0, alpha=0.9, dx=10)
        p.key(n, f0 + 24, "linear", s=1.3, alpha=0, dx=30, dy=-30)
        p.key(n, min(36, f0 + 25), "hold", visible=i == 0, s=0.5 if i == 0 else 0.3, alpha=0.9 if i == 0 else 0,
              dx=0, dy=0)
    p.key("puff0", 36, "hold", visible=True, s=0.5, alpha=0.9, dx=0, dy=0)
    return p


def postbox_in_wind(frames=343):
    """1-64 the tap move (the lid flaps); 65-343 it rattles and spins on its
    post in the wind and comes to rest."""
    import math
    rig = props.postbox()
    flap = props.postbox_flap(64)
    seg = Segments(frames, {})
    seg.add(1, 64, flap.pose_at)

    def wind(f):
        u = (f - 65) / (frames - 65)
        fade = min(1.0, u * 8, (1 - u) * 5)
        k = f - 65
        spin = math.cos(k * math.pi / 9) if 0.15 < u < 0.8 else 1.0
        if abs(spin) < 0.2:
            spin = 0.2 if spin >= 0 else -0.2
        return {"box": {"r": 6 * fade * math.sin(k * 1.7), "sx": spin},
                "lid": {"sy": 1 - 1.6 * fade * (0.5 + 0.5 * math.sin(k * 0.9))},
                "flag": {"r": -70 * fade * (0.5 + 0.5 * math.sin(k * 1.3))},
                "post": {"r": 3 * fade * math.sin(k * 1.1)}}
    seg.add(65, frames, wind)
    return props.clip(rig, "postbox", frames, [64, frames], seg)


# ----------------------------------------------------------------- pages --

def _files(page, objects, order, bg):
    """objects: name -> (doc, ground in the doc, where in the scene, scale)."""
    pic = f"pictures/page{page}"
    out = [(f"{pic}/background.svg", bg)]
    for name, (doc, _g, _at, _k) in objects.items():
        out.append((f"clips/page{page}/{name}.clip.json", dump(doc)))
    children = [standing(n, objects[n][0], objects[n][1], objects[n][2], objects[n][3]) for n in order]
    out.append((f"clips/page{page}/Page{page}Scene.clip.json", dump(scene_doc(f"Page{page}Scene", children))))
    out.append((f"clips/page{page}/Page{page}BG.clip.json",
                dump(plain_clip(f"Page{page}BG", (1440, 900), f"{UP}/{pic}/background.svg"))))
    return out


def _wolf_object(spec):
    motion, stops, gusts, levels, blinks = spec
    doc, wind = wolf_clip("wolf", motion, stops, gusts, levels, blinks)
    w, h = doc["size"]
    return (doc, (w / 2, h - 8), WOLF_AT, WOLF_K), wind


def _shared_pictures(winds, peekers):
    out = []
    for wind in winds:
        out += wind.picture_files("pictures/wolf")
    for rig in peekers:
        out += [(f"pictures/peek/{rig.name}/{fn}", t) for _k, fn, t in rig.picture_svgs()]
    return out


def page6():
    wolf_obj, wind = _wolf_object(wolf6())
    house, peekers = straw_house()
    h = houses.straw()
    objects = {
        "wolf": wolf_obj,
        "house": (house, h.ground, (770, 704), HOUSE_K),
        "chuchelo": (props.clip(props.scarecrow(), "chuchelo", 60, [60], props.scarecrow_wave(60)),
                     props.GROUND["chuchelo"], (1085, 690), 0.82),
    }
    bg = meadow_svg(6, [(60, 640, 150, "round"), (1250, 630, 170, "pine"), (1380, 640, 150, "round")],
                    [(310, 300, 110), (1130, 320, 130)],
                    field="M 980 660 Q 1200 630 1490 650 L 1490 720 Q 1200 700 960 712 Z")
    return _files(6, objects, ["chuchelo", "house", "wolf"], bg), [wind], peekers


def page7():
    wolf_obj, wind = _wolf_object(wolf7())
    house, peekers = stick_house()
    h = houses.sticks()
    owl = props.owl()
    hoot, blink = props.owl_hoot(62, hoots=(11, 22, 41), blinks=(4, 30, 52))
    objects = {
        "wolf": wolf_obj,
        "house": (house, h.ground, (760, 704), HOUSE_K),
        "kacheli": (seesaw().doc(f"{UP}/pictures/page7/kacheli"), (170, 194), (1010, 772), 0.85),
        "owl": (props.clip(owl, "owl", 62, [62], hoot, overlay=blink),
                props.GROUND["owl"], (1172, 438), 0.9),
    }
    bg = meadow_svg(7, [(80, 640, 160, "pine"), (1230, 640, 180, "round"), (1400, 630, 160, "pine")],
                    [(350, 305, 120), (1110, 315, 120)])
    files = [(p, t) for p, t in _files(7, objects, ["kacheli", "house", "owl", "wolf"], bg)
             if not p.endswith("Page7Scene.clip.json")]
    # the owl sits on a post: a picture of the scene, under the owl
    children = [standing(n, objects[n][0], objects[n][1], objects[n][2], objects[n][3]) for n in ("house", "kacheli")]
    children.append(("post", None, 0, 0, None))
    children += [standing(n, objects[n][0], objects[n][1], objects[n][2], objects[n][3]) for n in ("owl", "wolf")]
    files.append(("clips/page7/Page7Scene.clip.json", dump(scene_doc(
        "Page7Scene", children, pictures={"post": f"{UP}/pictures/page7/post.svg"}))))
    files.append(("pictures/page7/post.svg", post_svg()))
    files += seesaw().picture_files("pictures/page7/kacheli")
    return files, [wind], peekers


def post_svg():
    s = S.Svg(0, 0, 1280, 800)
    S.shaded(s, S.path("M 1156 440 L 1188 440 L 1194 712 L 1150 712 Z"), G.WOOD, G.WOOD_SHADE, (-3, -3))
    S.line(s, "M 1162 500 L 1172 520 M 1180 600 L 1170 626", 2.2, G.WOOD_SHADE)
    S.flat(s, S.ellipse(1172, 440, 18, 6), "#D9B07A")
    return s.text()


def page8():
    wolf_obj, wind = _wolf_object(wolf8())
    house, peekers = brick_house()
    h = houses.bricks()
    at, k = (760, 706), HOUSE_K
    # the chimney's top in scene space (house space (106, -330))
    chim = (at[0] + 106 * k, at[1] - 330 * k)
    smoke = chimney_smoke(chim)
    post = postbox_in_wind()
    objects = {
        "wolf": wolf_obj,
        "house": (house, h.ground, at, k),
        "postbox": (post, props.GROUND["postbox"], (1090, 708), 0.9),
        "truba": (smoke.doc(f"{UP}/pictures/page8/truba"), (0, 0), (smoke.box[0], smoke.box[1]), 1.0),
        "trava": (grass().doc(f"{UP}/pictures/page8/trava"), (0, 0), (0, 0), 1.0),
    }
    bg = meadow_svg(8, [(70, 640, 160, "round"), (1250, 630, 180, "pine"), (1390, 640, 150, "round")],
                    [(330, 300, 110), (1180, 305, 120)])
    files = _files(8, objects, ["truba", "house", "postbox", "wolf", "trava"], bg)
    files += smoke.picture_files("pictures/page8/truba") + grass().picture_files("pictures/page8/trava")
    return files, [wind], peekers


def files():
    """(path below art/, text) of pages 6, 7 and 8."""
    out, winds, peekers = [], [], {}
    for fn in (page6, page7, page8):
        f, w, p = fn()
        out += f
        winds += w
        for rig in p:
            peekers[rig.name] = rig
    out += _shared_pictures(winds[:1], peekers.values())
    seen = {}
    for path, text in out:
        seen[path] = text
    return list(seen.items())
