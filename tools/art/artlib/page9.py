"""Page 9: inside the brick house, seen as a doll's house with its front
taken off; the wolf sits on the chimney, slides down into the pot and runs.

Everything is laid out in the scene's 1280 x 800 space. The house itself
(roof, walls, fireplace, shelf, window, doorway) is one picture of the scene,
so the objects that belong to it (the lid on the pot, the door in its
doorway) stay where they belong at every screen shape; the background only
carries the sky and the meadow around the house.
"""

import math

from . import moves as M
from . import scenery as G
from . import svg as S
from .characters import pig, wolf
from .clips import Motion
from .staging import Prop, add_parts, character_clip, scaled_rig, scene_doc, without_shadow

PAGE = "page9"
PIC = f"pictures/{PAGE}"
UP = "../.."

IRON = "#5A5F66"
IRON_SHADE = "#3F4348"
WATER = "#8FD3F0"
WATER_SHADE = "#5FB4DA"
STEAM = "#FFFFFF"
STEAM_SHADE = "#DDE7EC"
STONE = "#B9B4AA"
STONE_SHADE = "#95907F"
FLAME = "#FFB02E"
FLAME_IN = "#FFE27A"
SOOT = "#3A2418"
GOLD = "#E8C25A"
GOLD_SHADE = "#C9A03C"
PLANK = "#C99260"
PLANK_SHADE = "#A8744A"
TURTLE = "#6FB04A"
TURTLE_SHADE = "#4E8A30"
SHELL = "#A8743C"
SHELL_SHADE = "#7E5526"
BALL_COLOURS = [(G.ACCENT, "#D0431E"), ("#3E7CC9", "#2D5E9C"), (G.STRAW, G.STRAW_SHADE), ("#7DBB4C", "#5A9A35")]

# Pigs in the room are this much smaller than on the meadow pages.
PIG_K = 0.62
WOLF_K = 0.5
PIG_PLACES = {"pig3": (560, 712), "pig2": (690, 722), "pig1": (820, 716)}

POT = (240, 570)          # the pot's middle
POT_RIM = 528
CHIMNEY_SEAT = (240, 186)  # the top of the chimney's crown
DOORWAY = (1058, 392, 1186, 655)


def roof_outer(x):
    return 125 + 205 * abs(x - 640) / 630


def roof_inner(x):
    return roof_outer(x) + 42


# ------------------------------------------------------------ the house --

def bricks(svg, x0, y0, x1, y1, row=18, brick=40, color=G.BRICK_SHADE, width=1.6):
    """Mortar lines of a brick wall inside a box (drawn over its fill)."""
    d = []
    y = y0 + row
    n = 0
    while y < y1 - 2:
        d.append(f"M {x0 + 3} {y:.1f} L {x1 - 3} {y:.1f}")
        off = (brick / 2) if n % 2 else 0
        x = x0 + off + brick
        while x < x1 - 4:
            d.append(f"M {x:.1f} {y - row + 2:.1f} L {x:.1f} {y - 2:.1f}")
            x += brick
        y += row
        n += 1
    S.line(svg, " ".join(d), width, color)


def chimney(svg, ow):
    """The chimney from its crown on the roof down to the fireplace's arch:
    the house draws it, and the wolf draws it again over himself while he
    slides down inside it."""
    top = CHIMNEY_SEAT[1]
    S.shaded(svg, S.rect(195, top + 18, 90, roof_outer(195) - top, 2), G.BRICK, G.BRICK_SHADE, (-4, -3), ow)
    bricks(svg, 195, top + 18, 285, roof_outer(285) + 4, 16, 30)
    S.shaded(svg, S.rect(175, roof_outer(175) + 20, 130, 428 - roof_outer(175) - 20, 2),
             G.BRICK, G.BRICK_SHADE, (-5, -4), ow)
    bricks(svg, 175, roof_outer(175) + 20, 305, 428, 18, 34)
    S.shaded(svg, S.rect(185, top, 110, 20, 4), STONE, STONE_SHADE, (-3, -3), ow)
    # the fireplace's surround above its opening and the mantel shelf
    S.shaded(svg, S.path("M 100 444 L 380 444 L 380 520 L 330 520 L 330 500 Q 330 478 300 478 "
                         "L 180 478 Q 150 478 150 500 L 150 520 L 100 520 Z"), G.BRICK, G.BRICK_SHADE, (-5, -4), ow)
    S.shaded(svg, S.rect(90, 426, 300, 20, 5), G.WOOD, G.WOOD_SHADE, (-4, -3), ow)


def fireplace_lower(svg, ow):
    S.shaded(svg, S.rect(100, 500, 50, 152), G.BRICK, G.BRICK_SHADE, (-4, -3), ow)
    S.shaded(svg, S.rect(330, 500, 50, 152), G.BRICK, G.BRICK_SHADE, (-4, -3), ow)
    bricks(svg, 100, 500, 150, 652, 19, 25)
    bricks(svg, 330, 500, 380, 652, 19, 25)


def house_svg():
    s = S.Svg(0, 0, 1280, 800)
    ow = S.OUTLINE_WIDTH
    # the meadow the house stands on (flat, so it meets the background's)
    S.flat(s, S.rect(0, 764, 1280, 36), G.MEADOW, outline=False)
    # back wall under the roof, wainscot and floor
    wall = (f"M 62 {roof_inner(62)} L 640 {roof_inner(640)} L 1218 {roof_inner(1218)} L 1218 650 L 62 650 Z")
    S.shaded(s, S.path(wall), G.CREAM, G.CREAM_SHADE, (-16, -12), ow)
    stripes = " ".join(f"M {x} {max(roof_inner(x), 0) + 6:.1f} L {x} 586" for x in range(100, 1200, 46))
    S.line(s, stripes, 2.2, "#EEDCAE")
    S.shaded(s, S.rect(62, 586, 1156, 64), G.WOOD, G.WOOD_SHADE, (-5, -4), ow)
    S.line(s, " ".join(f"M {x} 592 L {x} 644" for x in range(120, 1200, 96)), 2.2, G.WOOD_SHADE)
    S.shaded(s, S.path("M 62 650 L 1218 650 L 1240 764 L 40 764 Z"), PLANK, PLANK_SHADE, (-8, -6), ow)
    S.line(s, " ".join(f"M 50 {y} L 1230 {y}" for y in (678, 708, 738)), 2.2, PLANK_SHADE)
    # the rug the brothers stand on
    S.shaded(s, S.ellipse(690, 722, 230, 30), G.ACCENT, "#D0431E", (-6, -4), ow)
    S.flat(s, S.ellipse(690, 722, 196, 20), G.STRAW, outline=False)
    S.flat(s, S.ellipse(690, 722, 160, 13), G.ACCENT, outline=False)
    # foundation and the cut walls (bricks), the roof over everything
    S.shaded(s, S.rect(24, 762, 1232, 16, 3), G.BRICK, G.BRICK_SHADE, (-4, -2), ow)
    for x0 in (28, 1218):
        top = roof_inner(x0 + 17)
        S.shaded(s, S.rect(x0, top - 6, 34, 770 - top), G.BRICK, G.BRICK_SHADE, (-3, -3), ow)
        bricks(s, x0, top, x0 + 34, 764, 18, 17)
    roof = (f"M 6 {roof_outer(6) + 2} L 640 {roof_outer(640)} L 1274 {roof_outer(1274) + 2} "
            f"Q 1280 {roof_inner(1274) - 6} 1262 {roof_inner(1262)} L 640 {roof_inner(640)} "
            f"L 18 {roof_inner(18)} Q 0 {roof_inner(6) - 6} 6 {roof_outer(6) + 2} Z")
    S.shaded(s, S.path(roof), G.BRICK, G.BRICK_SHADE, (-4, -6), ow)
    tiles = []
    for side in (-1, 1):
        for t in range(1, 12):
            x = 640 + side * (630 * t / 12)
            tiles.append(f"M {x:.1f} {roof_outer(x) + 4:.1f} L {x:.1f} {roof_inner(x) - 4:.1f}")
    S.line(s, " ".join(tiles), 2, G.BRICK_SHADE)
    # the window, with the meadow outside
    S.shaded(s, S.rect(780, 282, 180, 160, 10), G.WOOD, G.WOOD_SHADE, (-4, -4), ow)
    S.flat(s, S.rect(794, 296, 152, 132, 6), G.GLASS, ow)
    S.flat(s, S.path("M 794 396 Q 860 372 946 384 L 946 428 L 794 428 Z"), G.MEADOW, outline=False)
    G.tree(s, 900, 404, 70)
    S.line(s, "M 870 296 L 870 428 M 794 362 L 946 362", ow * 1.4, G.WOOD_SHADE)
    S.shaded(s, S.rect(770, 438, 200, 14, 4), G.WOOD, G.WOOD_SHADE, (-3, -2), ow)
    # the wall shelf of the book and the vase
    S.shaded(s, S.rect(430, 372, 180, 12, 3), G.WOOD, G.WOOD_SHADE, (-3, -2), ow)
    for bx in (452, 588):
        S.flat(s, S.path(f"M {bx - 6} 384 L {bx + 6} 384 L {bx} 404 Z"), G.WOOD_SHADE, ow)
    # the cabinet the aquarium stands on
    S.shaded(s, S.rect(878, 560, 144, 92, 6), G.WOOD, G.WOOD_SHADE, (-5, -4), ow)
    S.flat(s, S.rect(890, 574, 56, 64, 4), "#C48A52", ow)
    S.flat(s, S.rect(954, 574, 56, 64, 4), "#C48A52", ow)
    S.flat(s, S.circle(938, 606, 4), GOLD, ow * 0.8)
    S.flat(s, S.circle(962, 606, 4), GOLD, ow * 0.8)
    for lx in (890, 1006):
        S.flat(s, S.rect(lx - 5, 650, 12, 16, 3), G.WOOD_SHADE, ow)
    # the doorway: frame and the meadow outside (the door covers it)
    x0, y0, x1, y1 = DOORWAY
    S.shaded(s, S.path(f"M {x0 - 14} {y1} L {x0 - 14} {y0 + 50} Q {x0 - 14} {y0 - 14} {(x0 + x1) / 2} {y0 - 14} "
                       f"Q {x1 + 14} {y0 - 14} {x1 + 14} {y0 + 50} L {x1 + 14} {y1} Z"),
             G.WOOD, G.WOOD_SHADE, (-4, -4), ow)
    opening = (f"M {x0} {y1} L {x0} {y0 + 50} Q {x0} {y0} {(x0 + x1) / 2} {y0} Q {x1} {y0} {x1} {y0 + 50} "
               f"L {x1} {y1} Z")
    cid = s.uid("door")
    s.define(f'<clipPath id="{cid}">{S.path(opening).format(a="")}</clipPath>')
    s.add(f'<g clip-path="url(#{cid})">')
    S.flat(s, S.rect(x0, y0, x1 - x0, y1 - y0), G.GLASS, outline=False)
    S.flat(s, S.path(f"M {x0} 560 Q 1120 540 {x1} 556 L {x1} {y1} L {x0} {y1} Z"), G.MEADOW, outline=False)
    S.flat(s, S.path(f"M 1100 {y1} Q 1114 600 1122 556 L 1130 556 Q 1140 600 1160 {y1} Z"), G.PATH, outline=False)
    G.tree(s, 1086, 566, 60, kind="pine")
    G.tree(s, 1166, 560, 48)
    s.add("</g>")
    S.flat(s, S.path(opening), "none", ow)
    # fireplace: dark opening, sides, hearth, then the chimney over the roof
    S.flat(s, S.path("M 140 652 L 140 500 Q 140 470 180 470 L 300 470 Q 340 470 340 500 L 340 652 Z"), SOOT, ow)
    S.line(s, "M 160 540 L 320 540 M 160 580 L 320 580 M 200 500 L 200 540 M 280 500 L 280 540 "
              "M 240 540 L 240 580", 2, "#5A3A2A")
    fireplace_lower(s, ow)
    S.shaded(s, S.rect(84, 648, 312, 20, 4), STONE, STONE_SHADE, (-4, -3), ow)
    chimney(s, ow)
    return s.text()


# The middle of the background that the house covers at every screen shape
# from 5:4 to 2:1 (the cover rule's background against the contain rule's
# scene): the background leaves it out, so no screen is filled twice there.
HIDDEN = (200, 385, 1240, 770)
BG_PIECES = {"top": (0, 0, 1440, 385), "left": (0, 385, 200, 770), "right": (1240, 385, 1440, 770),
             "bottom": (0, 770, 1440, 900)}


def background_svg(box=(0, 0, 1440, 900)):
    w, h = 1440, 900
    s = S.Svg(box[0], box[1], box[2] - box[0], box[3] - box[1])
    G.sky(s, 0, 0, w, h, 620)
    G.puff_cloud(s, 150, 120, 170)
    G.puff_cloud(s, 1290, 110, 150)
    G.hill(s, "M -40 640 Q 240 540 520 600 Q 800 650 1060 580 Q 1280 530 1490 600 L 1490 760 L -40 760 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    for x, y, size, kind in ((40, 700, 170, "pine"), (150, 720, 150, "round"),
                             (1300, 712, 160, "round"), (1410, 700, 180, "pine")):
        G.tree(s, x, y, size, kind=kind)
    S.flat(s, S.path("M -40 700 Q 300 670 720 690 Q 1100 706 1490 680 L 1490 940 L -40 940 Z"), G.MEADOW)
    return s.text()


# ---------------------------------------------------------------- props --

def pot_body(svg, ow):
    cx, cy = POT
    S.line(svg, f"M {cx - 52} {cy + 30} L {cx - 60} {cy + 58} M {cx + 52} {cy + 30} L {cx + 60} {cy + 58}", ow * 2.2, IRON_SHADE)
    S.shaded(svg, S.path(f"M {cx - 66} {POT_RIM} Q {cx - 72} {cy + 44} {cx} {cy + 46} Q {cx + 72} {cy + 44} {cx + 66} {POT_RIM} Z"),
             IRON, IRON_SHADE, (-8, -6), ow)
    S.tube(svg, f"M {cx - 66} {POT_RIM + 10} Q {cx - 86} {POT_RIM + 14} {cx - 80} {POT_RIM + 30}", 5, IRON_SHADE, ow)
    S.tube(svg, f"M {cx + 66} {POT_RIM + 10} Q {cx + 86} {POT_RIM + 14} {cx + 80} {POT_RIM + 30}", 5, IRON_SHADE, ow)
    S.line(svg, f"M {cx - 40} {cy - 6} Q {cx - 30} {cy + 20} {cx - 12} {cy + 30}", 3, "#7A8088")


def pot_water(svg, ow):
    cx = POT[0]
    S.shaded(svg, S.ellipse(cx, POT_RIM, 68, 12), IRON, IRON_SHADE, (-2, -2), ow)
    S.flat(svg, S.ellipse(cx, POT_RIM + 1, 60, 8), WATER, outline=False)
    S.flat(svg, S.ellipse(cx - 18, POT_RIM - 1, 16, 3), "#C8ECFA", outline=False)


def lid_draw(svg, ow):
    cx = POT[0]
    S.shaded(svg, S.path(f"M {cx - 70} {POT_RIM + 2} Q {cx - 64} {POT_RIM - 26} {cx} {POT_RIM - 28} "
                         f"Q {cx + 64} {POT_RIM - 26} {cx + 70} {POT_RIM + 2} Q {cx} {POT_RIM + 10} {cx - 70} {POT_RIM + 2} Z"),
             IRON, IRON_SHADE, (-6, -5), ow)
    S.shaded(svg, S.ellipse(cx, POT_RIM - 32, 13, 8), IRON_SHADE, "#2E3135", (-2, -2), ow)
    S.line(svg, f"M {cx - 40} {POT_RIM - 14} Q {cx - 20} {POT_RIM - 24} {cx} {POT_RIM - 24}", 3, "#7A8088")


def steam_draw(cx, cy, r):
    def draw(svg, ow):
        d = (f"M {cx - r} {cy + r * 0.5} Q {cx - r * 1.3} {cy - r * 0.2} {cx - r * 0.5} {cy - r * 0.5} "
             f"Q {cx - r * 0.2} {cy - r * 1.2} {cx + r * 0.4} {cy - r * 0.7} Q {cx + r * 1.3} {cy - r * 0.5} "
             f"{cx + r} {cy + r * 0.5} Z")
        S.shaded(svg, S.path(d), STEAM, STEAM_SHADE, (-r * 0.15, -r * 0.15), ow)
    return draw


def bubble_draw(cx, cy, r, fill=STEAM):
    def draw(svg, ow):
        S.flat(svg, S.circle(cx, cy, r), fill, ow * 0.8)
        S.flat(svg, S.circle(cx - r * 0.35, cy - r * 0.35, r * 0.25), "#FFFFFF", outline=False)
    return draw


def flame_draw(cx, base, h, w):
    def draw(svg, ow):
        d = (f"M {cx - w / 2} {base} Q {cx - w * 0.7} {base - h * 0.5} {cx - w * 0.1} {base - h * 0.7} "
             f"Q {cx - w * 0.05} {base - h * 0.85} {cx} {base - h} Q {cx + w * 0.2} {base - h * 0.7} {cx + w * 0.3} {base - h * 0.6} "
             f"Q {cx + w * 0.75} {base - h * 0.4} {cx + w / 2} {base} Z")
        S.flat(svg, S.path(d), FLAME, ow)
        S.flat(svg, S.path(f"M {cx - w * 0.25} {base} Q {cx - w * 0.3} {base - h * 0.35} {cx} {base - h * 0.55} "
                           f"Q {cx + w * 0.3} {base - h * 0.35} {cx + w * 0.25} {base} Z"), FLAME_IN, outline=False)
    return draw


def prop_kotel():
    """The pot on the fire: 1-49 it bubbles, from 21 it boils over."""
    cx = POT[0]
    p = Prop("kotel", (150, 440, 330, 630), frames=49)
    p.part("body", (150, 510, 330, 630), pot_body, joint=(cx, 616))
    p.part("water", (166, 512, 314, 544), pot_water, joint=(cx, POT_RIM))
    foam = [(-44, 6), (-14, 9), (20, 8), (48, 5)]
    for i, (dx, r) in enumerate(foam):
        p.part(f"bubble{i}", (cx + dx - 14, POT_RIM - 24, cx + dx + 14, POT_RIM + 4), bubble_draw(cx + dx, POT_RIM - 10, r + 3),
               joint=(cx + dx, POT_RIM - 10))
    for i, (dx, side) in enumerate([(-64, -1), (60, 1)]):
        d = (f"M {cx + dx - 12} {POT_RIM - 6} Q {cx + dx} {POT_RIM - 18} {cx + dx + 12} {POT_RIM - 6} "
             f"Q {cx + dx + 6 * side + 6} {POT_RIM + 30} {cx + dx + 6 * side} {POT_RIM + 44} "
             f"Q {cx + dx + 6 * side - 8} {POT_RIM + 30} {cx + dx - 12} {POT_RIM - 6} Z")
        p.part(f"foam{i}", (cx + dx - 24, POT_RIM - 24, cx + dx + 24, POT_RIM + 52),
               lambda svg, ow, d=d: S.shaded(svg, S.path(d), STEAM, STEAM_SHADE, (-3, -3), ow),
               joint=(cx + dx, POT_RIM - 6))
    for i, (dx, dy, r) in enumerate([(-30, -40, 18), (24, -52, 22)]):
        p.part(f"steam{i}", (cx + dx - r * 1.5, POT_RIM + dy - r * 1.4, cx + dx + r * 1.5, POT_RIM + dy + r),
               steam_draw(cx + dx, POT_RIM + dy, r), joint=(cx + dx, POT_RIM + dy))
    # rest: calm, nothing above the rim
    for i in range(4):
        p.key(f"bubble{i}", 1, "linear", s=0.2, alpha=0)
    for i in range(2):
        p.key(f"foam{i}", 1, "linear", sy=0.1, alpha=0)
        p.key(f"steam{i}", 1, "linear", s=0.4, alpha=0)
    p.key("body", 1, "linear")
    # 1-20: bubbles pop up one after another round the lid, steam rises
    for i in range(4):
        for f0 in (2 + i * 3, 11 + i * 2):
            p.key(f"bubble{i}", f0, "out", s=0.2, alpha=1, dy=0)
            p.key(f"bubble{i}", f0 + 4, "in", s=1.0, alpha=1, dy=-6)
            p.key(f"bubble{i}", f0 + 7, "linear", s=1.2, alpha=0, dy=-12)
    for i in range(2):
        f0 = 4 + i * 6
        p.key(f"steam{i}", f0, "out", s=0.4, alpha=0.0, dy=0)
        p.key(f"steam{i}", f0 + 6, "linear", s=0.9, alpha=0.9, dy=-20)
        p.key(f"steam{i}", f0 + 16, "linear", s=1.3, alpha=0.0, dy=-60)
    # 21-49: it boils over: foam runs down the sides, the pot jiggles, then calm
    for i in range(2):
        p.key(f"foam{i}", 21, "out", sy=0.1, alpha=1)
        p.key(f"foam{i}", 28, "inOut", sy=1.0, alpha=1)
        p.key(f"foam{i}", 38, "in", sy=1.15, alpha=1)
        p.key(f"foam{i}", 47, "linear", sy=0.3, alpha=0)
        p.key(f"foam{i}", 49, "linear", sy=0.1, alpha=0)
    for i in range(4):
        for f0 in (21 + i * 2, 31 + i * 3):
            p.key(f"bubble{i}", f0, "out", s=0.3, alpha=1, dy=0)
            p.key(f"bubble{i}", f0 + 4, "in", s=1.3, alpha=1, dy=-8)
            p.key(f"bubble{i}", f0 + 7, "linear", s=1.4, alpha=0, dy=-14)
        p.key(f"bubble{i}", 49, "linear", s=0.2, alpha=0, dy=0)
    for i in range(2):
        f0 = 22 + i * 8
        p.key(f"steam{i}", f0, "out", s=0.4, alpha=0.0, dy=0)
        p.key(f"steam{i}", f0 + 6, "linear", s=1.0, alpha=0.95, dy=-24)
        p.key(f"steam{i}", f0 + 16, "linear", s=1.4, alpha=0.0, dy=-70)
        p.key(f"steam{i}", 49, "linear", s=0.4, alpha=0.0, dy=0)
    for f in range(21, 46, 4):
        p.key("body", f, "inOut", r=0, dx=0)
        p.key("body", f + 2, "inOut", r=2 if f % 8 == 1 else -2, dx=0)
    p.key("body", 49, "linear", r=0)
    return p


def prop_kryshka():
    """The lid: 1-29 it rattles, pops off in a puff of steam and lands on the hearth."""
    cx = POT[0]
    p = Prop("kryshka", (120, 300, 420, 680), frames=29)
    p.part("steam", (cx - 50, POT_RIM - 90, cx + 50, POT_RIM - 10), steam_draw(cx, POT_RIM - 40, 30),
           joint=(cx, POT_RIM - 30))
    p.part("lid", (cx - 74, POT_RIM - 44, cx + 74, POT_RIM + 12), lid_draw, joint=(cx, POT_RIM))
    p.key("steam", 1, "linear", s=0.3, alpha=0)
    p.key("steam", 4, "out", s=0.4, alpha=0)
    p.key("steam", 10, "linear", s=1.1, alpha=0.95, dy=-30)
    p.key("steam", 22, "linear", s=1.6, alpha=0, dy=-90)
    p.key("steam", 29, "linear", s=0.3, alpha=0, dy=0)
    lid = "lid"
    p.key(lid, 1, "linear")
    p.key(lid, 2, "linear", dy=-4, r=-3)
    p.key(lid, 3, "out", dy=0, r=2)
    # pops off (clank), flies up and over to the right, lands on the hearth (clank)
    p.key(lid, 4, "out", dy=-6, r=-4)
    p.key(lid, 10, "in", dx=60, dy=-120, r=40)
    p.key(lid, 17, "out", dx=118, dy=110, r=366)
    p.key(lid, 20, "inOut", dx=118, dy=104, r=356)
    p.key(lid, 23, "inOut", dx=118, dy=110, r=364)
    p.key(lid, 26, "inOut", dx=118, dy=108, r=358)
    p.key(lid, 29, "linear", dx=118, dy=110, r=362)
    return p


def prop_drova():
    """Logs in the fireplace with a small fire; 1-23 the fire flares up."""
    p = Prop("drova", (150, 470, 330, 660), frames=23)
    flames = [(205, 38, 34), (240, 54, 42), (276, 40, 34)]
    for i, (fx, h, w) in enumerate(flames):
        p.part(f"flame{i}", (fx - w, 640 - h * 1.05, fx + w, 642), flame_draw(fx, 640, h, w), joint=(fx, 640))

    def logs(svg, ow):
        S.shaded(svg, S.path("M 172 646 L 300 626 Q 312 632 304 642 L 176 658 Q 164 654 172 646 Z"), G.WOOD, G.WOOD_SHADE, (-3, -3), ow)
        S.shaded(svg, S.path("M 180 628 L 306 648 Q 314 656 302 660 L 176 640 Q 168 632 180 628 Z"), "#9C6A3A", G.WOOD_SHADE, (-3, -3), ow)
        S.flat(svg, S.ellipse(304, 652, 8, 7), "#E0B47E", ow)
        S.flat(svg, S.ellipse(174, 652, 7, 6), "#E0B47E", ow)
        for ex, ey in ((220, 645), (256, 640), (238, 650)):
            S.flat(svg, S.circle(ex, ey, 3.5), FLAME, outline=False)
    p.part("logs", (158, 620, 322, 666), logs)
    rest = [0.55, 0.6, 0.5]
    for i, k in enumerate(rest):
        p.key(f"flame{i}", 1, "inOut", s=k)
        p.key(f"flame{i}", 4 + i, "out", sx=1.1, sy=1.6 + 0.2 * i)
        p.key(f"flame{i}", 9 + i, "inOut", sx=1.3, sy=2.2 - 0.2 * i)
        p.key(f"flame{i}", 13, "inOut", sx=1.15, sy=1.7 + 0.3 * (i % 2))
        p.key(f"flame{i}", 17, "inOut", sx=0.9, sy=1.2)
        p.key(f"flame{i}", 23, "linear", s=k)
    return p


def prop_lamp():
    """A floor lamp: frame 1 off, from frame 2 on (the light comes up and stays)."""
    p = Prop("lamp", (320, 400, 560, 712), frames=10, stops=[10])

    def glow(svg, ow):
        svg.add('<path d="M 410 478 L 470 478 L 548 704 L 332 704 Z" fill="#FFF3B0" opacity="0.45"/>')
        svg.add('<circle cx="440" cy="450" r="62" fill="#FFF3B0" opacity="0.55"/>')
    p.part("glow", (326, 384, 554, 708), glow, joint=(440, 450))

    def stand(svg, ow):
        S.shaded(svg, S.ellipse(440, 700, 34, 9), G.WOOD, G.WOOD_SHADE, (-3, -2), ow)
        S.flat(svg, S.rect(435, 470, 10, 228, 4), G.WOOD_SHADE, ow)
        S.flat(svg, S.circle(440, 476, 9), GOLD, ow)
    p.part("stand", (400, 460, 480, 712), stand)

    def shade(fill, shade_, lit):
        def draw(svg, ow):
            S.shaded(svg, S.path("M 414 418 L 466 418 L 488 474 Q 440 484 392 474 Z"), fill, shade_, (-4, -3), ow)
            S.line(svg, "M 396 466 Q 440 476 484 466", 2, shade_)
            if lit:
                S.flat(svg, S.ellipse(440, 476, 30, 6), "#FFFFFF", outline=False)
        return draw
    p.part("shade", (386, 410, 494, 490), shade(G.CREAM, G.CREAM_SHADE, False), joint=(440, 418),
           variants={"on": shade("#FFE27A", "#F6C94E", True)})
    p.key("glow", 1, "linear", alpha=0, visible=False)
    p.key("glow", 2, "out", alpha=0.2, visible=True)
    p.key("glow", 6, "linear", alpha=1)
    p.key("shade", 1, "linear", pic=None)
    p.key("shade", 2, "linear", pic="on")
    p.key("shade", 4, "inOut", r=-4)
    p.key("shade", 7, "inOut", r=2)
    p.key("shade", 10, "linear", r=0)
    return p


def prop_balls():
    """A basket of balls: they jump out one by one and drop back in (1.6 s)."""
    p = Prop("balls", (370, 590, 540, 772), frames=38)
    spots = [(424, 716, 17), (450, 710, 19), (478, 714, 17), (500, 718, 15)]
    for i, (bx, by, r) in enumerate(spots):
        fill, shade = BALL_COLOURS[i]

        def ball(svg, ow, bx=bx, by=by, r=r, fill=fill, shade=shade):
            S.shaded(svg, S.circle(bx, by, r), fill, shade, (-r * 0.25, -r * 0.25), ow)
            S.line(svg, f"M {bx - r} {by} Q {bx} {by + r * 0.5} {bx + r} {by}", 2, "#FFFFFF")
        p.part(f"ball{i}", (bx - r - 4, by - r - 4, bx + r + 4, by + r + 4), ball, joint=(bx, by))

    def basket(svg, ow):
        S.shaded(svg, S.path("M 396 718 L 526 718 L 514 766 Q 461 772 408 766 Z"), G.STRAW, G.STRAW_SHADE, (-4, -3), ow)
        S.line(svg, "M 402 734 L 520 734 M 406 750 L 516 750 M 430 720 L 434 768 M 461 720 L 461 770 "
                    "M 492 720 L 488 768", 2, G.STRAW_SHADE)
        S.shaded(svg, S.rect(390, 710, 142, 12, 6), G.STRAW, G.STRAW_SHADE, (-2, -2), ow)
    p.part("basket", (384, 704, 538, 774), basket, joint=(461, 768))
    order = [1, 3, 0, 2, 1]
    starts = [1, 5, 12, 18, 25]
    heights = [92, 70, 84, 64, 48]
    drift = [-20, 26, -30, 18, 10]
    for i in range(4):
        p.key(f"ball{i}", 1, "linear")
    for b, f0, hgt, dx in zip(order, starts, heights, drift):
        p.key(f"ball{b}", f0, "out", dx=0, dy=0, r=0)
        p.key(f"ball{b}", f0 + 5, "in", dx=dx * 0.6, dy=-hgt, r=90 * (1 if dx > 0 else -1))
        p.key(f"ball{b}", f0 + 10, "out", dx=0, dy=0, r=180 * (1 if dx > 0 else -1), sy=0.85)
        p.key(f"ball{b}", f0 + 12, "linear", dx=0, dy=0, r=0, sy=1)
    for f0 in starts:
        p.key("basket", f0, "out", sy=0.94, sx=1.04)
        p.key("basket", f0 + 3, "inOut", sy=1, sx=1)
    p.key("basket", 1, "linear", sy=1, sx=1)
    for i in range(4):
        p.key(f"ball{i}", 38, "linear", dx=0, dy=0, r=0, sy=1)
    p.key("basket", 38, "linear", sy=1, sx=1)
    return p


def prop_book():
    """A picture book on the shelf: it opens, three pages turn, it shuts (1.2 s)."""
    p = Prop("book", (396, 290, 560, 380), frames=29)
    spine = 470

    def cover(svg, ow):
        S.shaded(svg, S.rect(spine, 300, 66, 72, 4), "#3E7CC9", "#2D5E9C", (-4, -3), ow)
        S.flat(svg, S.rect(spine, 300, 10, 72, 3), "#2D5E9C", ow)
        S.shaded(svg, S.circle(spine + 38, 332, 16), "#F4A6B4", "#E0808F", (-2, -2), ow * 0.8)
        S.flat(svg, S.ellipse(spine + 38, 336, 6, 4.5), "#F7B3C0", ow * 0.7)
        S.flat(svg, S.rect(spine + 18, 356, 40, 6, 3), G.STRAW, outline=False)

    def inside(svg, ow):
        S.shaded(svg, S.rect(spine, 300, 66, 72, 4), "#FFFDF4", "#E9E2C8", (-3, -2), ow)
        S.line(svg, " ".join(f"M {spine + 12} {y} L {spine + 54} {y}" for y in (318, 330, 342, 354)), 2, "#C9C2A8")
    p.part("pages", (spine - 4, 296, spine + 70, 376), inside, joint=(spine, 336))
    for i in range(2):
        p.part(f"page{i}", (spine - 4, 296, spine + 70, 376), inside, joint=(spine, 336),
               variants={"back": inside})
    p.part("cover", (spine - 4, 296, spine + 70, 376), cover, joint=(spine, 336), variants={"inside": inside})
    # the cover swings open about the spine (its back shows the inside)
    p.key("cover", 1, "in", sx=1, dy=0)
    p.key("cover", 3, "out", sx=0.05, dy=-4, pic=None)
    p.key("cover", 4, "out", sx=-0.05, dy=-4, pic="inside")
    p.key("cover", 7, "inOut", sx=-1, dy=0)
    p.key("cover", 22, "in", sx=-1, dy=0)
    p.key("cover", 25, "out", sx=-0.05, dy=-3, pic="inside")
    p.key("cover", 26, "out", sx=0.05, dy=-3, pic=None)
    p.key("cover", 29, "linear", sx=1, dy=0)
    for i, f0 in enumerate((9, 14)):
        pg = f"page{i}"
        p.key(pg, 1, "linear", sx=1, visible=False)
        p.key(pg, f0, "in", sx=1, visible=True)
        p.key(pg, f0 + 3, "out", sx=0.05)
        p.key(pg, f0 + 4, "out", sx=-0.05)
        p.key(pg, f0 + 7, "linear", sx=-1)
        p.key(pg, 22, "linear", sx=-1, visible=True)
        p.key(pg, 25, "linear", sx=-1, visible=False)
    return p


def prop_vaza():
    """A vase with a flower on the shelf: it wobbles and clinks (1.2 s)."""
    p = Prop("vaza", (540, 260, 612, 380), frames=29)

    def vase(svg, ow):
        S.line(svg, "M 576 330 Q 570 300 578 282", 3, G.MEADOW_SHADE)
        S.flat(svg, S.path("M 574 306 Q 560 296 556 304 Q 562 312 574 306 Z"), G.MEADOW, ow * 0.8)
        for dx, dy in ((0, -8), (8, 0), (0, 8), (-8, 0)):
            S.flat(svg, S.circle(578 + dx, 280 + dy, 6.5), "#F4A6B4", 2)
        S.flat(svg, S.circle(578, 280, 5), G.STRAW, 2)
        S.shaded(svg, S.path("M 566 322 L 586 322 Q 582 332 592 344 Q 602 362 588 372 L 564 372 "
                             "Q 550 362 560 344 Q 570 332 566 322 Z"), "#4F9FD8", "#3A7FB5", (-4, -3), ow)
        S.line(svg, "M 558 352 Q 576 358 594 352", 2.4, "#FFFFFF")
    p.part("vase", (546, 266, 608, 376), vase, joint=(576, 372))
    for f, r in ((1, 0), (3, -12), (6, 9), (9, -8), (12, 6), (15, -6), (19, 3), (23, -1.5), (29, 0)):
        p.key("vase", f, "inOut", r=r, dy=-3 if f in (3, 9) else 0)
    return p


def prop_statuya():
    """A little stone statue of a pig on the mantel: it jumps, clonks and shines (1.4 s)."""
    p = Prop("statuya", (300, 310, 400, 430), frames=34)

    def statue(svg, ow):
        S.shaded(svg, S.rect(322, 408, 52, 20, 3), STONE_SHADE, "#7C7768", (-3, -2), ow)
        S.shaded(svg, S.ellipse(348, 388, 20, 22), STONE, STONE_SHADE, (-3, -3), ow)
        S.shaded(svg, S.circle(348, 360, 18), STONE, STONE_SHADE, (-3, -3), ow)
        for sx in (-1, 1):
            S.flat(svg, S.path(f"M {348 + sx * 8} 346 L {348 + sx * 18} 334 L {348 + sx * 16} 350 Z"), STONE_SHADE, ow * 0.8)
        S.shaded(svg, S.ellipse(348, 364, 8, 6), STONE, STONE_SHADE, (-1, -1), ow * 0.8)
        S.line(svg, "M 340 354 L 342 356 M 354 354 L 356 356", 2.2)
        S.line(svg, "M 330 398 L 334 406 M 366 398 L 362 406", ow)
    p.part("statue", (316, 328, 380, 432), statue, joint=(348, 428))

    def star(svg, ow):
        d = "M 372 330 L 376 342 L 388 346 L 376 350 L 372 362 L 368 350 L 356 346 L 368 342 Z"
        S.flat(svg, S.path(d), "#FFF3B0", ow * 0.8)
    p.part("star", (352, 326, 392, 366), star, joint=(372, 346))
    p.key("statue", 1, "out", dy=0, sy=1)
    p.key("statue", 4, "in", dy=-22, sy=1.03)
    p.key("statue", 8, "out", dy=0, sy=0.9, sx=1.06)
    p.key("statue", 11, "inOut", dy=0, sy=1, sx=1, r=3)
    p.key("statue", 14, "inOut", r=-2)
    p.key("statue", 18, "inOut", r=0)
    p.key("statue", 34, "linear", r=0)
    p.key("star", 1, "linear", s=0.1, alpha=0)
    p.key("star", 10, "out", s=0.2, alpha=1, r=0)
    p.key("star", 16, "inOut", s=1.3, alpha=1, r=90)
    p.key("star", 26, "in", s=0.8, alpha=0.8, r=180)
    p.key("star", 32, "linear", s=0.1, alpha=0, r=200)
    p.key("star", 34, "linear", s=0.1, alpha=0, r=0)
    return p


def prop_clock():
    """A wall clock: the pendulum ticks four times, a bird pops out at the chime (2.8 s)."""
    p = Prop("clock", (584, 196, 696, 410), frames=67)

    def bird(svg, ow):
        S.shaded(svg, S.ellipse(640, 214, 12, 10), "#F65A31", "#D0431E", (-2, -2), ow * 0.8)
        S.flat(svg, S.path("M 651 212 L 662 216 L 651 219 Z"), G.STRAW, ow * 0.7)
        S.flat(svg, S.circle(644, 210, 2), "#2B1A12", outline=False)
    p.part("bird", (624, 200, 666, 228), bird, joint=(640, 226))

    def case(svg, ow):
        S.shaded(svg, S.path("M 606 238 L 640 214 L 674 238 L 674 396 Q 640 406 606 396 Z"), G.WOOD, G.WOOD_SHADE, (-4, -3), ow)
        S.flat(svg, S.rect(622, 310, 36, 78, 6), "#8C5C30", ow)
        S.shaded(svg, S.circle(640, 268, 27), "#FFFDF4", "#E9E2C8", (-3, -3), ow)
        for a in range(12):
            x = 640 + 21 * math.sin(math.radians(a * 30))
            y = 268 - 21 * math.cos(math.radians(a * 30))
            S.flat(svg, S.circle(x, y, 1.8), G.WOOD_SHADE, outline=False)
        S.flat(svg, S.rect(632, 220, 16, 10, 2), G.WOOD_SHADE, ow * 0.7)
    p.part("case", (600, 208, 680, 406), case)

    def pendulum(svg, ow):
        S.line(svg, "M 640 312 L 640 362", 3.5, GOLD_SHADE)
        S.shaded(svg, S.circle(640, 368, 11), GOLD, GOLD_SHADE, (-2, -2), ow)
    p.part("pendulum", (626, 306, 654, 384), pendulum, joint=(640, 314))

    def hand_min(svg, ow):
        S.line(svg, "M 640 270 L 640 250", 3.5, "#2B1A12")

    def hand_hour(svg, ow):
        S.line(svg, "M 640 270 L 652 262", 4, "#2B1A12")
    p.part("hour", (632, 252, 660, 278), hand_hour, joint=(640, 268))
    p.part("minute", (634, 244, 646, 276), hand_min, joint=(640, 268))
    p.part("pin", (634, 262, 646, 274), lambda svg, ow: S.flat(svg, S.circle(640, 268, 3.5), GOLD, ow * 0.6))
    p.key("pendulum", 1, "inOut", r=0)
    for n, f in enumerate((5, 14, 23, 32, 41)):
        p.key("pendulum", f, "inOut", r=18 if n % 2 == 0 else -18)
    p.key("pendulum", 50, "inOut", r=8)
    p.key("pendulum", 58, "inOut", r=-4)
    p.key("pendulum", 67, "linear", r=0)
    p.key("minute", 1, "linear", r=0)
    p.key("minute", 67, "linear", r=360)
    p.key("bird", 1, "linear", s=0.2, visible=False)
    p.key("bird", 33, "out", s=0.2, visible=True, dy=0)
    p.key("bird", 36, "inOut", s=1.1, dy=-8)
    p.key("bird", 40, "inOut", s=1.0, dy=-6, r=-10)
    p.key("bird", 44, "inOut", s=1.1, dy=-8, r=8)
    p.key("bird", 48, "inOut", s=1.0, dy=-6, r=0)
    p.key("bird", 54, "in", s=0.2, dy=0)
    p.key("bird", 55, "linear", s=0.2, visible=False)
    return p


def prop_zvonok():
    """The door bell on its bracket: ding-dong, it swings (1.9 s)."""
    p = Prop("zvonok", (976, 300, 1066, 396), frames=46)

    def bracket(svg, ow):
        S.flat(svg, S.rect(1010, 312, 22, 12, 3), G.WOOD_SHADE, ow)
        S.flat(svg, S.circle(1021, 326, 4), GOLD, ow * 0.8)
    p.part("bracket", (1004, 306, 1038, 332), bracket)

    def clapper(svg, ow):
        S.line(svg, "M 1021 330 L 1021 374", 2.5, "#7A5A20")
        S.flat(svg, S.circle(1021, 377, 6), GOLD_SHADE, ow * 0.8)
    p.part("clapper", (1012, 324, 1030, 386), clapper, joint=(1021, 328))

    def bell(svg, ow):
        S.shaded(svg, S.path("M 1021 328 Q 1000 330 1000 352 Q 1000 366 990 372 L 1052 372 "
                             "Q 1042 366 1042 352 Q 1042 330 1021 328 Z"), GOLD, GOLD_SHADE, (-4, -3), ow)
        S.line(svg, "M 1006 346 Q 1010 336 1016 334", 2.4, "#FFF3B0")
    p.part("bell", (984, 322, 1058, 380), bell, joint=(1021, 328))
    swings = [(1, 0), (4, 22), (9, -20), (14, 16), (19, -13), (24, 10), (29, -7), (34, 5), (39, -3), (46, 0)]
    for f, r in swings:
        p.key("bell", f, "inOut", r=r)
        p.key("clapper", f + 1 if f < 46 else 46, "inOut", r=r * 1.5 if f < 46 else 0)
    p.key("clapper", 1, "linear", r=0)
    return p


def prop_tortilla():
    """The turtle's aquarium: the turtle paddles up, bubbles rise (1.5 s)."""
    p = Prop("tortilla", (880, 440, 1020, 566), frames=36)

    def tank(svg, ow):
        S.flat(svg, S.rect(892, 470, 116, 90, 8), "#DDF3FB", ow)
        S.flat(svg, S.rect(896, 486, 108, 70, 6), WATER, outline=False)
        S.flat(svg, S.path("M 896 546 Q 930 536 960 544 Q 990 550 1004 542 L 1004 556 L 896 556 Z"), G.PATH, outline=False)
        S.line(svg, "M 914 548 Q 908 526 916 508 M 922 548 Q 928 530 924 514", 4, G.MEADOW_SHADE)
        S.flat(svg, S.ellipse(990, 548, 9, 5), STONE, ow * 0.7)
    p.part("tank", (886, 464, 1014, 566), tank)

    def turtle(svg, ow):
        for lx, ly in ((936, 534), (968, 534), (938, 522), (966, 522)):
            S.flat(svg, S.ellipse(lx, ly, 7, 4.5), TURTLE, ow * 0.8)
        S.shaded(svg, S.circle(978, 520, 9), TURTLE, TURTLE_SHADE, (-2, -2), ow * 0.8)
        S.flat(svg, S.circle(981, 517, 2), "#2B1A12", outline=False)
        S.shaded(svg, S.path("M 934 530 Q 934 506 952 504 Q 972 506 972 530 Z"), SHELL, SHELL_SHADE, (-3, -3), ow * 0.9)
        S.line(svg, "M 944 512 L 952 520 L 962 512 M 952 520 L 952 530", 2, SHELL_SHADE)
    p.part("turtle", (924, 500, 992, 542), turtle, joint=(953, 528))
    for i, (bx, r) in enumerate(((984, 4), (990, 5), (978, 3.5))):
        p.part(f"bubble{i}", (bx - 8, 500, bx + 8, 516), bubble_draw(bx, 508, r, "#E8F8FF"), joint=(bx, 508))
        p.key(f"bubble{i}", 1, "linear", alpha=0)
        f0 = 4 + i * 7
        p.key(f"bubble{i}", f0, "linear", alpha=1, dy=0)
        p.key(f"bubble{i}", f0 + 14, "linear", alpha=0.2, dy=-24, dx=3)
        p.key(f"bubble{i}", f0 + 15, "linear", alpha=0, dy=0, dx=0)
    p.key("turtle", 1, "inOut", dx=0, dy=0, r=0)
    p.key("turtle", 8, "inOut", dx=-14, dy=-16, r=-12)
    p.key("turtle", 16, "inOut", dx=6, dy=-26, r=8)
    p.key("turtle", 24, "inOut", dx=-6, dy=-14, r=-6)
    p.key("turtle", 36, "linear", dx=0, dy=0, r=0)
    return p


def prop_ball():
    """A big striped ball on the floor: boing, it bounces three times (1.1 s)."""
    p = Prop("ball", (920, 600, 1010, 772), frames=27)
    bx, by, r = 965, 734, 30

    def ball(svg, ow):
        S.shaded(svg, S.circle(bx, by, r), "#FFFFFF", "#DCE6EA", (-6, -6), ow)
        for fill, d in ((G.ACCENT, f"M {bx} {by - r} Q {bx - 22} {by} {bx} {by + r} Q {bx - 12} {by} {bx} {by - r} Z"),
                        ("#3E7CC9", f"M {bx} {by - r} Q {bx + 22} {by} {bx} {by + r} Q {bx + 12} {by} {bx} {by - r} Z")):
            S.flat(svg, S.path(d), fill, 2)
        S.flat(svg, S.path(f"M {bx - r + 2} {by - 6} Q {bx} {by + 4} {bx + r - 2} {by - 6} L {bx + r - 1} {by + 4} "
                           f"Q {bx} {by + 14} {bx - r + 1} {by + 4} Z"), G.STRAW, 2)
        S.flat(svg, S.circle(bx, by, r), "none", ow)

    def shadow(svg, ow):
        svg.add(f'<ellipse cx="{bx}" cy="{by + r - 2}" rx="{r}" ry="6" fill="#2E4A1C" opacity="0.22"/>')
    p.part("shadow", (bx - r - 2, by + r - 10, bx + r + 2, by + r + 6), shadow, joint=(bx, by + r - 2))
    p.part("ball", (bx - r - 3, by - r - 3, bx + r + 3, by + r + 3), ball, joint=(bx, by + r))
    bounces = [(1, 0, 1.0), (3, 0, 0.86), (7, -96, 1.06), (12, 0, 0.84), (16, -44, 1.03), (20, 0, 0.9),
               (23, -16, 1.0), (25, 0, 0.96), (27, 0, 1.0)]
    for f, dy, sy in bounces:
        p.key("ball", f, "out" if dy == 0 else "in", dy=dy, sy=sy, sx=2 - sy, r=f * 8 if f < 27 else 0)
        k = 1 + dy / 200
        p.key("shadow", f, "out" if dy == 0 else "in", s=k, alpha=k)
    p.keys["ball"][-1] = (27, "linear", {"dy": 0, "sy": 1, "sx": 1, "r": 0})
    return p


def prop_door():
    """The front door: it creaks open and shuts with a bang (1.6 s)."""
    x0, y0, x1, y1 = DOORWAY
    p = Prop("door", (x0 - 4, y0 - 4, x1 + 4, y1 + 4), frames=38)

    def door(svg, ow):
        d = (f"M {x0} {y1} L {x0} {y0 + 50} Q {x0} {y0} {(x0 + x1) / 2} {y0} Q {x1} {y0} {x1} {y0 + 50} L {x1} {y1} Z")
        S.shaded(svg, S.path(d), G.WOOD, G.WOOD_SHADE, (-6, -5), ow)
        S.line(svg, " ".join(f"M {x} {y0 + 12} L {x} {y1 - 4}" for x in (x0 + 32, x0 + 64, x0 + 96)), 2.4, G.WOOD_SHADE)
        S.flat(svg, S.rect(x0 + 6, y0 + 90, x1 - x0 - 12, 14, 3), G.WOOD_SHADE, ow)
        S.flat(svg, S.rect(x0 + 6, y1 - 80, x1 - x0 - 12, 14, 3), G.WOOD_SHADE, ow)
        S.flat(svg, S.circle(x0 + 20, (y0 + y1) / 2 + 20, 8), GOLD, ow)
        S.flat(svg, S.circle((x0 + x1) / 2, y0 + 50, 14), G.GLASS, ow)
    p.part("door", (x0 - 3, y0 - 3, x1 + 3, y1 + 3), door, joint=(x1, y1))
    for f, sx in ((1, 1.0), (4, 0.96), (10, 0.62), (18, 0.2), (22, 0.22), (25, 1.02), (27, 0.97), (30, 1.0), (38, 1.0)):
        p.key("door", f, "in" if f in (22,) else "inOut", sx=sx)
    return p


# -------------------------------------------------------------- the pigs --

def pig_rig(which):
    rig = pig(which)
    return scaled_rig(rig, PIG_K, rig.name)


def at(place, k, **root):
    """Root values of a pig clip whose ground point is its place (offsets
    given in pixels of the full-size pig, scaled by k)."""
    out = {"x": root.pop("dx", 0.0) * k, "y": root.pop("dy", 0.0) * k}
    out.update(root)
    return out


def pig1_motion():
    """Sniff-Sniff giggles when he is tickled (1.5 s)."""
    m = Motion(36)
    home = PIG_PLACES["pig1"]
    k = PIG_K
    m.key(1, M.pig_pose(root=at(home, k)))
    tummy = {"armL": {"r": -150, "sy": 0.55}, "armR": {"r": 150, "sy": 0.55}}
    happy = {"eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}, "mouth": {"pic": "open"}}
    m.key(5, M.pig_pose(**tummy, **happy, root=at(home, k, sy=0.94, sx=1.04)))
    for n, f in enumerate((9, 14, 19, 24)):
        s = 1 if n % 2 == 0 else -1
        m.key(f, M.pig_pose(**tummy, **happy, head={"r": 10 * s}, earL={"r": -10 * s}, earR={"r": -10 * s},
                            tail={"r": 20 * s}, root=at(home, k, r=6 * s, dy=-14)))
    m.key(29, M.pig_pose(**tummy, **happy, root=at(home, k, sy=0.95, sx=1.03)))
    m.key(36, M.pig_pose(root=at(home, k)))
    return m, M.blinks([])


def pig2_motion():
    """Snuff-Snuff gets busy: quick, quick! (1-19)."""
    m = Motion(19)
    home = PIG_PLACES["pig2"]
    k = PIG_K
    m.key(1, M.pig_pose(root=at(home, k)), "out")
    m.key(4, M.pig_pose(armL={"r": 60}, armR={"r": -120}, head={"r": -8}, mouth={"pic": "open"},
                        root=at(home, k, sy=0.9, sx=1.06)), "out")
    m.key(8, M.pig_pose(armL={"r": 130}, armR={"r": -50}, head={"r": 8}, mouth={"pic": "o"},
                        legL={"r": 14}, legR={"r": -14}, root=at(home, k, dy=-40)), "in")
    m.key(12, M.pig_pose(armL={"r": 50}, armR={"r": -130}, head={"r": -6}, mouth={"pic": "open"},
                         root=at(home, k, sy=0.9, sx=1.06)), "out")
    m.key(15, M.pig_pose(armL={"r": 110}, armR={"r": -60}, root=at(home, k, dy=-16)), "in")
    m.key(19, M.pig_pose(root=at(home, k)))
    return m, M.blinks([])


def pig3_motion():
    """Snaff-Snaff: 1-25 hushes the others (a hoof at his snout), 26-47 rest,
    48-84 turns to the fire and hurries the others along."""
    m = Motion(84)
    home = PIG_PLACES["pig3"]
    k = PIG_K
    rest = M.pig_pose(root=at(home, k))
    m.key(1, rest)
    hush = {"armR": {"r": 140, "sy": 1.15}, "mouth": {"pic": "o"}, "head": {"r": 4}}
    m.key(6, M.pig_pose(**hush, root=at(home, k, r=-3)))
    m.key(10, M.pig_pose(**M.merge(hush, {"eyeL": {"pic": "closed"}, "eyeR": {"pic": "closed"}, "head": {"r": 4},
                                          "earL": {"r": -6}, "earR": {"r": 6}}), root=at(home, k, r=-5)))
    m.key(16, M.pig_pose(**M.merge(hush, {"head": {"r": -8}}), root=at(home, k, r=-2)))
    m.key(20, M.pig_pose(**hush, root=at(home, k, r=-3)))
    m.key(25, rest)
    m.key(47, rest)
    point = {"armL": {"r": 96}, "head": {"r": -10}, "earL": {"r": -8}, "earR": {"r": -8}, "mouth": {"pic": "open"}}
    m.key(52, M.pig_pose(**point, root=at(home, k, r=-8, dx=-10)))
    m.key(56, M.pig_pose(**point, armR={"r": -120}, root=at(home, k, r=-6, dx=-14, dy=-30)), "in")
    m.key(60, M.pig_pose(**point, armR={"r": -40}, root=at(home, k, r=-8, dx=-16, sy=0.92, sx=1.05)))
    m.key(64, M.pig_pose(**point, armR={"r": -120}, root=at(home, k, r=-6, dx=-18, dy=-30)), "in")
    m.key(68, M.pig_pose(**point, armR={"r": -40}, root=at(home, k, r=-8, dx=-18, sy=0.92, sx=1.05)))
    m.key(74, M.pig_pose(armL={"r": 60}, head={"r": 6}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"},
                         root=at(home, k, dx=-8)))
    m.key(84, rest)
    return m, M.blinks([40, 78])


PIG_MOVES = {"pig1": (pig1_motion, [36]), "pig2": (pig2_motion, [19]), "pig3": (pig3_motion, [25, 47, 84])}


# -------------------------------------------------------------- the wolf --

def wolf_rig():
    return without_shadow(scaled_rig(wolf(), WOLF_K, "wolf"))


def _w(x, y, **root):
    """Wolf root at (x, y), facing right (mirrored)."""
    out = {"x": x, "y": y, "sx": -root.pop("sx", 1.0), "sy": root.pop("sy", 1.0)}
    out.update(root)
    return out


SEAT_Y = CHIMNEY_SEAT[1] + 40      # ground point of the sitting wolf
POT_Y = 646                        # ground point of the wolf sitting in the pot


def sitting(**extra):
    pose = {"legF": {"r": 62}, "legB": {"r": 50}, "tail": {"r": 40}}
    pose.update(extra)
    return M.wolf_pose(**pose)


def hidden(rig):
    return {p.name: {"visible": False} for p in rig.parts}


def slide_and_run(m, f0, run_end, exit_end, rig, lid=False):
    """From sitting on the chimney at f0: hop, slide down inside the chimney,
    land in the pot (f0 + 20), howl, jump out, run to the door and out."""
    x, _ = CHIMNEY_SEAT
    m.key(f0, M.merge(sitting(), {"root": _w(x, SEAT_Y)}), "out")
    m.key(f0 + 4, M.wolf_pose(armF={"r": 170}, armB={"r": -170}, mouth={"pic": "frown"},
                              eyeF={"pic": "open"}, root=_w(x, SEAT_Y - 44)), "in")
    m.key(f0 + 8, M.wolf_pose(armF={"r": 175}, armB={"r": -175}, legF={"r": -5}, legB={"r": 5},
                              root=_w(x, SEAT_Y + 30, sx=0.72, sy=1.08)), "in")
    m.key(f0 + 16, M.wolf_pose(armF={"r": 175}, armB={"r": -175}, root=_w(x, 470, sx=0.72, sy=1.08)), "in")
    m.key(f0 + 20, M.merge(sitting(mouth={"pic": "blow"}, eyeF={"pic": "squeeze"}, eyeB={"pic": "squeeze"},
                                   armF={"r": 150}, armB={"r": -150}),
                           {"root": _w(x, POT_Y, sx=1.1, sy=0.88)}), "out")
    m.key(f0 + 24, M.merge(sitting(mouth={"pic": "frown"}, eyeF={"pic": "squeeze"}, eyeB={"pic": "squeeze"},
                                   armF={"r": 120}, armB={"r": -130}, earF={"r": -20}),
                           {"root": _w(x, POT_Y - 6)}), "inOut")
    # hot, hot: he jiggles in the pot, cheeks puffed, and howls
    for n, f in enumerate(range(f0 + 28, f0 + 48, 4)):
        s = 1 if n % 2 == 0 else -1
        m.key(f, M.merge(sitting(mouth={"pic": "blow" if n % 2 else "frown"}, eyeF={"pic": "squeeze"},
                                 eyeB={"pic": "squeeze"}, armF={"r": 150 + 20 * s}, armB={"r": -150 + 20 * s},
                                 head={"r": -10 * s}, earF={"r": -24}, earB={"r": -20},
                                 cheekF={"s": 1.3}, cheekB={"s": 1.2}),
                         {"root": _w(x + 3 * s, POT_Y - 8 - 4 * n)}), "inOut")
    # the leap out of the pot, over the hearth, onto the floor
    jump = f0 + 48
    m.key(jump, M.merge(sitting(mouth={"pic": "frown"}, eyeF={"pic": "squeeze"}, eyeB={"pic": "squeeze"}),
                        {"root": _w(x, POT_Y - 10, sx=1.1, sy=0.86)}), "out")
    m.key(jump + 6, M.wolf_pose(armF={"r": 160}, armB={"r": -160}, legF={"r": -30}, legB={"r": 30},
                                mouth={"pic": "frown"}, tail={"r": -30}, root=_w(340, 520, r=12)), "in")
    land = jump + 12
    m.key(land, M.wolf_pose(mouth={"pic": "frown"}, root=_w(420, 730, sx=1.08, sy=0.9)), "out")
    # the run across the room to the door (hands on his hot bottom)
    run = {"armF": {"r": -150, "sy": 0.7}, "armB": {"r": 140, "sy": 0.7}, "mouth": {"pic": "frown"},
           "eyeF": {"pic": "squeeze"}, "eyeB": {"pic": "squeeze"}, "earF": {"r": -20}, "earB": {"r": -16}}
    path = [(420, 730), (1110, 664)]
    steps = max(4, (run_end - land) // 3)
    for i in range(1, steps + 1):
        t = i / steps
        px = path[0][0] + (path[1][0] - path[0][0]) * t
        py = path[0][1] + (path[1][1] - path[0][1]) * t
        s = 1 if i % 2 == 0 else -1
        f = land + round((run_end - land) * t)
        m.key(f, M.merge(M.wolf_pose(**run, legF={"r": 35 * s}, legB={"r": -35 * s}, tail={"r": 30 * s}),
                         {"root": _w(px, py - (10 if i % 2 else 0), r=-10)}), "linear")
    # out of the doorway, smaller and fading into the meadow
    m.key(exit_end, M.merge(M.wolf_pose(**run), {"root": _w(1140, 600, sx=0.5, sy=0.5, r=-10)}), "linear")
    m.key(exit_end + 1, M.merge(hidden(rig), {"root": _w(1140, 600, sx=0.5, sy=0.5)}), "hold")


def wolf_motion(rig):
    """2-99 slides down into the pot and runs; 100-131 sits on the chimney;
    132-248 (when tapped) the same, the lid flying off first and a longer run."""
    m = Motion(248)
    x, _ = CHIMNEY_SEAT
    sit = M.merge(sitting(), {"root": _w(x, SEAT_Y)})
    m.key(1, sit, "hold")
    slide_and_run(m, 2, 88, 95, rig)
    m.key(99, M.merge(hidden(rig), {"root": _w(1140, 600, sx=0.5, sy=0.5)}), "hold")
    # 100-131: he sits on the chimney, grins, rubs his paws and looks down
    m.key(100, sit, "inOut")
    m.key(106, M.merge(sitting(head={"r": 14}, armF={"r": -60}, armB={"r": 50}, mouth={"pic": "grin"}),
                       {"root": _w(x, SEAT_Y)}), "inOut")
    m.key(112, M.merge(sitting(head={"r": 16}, armF={"r": -70}, armB={"r": 60}, tail={"r": 60}),
                       {"root": _w(x, SEAT_Y - 3)}), "inOut")
    m.key(118, M.merge(sitting(head={"r": 12}, armF={"r": -60}, armB={"r": 50}, tail={"r": 24}),
                       {"root": _w(x, SEAT_Y)}), "inOut")
    m.key(124, M.merge(sitting(head={"r": -6}, earF={"r": 8}), {"root": _w(x, SEAT_Y)}), "inOut")
    m.key(131, sit, "hold")
    m.key(132, sit, "out")
    slide_and_run(m, 132, 226, 240, rig)
    m.key(248, M.merge(hidden(rig), {"root": _w(1140, 600, sx=0.5, sy=0.5)}), "hold")
    return m, M.blinks([110, 126])


def wolf_extras():
    """What the wolf draws over himself: the chimney while he is inside it,
    his own pot (the page hides the pot he falls into) and, when tapped, the
    lid he knocks off."""
    p = Prop("wolfnatrube", (0, 0, 1280, 800), frames=248)
    p.part("pot", (150, 510, 330, 630), pot_body, joint=(POT[0], 616))
    p.part("chimney", (80, 176, 400, 530), chimney)
    p.part("lid", (POT[0] - 74, POT_RIM - 44, POT[0] + 74, POT_RIM + 12), lid_draw, joint=(POT[0], POT_RIM))
    p.part("steam", (POT[0] - 60, POT_RIM - 110, POT[0] + 60, POT_RIM - 10), steam_draw(POT[0], POT_RIM - 50, 36),
           joint=(POT[0], POT_RIM - 40))
    for f0 in (2, 132):
        p.key("pot", f0, "hold", visible=True)
        p.key("chimney", f0 + 6, "hold", visible=True)
        p.key("chimney", f0 + 20, "hold", visible=False)
        p.key("steam", f0 + 20, "out", visible=True, s=0.4, alpha=0.2, dy=0)
        p.key("steam", f0 + 30, "linear", s=1.2, alpha=0.95, dy=-30)
        p.key("steam", f0 + 46, "linear", s=1.6, alpha=0, dy=-90)
        p.key("steam", f0 + 47, "hold", visible=False, s=0.4, alpha=0, dy=0)
    p.key("pot", 1, "hold", visible=False)
    p.key("pot", 100, "hold", visible=False)
    p.key("chimney", 1, "hold", visible=False)
    p.key("steam", 1, "hold", visible=False, s=0.4, alpha=0)
    p.key("lid", 1, "hold", visible=False, dx=0, dy=0, r=0)
    p.key("lid", 132, "out", visible=True, dx=0, dy=0, r=0)
    p.key("lid", 137, "in", dx=-50, dy=-150, r=-60)
    p.key("lid", 146, "linear", dx=-90, dy=110, r=-160)
    p.key("lid", 147, "hold", visible=False)
    return p


# ---------------------------------------------------------------- scene --

PROPS = [prop_clock, prop_statuya, prop_vaza, prop_book, prop_lamp, prop_tortilla, prop_zvonok, prop_door,
         prop_drova, prop_kotel, prop_kryshka, prop_balls]


def objects():
    """Every object of the page: name -> (clip document, [(path, svg)])."""
    out = {}
    for fn in PROPS:
        p = fn()
        out[p.name] = (p.doc(f"{UP}/{PIC}/{p.name}"), p.picture_files(f"{PIC}/{p.name}"), p)
    for name, (fn, stops) in PIG_MOVES.items():
        which = int(name[-1])
        rig = pig_rig(which)
        motion, overlay = fn()
        doc = character_clip(rig, name, motion, stops, f"{UP}/{PIC}/{rig.name}", overlay=overlay,
                             ground=PIG_PLACES[name])
        out[name] = (doc, [(f"{PIC}/{rig.name}/{fn_}", t) for _k, fn_, t in rig.picture_svgs()], None)
    rig = wolf_rig()
    motion, overlay = wolf_motion(rig)
    doc = character_clip(rig, "wolfnatrube", motion, [1, 99, 131, 248], f"{UP}/{PIC}/wolf", overlay=overlay)
    extras = wolf_extras()
    add_parts(doc, extras, f"{UP}/{PIC}/wolfnatrube")
    pics = [(f"{PIC}/wolf/{fn_}", t) for _k, fn_, t in rig.picture_svgs()] + extras.picture_files(f"{PIC}/wolfnatrube")
    out["wolfnatrube"] = (doc, pics, None)
    p = prop_ball()
    out["ball"] = (p.doc(f"{UP}/{PIC}/ball"), p.picture_files(f"{PIC}/ball"), p)
    return out


# depth order, bottom first (the wolf runs in front of everything)
ORDER = ["clock", "statuya", "vaza", "book", "zvonok", "lamp", "tortilla", "door", "drova", "kotel", "kryshka",
         "balls", "pig3", "pig2", "pig1", "ball", "wolfnatrube"]


def scene(objs):
    children = [("house", None, 0, 0, None)]
    for n in ORDER:
        p = objs[n][2]
        x, y = (p.box[0], p.box[1]) if p else (0, 0)
        children.append((n, f"{n}.clip.json", x, y, None))
    return scene_doc("Page9Scene", children, pictures={"house": f"{UP}/{PIC}/house.svg"})


def files():
    """(path below art/, text) of everything page 9 draws."""
    from .clips import dump
    out = [(f"{PIC}/house.svg", house_svg())]
    out += [(f"{PIC}/background_{n}.svg", background_svg(box)) for n, box in BG_PIECES.items()]
    objs = objects()
    for n, (doc, pics, _p) in objs.items():
        out.extend(pics)
        out.append((f"clips/{PAGE}/{n}.clip.json", dump(doc)))
    out.append((f"clips/{PAGE}/Page9Scene.clip.json", dump(scene(objs))))
    out.append((f"clips/{PAGE}/Page9BG.clip.json", dump(background_clip("Page9BG", f"{UP}/{PIC}"))))
    return dedupe_files(out)


def background_clip(name, pictures_dir):
    """The background in four pieces round the middle that the house hides."""
    return {
        "format": "tandrel-clip/1",
        "name": name,
        "size": [1440, 900],
        "frames": 1,
        "autoplay": False,
        "stops": [],
        "pictures": {n: f"{pictures_dir}/background_{n}.svg" for n in BG_PIECES},
        "children": [{"name": n, "picture": n} for n in BG_PIECES],
        "tracks": {n: [{"frame": 1, "x": box[0], "y": box[1]}] for n, box in BG_PIECES.items()},
    }


def dedupe_files(out):
    seen = {}
    for path, text in out:
        seen[path] = text
    return list(seen.items())
