"""The story's props and small friends, the same drawing on every page they
appear on: Sniff-Sniff's scarecrow (`chuchelo`), his ball, Snuff-Snuff's owl,
Snaff-Snaff's wheelbarrow (`telega`) and the postbox.

Each is a rig (rig.py) in its own space, origin on the ground (the owl: on
the branch it sits on) under its middle; pictures in pictures/props/NAME.
Each has a tap move of frames 1 to n that begins and ends in its rest pose:

    rig = props.owl(); motion = props.owl_hoot(63)
    doc = compose_clip("owl", props.SIZES["owl"], 63, [63],
                       [Layer(rig, motion, "../../pictures/props/owl", props.GROUND["owl"])])
"""

import math

from . import svg as S
from .clips import Motion
from .compose import Layer, compose_clip, picture_files
from .rig import Part, Rig
from .scenery import (ACCENT, BRICK, BRICK_SHADE, CREAM, CREAM_SHADE, STRAW, STRAW_SHADE, WOOD,
                      WOOD_SHADE)

CAP = "#3E7CC9"
CAP_SHADE = "#2D5E9C"
PUPIL = "#2B1A12"
OWL = "#9C7650"
OWL_SHADE = "#7C5A3A"
OWL_BELLY = "#E9D3A8"
OWL_BELLY_SHADE = "#D2B683"
BEAK = "#F2A93B"
BEAK_SHADE = "#D48A22"
METAL = "#9BA3AA"
METAL_SHADE = "#7D8791"

PICTURES = "pictures/props"

# the frame of each prop's clip and its ground point in it
SIZES = {"chuchelo": (260, 330), "ball": (120, 200), "owl": (150, 170), "telega": (300, 190),
         "postbox": (220, 250)}
GROUND = {"chuchelo": (130, 322), "ball": (60, 192), "owl": (75, 160), "telega": (150, 182),
          "postbox": (110, 242)}


def _p(name, parent, joint, box, pictures, default=None):
    return Part(name, parent, joint, box, pictures, default)


# ------------------------------------------------------------- scarecrow --

def scarecrow():
    """A straw-stuffed scarecrow on a pole: patched blue shirt, sack face with
    button eyes and a stitched smile, a straw hat, straw tufts for hands."""
    def post(svg, ow):
        S.shaded(svg, S.capsule(0, -4, 0, -210, 8), WOOD, WOOD_SHADE, (-2, -2), ow)

    def shirt(svg, ow):
        d = "M -42 -196 Q 0 -208 42 -196 L 50 -120 Q 0 -108 -50 -120 Z"
        S.shaded(svg, S.path(d), CAP, CAP_SHADE, (-4, -4), ow)
        S.shaded(svg, S.rect(-30, -168, 22, 20, 3), ACCENT, "#D0431E", (-2, -2), ow)
        S.line(svg, "M -28 -166 L -24 -162 M -14 -166 L -10 -162 M -28 -152 L -24 -156", ow * 0.6)
        S.flat(svg, S.circle(12, -176, 4), STRAW, ow * 0.7)
        S.flat(svg, S.circle(12, -156, 4), STRAW, ow * 0.7)
        # straw poking out below the shirt
        S.shaded(svg, S.path("M -40 -122 L -34 -98 L -26 -118 L -16 -96 L -8 -116 L 2 -94 L 10 -116 "
                             "L 20 -96 L 28 -118 L 36 -100 L 42 -121 Q 0 -110 -40 -122 Z"),
                 STRAW, STRAW_SHADE, (-2, -2), ow)

    def arm(side):
        sx = -1 if side == "L" else 1

        def draw(svg, ow):
            S.shaded(svg, S.capsule(sx * 36, -190, sx * 96, -184, 13), CAP, CAP_SHADE, (-3, -3), ow)
            x = sx * 104
            S.shaded(svg, S.path(f"M {x - sx * 6} -194 L {x + sx * 18} -204 L {x + sx * 10} -192 L {x + sx * 26} -190 "
                                 f"L {x + sx * 10} -182 L {x + sx * 20} -170 L {x - sx * 4} -176 Z"),
                     STRAW, STRAW_SHADE, (-2, -2), ow)
        x0, x1 = (-136, -20) if side == "L" else (20, 136)
        return _p(f"arm{side}", "shirt", (sx * 38, -190), (x0, -212, x1, -160), {"arm": draw})

    def head(svg, ow):
        S.shaded(svg, S.ellipse(0, -236, 34, 32), CREAM, CREAM_SHADE, (-4, -4), ow)
        S.line(svg, "M -16 -222 Q 0 -210 16 -222", ow)
        S.line(svg, "M -12 -219 L -10 -214 M 0 -216 L 0 -211 M 12 -219 L 10 -214", ow * 0.7)
        for x in (-12, 12):
            S.flat(svg, S.circle(x, -240, 5.5), PUPIL, outline=False)
            S.flat(svg, S.circle(x - 1.5, -242, 1.6), "#FFFFFF", outline=False)
        S.flat(svg, S.circle(0, -229, 4.5), ACCENT, ow * 0.7)

    def hat(svg, ow):
        S.shaded(svg, S.path("M -52 -256 Q 0 -272 52 -256 Q 56 -248 46 -248 Q 0 -258 -46 -248 Q -56 -248 -52 -256 Z"),
                 STRAW, STRAW_SHADE, (-2, -2), ow)
        S.shaded(svg, S.path("M -28 -259 Q -28 -296 0 -298 Q 28 -296 28 -259 Q 0 -266 -28 -259 Z"),
                 STRAW, STRAW_SHADE, (-3, -3), ow)
        S.flat(svg, S.path("M -28 -266 Q 0 -273 28 -266 L 28 -259 Q 0 -266 -28 -259 Z"), ACCENT, ow * 0.8)

    parts = [
        _p("post", None, (0, -4), (-12, -220, 12, 4), {"post": post}),
        _p("shirt", None, (0, -150), (-56, -212, 56, -90), {"shirt": shirt}),
        arm("L"), arm("R"),
        _p("head", "shirt", (0, -204), (-38, -272, 38, -200), {"head": head}),
        _p("hat", "head", (0, -258), (-58, -302, 58, -244), {"hat": hat}),
    ]
    return Rig("chuchelo", 1.0, parts)


def scarecrow_wave(frames=60, flaps=3):
    """The scarecrow flaps its straw arms `flaps` times, its head bobbing and
    the hat hopping, and comes back to rest by the last frame."""
    m = Motion(frames)
    m.key(1, {}, "inOut")
    beat = (frames - 8) / flaps
    for i in range(flaps):
        f = 1 + beat * i
        m.key(round(f + beat * 0.25), {"armL": {"r": 38}, "armR": {"r": -38}, "head": {"r": -8, "dy": -4},
                                        "hat": {"dy": -8, "r": -6}, "shirt": {"r": -3}}, "inOut")
        m.key(round(f + beat * 0.5), {"armL": {"r": -22}, "armR": {"r": 22}, "head": {"r": 6},
                                       "hat": {"r": 4}, "shirt": {"r": 2}}, "inOut")
        m.key(round(f + beat * 0.75), {"armL": {"r": 26}, "armR": {"r": -26}, "head": {"r": -4, "dy": -2},
                                        "hat": {"dy": -4}, "shirt": {"r": -1}}, "inOut")
    m.key(frames - 6, {"armL": {"r": -6}, "armR": {"r": 6}}, "inOut")
    m.key(frames, {}, "inOut")
    return m


# ------------------------------------------------------------------ ball --

def ball():
    """A beach ball in the book's colours."""
    r = 34

    def draw(svg, ow):
        cid = svg.uid("ball")
        svg.define(f'<clipPath id="{cid}"><circle cx="0" cy="{-r}" r="{r}"/></clipPath>')
        S.flat(svg, S.circle(0, -r, r), "#FFFFFF", outline=False)
        svg.add(f'<g clip-path="url(#{cid})">')
        for k, col in enumerate((ACCENT, CAP, STRAW)):
            a = math.radians(120 * k)
            d = (f"M 0 {-r} L {S.fmt(math.sin(a - 0.5) * 60)} {S.fmt(-r - math.cos(a - 0.5) * 60)} "
                 f"L {S.fmt(math.sin(a + 0.5) * 60)} {S.fmt(-r - math.cos(a + 0.5) * 60)} Z")
            svg.add(d and f'<path d="{d}" fill="{col}"/>')
        svg.add(f'<circle cx="8" cy="{-r + 8}" r="{r}" fill="none" stroke="#000" stroke-opacity="0.12" '
                f'stroke-width="12"/></g>')
        S.flat(svg, S.circle(0, -r, 7), "#FFFFFF", ow * 0.8)
        S.flat(svg, S.circle(0, -r, r), "none", ow)

    def shadow(svg, ow):
        svg.add('<ellipse cx="0" cy="0" rx="30" ry="7" fill="#2E4A1C" opacity="0.22"/>')

    parts = [
        Part("shadow", None, (0, 0), (-34, -9, 34, 9), {"shadow": shadow}),
        Part("ball", None, (0, -r), (-r - 3, -2 * r - 3, r + 3, 3), {"ball": draw}),
    ]
    return Rig("ball", 1.0, parts)


def ball_bounce(frames=38, heights=(120, 70, 36, 14)):
    """Bounces on the spot, each bounce lower, spinning; squashes where it
    lands and ends resting as it began."""
    m = Motion(frames)
    n = len(heights)
    # landing frames spaced like a real bounce: each flight shorter
    lengths = [math.sqrt(h) for h in heights]
    total = sum(lengths)
    span = frames - 5
    f = 1
    m.key(1, {}, "out")
    spin = 0
    for h, ln in zip(heights, lengths):
        dur = span * ln / total
        top = f + dur / 2
        land = f + dur
        spin += 360 * ln / total
        m.key(round(top), {"root": {"y": -h}, "ball": {"r": spin * 0.5}, "shadow": {"s": max(0.5, 1 - h / 200)}}, "in")
        m.key(round(land), {"ball": {"r": spin, "sy": 0.84, "sx": 1.12}}, "out")
        f = land
    m.key(frames - 2, {"ball": {"r": 360, "sy": 1.02}}, "inOut")
    m.key(frames, {"ball": {"r": 360}}, "inOut")
    return m


# ------------------------------------------------------------------- owl --

def owl():
    """Snuff-Snuff's friend the owl, sitting on a branch (origin: where the
    feet grip it)."""
    def body(svg, ow):
        S.shaded(svg, S.ellipse(0, -56, 40, 52), OWL, OWL_SHADE, (-5, -5), ow)
        S.shaded(svg, S.ellipse(2, -46, 26, 36), OWL_BELLY, OWL_BELLY_SHADE, (-3, -3), ow)
        S.line(svg, "M -8 -58 q 4 4 8 0 q 4 4 8 0 M -10 -40 q 4 4 8 0 q 4 4 8 0 q 4 4 8 0", ow * 0.7, OWL_BELLY_SHADE)

    def wing(side):
        sx = -1 if side == "L" else 1

        def draw(svg, ow):
            d = (f"M {sx * 30} -84 Q {sx * 50} -70 {sx * 48} -40 Q {sx * 46} -16 {sx * 30} -10 "
                 f"Q {sx * 34} -40 {sx * 30} -84 Z")
            S.shaded(svg, S.path(d), OWL_SHADE, "#5E432A", (-2, -2), ow)
        x0, x1 = (-56, -24) if side == "L" else (24, 56)
        return Part(f"wing{side}", "body", (sx * 32, -80), (x0, -90, x1, -4), {"wing": draw})

    def head(svg, ow):
        d = ("M -42 -118 Q -44 -156 -30 -166 L -22 -150 Q 0 -158 22 -150 L 30 -166 Q 44 -156 42 -118 "
             "Q 40 -88 0 -88 Q -40 -88 -42 -118 Z")
        S.shaded(svg, S.path(d), OWL, OWL_SHADE, (-4, -4), ow)
        S.flat(svg, S.ellipse(-17, -122, 17, 18), OWL_BELLY, ow * 0.8)
        S.flat(svg, S.ellipse(17, -122, 17, 18), OWL_BELLY, ow * 0.8)

    def eye(side):
        cx = -17 if side == "L" else 17

        def open_(svg, ow):
            S.flat(svg, S.circle(cx, -122, 12), "#FFFFFF", ow * 0.8)
            S.flat(svg, S.circle(cx + 1, -121, 7), PUPIL, outline=False)
            S.flat(svg, S.circle(cx - 1.5, -124, 2.4), "#FFFFFF", outline=False)

        def closed(svg, ow):
            S.line(svg, f"M {cx - 11} -122 Q {cx} -114 {cx + 11} -122", ow * 1.1)
        return Part(f"eye{side}", "head", (cx, -122), (cx - 15, -137, cx + 15, -107),
                    {"open": open_, "closed": closed})

    def beak(svg, ow):
        S.shaded(svg, S.path("M -7 -112 L 7 -112 L 0 -98 Z"), BEAK, BEAK_SHADE, (-1, -1), ow * 0.8)

    def beak_open(svg, ow):
        S.shaded(svg, S.path("M -8 -114 L 8 -114 L 0 -106 Z"), BEAK, BEAK_SHADE, (-1, -1), ow * 0.8)
        S.shaded(svg, S.path("M -6 -103 L 6 -103 L 0 -95 Z"), BEAK, BEAK_SHADE, (-1, -1), ow * 0.8)
        S.flat(svg, S.rect(-5, -106, 10, 3), "#8A2E3A", outline=False)

    def feet(svg, ow):
        for x in (-14, 14):
            S.line(svg, f"M {x - 7} 2 L {x - 4} -8 M {x} 3 L {x} -8 M {x + 7} 2 L {x + 4} -8", ow * 1.6, BEAK_SHADE)

    parts = [
        Part("feet", None, (0, 0), (-26, -12, 26, 6), {"feet": feet}),
        Part("body", None, (0, -8), (-44, -110, 44, -2), {"body": body}),
        wing("L"), wing("R"),
        Part("head", "body", (0, -92), (-46, -170, 46, -84), {"head": head}),
        eye("L"), eye("R"),
        Part("beak", "head", (0, -108), (-11, -117, 11, -93), {"shut": beak, "open": beak_open}),
    ]
    return Rig("owl", 1.0, parts)


def owl_hoot(frames=63, hoots=(10, 21, 39), blinks=(4, 30, 52)):
    """Blinks and hoots: each hoot a puff of the chest, the head bobbing up
    with the beak open; the wings lift once; rest at both ends."""
    m = Motion(frames)
    m.key(1, {}, "inOut")
    for f in hoots:
        m.key(f - 3, {"body": {"sy": 0.96, "sx": 1.03}}, "out")
        m.key(f, {"body": {"sy": 1.06, "sx": 0.98}, "head": {"dy": -6, "r": -5}, "beak": {"pic": "open"}}, "inOut")
        m.key(f + 5, {}, "inOut")
    m.key(44, {}, "inOut")
    m.key(48, {"wingL": {"r": 40}, "wingR": {"r": -40}, "head": {"r": 8}}, "inOut")
    m.key(52, {"wingL": {"r": 5}, "wingR": {"r": -5}, "head": {"r": -6}}, "inOut")
    m.key(56, {"wingL": {"r": 30}, "wingR": {"r": -30}}, "inOut")
    m.key(frames, {}, "inOut")
    shut = set()
    for f in blinks:
        shut.update((f, f + 1, f + 2))

    def overlay(f):
        return {"eyeL": {"pic": "closed"}, "eyeR": {"pic": "closed"}} if f in shut else {}
    return m, overlay


# ------------------------------------------------------------ wheelbarrow --

def wheelbarrow(load=True):
    """Snaff-Snaff's wheelbarrow, wheel in front (on the left), handles to
    the right, a load of bricks."""
    def wheel(svg, ow):
        S.shaded(svg, S.circle(-86, -30, 30), "#5C4B40", "#463930", (-3, -3), ow)
        S.flat(svg, S.circle(-86, -30, 16), METAL, ow)
        S.line(svg, "M -86 -46 L -86 -14 M -102 -30 L -70 -30", ow, METAL_SHADE)
        S.flat(svg, S.circle(-86, -30, 5), METAL_SHADE, ow * 0.8)

    def frame_(svg, ow):
        S.tube(svg, "M -86 -30 L -20 -44 L 126 -96", 7, WOOD, ow)
        S.tube(svg, "M 40 -56 L 52 -4 M 60 -60 L 76 -4", 6, WOOD, ow)
        S.shaded(svg, S.path("M -70 -108 L 70 -108 L 44 -50 L -40 -48 Z"), ACCENT, "#D0431E", (-4, -4), ow)
        S.line(svg, "M -62 -96 L 64 -96", ow * 0.8, "#D0431E")
        if load:
            for x, y in ((-44, -118), (-6, -118), (32, -118), (-24, -136), (14, -136)):
                S.shaded(svg, S.rect(x - 18, y - 9, 36, 18, 3), BRICK, BRICK_SHADE, (-2, -2), ow)

    parts = [
        Part("tray", None, (-86, -30), (-96, -150, 136, 2), {"tray": frame_}),
        Part("wheel", "tray", (-86, -30), (-120, -64, -52, 4), {"wheel": wheel}),
    ]
    return Rig("telega", 1.0, parts)


def wheelbarrow_roll(frames=40, distance=70):
    """Rolls forward (to the left) with its handles lifted, the wheel turning,
    a little jolt over a bump, and rolls back to where it stood."""
    wheel_turn = 360 * distance / (2 * math.pi * 30)
    half = frames // 2
    m = Motion(frames)
    m.key(1, {}, "inOut")
    m.key(5, {"tray": {"r": -6}}, "inOut")
    m.key(half - 4, {"root": {"x": -distance * 0.85}, "tray": {"r": -6}, "wheel": {"r": -wheel_turn * 0.85}}, "out")
    m.key(half, {"root": {"x": -distance, "y": -4}, "tray": {"r": -9}, "wheel": {"r": -wheel_turn}}, "inOut")
    m.key(half + 4, {"root": {"x": -distance}, "tray": {"r": -5}, "wheel": {"r": -wheel_turn}}, "inOut")
    m.key(frames - 4, {"root": {"x": -6}, "tray": {"r": -4}, "wheel": {"r": -wheel_turn * 0.1}}, "out")
    m.key(frames, {}, "inOut")
    return m


# --------------------------------------------------------------- postbox --

def postbox():
    """A round-topped postbox on a wooden post, its lid a flap on the front
    slot and a little flag on its side."""
    def post(svg, ow):
        S.shaded(svg, S.rect(-9, -140, 18, 142, 3), WOOD, WOOD_SHADE, (-2, -2), ow)

    def box(svg, ow):
        S.shaded(svg, S.path("M -52 -140 L -52 -196 Q -52 -226 0 -226 Q 52 -226 52 -196 L 52 -140 Z"),
                 CAP, CAP_SHADE, (-5, -5), ow)
        S.flat(svg, S.rect(-30, -196, 60, 10, 4), "#23466F", ow * 0.8)
        S.shaded(svg, S.path("M -18 -166 L 18 -166 L 18 -152 L -18 -152 Z"), CREAM, CREAM_SHADE, (-1, -1), ow * 0.8)
        S.line(svg, "M -12 -160 L 12 -160", ow * 0.6, CREAM_SHADE)

    def lid(svg, ow):
        S.shaded(svg, S.rect(-36, -204, 72, 14, 5), "#5A8FD6", CAP_SHADE, (-2, -2), ow)

    def flag(svg, ow):
        S.tube(svg, "M 52 -160 L 80 -160", 5, METAL, ow)
        S.shaded(svg, S.path("M 74 -176 L 96 -176 L 96 -156 L 74 -156 Z"), ACCENT, "#D0431E", (-2, -2), ow)

    parts = [
        Part("post", None, (0, 0), (-14, -146, 14, 6), {"post": post}),
        Part("box", None, (0, -140), (-58, -232, 58, -134), {"box": box}),
        Part("flag", "box", (54, -160), (48, -182, 102, -150), {"flag": flag}),
        Part("lid", "box", (0, -204), (-42, -210, 42, -186), {"lid": lid}),
    ]
    return Rig("postbox", 1.0, parts)


def postbox_flap(frames=64, clanks=(2, 17, 36, 48)):
    """The lid flaps up and clanks down at each of `clanks`, the box jumping a
    little and the flag flicking up; rests at both ends."""
    m = Motion(frames)
    m.key(1, {}, "out")
    for i, f in enumerate(clanks):
        up = max(1, f - 5)
        if up > 1:
            # the flap swings up on its top edge (seen from the front: it folds over)
            m.key(up, {"lid": {"sy": -0.8 if i % 2 == 0 else -0.5}, "box": {"r": 2 if i % 2 else -2},
                       "flag": {"r": -60}}, "in")
        m.key(f, {"box": {"dy": -3}, "flag": {"r": -20}}, "out")
        m.key(min(frames - 1, f + 4), {"flag": {"r": -40 if i < len(clanks) - 1 else 0}}, "inOut")
    m.key(frames, {}, "inOut")
    return m


# --------------------------------------------------------------- output --

def all_rigs():
    return [scarecrow(), ball(), owl(), wheelbarrow(), postbox()]


def write_pictures(write, art):
    import os
    for rig in all_rigs():
        for stem, text in picture_files(rig):
            write(os.path.join(art, PICTURES, rig.name, f"{stem}.svg"), text)


def clip(rig, name, frames, stops, motion, overlay=None, depth=2):
    up = "../" * depth
    layer = Layer(rig, motion, f"{up}{PICTURES}/{rig.name}", GROUND[rig.name], overlay=overlay)
    return compose_clip(name, SIZES[rig.name], frames, stops, [layer])
