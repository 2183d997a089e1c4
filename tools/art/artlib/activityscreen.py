"""The registry's pictures of the activity screen and the award popup: the
menu's three big round buttons (the wolf blowing, a puzzle piece, a
magnifying glass over a pair), the screen's background, its home and back
buttons, the hidden-objects game's play button, the popup's frames (one,
two and three stars, and a word for the parent), its close and share
buttons, and the award medals. Sizes are natural sizes in normal-set
pixels; every one is paired (the HD twin is the same drawing at 2x)."""

import math

from . import moves as M
from . import scenery as G
from . import svg as S
from .characters import wolf
from .cover import rig_group
from .ui import (ACCENT, ACCENT_SHADE, BLUE, BLUE_SHADE, FONT, GREEN, GREEN_SHADE, WHITE, icon_arrow, icon_home,
                 icon_play, round_button)

MENU_BUTTON = 280
SMALL_BUTTON = 120
CLOSE = 96
BACKGROUND = (1280, 800)
FRAME = (600, 640)
AWARD = 240
SHARE = (240, 96)

GOLD = "#F6C343"
GOLD_SHADE = "#D69E1E"
SILVER = "#D3DAE0"
SILVER_SHADE = "#A9B3BC"
BRONZE = "#D9925A"
BRONZE_SHADE = "#B06E3A"
RIBBON = "#4F9FD8"
RIBBON_SHADE = "#3A7FB5"
PAPER = "#FFF6DE"
PAPER_SHADE = "#F0DFB4"
STAR_OFF = "#E9DDBF"


# ----------------------------------------------------------- the shapes --

def star_path(cx, cy, r, inner=0.5, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + 180 * i / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{S.fmt(cx + rr * math.cos(a))} {S.fmt(cy + rr * math.sin(a))}")
    return "M " + " L ".join(pts) + " Z"


def puzzle_piece_path(c, r):
    """A jigsaw piece with a knob on the top and the right, a hole at the left."""
    def p(x, y):
        return f"{S.fmt(c + x * r)} {S.fmt(c + y * r)}"
    return (f"M {p(-0.5, -0.38)} L {p(-0.14, -0.38)} Q {p(-0.24, -0.72)} {p(0.02, -0.72)} "
            f"Q {p(0.28, -0.72)} {p(0.18, -0.38)} L {p(0.5, -0.38)} L {p(0.5, -0.06)} "
            f"Q {p(0.82, -0.16)} {p(0.82, 0.1)} Q {p(0.82, 0.36)} {p(0.5, 0.26)} L {p(0.5, 0.56)} "
            f"L {p(-0.5, 0.56)} L {p(-0.5, 0.26)} Q {p(-0.22, 0.36)} {p(-0.22, 0.1)} "
            f"Q {p(-0.22, -0.16)} {p(-0.5, -0.06)} Z")


def text(s, x, y, size, label, fill=WHITE, width=None):
    s.add(f'<text x="{S.fmt(x)}" y="{S.fmt(y)}" font-family="{FONT}" font-weight="bold" font-size="{S.fmt(size)}" '
          f'text-anchor="middle" fill="{fill}" stroke="{S.OUTLINE}" stroke-width="{S.fmt(width or size * 0.12)}" '
          f'stroke-linejoin="round" paint-order="stroke">{label}</text>')


def wind(s, x, y, length, k=1.0):
    """Three curling streaks of wind blowing to the left from (x, y)."""
    for i, (dy, ln) in enumerate(((-22, 1.0), (0, 0.8), (22, 0.9))):
        y0 = y + dy * k
        x1 = x - length * ln
        d = (f"M {S.fmt(x)} {S.fmt(y0)} Q {S.fmt((x + x1) / 2)} {S.fmt(y0 - 10 * k * (1 if i % 2 else -1))} "
             f"{S.fmt(x1)} {S.fmt(y0)} q {S.fmt(-14 * k)} 0 {S.fmt(-14 * k)} {S.fmt(-12 * k)} "
             f"q 0 {S.fmt(-10 * k)} {S.fmt(10 * k)} {S.fmt(-10 * k)}")
        S.tube(s, d, 9 * k, WHITE)


def clipped_disc(s, c, r, fill, shade):
    """The button's disc; returns the id of a clip path of its inside."""
    S.shaded(s, S.circle(c, c, r), fill, shade, (-r * 0.1, -r * 0.1), outline=False)
    cid = s.uid("disc")
    s.define(f'<clipPath id="{cid}"><circle cx="{S.fmt(c)}" cy="{S.fmt(c)}" r="{S.fmt(r)}"/></clipPath>')
    return cid


def disc_outline(s, c, r, width=S.OUTLINE_WIDTH * 2):
    s.add(S.circle(c, c, r).format(a=f'fill="none" {S.stroke_attr(width)}'))
    s.add(S.circle(c, c, r - width * 2).format(a=f'fill="none" stroke="{WHITE}" stroke-opacity="0.55" '
                                                f'stroke-width="{S.fmt(width)}"'))


# --------------------------------------------------------- the menu --

def menu_button(fill, shade, draw):
    """A big round menu button: its disc, what draw(s, c, r, clip id) puts
    inside, and the rim over both."""
    size = MENU_BUTTON
    s = S.Svg(0, 0, size, size)
    c, r = size / 2, size / 2 - 6
    cid = clipped_disc(s, c, r, fill, shade)
    draw(s, c, r, cid)
    disc_outline(s, c, r)
    return s.text()


def draw_wind(s, c, r, cid):
    """Puff-striker: the wolf's head and shoulders, cheeks full, blowing a gust."""
    size = MENU_BUTTON
    k = 0.72
    # the ground point placed so his head (246 up, 10 right of it) is just right of the middle
    gx, gy = c + 34, c + 246 * k - 4
    s.add(f'<g clip-path="url(#{cid})">')
    G.hill(s, f"M -10 {size * 0.84} Q {c} {size * 0.76} {size + 10} {size * 0.84} L {size + 10} {size + 10} "
              f"L -10 {size + 10} Z")
    s.add(rig_group(wolf(), M.wolf_blow_pose(11), gx, gy, k))
    wind(s, gx - 70 * k - 16, gy - 266 * k, 100, 1.0)
    s.add("</g>")


def draw_puzzle(s, c, r, _cid):
    """Puzzle: two jigsaw pieces fitting together."""
    s.add(f'<g transform="rotate(-12 {S.fmt(c)} {S.fmt(c)})">')
    S.shaded(s, S.path(puzzle_piece_path(c - 26, 118)), G.STRAW, G.STRAW_SHADE, (-8, -8))
    s.add("</g>")
    s.add(f'<g transform="translate(64 34) rotate(16 {S.fmt(c)} {S.fmt(c)})">')
    S.shaded(s, S.path(puzzle_piece_path(c - 26, 70)), ACCENT, ACCENT_SHADE, (-5, -5))
    s.add("</g>")


def draw_find_hidden(s, c, r, _cid):
    """Smart detective: a magnifying glass over a pair of matching balls."""
    for x, y in ((86, 184), (194, 184)):
        S.shaded(s, S.circle(x, y, 40), ACCENT, ACCENT_SHADE, (-6, -6))
        S.line(s, f"M {x - 38} {y - 6} Q {x} {y + 14} {x + 38} {y - 6}", 7, WHITE)
        S.line(s, f"M {x - 38} {y - 6} Q {x} {y + 14} {x + 38} {y - 6}")
    # the glass over the pair, its handle down to the right; the balls show through
    gx, gy, gr = 124, 122, 62
    S.tube(s, f"M {gx + gr * 0.72} {gy + gr * 0.72} L {gx + gr * 1.5} {gy + gr * 1.5}", 24, G.WOOD)
    s.add(S.circle(gx, gy, gr + 6).format(a=f'fill="none" stroke="{S.OUTLINE}" stroke-width="{S.fmt(12 + 2 * S.OUTLINE_WIDTH)}"'))
    s.add(S.circle(gx, gy, gr + 6).format(a=f'fill="none" stroke="{G.WOOD}" stroke-width="12"'))
    s.add(S.circle(gx, gy, gr).format(a=f'fill="{WHITE}" fill-opacity="0.35"'))
    S.line(s, f"M {gx - gr * 0.6} {gy - gr * 0.2} Q {gx - gr * 0.55} {gy - gr * 0.58} {gx - gr * 0.2} {gy - gr * 0.62}",
           8, WHITE)


def background():
    """A quiet meadow under the sky, the three houses far off; the menu's
    buttons lie over its middle."""
    w, h = BACKGROUND
    s = S.Svg(0, 0, w, h)
    G.sky_and_far_hills(s, w, h, (1100, 130, 70), [(240, 140, 220), (760, 90, 170)],
                        "M -20 520 Q 260 440 560 490 Q 900 540 1300 460 L 1300 620 L -20 620 Z")
    for x, fill, shade in ((150, G.STRAW, G.STRAW_SHADE), (1010, G.WOOD, G.WOOD_SHADE),
                           (1140, G.BRICK, G.BRICK_SHADE)):
        y = 540 if x < 500 else 520
        S.shaded(s, S.path(f"M {x - 40} {y} L {x - 40} {y - 52} L {x + 40} {y - 52} L {x + 40} {y} Z"), fill, shade,
                 (-4, -4))
        S.shaded(s, S.path(f"M {x - 52} {y - 46} L {x} {y - 96} L {x + 52} {y - 46} Z"), shade, fill, (3, 3))
        S.flat(s, S.path(f"M {x - 12} {y} L {x - 12} {y - 26} Q {x} {y - 36} {x + 12} {y - 26} L {x + 12} {y} Z"),
               "#6E4A2A")
    G.tree(s, 300, 560, 1.1)
    G.tree(s, 920, 540, 0.9)
    G.front_meadow(s, "M -20 600 Q 320 540 640 580 Q 960 620 1300 560 L 1300 820 L -20 820 Z", 25, 620, 640,
                   (0, 0, 0), 18)
    return s.text()


# ------------------------------------------------------- the popup --

LEVELS = {"Good": 1, "Great": 2, "Excellent": 3}
WORDS = {"Good": "Good!", "Great": "Great!", "Excellent": "Excellent!"}


def popup_frame(level):
    """A paper card on a wooden board: the stars of the level over a ribbon
    with its word (for the parent), and a round window where the award turns
    (the award lies from 0.36 to 0.64 of the width, from 0.37 of the height);
    the share button's place below it is left plain."""
    w, h = FRAME
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(8, 8, w - 16, h - 16, 48), G.WOOD, G.WOOD_SHADE, (-10, -10))
    S.shaded(s, S.rect(34, 34, w - 68, h - 68, 32), PAPER, PAPER_SHADE, (-8, -8))
    n = LEVELS[level]
    for i, dx in enumerate((-132, 0, 132)):
        big = 50 if i == 1 else 42
        y = 86 if i == 1 else 98
        on = (n == 3) or (n == 2 and i != 1) or (n == 1 and i == 1)
        if on:
            S.shaded(s, S.path(star_path(w / 2 + dx, y, big, 0.48)), GOLD, GOLD_SHADE, (-5, -5))
        else:
            S.flat(s, S.path(star_path(w / 2 + dx, y, big * 0.8, 0.48)), STAR_OFF)
    # the ribbon with the word
    ry, rh = 146, 56
    S.shaded(s, S.path(f"M 92 {ry} L {w - 92} {ry} L {w - 110} {ry + rh / 2} L {w - 92} {ry + rh} L 92 {ry + rh} "
                       f"L 110 {ry + rh / 2} Z"), RIBBON, RIBBON_SHADE, (-4, -4))
    text(s, w / 2, ry + rh / 2 + 12, 34, WORDS[level], WHITE, 5)
    # the window of the award, and a ring of sparkles round it
    cx, cy = w / 2, 0.37 * h + 0.14 * w
    S.shaded(s, S.circle(cx, cy, 0.16 * w), "#FFFFFF", "#F6EDD2", (-6, -6))
    for a in range(0, 360, 45):
        x = cx + math.cos(math.radians(a)) * 0.2 * w
        y = cy + math.sin(math.radians(a)) * 0.2 * w
        S.flat(s, S.path(star_path(x, y, 9, 0.4, 4, 0)), GOLD, 2)
    return s.text()


def close_button():
    def cross(s, c, r, ow):
        d = (f"M {S.fmt(c - r * 0.36)} {S.fmt(c - r * 0.36)} L {S.fmt(c + r * 0.36)} {S.fmt(c + r * 0.36)} "
             f"M {S.fmt(c + r * 0.36)} {S.fmt(c - r * 0.36)} L {S.fmt(c - r * 0.36)} {S.fmt(c + r * 0.36)}")
        S.tube(s, d, r * 0.26, WHITE, ow)
    return round_button(CLOSE, ACCENT, ACCENT_SHADE, cross)


def share_button():
    """A blue pill with a heart and an arrow going out: showing the award to someone."""
    w, h = SHARE
    s = S.Svg(0, 0, w, h)
    r = h / 2 - 4
    S.shaded(s, S.rect(4, 4, w - 8, h - 8, r), BLUE, BLUE_SHADE, (-5, -5))
    c = h / 2
    S.flat(s, S.circle(c, c, r - 8), WHITE)
    hx, hy = c, c + 4
    S.flat(s, S.path(f"M {hx} {hy + 16} C {hx - 30} {hy - 4} {hx - 16} {hy - 28} {hx} {hy - 12} "
                     f"C {hx + 16} {hy - 28} {hx + 30} {hy - 4} {hx} {hy + 16} Z"), ACCENT)
    ax = h + (w - h) / 2 - 6
    S.tube(s, f"M {ax - 46} {c + 16} Q {ax - 40} {c - 14} {ax + 10} {c - 14}", 14, WHITE)
    S.flat(s, S.path(f"M {ax + 6} {c - 34} L {ax + 44} {c - 14} L {ax + 6} {c + 6} Z"), WHITE)
    return s.text()


def medal(metal, shade, emblem):
    """A medal on a ribbon; emblem draws on its face (centre, radius)."""
    size = AWARD
    s = S.Svg(0, 0, size, size)
    c = size / 2
    for sx, fill, sh in ((-1, RIBBON, RIBBON_SHADE), (1, ACCENT, ACCENT_SHADE)):
        S.shaded(s, S.path(f"M {c + sx * 14} 8 L {c + sx * 62} 8 L {c + sx * 34} 104 L {c - sx * 6} 104 Z"), fill, sh,
                 (-3, -3))
    cy, r = 140, 92
    S.shaded(s, S.circle(c, cy, r), metal, shade, (-9, -9))
    s.add(S.circle(c, cy, r - 14).format(a=f'fill="none" stroke="{shade}" stroke-width="5"'))
    emblem(s, c, cy, r - 22)
    return s.text()


def wolf_medal_face(level):
    """The wolf's head and shoulders, clipped to the medal's face."""
    def draw(s, cx, cy, r):
        cid = s.uid("face")
        s.define(f'<clipPath id="{cid}"><circle cx="{S.fmt(cx)}" cy="{S.fmt(cy)}" r="{S.fmt(r)}"/></clipPath>')
        k = 0.62
        s.add(f'<g clip-path="url(#{cid})">{rig_group(wolf(), M.wolf_blow_pose(level), cx + 40, cy + 250 * k, k)}')
        wind(s, cx + 40 - 70 * k - 10, cy + 250 * k - 266 * k, 60, 0.7)
        s.add("</g>")
    return draw


def emblem_puzzle(s, cx, cy, r):
    s.add(f'<g transform="rotate(-10 {S.fmt(cx)} {S.fmt(cy)})">')
    S.shaded(s, S.path(puzzle_piece_path(cx - 8, r * 1.05)), GREEN, GREEN_SHADE, (-4, -4))
    s.add("</g>")


def emblem_glass(s, cx, cy, r):
    gx, gy, gr = cx - r * 0.12, cy - r * 0.12, r * 0.5
    S.tube(s, f"M {S.fmt(gx + gr * 0.72)} {S.fmt(gy + gr * 0.72)} L {S.fmt(gx + gr * 1.6)} {S.fmt(gy + gr * 1.6)}", 16,
           G.WOOD)
    S.flat(s, S.circle(gx, gy, gr + 7), G.WOOD)
    s.add(S.circle(gx, gy, gr).format(a=f'fill="{G.GLASS}" {S.stroke_attr()}'))
    S.shaded(s, S.path(star_path(gx, gy, gr * 0.6, 0.48)), ACCENT, ACCENT_SHADE, (-3, -3))


def smart_play_button():
    return round_button(SMALL_BUTTON * 4 // 3, GREEN, GREEN_SHADE, icon_play)


def registry_pictures():
    """name -> (svg text, paired)."""
    out = {
        "ActivityBG": background(),
        "Activity1Btn": menu_button(G.SKY_TOP, "#7CC3E8", draw_wind),
        "Activity2Btn": menu_button(GREEN, GREEN_SHADE, draw_puzzle),
        "Activity3Btn": menu_button(BLUE, BLUE_SHADE, draw_find_hidden),
        "ActivityHome": round_button(SMALL_BUTTON, BLUE, BLUE_SHADE, icon_home),
        "ActivityBack": round_button(SMALL_BUTTON, GREEN, GREEN_SHADE, icon_arrow("prev")),
        "ActivitySmartPlayBtn": smart_play_button(),
        "ActivityPopupGood": popup_frame("Good"),
        "ActivityPopupGreat": popup_frame("Great"),
        "ActivityPopupExcellent": popup_frame("Excellent"),
        "ActivityShare": share_button(),
        "ActivityCloseBtn": close_button(),
        "AwardPuffBaby": medal(BRONZE, BRONZE_SHADE, wolf_medal_face(4)),
        "AwardPuffTeen": medal(SILVER, SILVER_SHADE, wolf_medal_face(8)),
        "AwardPuffAdult": medal(GOLD, GOLD_SHADE, wolf_medal_face(12)),
        "AwardPuzzlesGold": medal(GOLD, GOLD_SHADE, emblem_puzzle),
        "AwardSmartDetective": medal(GOLD, GOLD_SHADE, emblem_glass),
    }
    paired = {name: (svg, True) for name, svg in out.items()}
    # the two puzzle medals no game gives, with no large twin
    paired["_awardPuzzlesBronza"] = (medal(BRONZE, BRONZE_SHADE, emblem_puzzle), False)
    paired["_awardPuzzlesSerebro"] = (medal(SILVER, SILVER_SHADE, emblem_puzzle), False)
    return paired
