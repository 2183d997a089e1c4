"""The puzzle: three pictures of the story drawn for the 780 x 520 board,
and the registry pictures of the puzzle screen (its background, the three
size buttons with their selected looks, the help button).

Each picture keeps large areas of clearly different colour, so a child can
tell from a piece where it belongs: a column per brother and his house in
picture 1, the grey wolf against the yellow straw in picture 2, the red
brick house between the dancing brothers under an evening sky in picture 3.
tools/puzzle_pieces cuts them into the pieces.
"""

import math

from . import houses
from . import moves as M
from . import scenery as G
from . import svg as S
from . import ui
from .characters import pig, wolf
from .cover import rig_group

BOARD = (780, 520)
HAPPY = {"eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}, "mouth": {"pic": "open"}}


def _meadow(s, horizon, seed, flowers=True):
    w, h = BOARD
    G.hill(s, f"M -20 {horizon + 20} Q 160 {horizon - 50} 360 {horizon - 10} Q 560 {horizon + 20} 800 {horizon - 40} "
              f"L 800 {horizon + 80} L -20 {horizon + 80} Z", G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    G.hill(s, f"M -20 {horizon + 40} Q 260 {horizon} 420 {horizon + 24} Q 600 {horizon + 50} 800 {horizon + 16} "
              f"L 800 {h + 20} L -20 {h + 20} Z")
    for x, y in G.scatter(seed, 26, 10, w - 10, horizon + 70, h - 8):
        G.grass_tuft(s, x, y, 0.8)
    if flowers:
        for i, (x, y) in enumerate(G.scatter(seed + 1, 12, 20, w - 20, horizon + 90, h - 10)):
            G.flower(s, x, y, ["#FFFFFF", G.ACCENT, "#F4A6B4", G.STRAW][i % 4], 5)


def brothers_and_houses():
    """Picture 1: each brother in front of the house he built, left to right."""
    w, h = BOARD
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 300)
    G.sun(s, 690, 70, 36)
    G.puff_cloud(s, 150, 70, 150)
    G.puff_cloud(s, 470, 95, 120)
    _meadow(s, 250, 41)
    for x, house, k in ((130, houses.straw(), 0.56), (392, houses.sticks(), 0.56), (650, houses.bricks(), 0.56)):
        s.add(rig_group(house.rig, house.built(), x, 320, k))
    s.add(rig_group(pig(1), M.pig_pose(armR={"r": -150}, head={"r": -6}, **HAPPY), 130, 505, 0.62))
    s.add(rig_group(pig(2), M.pig_pose(armL={"r": 150}, head={"r": 5}, **HAPPY), 392, 508, 0.62))
    s.add(rig_group(pig(3), M.pig_pose(head={"r": -4}), 650, 510, 0.62))
    return s.text()


def _wind(s, x0, y0, x1, y1, n, seed):
    import random
    rnd = random.Random(seed)
    for i in range(n):
        t = i / max(1, n - 1)
        ya = y0 + (y1 - y0) * t
        xa = x0 + rnd.uniform(-10, 20)
        xb = x1 + rnd.uniform(-30, 10)
        bend = rnd.uniform(14, 26) * (1 if i % 2 else -1)
        d = (f"M {S.fmt(xa)} {S.fmt(ya)} Q {S.fmt((xa + xb) / 2)} {S.fmt(ya + bend)} {S.fmt(xb)} {S.fmt(ya)} "
             f"q 22 -4 18 -22 q -4 -12 -16 -8")
        S.line(s, d, 7, "#FFFFFF")
        S.line(s, d, 2.4, "#9ED8F5")


def wolf_blows_the_straw_house():
    """Picture 2: the wolf, cheeks bursting, blows at the straw house; the
    straw flies and Sniff-Sniff runs off."""
    w, h = BOARD
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 280)
    G.puff_cloud(s, 120, 60, 140)
    G.puff_cloud(s, 600, 50, 170)
    _meadow(s, 260, 52)
    G.tree(s, 740, 330, 110, kind="pine")
    straw = houses.straw()
    s.add(rig_group(straw.rig, straw.built(), 560, 372, 0.74))
    # loose straw lifting off the roof
    for i, (x, y) in enumerate(G.scatter(53, 9, 470, 700, 70, 200)):
        a = (i * 37) % 180 - 90
        s.add(f'<g transform="translate({S.fmt(x)} {S.fmt(y)}) rotate({a})">')
        S.flat(s, S.rect(-16, -3, 32, 6, 3), G.STRAW, 2)
        s.add("</g>")
    s.add(rig_group(wolf(), M.wolf_blow_pose(12), 180, 470, 0.95, mirror=True))
    _wind(s, 300, 170, 470, 300, 4, 54)
    s.add(rig_group(pig(1), M.pig_pose(armL={"r": 120}, armR={"r": -120}, head={"r": 8},
                                       mouth={"pic": "o"}), 700, 500, 0.5))
    return s.text()


def _evening_sky(s, w, h, horizon):
    gid = s.uid("eve")
    s.define(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="{horizon}" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#F7B267"/><stop offset="0.6" stop-color="#FBD38D"/>'
             '<stop offset="1" stop-color="#FFF1C9"/></linearGradient>')
    s.add(f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{gid})"/>')


def _note(s, x, y, k, color):
    S.flat(s, S.ellipse(x, y, 9 * k, 7 * k), color, 2)
    S.flat(s, S.rect(x + 6 * k, y - 34 * k, 4 * k, 34 * k, 1), color, 2)
    S.flat(s, S.path(f"M {x + 8 * k} {y - 34 * k} q 16 6 14 22 q -4 -10 -14 -12 Z"), color, 2)


def brothers_dance():
    """Picture 3: the three brothers dance before the brick house in the evening."""
    w, h = BOARD
    s = S.Svg(0, 0, w, h)
    _evening_sky(s, w, h, 300)
    G.sun(s, 110, 90, 44)
    _meadow(s, 270, 61)
    bricks = houses.bricks()
    s.add(rig_group(bricks.rig, bricks.built(), 420, 360, 0.8))
    for dx, dy, rx in ((0, 18, 40), (-12, 48, 46), (10, 82, 52)):
        S.shaded(s, S.ellipse(420 + dx, 360 + dy, rx, rx * 0.36), G.PATH, G.PATH_SHADE, (-3, -3))
    # bunting between the house and the tree
    G.tree(s, 720, 330, 120, kind="round")
    S.line(s, "M 560 190 Q 640 235 705 200", 3)
    for i in range(5):
        t = (i + 0.5) / 5
        x = 560 + 145 * t
        y = 190 + 45 * 4 * t * (1 - t) * 0.9 + (-6 * t)
        col = [G.ACCENT, ui.BLUE, G.STRAW, ui.GREEN, "#F4A6B4"][i]
        S.flat(s, S.path(f"M {S.fmt(x - 11)} {S.fmt(y - 2)} L {S.fmt(x + 11)} {S.fmt(y - 2)} L {S.fmt(x)} {S.fmt(y + 22)} Z"),
               col, 2)
    s.add(rig_group(pig(1), M.pig_pose(armL={"r": 160}, armR={"r": -150}, head={"r": -10}, **HAPPY,
                                       root={"r": -8}), 130, 500, 0.64))
    s.add(rig_group(pig(2), M.pig_pose(armL={"r": 130}, armR={"r": -160}, head={"r": 8}, **HAPPY,
                                       root={"r": 6, "y": -20}), 300, 505, 0.64))
    s.add(rig_group(pig(3), M.pig_pose(armL={"r": 150}, armR={"r": -130}, head={"r": -5}, **HAPPY,
                                       root={"r": -4}), 620, 510, 0.64))
    for x, y, c in ((210, 200, ui.BLUE), (250, 160, G.ACCENT), (610, 110, ui.GREEN)):
        _note(s, x, y, 1.0, c)
    return s.text()


def pictures():
    """Picture number -> SVG text (780 x 520)."""
    return {1: brothers_and_houses(), 2: wolf_blows_the_straw_house(), 3: brothers_dance()}


# ---------------------------------------------------------------- screen --

SCREEN = (1280, 800)
BUTTON = 120
GRIDS = {"Six": (3, 2), "Nine": (3, 3), "Fifteen": (5, 3)}


def background():
    """The puzzle screen: a wooden table top with a soft frame of meadow."""
    w, h = SCREEN
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 420)
    G.hill(s, "M -40 300 Q 300 220 640 270 Q 980 320 1320 240 L 1320 840 L -40 840 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    G.hill(s, "M -40 380 Q 400 330 700 370 Q 1000 410 1320 350 L 1320 840 L -40 840 Z")
    # the table the pieces lie on
    S.shaded(s, S.rect(40, 120, w - 80, h - 150, 40), "#E2B47C", "#C9955A", (-10, -10))
    for y in range(200, h - 40, 90):
        S.line(s, f"M 80 {y} Q {w / 2} {y + 8} {w - 80} {y}", 2.5, "#C9955A")
    for x, y in G.scatter(71, 10, 20, w - 20, 60, 115):
        G.grass_tuft(s, x, y, 1.0)
    return s.text()


def size_button(name, selected):
    """A hanging tag: its top is above the screen's edge; the grid of little
    pieces shows how many pieces the puzzle has, to count."""
    cols, rows = GRIDS[name]
    s = S.Svg(0, 0, BUTTON, BUTTON)
    fill, shade = (ui.ACCENT, ui.ACCENT_SHADE) if selected else (ui.BLUE, ui.BLUE_SHADE)
    S.shaded(s, S.path(f"M 8 -10 L 112 -10 L 112 92 Q 112 114 90 114 L 30 114 Q 8 114 8 92 Z"), fill, shade, (-5, -5))
    gap = 4
    cell = min((96 - gap * (cols - 1)) / cols, (70 - gap * (rows - 1)) / rows)
    gw, gh = cols * cell + (cols - 1) * gap, rows * cell + (rows - 1) * gap
    x0, y0 = (BUTTON - gw) / 2, 22 + (76 - gh) / 2
    colors = [G.STRAW, "#FFFFFF"] if not selected else ["#FFE27A", "#FFFFFF"]
    for r in range(rows):
        for c in range(cols):
            S.flat(s, S.rect(x0 + c * (cell + gap), y0 + r * (cell + gap), cell, cell, cell * 0.25),
                   colors[(r + c) % 2], 2)
    return s.text()


def help_button(on):
    """A framed little picture (the help picture), bright when help is on."""
    def icon(s, c, r, ow):
        S.flat(s, S.rect(c - r * 0.55, c - r * 0.42, r * 1.1, r * 0.84, r * 0.1), "#FFFFFF", ow)
        S.flat(s, S.path(f"M {c - r * 0.45} {c + r * 0.32} L {c - r * 0.12} {c - r * 0.08} L {c + r * 0.08} {c + r * 0.14} "
                         f"L {c + r * 0.24} {c} L {c + r * 0.45} {c + r * 0.32} Z"),
               G.MEADOW if on else "#B7C0C8", ow * 0.7)
        S.flat(s, S.circle(c + r * 0.24, c - r * 0.2, r * 0.11), G.SUN if on else "#D5DBE0", ow * 0.7)
        if on:
            for a in range(0, 360, 45):
                x1 = c + math.cos(math.radians(a)) * r * 0.72
                y1 = c + math.sin(math.radians(a)) * r * 0.72
                x2 = c + math.cos(math.radians(a)) * r * 0.86
                y2 = c + math.sin(math.radians(a)) * r * 0.86
                S.line(s, f"M {S.fmt(x1)} {S.fmt(y1)} L {S.fmt(x2)} {S.fmt(y2)}", 4, "#FFFFFF")
    fill, shade = (G.STRAW, G.STRAW_SHADE) if on else ("#9BA8B3", "#7D8A95")
    return ui.round_button(BUTTON, fill, shade, icon)


def registry_pictures():
    """name -> (svg text, paired)."""
    out = {"PuzzlesBG": (background(), True)}
    for name in GRIDS:
        out[f"Puzzles{name}Icon"] = (size_button(name, False), True)
        out[f"Puzzles{name}IconOn"] = (size_button(name, True), True)
    out["PuzzleHelpOn"] = (help_button(True), True)
    out["PuzzleHelpOff"] = (help_button(False), True)
    return out
