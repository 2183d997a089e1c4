"""The brothers' three houses, the same drawing on every page they stand on:
Sniff-Sniff's straw house, Snuff-Snuff's house of sticks and planks, and
Snaff-Snaff's brick house.

A house is a rig of loose pieces (walls, door, windows, roof, and the heap
it is built from) in house space: origin on the ground under the middle of
the front wall, y down, one unit a pixel of the normal set at the house's
own size (a page scales the house object). Its moves are functions of the
frame, each a segment that a page places where its script wants it:

    h = houses.straw()
    seg = Segments(151, h.unbuilt())
    seg.add(1, 138, h.build_up(1, 138))
    seg.add(139, 151, h.wobble(139, 151))
    doc = h.clip("house", 151, [138, 151], seg)

`built()`, `unbuilt()` and `blown()` are the poses between the segments:
a build starts from `unbuilt()` and ends in `built()`; `wobble`, `door_slam`
begin and end in `built()`; `fall_apart` goes from `built()` to `blown()`
(nothing left standing). Depth order, bottom first: back pieces (the dark
doorway and window openings), then `OCCUPANT`: the place for a pig who looks
out (a layer of `compose.Layer(parts=...)` between `back_parts()` and
`front_parts()`), then the door, window frames, walls' front and roof.
"""

import math
import random

from . import svg as S
from .compose import Layer, compose_clip, picture_files
from .rig import Part, Rig
from .scenery import BRICK, BRICK_SHADE, CREAM, GLASS, STRAW, STRAW_SHADE, WOOD, WOOD_SHADE

DARK = "#3A2418"
DARK_SHADE = "#2A1910"
SLATE = "#6C8EA4"
SLATE_SHADE = "#557489"
STONE = "#C9C2B4"
STONE_SHADE = "#A9A193"
SPARK = "#FFF4B8"
SPARK_SHADE = "#FFD24A"

PICTURES = "pictures/houses"   # below art/


def _ease_out(t):
    return 1 - (1 - t) * (1 - t)


def _clamp(t):
    return max(0.0, min(1.0, t))


class House:
    """parts: the pieces in depth order; back: the dark openings (an
    occupant stands in front of them and what lies under them);
    build_order: (landing, as a fraction of the build, [pieces], how they
    fly in); heap_point: where pieces flying from the heap start."""

    def __init__(self, name, parts, back, size, ground, build_order, heap=(), loose=(), extras=(),
                 heap_point=(0, -60)):
        self.name = name
        self.heap_point = heap_point
        self.rig = Rig(name, 1.0, parts)
        self.back = list(back)
        self.size = size            # the frame drawn tight around the built house
        self.ground = ground        # the ground point in that frame
        self.build_order = build_order   # list of (landing fraction of the build, [pieces], style)
        self.heap = list(heap)      # pieces present before the build, gone after it
        self.loose = list(loose)    # straw bits and the like: appear while building
        self.extras = list(extras)  # helpers (broom, sparkle): hidden at rest
        self.pieces = [p.name for p in parts]

    # ------------------------------------------------------------ poses ---
    def built(self):
        pose = {n: {"visible": False} for n in self.heap + self.loose + self.extras}
        pose["door"] = {"pic": "closed"}
        return pose

    def unbuilt(self):
        pose = {n: {"visible": False} for n in self.pieces if n not in self.heap and n not in self.always()}
        return pose

    def blown(self):
        return {n: {"visible": False} for n in self.pieces if n not in self.always()}

    def always(self):
        """Pieces that stay when the house is built and when it is gone (a foundation)."""
        return [n for n in self.pieces if n.startswith("foundation")]

    def back_parts(self):
        """Every piece up to the last opening: what an occupant stands in front of."""
        last = max(self.pieces.index(n) for n in self.back)
        return self.pieces[:last + 1]

    def front_parts(self):
        return self.pieces[len(self.back_parts()):]

    # ---------------------------------------------------------- segments ---
    def build_up(self, f0, f1, landed_by=0.78, sparkle=True):
        """Pieces fly from the heap (or drop from above) into place in the
        build order, the heap shrinking as they go; everything has landed at
        `landed_by` of the segment, then a twinkle on the roof; ends built."""
        span = f1 - f0
        order = self.build_order
        base = self.rig.by_name

        def pose(f):
            t = (f - f0) / span if span else 1.0
            out = {n: {"visible": False} for n in self.extras}
            for land, names, style in order:
                tl = land * landed_by
                for i, n in enumerate(names):
                    stagger = style.get("stagger", 0) * i
                    end = tl + stagger / span
                    fly = style.get("fly", 10) / span
                    # nothing is in the air on the first frame: the heap alone
                    start = max(end - fly, 1.0 / span)
                    fly = max(end - start, 0.5 / span)
                    part = base[n]
                    if t < start:
                        out[n] = {"visible": False}
                        continue
                    if t >= end:
                        # a small settle after landing
                        k = (t - end) * span
                        squash = 0.06 * math.exp(-k / 2.5) * math.cos(k * 1.3) if k < 10 else 0.0
                        out[n] = {"sy": 1 - squash, "sx": 1 + squash * 0.6}
                        continue
                    u = (t - start) / fly
                    fx, fy = style.get("from", (0, -160))
                    if style.get("from_heap"):
                        hx, hy = self.heap_point
                        fx, fy = hx - part.joint[0], hy - part.joint[1]
                    lift = style.get("arc", 60)
                    ue = _ease_out(u) if style.get("drop") is None else u * u
                    dx = fx * (1 - ue)
                    dy = fy * (1 - ue) - lift * math.sin(math.pi * u)
                    spin = style.get("spin", 0) * (1 - ue)
                    grow = style.get("grow", 0.0)
                    s = grow + (1 - grow) * _ease_out(u) if grow else 1.0
                    out[n] = {"dx": dx, "dy": dy, "r": spin, "s": s}
            # the heap gives up its straw (or sticks, bricks) as the house grows
            for n in self.heap:
                k = _clamp(t / landed_by)
                s = 1 - 0.75 * k
                out[n] = {"sx": s, "sy": s, "visible": k < 1}
            for i, n in enumerate(self.loose):
                appear = (0.15 + 0.12 * i) * landed_by
                out[n] = {"visible": t >= appear and t < 1.0}
            if sparkle:
                out.update(self._twinkle(t, landed_by + 0.05, min(1.0, landed_by + 0.2)))
            out["door"] = dict(out.get("door", {}), pic="closed")
            if f == f1:
                return self.built()
            return out
        return pose

    def _twinkle(self, t, t0, t1):
        if "sparkle" not in self.pieces:
            return {}
        if not t0 <= t <= t1:
            return {"sparkle": {"visible": False}}
        u = (t - t0) / (t1 - t0)
        return {"sparkle": {"s": max(0.05, math.sin(math.pi * u)), "r": 90 * u}}

    def twinkle(self, f0, f1):
        """A star twinkles on the roof of the built house."""
        def pose(f):
            out = self.built()
            if f < f1:
                out.update(self._twinkle((f - f0) / max(1, f1 - f0), 0.0, 1.0))
            return out
        return pose

    def wobble(self, f0, f1, amplitude=4.0):
        """A last wobble: the whole house sways about its ground point and settles."""
        span = max(1, f1 - f0)

        def pose(f):
            if f >= f1:
                return self.built()
            k = (f - f0) / span
            a = amplitude * math.sin(k * math.pi * 3) * (1 - k)
            out = self.built()
            out["root"] = {"r": a, "sy": 1 - 0.02 * math.sin(k * math.pi * 6) * (1 - k)}
            return out
        return pose

    def door_slam(self, f0, f1):
        """The door stands open, swings shut with a bang (a jolt of the house
        and a puff of dust at the sill) and the house settles: open on f0,
        shut from f0 + 3."""
        span = max(4, f1 - f0)

        def pose(f):
            out = self.built()
            k = f - f0
            if k < 3:
                out["door"] = {"pic": "open"}
                return out
            if f >= f1:
                return out
            u = (k - 3) / (span - 3)
            jolt = math.exp(-u * 4) * math.cos(u * 14)
            out["root"] = {"sy": 1 - 0.05 * jolt, "sx": 1 + 0.03 * jolt}
            if "dust" in self.pieces:
                out["dust"] = {"visible": u < 0.8, "s": 0.5 + 0.9 * u, "a": 1 - u}
            return out
        return pose

    def fall_apart(self, f0, f1, direction=1, seed=7, gust=1.0):
        """Blown away: the roof goes first, then the walls from the top down;
        each piece lifts, spins and flies off with the wind (direction +1 to
        the right), shrinking and fading; ends in `blown()`."""
        rnd = random.Random(seed)
        span = max(1, f1 - f0)
        order = []
        for land, names, _style in reversed(self.build_order):
            order.extend(reversed(names))
        paths = {}
        for i, n in enumerate(order):
            start = 0.6 * i / max(1, len(order) - 1)
            paths[n] = (start, rnd.uniform(0.8, 1.3) * gust, rnd.uniform(-1, 1))
        standing = self.built()

        def pose(f):
            if f >= f1:
                return self.blown()
            t = (f - f0) / span
            out = dict(standing)
            # the house shivers before it lets go
            out["root"] = {"r": 2.5 * math.sin(t * 40) * (1 - _clamp(t * 3)) * direction}
            for n, (start, power, wiggle) in paths.items():
                if t < start:
                    continue
                u = _clamp((t - start) / (1 - start) * 1.6)
                if u >= 1:
                    out[n] = {"visible": False}
                    continue
                e = u * u
                out[n] = {"dx": direction * 900 * power * e, "dy": -260 * power * math.sin(u * 2.2) + 80 * wiggle * e,
                          "r": direction * (200 + 160 * wiggle) * e, "s": 1 - 0.5 * e, "a": 1 - e * e}
            return out
        return pose

    # ------------------------------------------------------------ output ---
    def pictures(self):
        """(path below art/, svg text) of every picture of the house."""
        return [(f"{PICTURES}/{self.name}/{stem}.svg", text) for stem, text in picture_files(self.rig)]

    def layer(self, motion, at=None, prefix="", parts=None, depth=2):
        """The house as a layer of a composed clip; `depth` is how many
        folders the clip document lies below art/ (clips/page2: 2)."""
        up = "../" * depth
        return Layer(self.rig, motion, f"{up}{PICTURES}/{self.name}", at or self.ground, prefix, parts)

    def clip(self, name, frames, stops, motion, depth=2):
        return compose_clip(name, self.size, frames, stops, [self.layer(motion, depth=depth)])


# ================================================================ drawing ==

def _part(name, box, draw, joint=None, variants=None, files=None):
    x0, y0, x1, y1 = box
    pics = variants or {name: draw}
    p = Part(name, None, joint or ((x0 + x1) / 2, y1), box, pics)
    if files:
        p.files = files
    return p


def _straw_strokes(svg, x0, x1, y0, y1, step=11, seed=3, color=STRAW_SHADE, ow=S.OUTLINE_WIDTH):
    rnd = random.Random(seed)
    x = x0 + step * 0.6
    d = []
    while x < x1 - step * 0.4:
        a = y0 + (y1 - y0) * rnd.uniform(0.12, 0.3)
        b = y0 + (y1 - y0) * rnd.uniform(0.7, 0.9)
        d.append(f"M {S.fmt(x)} {S.fmt(a)} L {S.fmt(x + rnd.uniform(-2, 2))} {S.fmt(b)}")
        x += step * rnd.uniform(0.8, 1.2)
    S.line(svg, " ".join(d), ow * 0.7, color)


def _doorway(x0, x1, top, arch=True):
    r = (x1 - x0) / 2
    if arch:
        return S.path(f"M {x0} 0 L {x0} {top + r} A {r} {r} 0 0 1 {x1} {top + r} L {x1} 0 Z")
    return S.rect(x0, top, x1 - x0, -top)


def _door_pictures(x0, x1, top, fill, shade, arch=True, knob=STRAW):
    """closed: planks in the doorway; open: swung out to the left on its hinge."""
    r = (x1 - x0) / 2

    def closed(svg, ow):
        S.shaded(svg, _doorway(x0, x1, top, arch), fill, shade, (-4, -3), ow)
        n = 3
        for i in range(1, n):
            x = x0 + (x1 - x0) * i / n
            S.line(svg, f"M {S.fmt(x)} {S.fmt(top + (r * 0.35 if arch else 6))} L {S.fmt(x)} -4", ow * 0.7, shade)
        S.flat(svg, S.circle(x1 - 11, top * 0.45, 4.5), knob, ow * 0.8)

    def open_(svg, ow):
        S.shaded(svg, _doorway(x0, x1, top, arch), DARK, DARK_SHADE, (-3, -3), ow)
        w = (x1 - x0) * 0.42
        d = (f"M {x0} 2 L {x0} {top + r * 0.6} Q {x0} {top - 2} {S.fmt(x0 - w)} {top + 10} "
             f"L {S.fmt(x0 - w)} 10 Z")
        S.shaded(svg, S.path(d), fill, shade, (-2, -2), ow)
        S.flat(svg, S.circle(x0 - w + 7, top * 0.45, 3.5), knob, ow * 0.8)

    return {"closed": closed, "open": open_}


def _sparkle(cx, cy, r):
    def draw(svg, ow):
        d = (f"M {cx} {cy - r} Q {cx + r * 0.18} {cy - r * 0.18} {cx + r} {cy} "
             f"Q {cx + r * 0.18} {cy + r * 0.18} {cx} {cy + r} Q {cx - r * 0.18} {cy + r * 0.18} {cx - r} {cy} "
             f"Q {cx - r * 0.18} {cy - r * 0.18} {cx} {cy - r} Z")
        S.shaded(svg, S.path(d), SPARK, SPARK_SHADE, (-2, -2), ow)
    return _part("sparkle", (cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3), draw, joint=(cx, cy))


def _dust(cx, cy):
    def draw(svg, ow):
        for dx, dy, r in ((-30, -6, 11), (-14, -12, 14), (4, -8, 12), (22, -12, 13), (38, -5, 10)):
            svg.add(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="{r}" fill="#F3EBDD" opacity="0.85"/>')
    return _part("dust", (cx - 52, cy - 30, cx + 52, cy + 4), draw, joint=(cx, cy))


# ----------------------------------------------------------- straw house --

def straw():
    """Sniff-Sniff's straw house: three fat rows of straw bundles, a round
    window, a plank door and a thatched cone of a roof with a tied tuft."""
    W = 124          # half the wall's width
    rows = [(0, -56), (-50, -106), (-100, -156)]

    def wall_row(i, y1, y0):
        def draw(svg, ow):
            bulge = 7
            d = (f"M {-W - 4} {y1} Q 0 {y1 + bulge} {W + 4} {y1} Q {W + 10} {(y0 + y1) / 2} {W} {y0} "
                 f"Q 0 {y0 + bulge} {-W} {y0} Q {-W - 10} {(y0 + y1) / 2} {-W - 4} {y1} Z")
            S.shaded(svg, S.path(d), STRAW, STRAW_SHADE, (-6, -5), ow)
            _straw_strokes(svg, -W, W, y0 + 2, y1 + 4, step=12, seed=10 + i, ow=ow)
            # the band that ties the bundle row
            S.line(svg, f"M {-W + 2} {y0 + 12} Q 0 {y0 + 18} {W - 2} {y0 + 12}", ow * 0.8, STRAW_SHADE)
        return _part(f"wall{i + 1}", (-W - 16, y0 - 4, W + 16, y1 + 10), draw)

    def roof_band(i, ybot, ytop, half_bot, half_top, scallops):
        def draw(svg, ow):
            d = [f"M {-half_top} {ytop} Q 0 {ytop - 10} {half_top} {ytop} L {half_bot} {ybot}"]
            # a scalloped eave of straw ends, the scallops rounded
            n = scallops
            for k in range(n):
                xa = half_bot - 2 * half_bot * k / n
                xb = half_bot - 2 * half_bot * (k + 1) / n
                d.append(f"Q {S.fmt((xa + xb) / 2)} {ybot + 14} {S.fmt(xb)} {ybot}")
            d.append("Z")
            S.shaded(svg, S.path(" ".join(d)), STRAW, STRAW_SHADE, (-7, -6), ow)
            rnd = random.Random(40 + i)
            lines = []
            for k in range(int(half_bot / 9)):
                u = (k + 0.5) / int(half_bot / 9) * 2 - 1
                xt, xb2 = u * half_top * 0.9, u * half_bot * 0.9
                lines.append(f"M {S.fmt(xt)} {S.fmt(ytop + 8)} L {S.fmt(xb2 + rnd.uniform(-2, 2))} {S.fmt(ybot - 6)}")
            S.line(svg, " ".join(lines), ow * 0.65, STRAW_SHADE)
        return _part(f"roof{i + 1}", (-half_bot - 8, ytop - 14, half_bot + 8, ybot + 20), draw,
                     joint=(0, ybot))

    def tuft(svg, ow):
        S.shaded(svg, S.path("M -14 -318 Q -30 -352 -8 -360 Q 0 -340 2 -362 Q 14 -356 10 -340 "
                             "Q 30 -352 26 -330 Q 16 -316 -14 -318 Z"), STRAW, STRAW_SHADE, (-3, -3), ow)
        S.flat(svg, S.rect(-15, -326, 30, 10, 4), "#F65A31", ow)

    def window_back(svg, ow):
        S.flat(svg, S.circle(74, -104, 24), DARK, ow)

    def window(svg, ow):
        S.tube(svg, "M 50 -104 A 24 24 0 1 1 98 -104 A 24 24 0 1 1 50 -104 Z", 7, WOOD, ow)
        S.tube(svg, "M 74 -128 L 74 -80 M 50 -104 L 98 -104", 5, WOOD, ow)

    def heap(svg, ow):
        d = "M -130 0 Q -120 -70 -40 -96 Q 10 -112 60 -88 Q 128 -58 132 0 Z"
        S.shaded(svg, S.path(d), STRAW, STRAW_SHADE, (-8, -8), ow)
        _straw_strokes(svg, -110, 110, -80, -6, step=13, seed=77, ow=ow)

    def bit(i, x):
        def draw(svg, ow):
            S.tube(svg, f"M {x - 16} -3 Q {x} -{8 + i % 3 * 2} {x + 16} -4", 4, STRAW, ow * 0.8)
        return _part(f"bit{i + 1}", (x - 24, -20, x + 24, 4), draw, joint=(x, -3))

    def broom(svg, ow):
        S.tube(svg, "M 60 -150 L 8 -26", 8, WOOD, ow)
        d = "M 4 -34 Q -6 -30 -30 4 L 28 4 Q 26 -18 16 -30 Z"
        S.shaded(svg, S.path(d), STRAW_SHADE, "#A8822B", (-3, -3), ow)
        S.line(svg, "M -14 0 L 0 -28 M 2 0 L 6 -28 M 16 0 L 12 -28", ow * 0.7, "#A8822B")
        S.flat(svg, S.rect(-1, -40, 22, 10, 3), "#F65A31", ow)

    door = _door_pictures(-32, 32, -112, WOOD, WOOD_SHADE)
    parts = [wall_row(i, y1, y0) for i, (y1, y0) in enumerate(rows)]
    parts += [
        _part("doorway", (-40, -120, 40, 4), lambda svg, ow: S.flat(svg, _doorway(-32, 32, -112), DARK, ow)),
        _part("windowBack", (46, -132, 102, -76), window_back),
    ]
    parts += [
        _part("door", (-80, -120, 40, 8), None, variants=door),
        _part("window", (40, -138, 108, -70), window),
        _part("heap", (-140, -118, 140, 4), heap, joint=(0, 0)),
        roof_band(0, -140, -214, 152, 104, 9),
        roof_band(1, -204, -276, 110, 58, 6),
        roof_band(2, -266, -326, 66, 10, 4),
        _part("tuft", (-36, -368, 36, -310), tuft, joint=(0, -318)),
    ]
    xs = [-170, -95, 150, 205, 40]
    parts += [bit(i, x) for i, x in enumerate(xs)]
    parts += [_part("broom", (-38, -160, 70, 8), broom, joint=(0, 0)),
              _sparkle(40, -330, 22), _dust(0, 0)]
    order = [
        (0.18, ["wall1"], {"from_heap": True, "fly": 10, "arc": 70}),
        (0.32, ["wall2"], {"from_heap": True, "fly": 10, "arc": 80}),
        (0.46, ["wall3", "doorway", "windowBack"], {"from_heap": True, "fly": 10, "arc": 90}),
        (0.52, ["door", "window"], {"from": (0, 0), "fly": 5, "arc": 0, "grow": 0.2}),
        (0.68, ["roof1"], {"from_heap": True, "fly": 12, "arc": 110, "spin": -20}),
        (0.80, ["roof2"], {"from_heap": True, "fly": 12, "arc": 110, "spin": 20}),
        (1.00, ["roof3", "tuft"], {"from_heap": True, "fly": 12, "arc": 120, "spin": -30, "stagger": 3}),
    ]
    return House("straw", parts, back=["doorway", "windowBack"], size=(330, 384), ground=(165, 372),
                 build_order=order, heap=["heap"], loose=[f"bit{i + 1}" for i in range(5)],
                 extras=["broom", "sparkle", "dust"], heap_point=(0, -60))


def sweep(house, f0, f1):
    """The straw house's broom sweeps the loose straw away from the front,
    four strokes, and goes; the house itself stays built."""
    span = max(1, f1 - f0)
    xs = {n: house.rig.by_name[n].joint[0] for n in house.loose}

    def broom_x(t):
        enter, leave = 0.12, 0.88
        # the broom comes in from the right, strokes left and right, leaves
        if t < enter:
            return 330 - 200 * _ease_out(t / enter)
        if t > leave:
            return 130 + 260 * ((t - leave) / (1 - leave)) ** 2
        u = (t - enter) / (leave - enter)
        return 130 - 330 * u + 40 * math.sin(u * math.pi * 8)

    def pose(f):
        t = (f - f0) / span
        out = house.built()
        if f >= f1:
            return out
        bx = broom_x(t)
        stroke = math.sin(t * math.pi * 8)
        out["broom"] = {"visible": True, "dx": bx, "r": 14 * stroke, "dy": -4 * abs(stroke)}
        # how far the broom has come so far: swept straw does not come back
        reached = min(broom_x(t * i / 40) for i in range(41))
        for n, x in xs.items():
            k = _clamp((x + 30 - reached) / 70)
            out[n] = {"visible": k < 1, "dx": -80 * k, "dy": -10 * math.sin(math.pi * k), "r": -120 * k,
                      "a": 1 - k * k}
        return out
    return pose


# ----------------------------------------------------------- stick house --

def sticks():
    """Snuff-Snuff's house of sticks and planks: rows of upright poles tied
    by two cross planks, a square window, a plank door and a gable roof of
    boards."""
    W = 128
    poles = []   # (group, x)
    xs = [-W + 10 + 21.3 * k for k in range(12)]
    groups = [xs[0:3], xs[3:6], xs[6:9], xs[9:12]]
    rnd = random.Random(5)
    tops = {x: -176 + rnd.uniform(-10, 4) for x in xs}

    def pole_group(i, gx):
        def draw(svg, ow):
            for x in gx:
                top = tops[x]
                fill = WOOD if int(x) % 2 else "#BB8752"
                S.shaded(svg, S.path(f"M {S.fmt(x - 10)} 2 L {S.fmt(x - 10)} {S.fmt(top + 8)} "
                                     f"Q {S.fmt(x)} {S.fmt(top - 6)} {S.fmt(x + 10)} {S.fmt(top + 8)} L {S.fmt(x + 10)} 2 Z"),
                         fill, WOOD_SHADE, (-3, -3), ow)
                S.line(svg, f"M {S.fmt(x - 3)} {S.fmt(top + 40)} q 4 6 0 14 M {S.fmt(x + 2)} -40 q -4 5 0 12",
                       ow * 0.6, WOOD_SHADE)
        x0, x1 = gx[0] - 14, gx[-1] + 14
        return _part(f"poles{i + 1}", (x0, -196, x1, 6), draw)

    def plank(i, y):
        def draw(svg, ow):
            d = f"M {-W - 12} {y - 9} L {W + 12} {y - 12} L {W + 14} {y + 8} L {-W - 10} {y + 11} Z"
            S.shaded(svg, S.path(d), "#C99560", WOOD_SHADE, (-3, -3), ow)
            for x in (-W + 4, -40, 40, W - 4):
                S.flat(svg, S.circle(x, y - 0.5, 3), "#6B5A4E", ow * 0.6)
        return _part(f"plank{i + 1}", (-W - 18, y - 18, W + 20, y + 16), draw, joint=(0, y))

    def roof_half(side):
        sx = -1 if side == "L" else 1

        def draw(svg, ow):
            # three boards from the ridge down to the eave
            for k in range(3):
                a0, a1 = k / 3, (k + 1) / 3
                def pt(a, b):
                    # a along the slope (0 ridge, 1 eave), b across (0 top, 1 bottom)
                    x = sx * (6 + 168 * a)
                    y = -318 + 140 * a + 26 * b
                    return f"{S.fmt(x)} {S.fmt(y)}"
                d = f"M {pt(a0, 0)} L {pt(a1, 0)} L {pt(a1, 1)} L {pt(a0, 1)} Z"
                S.shaded(svg, S.path(d), WOOD if k % 2 == 0 else "#BB8752", WOOD_SHADE, (-3, -3), ow)
            # the gable's end under the boards
        x0, x1 = (-186, 6) if side == "L" else (-6, 186)
        return _part(f"roof{side}", (x0, -326, x1, -146), draw, joint=(sx * 80, -240))

    def gable(svg, ow):
        d = f"M {-W - 6} -170 L 0 -304 L {W + 6} -170 Z"
        S.shaded(svg, S.path(d), "#C99560", WOOD_SHADE, (-6, -6), ow)
        S.line(svg, "M -70 -190 L 70 -190 M -40 -230 L 40 -230 M -14 -270 L 14 -270", ow * 0.7, WOOD_SHADE)

    def window_back(svg, ow):
        S.flat(svg, S.rect(-96, -132, 52, 48, 3), DARK, ow)

    def window(svg, ow):
        S.tube(svg, "M -96 -132 L -44 -132 L -44 -84 L -96 -84 Z", 7, "#C99560", ow)
        S.tube(svg, "M -70 -132 L -70 -84 M -96 -108 L -44 -108", 5, "#C99560", ow)

    def heap(svg, ow):
        for k, (x, y, a, ln) in enumerate(((-60, -14, -8, 200), (10, -30, 6, 190), (-30, -46, -3, 170),
                                           (30, -12, 10, 150), (0, -60, -12, 120))):
            r = math.radians(a)
            dx, dy = math.cos(r) * ln / 2, math.sin(r) * ln / 2
            S.shaded(svg, S.capsule(x - dx, y - dy, x + dx, y + dy, 9), WOOD if k % 2 else "#BB8752",
                     WOOD_SHADE, (-2, -2), ow)
        S.shaded(svg, S.rect(-110, -24, 90, 18, 3), "#C99560", WOOD_SHADE, (-2, -2), ow)

    door = _door_pictures(8, 70, -118, "#C99560", WOOD_SHADE, arch=False)
    parts = [_part("gable", (-W - 12, -312, W + 12, -164), gable, joint=(0, -170))]
    parts += [pole_group(i, g) for i, g in enumerate(groups)]
    parts += [plank(0, -54), plank(1, -150)]
    parts += [
        _part("doorway", (0, -126, 78, 4), lambda svg, ow: S.flat(svg, _doorway(8, 70, -118, False), DARK, ow)),
        _part("windowBack", (-100, -136, -40, -80), window_back),
    ]
    parts += [
        _part("door", (-30, -126, 78, 8), None, variants=door),
        _part("window", (-104, -140, -36, -76), window),
        roof_half("L"), roof_half("R"),
        _part("heap", (-180, -80, 150, 4), heap, joint=(0, 0)),
        _sparkle(0, -330, 22), _dust(39, 0),
    ]
    # spaced like the knocks of the building sound: four groups of poles,
    # the planks nailed on, the two roof boards, the door nailed in
    order = [
        (0.05, ["poles1"], {"from": (-40, -260), "fly": 5, "arc": 20, "spin": -25}),
        (0.14, ["poles2"], {"from": (-20, -260), "fly": 6, "arc": 20, "spin": 20}),
        (0.25, ["poles3"], {"from": (20, -260), "fly": 6, "arc": 20, "spin": -20}),
        (0.36, ["poles4", "gable"], {"from": (40, -260), "fly": 6, "arc": 20, "spin": 25}),
        (0.47, ["plank1", "plank2", "doorway", "windowBack"], {"from": (-300, 0), "fly": 6, "arc": 10, "stagger": 1}),
        (0.58, ["roofL"], {"from": (-160, -200), "fly": 7, "arc": 30, "spin": -30}),
        (0.70, ["roofR"], {"from": (160, -200), "fly": 7, "arc": 30, "spin": 30}),
        (0.83, ["door", "window"], {"from": (0, 0), "fly": 4, "arc": 0, "grow": 0.2}),
    ]
    return House("sticks", parts, back=["doorway", "windowBack"], size=(380, 350), ground=(190, 342),
                 build_order=order, heap=["heap"], extras=["sparkle", "dust"], heap_point=(0, -30))


# ----------------------------------------------------------- brick house --

BRICK_W, BRICK_H = 40, 20
COURSES = 9


def bricks():
    """Snaff-Snaff's brick house: nine courses of bricks on a stone
    foundation, a wooden door in a stone arch, two windows with flower
    boxes, a slate roof and a chimney."""
    W = 160
    base = -8            # top of the foundation

    def brick_draw(x, y, w):
        def draw(svg, ow):
            S.shaded(svg, S.rect(x - w / 2, y - BRICK_H / 2, w, BRICK_H, 3), BRICK, BRICK_SHADE, (-2.5, -2.5), ow)
        return draw

    parts = []
    courses = []
    for c in range(COURSES):
        y = base - BRICK_H / 2 - c * BRICK_H
        names = []
        if c % 2 == 0:
            cells = [(-W + BRICK_W * (k + 0.5), BRICK_W) for k in range(8)]
        else:
            cells = ([(-W + BRICK_W / 4, BRICK_W / 2)] + [(-W + BRICK_W * k, BRICK_W) for k in range(1, 8)]
                     + [(W - BRICK_W / 4, BRICK_W / 2)])
        for k, (x, w) in enumerate(cells):
            n = f"brick{c + 1}_{k + 1}"
            stem = "brick" if w == BRICK_W else "halfBrick"
            p = _part(n, (x - w / 2 - 2, y - BRICK_H / 2 - 2, x + w / 2 + 2, y + BRICK_H / 2 + 2),
                      brick_draw(x, y, w), joint=(x, y + BRICK_H / 2), files={n: stem})
            parts.append(p)
            names.append(n)
        courses.append(names)
    top = base - COURSES * BRICK_H     # -188

    def foundation(svg, ow):
        S.shaded(svg, S.rect(-W - 8, base, 2 * W + 16, 10, 4), STONE, STONE_SHADE, (-3, -2), ow)

    def door_frame(svg, ow):
        S.shaded(svg, S.path("M -44 -8 L -44 -96 A 44 44 0 0 1 44 -96 L 44 -8 Z"), STONE, STONE_SHADE, (-3, -3), ow)

    def window_back(cx):
        def draw(svg, ow):
            S.flat(svg, S.rect(cx - 26, -134, 52, 50, 4), DARK, ow)
        return draw

    def window(cx):
        def glass(svg, ow):
            S.shaded(svg, S.rect(cx - 26, -134, 52, 50, 4), GLASS, "#A9D8F0", (-4, -4), ow)
            frame(svg, ow)

        def frame(svg, ow):
            S.tube(svg, f"M {cx - 26} -134 L {cx + 26} -134 L {cx + 26} -84 L {cx - 26} -84 Z", 7, CREAM, ow)
            S.tube(svg, f"M {cx} -134 L {cx} -84 M {cx - 26} -109 L {cx + 26} -109", 5, CREAM, ow)
            S.shaded(svg, S.rect(cx - 34, -82, 68, 14, 4), WOOD, WOOD_SHADE, (-2, -2), ow)
            for fx, col in ((-20, "#F4A6B4"), (0, "#F65A31"), (20, "#FFFFFF")):
                S.flat(svg, S.circle(cx + fx, -86, 6), col, ow * 0.7)
        return {"glass": glass, "open": frame}

    def roof_half(side):
        sx = -1 if side == "L" else 1

        def draw(svg, ow):
            d = f"M 0 -330 L {sx * 190} {top + 8} L {sx * 190} {top + 22} L 0 {top + 22} Z"
            cid = svg.uid("rf")
            svg.define(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
            S.shaded(svg, S.path(d), SLATE, SLATE_SHADE, (-6 * sx if sx < 0 else -6, -6), ow)
            # rows of rounded slates, clipped to the roof
            rows = []
            for r in range(1, 6):
                y = -330 + r * 28
                rows.append(f"M 0 {y} L {sx * 200} {y}")
            svg.add(f'<g clip-path="url(#{cid})"><path d="{" ".join(rows)}" fill="none" '
                    f'{S.stroke_attr(ow * 0.7, SLATE_SHADE)}/></g>')
            S.flat(svg, S.path(d), "none", ow)
        x0, x1 = (-196, 4) if side == "L" else (-4, 196)
        return _part(f"roof{side}", (x0, -336, x1, top + 26), draw, joint=(sx * 95, top + 22))

    def chimney(svg, ow):
        S.shaded(svg, S.rect(86, -318, 40, 70), BRICK, BRICK_SHADE, (-3, -3), ow)
        S.line(svg, "M 86 -296 L 126 -296 M 86 -274 L 126 -274 M 106 -318 L 106 -296 M 96 -296 L 96 -274 "
                    "M 116 -274 L 116 -252", ow * 0.7, BRICK_SHADE)
        S.shaded(svg, S.rect(80, -330, 52, 14, 3), STONE, STONE_SHADE, (-2, -2), ow)

    def pile(svg, ow):
        for x, y in ((-40, -10), (0, -10), (40, -10), (-20, -30), (20, -30), (0, -50)):
            S.shaded(svg, S.rect(150 + x - 19, y - 10, 38, 20, 3), BRICK, BRICK_SHADE, (-2, -2), ow)

    front = [
        _part("foundation", (-W - 12, base - 4, W + 12, 4), foundation, joint=(0, 0)),
        _part("doorFrame", (-48, -144, 48, -6), door_frame, joint=(0, -8)),
        _part("doorway", (-40, -136, 40, -4), lambda svg, ow: S.flat(svg, S.path(
            "M -32 -8 L -32 -96 A 32 32 0 0 1 32 -96 L 32 -8 Z"), DARK, ow), joint=(0, -8)),
        _part("windowBackL", (-124, -138, -64, -80), window_back(-94)),
        _part("windowBackR", (64, -138, 124, -80), window_back(94)),
    ]
    def closed(svg, ow):
        S.shaded(svg, S.path("M -32 -8 L -32 -96 A 32 32 0 0 1 32 -96 L 32 -8 Z"), WOOD, WOOD_SHADE, (-4, -3), ow)
        for x in (-11, 11):
            S.line(svg, f"M {x} -118 L {x} -12", ow * 0.7, WOOD_SHADE)
        S.flat(svg, S.circle(20, -60, 4.5), STRAW, ow * 0.8)

    def opened(svg, ow):
        S.shaded(svg, S.path("M -32 -8 L -32 -96 A 32 32 0 0 1 32 -96 L 32 -8 Z"), DARK, DARK_SHADE, (-3, -3), ow)
        S.shaded(svg, S.path("M -32 -8 L -32 -100 Q -32 -124 -52 -112 L -52 -6 Z"), WOOD, WOOD_SHADE, (-2, -2), ow)
        S.flat(svg, S.circle(-46, -60, 3.5), STRAW, ow * 0.8)
    parts = front[:1] + parts + front[1:] + [
        _part("door", (-60, -136, 40, -2), None, variants={"closed": closed, "open": opened}, joint=(0, -8)),
        _part("windowL", (-130, -142, -58, -64), None, variants=window(-94), joint=(-94, -68)),
        _part("windowR", (58, -142, 130, -64), None, variants=window(94), joint=(94, -68)),
        _part("chimney", (76, -336, 136, -240), chimney, joint=(106, -250)),
        roof_half("L"), roof_half("R"),
        _part("pile", (86, -64, 214, 4), pile, joint=(150, 0)),
        _sparkle(-40, -320, 24), _dust(0, -6),
    ]
    # windows and door go in over the finished wall's face: their window
    # backs land with them
    # fourteen steps, evenly spaced (the building sound knocks fourteen
    # times): nine courses, door, windows, the roof's halves, the chimney
    order = []
    n = COURSES + 4

    def step(k):
        return (0.18 + k) / (n + 0.18)
    for c, names in enumerate(courses):
        order.append((step(c), names, {"from": (0, -150), "fly": 6, "arc": 0, "stagger": 1, "drop": True}))
    order += [
        (step(COURSES), ["doorFrame", "doorway", "door"], {"from": (0, 0), "fly": 5, "arc": 0, "grow": 0.3, "stagger": 1}),
        (step(COURSES + 1), ["windowBackL", "windowBackR", "windowL", "windowR"],
         {"from": (0, 0), "fly": 5, "arc": 0, "grow": 0.3, "stagger": 1}),
        (step(COURSES + 2), ["roofL"], {"from": (-180, -160), "fly": 8, "arc": 40, "spin": -25}),
        (step(COURSES + 3), ["roofR"], {"from": (180, -160), "fly": 8, "arc": 40, "spin": 25}),
        (step(COURSES + 4), ["chimney"], {"from": (0, -200), "fly": 7, "arc": 0, "drop": True}),
    ]
    return House("bricks", parts, back=["doorway", "windowBackL", "windowBackR"], size=(400, 352), ground=(200, 344),
                 build_order=order, heap=["pile"], extras=["sparkle", "dust"], heap_point=(0, -40))


def all_houses():
    return [straw(), sticks(), bricks()]


def write_pictures(write, art):
    """Writes every house picture below art/ with `write(path, text)`."""
    import os
    for h in all_houses():
        for rel, text in h.pictures():
            write(os.path.join(art, rel), text)
