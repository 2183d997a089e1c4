"""Scenery shared by the backgrounds: sky, hills, meadow, trees, flowers, the
family cottage. Everything in normal-set pixels of the picture it goes in."""

import random

from . import svg as S

SKY_TOP = "#9ED8F5"
SKY_LOW = "#E8F7FF"
MEADOW = "#7DBB4C"
MEADOW_SHADE = "#5A9A35"
HILL_FAR = "#B4DA8E"
HILL_FAR_SHADE = "#9CCB74"
FOREST = "#4E8F34"
FOREST_SHADE = "#3B7226"
WOOD = "#B07A45"
WOOD_SHADE = "#8C5C30"
STRAW = "#E8C25A"
STRAW_SHADE = "#C9A03C"
BRICK = "#C4553B"
BRICK_SHADE = "#A2402B"
CREAM = "#F6E7C1"
CREAM_SHADE = "#E2CC98"
PATH = "#EBD49A"
PATH_SHADE = "#D7BC7A"
GLASS = "#CDEFFF"
SUN = "#FFE27A"
ACCENT = "#F65A31"


def sky(svg, x, y, w, h, horizon):
    gid = svg.uid("sky")
    svg.define(f'<linearGradient id="{gid}" x1="0" y1="{y}" x2="0" y2="{horizon}" '
               f'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="{SKY_TOP}"/>'
               f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>')
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#{gid})"/>')


def sun(svg, cx, cy, r):
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="{r * 1.6}" fill="#FFF6CF" opacity="0.55"/>')
    S.shaded(svg, S.circle(cx, cy, r), SUN, "#F6C94E", (-r * 0.12, -r * 0.12))


def puff_cloud(svg, cx, cy, w):
    """A soft sky cloud: overlapping circles, white with a pale blue shade."""
    h = w * 0.42
    d = (f"M {cx - w / 2} {cy + h / 2} "
         f"Q {cx - w / 2 - h * 0.3} {cy} {cx - w / 3} {cy - h * 0.05} "
         f"Q {cx - w / 4} {cy - h * 0.75} {cx - w * 0.02} {cy - h * 0.45} "
         f"Q {cx + w / 6} {cy - h * 0.95} {cx + w / 3} {cy - h * 0.2} "
         f"Q {cx + w / 2 + h * 0.35} {cy - h * 0.1} {cx + w / 2} {cy + h / 2} Z")
    S.shaded(svg, S.path(d), "#FFFFFF", "#D6ECF8", (-6, -6))


def hill(svg, d, fill=MEADOW, shade=MEADOW_SHADE, light=(-14, -10), outline=True):
    S.shaded(svg, S.path(d), fill, shade, light, outline=outline)


def tree(svg, x, y, size, fill=FOREST, shade=FOREST_SHADE, kind="round"):
    """x, y: the foot of the trunk."""
    s = size
    S.shaded(svg, S.path(f"M {x - 0.1 * s} {y} Q {x - 0.08 * s} {y - 0.45 * s} {x - 0.06 * s} {y - 0.7 * s} "
                         f"L {x + 0.06 * s} {y - 0.7 * s} Q {x + 0.08 * s} {y - 0.45 * s} {x + 0.12 * s} {y} Z"),
             WOOD, WOOD_SHADE, (-3, -2))
    if kind == "pine":
        for i, (w, top, bot) in enumerate(((0.55, 0.55, 0.95), (0.45, 0.85, 0.62), (0.33, 1.12, 0.88))):
            d = (f"M {x - w * s} {y - bot * s + 0.25 * s} Q {x} {y - bot * s + 0.33 * s} {x + w * s} {y - bot * s + 0.25 * s} "
                 f"L {x} {y - (top + 0.55) * s} Z")
            S.shaded(svg, S.path(d), fill, shade, (-5, -4))
        return
    blobs = [(-0.26, -0.82, 0.3), (0.24, -0.84, 0.3), (0, -1.08, 0.34), (-0.05, -0.78, 0.32)]
    d = (f"M {x - 0.5 * s} {y - 0.8 * s} "
         f"Q {x - 0.62 * s} {y - 1.15 * s} {x - 0.3 * s} {y - 1.2 * s} "
         f"Q {x - 0.2 * s} {y - 1.5 * s} {x + 0.08 * s} {y - 1.44 * s} "
         f"Q {x + 0.42 * s} {y - 1.46 * s} {x + 0.42 * s} {y - 1.14 * s} "
         f"Q {x + 0.66 * s} {y - 1.0 * s} {x + 0.48 * s} {y - 0.72 * s} "
         f"Q {x + 0.36 * s} {y - 0.52 * s} {x + 0.04 * s} {y - 0.6 * s} "
         f"Q {x - 0.26 * s} {y - 0.5 * s} {x - 0.42 * s} {y - 0.62 * s} "
         f"Q {x - 0.58 * s} {y - 0.68 * s} {x - 0.5 * s} {y - 0.8 * s} Z")
    S.shaded(svg, S.path(d), fill, shade, (-0.08 * s, -0.07 * s))
    del blobs
    S.line(svg, f"M {x - 0.2 * s} {y - 1.2 * s} Q {x - 0.1 * s} {y - 1.26 * s} {x} {y - 1.22 * s}",
           2.4, shade)


def flower(svg, x, y, color, r=7):
    S.line(svg, f"M {x} {y} Q {x + 2} {y - r * 1.4} {x} {y - r * 2.6}", 2.5, MEADOW_SHADE)
    cy = y - r * 2.6
    for dx, dy in ((0, -r * 0.7), (r * 0.7, 0), (0, r * 0.7), (-r * 0.7, 0)):
        S.flat(svg, S.circle(x + dx, cy + dy, r * 0.62), color, 2)
    S.flat(svg, S.circle(x, cy, r * 0.42), STRAW, 2)


def grass_tuft(svg, x, y, s=1.0, color=MEADOW_SHADE):
    d = (f"M {x - 12 * s} {y} Q {x - 10 * s} {y - 12 * s} {x - 16 * s} {y - 22 * s} "
         f"Q {x - 4 * s} {y - 14 * s} {x - 2 * s} {y - 4 * s} Q {x} {y - 18 * s} {x + 2 * s} {y - 28 * s} "
         f"Q {x + 8 * s} {y - 14 * s} {x + 6 * s} {y - 4 * s} Q {x + 12 * s} {y - 12 * s} {x + 20 * s} {y - 18 * s} "
         f"Q {x + 14 * s} {y - 6 * s} {x + 12 * s} {y} Z")
    S.flat(svg, S.path(d), color, outline=False)


def scatter(seed, n, x0, x1, y0, y1):
    rnd = random.Random(seed)
    return [(rnd.uniform(x0, x1), rnd.uniform(y0, y1)) for _ in range(n)]


def cottage(svg, x, y, s=1.0):
    """The family home: cream walls, a brick-red roof, a round window.
    x, y: the middle of the door sill."""
    def P(px, py):
        return f"{x + px * s} {y + py * s}"
    # chimney with smoke, drifting off sideways (it stays clear of the text cloud)
    S.shaded(svg, S.path(f"M {P(60, -230)} L {P(60, -290)} L {P(95, -290)} L {P(95, -210)} Z"),
             BRICK, BRICK_SHADE, (-3, -3))
    for i, (dx, dy, r) in enumerate(((86, -310, 10), (108, -322, 13), (138, -330, 15))):
        svg.add(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{r * s}" fill="#FFFFFF" opacity="{0.8 - 0.18 * i}"/>')
    # walls
    S.shaded(svg, S.path(f"M {P(-150, 0)} L {P(-150, -150)} L {P(150, -150)} L {P(150, 0)} Z"),
             CREAM, CREAM_SHADE, (-10, -6))
    # roof, its rows of shingles kept inside its outline
    roof = (f"M {P(-185, -140)} Q {P(-150, -150)} {P(-120, -200)} L {P(-10, -300)} "
            f"Q {P(0, -310)} {P(10, -300)} L {P(120, -200)} Q {P(150, -150)} {P(185, -140)} Z")
    S.shaded(svg, S.path(roof), BRICK, BRICK_SHADE, (-10, -8))
    cid = svg.uid("roof")
    svg.define(f'<clipPath id="{cid}"><path d="{roof}"/></clipPath>')
    rows = []
    for row in range(3):
        yy = -170 - row * 40
        half = 150 - row * 42
        rows.append(f"M {P(-half, yy)} Q {P(0, yy + 8)} {P(half, yy)}")
    svg.add(f'<g clip-path="url(#{cid})"><path d="{" ".join(rows)}" fill="none" '
            f'{S.stroke_attr(2.4, BRICK_SHADE)}/></g>')
    S.flat(svg, S.path(roof), "none")
    # door
    S.shaded(svg, S.path(f"M {P(-30, 0)} L {P(-30, -80)} Q {P(0, -110)} {P(30, -80)} L {P(30, 0)} Z"),
             WOOD, WOOD_SHADE, (-4, -3))
    S.flat(svg, S.circle(x + 18 * s, y - 42 * s, 4 * s), STRAW, 2)
    # windows
    for wx in (-95, 95):
        S.flat(svg, S.circle(x + wx * s, y - 85 * s, 28 * s), GLASS)
        S.line(svg, f"M {P(wx - 28, -85)} L {P(wx + 28, -85)} M {P(wx, -113)} L {P(wx, -57)}")
        S.flat(svg, S.path(f"M {P(wx - 34, -52)} L {P(wx + 34, -52)} L {P(wx + 30, -44)} L {P(wx - 30, -44)} Z"),
               WOOD)
        for fx in (-18, 0, 18):
            S.flat(svg, S.circle(x + (wx + fx) * s, y - 58 * s, 6 * s), ACCENT if fx == 0 else "#F4A6B4", 2)


def sky_and_far_hills(svg, w, h, sun_at, clouds, far_hills):
    """A background's sky with its sun and clouds ((x, y, width) each) and
    the far hills along the horizon (no outline: they sit behind the story)."""
    sky(svg, 0, 0, w, h, 560)
    sun(svg, *sun_at)
    for c in clouds:
        puff_cloud(svg, *c)
    hill(svg, far_hills, HILL_FAR, HILL_FAR_SHADE, outline=False)


def front_meadow(svg, d, seed, tufts_from, flowers_from, clear, flowers=14):
    """The meadow the characters stand on, its grass and flowers; no flower
    grows in `clear` (x0, x1, and the y above which the feet stand)."""
    hill(svg, d)
    for x, y in scatter(seed, 30, 30, 1410, tufts_from, 880):
        grass_tuft(svg, x, y, 1.0)
    colors = ["#FFFFFF", ACCENT, "#F4A6B4", STRAW]
    x0, x1, y1 = clear
    for i, (x, y) in enumerate(scatter(seed + 1, flowers, 60, 1390, flowers_from, 885)):
        if x0 < x < x1 and y < y1:
            continue
        flower(svg, x, y, colors[i % len(colors)], 6 + (i % 3))
