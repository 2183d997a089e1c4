"""The art of the ways out of the child's world: the parental gate's card and
its number key, and the share screen's bubble, icons, texts and buttons.
Sizes are natural sizes in normal-set pixels; every picture here is paired
(the HD twin is the same drawing at twice the size)."""

import math

from . import scenery as G
from . import svg as S
from .ui import (ACCENT, ACCENT_SHADE, BLUE, BLUE_SHADE, FONT, GREEN, GREEN_SHADE, WHITE, menu_icon_activity,
                 menu_icon_read, pill_button)
from .screens import FACEBOOK_BLUE, FACEBOOK_SHADE, GREY, GREY_SHADE, mark_facebook

# The gate's card (the popup lays its question and keys out by the same
# design pixels) and a key.
GATE = (800, 600)
GATE_KEY = 112


def gate_card():
    w, h = GATE
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(8, 8, w - 16, h - 16, 48), G.CREAM, G.CREAM_SHADE, (-10, -10))
    # the header: a straw ribbon with a grown-up's and a child's hands, and
    # the words for the adult
    S.shaded(s, S.rect(40, 30, w - 200, 96, 40), G.STRAW, G.STRAW_SHADE, (-6, -6))
    cx, cy = 100, 78
    S.shaded(s, S.circle(cx, cy, 38), BLUE, BLUE_SHADE, (-4, -4))
    # a padlock: the way out is closed for the child
    S.tube(s, f"M {cx - 13} {cy - 2} L {cx - 13} {cy - 14} Q {cx - 13} {cy - 28} {cx} {cy - 28} "
              f"Q {cx + 13} {cy - 28} {cx + 13} {cy - 14} L {cx + 13} {cy - 2}", 7, WHITE)
    S.flat(s, S.rect(cx - 22, cy - 4, 44, 32, 6), WHITE)
    S.flat(s, S.circle(cx, cy + 10, 5), BLUE, outline=False)
    fs = 40
    s.add(f'<text x="{(150 + w - 160) / 2}" y="{cy + fs * 0.36}" font-family="{FONT}" font-weight="bold" '
          f'font-size="{fs}" text-anchor="middle" fill="{WHITE}" stroke="{S.OUTLINE}" '
          f'stroke-width="{S.OUTLINE_WIDTH * 2}" stroke-linejoin="round" paint-order="stroke">For grown-ups</text>')
    # plates under the question with its answer and under the keys
    S.flat(s, S.rect(40, 140, w - 80, 142, 30), "#FFF6DE")
    S.flat(s, S.rect(40, 288, w - 80, 284, 30), "#FFF6DE")
    return s.text()


def gate_key():
    n = GATE_KEY
    s = S.Svg(0, 0, n, n)
    S.shaded(s, S.rect(4, 4, n - 8, n - 8, 26), GREEN, GREEN_SHADE, (-5, -5))
    S.flat(s, S.rect(16, 14, n - 32, n - 34, 18), "#A9D98A", outline=False)
    return s.text()


# The share screen's pictures (the screen lays them out by the same sizes:
# the icon and the text picture sit in the bubble's lower part).
BUBBLE = (760, 400)
ICON = 100
TEXT = (400, 100)
BUTTON = (220, 70)
NOTICE = (900, 220)
WEB_SHARE = (320, 70)
INK = "#3B2A1A"


def _text(s, x, y, size, words, anchor="middle", bold=True, fill=INK):
    weight = ' font-weight="bold"' if bold else ""
    s.add(f'<text x="{S.fmt(x)}" y="{S.fmt(y)}" font-family="{FONT}"{weight} font-size="{S.fmt(size)}" '
          f'text-anchor="{anchor}" fill="{fill}">{words}</text>')


def _star(s, cx, cy, ro, fill=G.SUN):
    pts = []
    for j in range(10):
        a = -math.pi / 2 + j * math.pi / 5
        rr = ro if j % 2 == 0 else ro * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    S.flat(s, S.path("M " + " L ".join(pts) + " Z"), fill)


def congratulation_bubble():
    """A cream speech bubble: a ribbon saying well done between stars above,
    and a plate below for the achievement's icon and words."""
    w, h = BUBBLE
    s = S.Svg(0, 0, w, h)
    body = (f"M 60 20 L {w - 60} 20 Q {w - 14} 20 {w - 14} 66 L {w - 14} {h - 70} Q {w - 14} {h - 24} {w - 60} {h - 24} "
            f"L 190 {h - 24} L 130 {h - 2} L 146 {h - 24} L 60 {h - 24} Q 14 {h - 24} 14 {h - 70} L 14 66 Q 14 20 60 20 Z")
    S.shaded(s, S.path(body), G.CREAM, G.CREAM_SHADE, (-8, -8))
    S.shaded(s, S.rect(150, 54, w - 300, 96, 44), ACCENT, ACCENT_SHADE, (-5, -5))
    s.add(f'<text x="{w / 2}" y="{54 + 48 + 17}" font-family="{FONT}" font-weight="bold" font-size="48" '
          f'text-anchor="middle" fill="{WHITE}" stroke="{S.OUTLINE}" stroke-width="{S.OUTLINE_WIDTH * 2}" '
          f'stroke-linejoin="round" paint-order="stroke">Well done!</text>')
    for x, y, r in ((92, 100, 30), (w - 92, 100, 30), (120, 186, 16), (w - 120, 186, 16), (w / 2, 190, 20)):
        _star(s, x, y, r)
    # the plate under the icon (at 0.244, 0.628 of the bubble) and the words (0.367, 0.636)
    S.flat(s, S.rect(w * 0.244 - 26, h * 0.628 - 16, TEXT[0] + w * 0.123 + 44, ICON + 30, 28), "#FFF6DE")
    return s.text()


def badge(size, fill, shade, draw):
    s = S.Svg(0, 0, size, size)
    c = size / 2
    S.shaded(s, S.circle(c, c, c - 4), fill, shade, (-size * 0.05, -size * 0.05))
    S.flat(s, S.circle(c, c, c * 0.72), WHITE, outline=False)
    draw(s, c, c * 0.9)
    return s.text()


def icon_book(s, c, r):
    menu_icon_read(s, c, r)


def icon_puff(s, c, r):
    # the wolf's breath: a gust of three curls
    for i, dy in enumerate((-0.3, 0.02, 0.34)):
        x0 = c - r * 0.56
        x1 = c + r * (0.36 - 0.1 * i)
        y = c + r * dy
        S.line(s, f"M {S.fmt(x0)} {S.fmt(y)} L {S.fmt(x1)} {S.fmt(y)} Q {S.fmt(x1 + r * 0.24)} {S.fmt(y)} "
                  f"{S.fmt(x1 + r * 0.24)} {S.fmt(y - r * 0.16)} Q {S.fmt(x1 + r * 0.24)} {S.fmt(y - r * 0.3)} "
                  f"{S.fmt(x1 + r * 0.1)} {S.fmt(y - r * 0.3)}", S.OUTLINE_WIDTH * 2.2 * r / 45, BLUE)


def icon_puzzle(s, c, r):
    menu_icon_activity(s, c, r)


def icon_magnifier(s, c, r):
    S.tube(s, f"M {S.fmt(c + r * 0.16)} {S.fmt(c + r * 0.16)} L {S.fmt(c + r * 0.56)} {S.fmt(c + r * 0.56)}",
           r * 0.2, G.WOOD)
    S.flat(s, S.circle(c - r * 0.12, c - r * 0.12, r * 0.4), G.GLASS)
    S.line(s, f"M {S.fmt(c - r * 0.32)} {S.fmt(c - r * 0.2)} Q {S.fmt(c - r * 0.3)} {S.fmt(c - r * 0.34)} "
              f"{S.fmt(c - r * 0.16)} {S.fmt(c - r * 0.36)}", S.OUTLINE_WIDTH * r / 45, WHITE)


def words(lines):
    w, h = TEXT
    s = S.Svg(0, 0, w, h)
    for i, line in enumerate(lines):
        _text(s, 6, 42 + i * 46, 36, line, anchor="start")
    return s.text()


def button(fill, shade, label, icon):
    return pill_button(*BUTTON, fill, shade, label, icon)


def icon_share(s, c, r):
    # three joined dots: a share
    pts = ((c - r * 0.3, c), (c + r * 0.3, c - r * 0.32), (c + r * 0.3, c + r * 0.32))
    S.line(s, f"M {S.fmt(pts[1][0])} {S.fmt(pts[1][1])} L {S.fmt(pts[0][0])} {S.fmt(pts[0][1])} "
              f"L {S.fmt(pts[2][0])} {S.fmt(pts[2][1])}", S.OUTLINE_WIDTH * 1.4, GREEN)
    for x, y in pts:
        S.flat(s, S.circle(x, y, r * 0.17), GREEN)


def icon_login(s, c, r):
    S.flat(s, S.circle(c, c, r * 0.62), FACEBOOK_BLUE, outline=False)
    mark_facebook(s, c, r * 0.62, S.OUTLINE_WIDTH * 0.6)


def icon_later(s, c, r):
    # a little clock: later
    S.flat(s, S.circle(c, c, r * 0.5), WHITE)
    S.line(s, f"M {S.fmt(c)} {S.fmt(c - r * 0.32)} L {S.fmt(c)} {S.fmt(c)} L {S.fmt(c + r * 0.24)} {S.fmt(c + r * 0.12)}",
           S.OUTLINE_WIDTH * 1.2)


def icon_globe(s, c, r):
    S.flat(s, S.circle(c, c, r * 0.5), G.SKY_TOP)
    S.line(s, f"M {S.fmt(c - r * 0.5)} {S.fmt(c)} L {S.fmt(c + r * 0.5)} {S.fmt(c)} "
              f"M {S.fmt(c)} {S.fmt(c - r * 0.5)} Q {S.fmt(c + r * 0.34)} {S.fmt(c)} {S.fmt(c)} {S.fmt(c + r * 0.5)} "
              f"Q {S.fmt(c - r * 0.34)} {S.fmt(c)} {S.fmt(c)} {S.fmt(c - r * 0.5)}", S.OUTLINE_WIDTH * 0.9)


def notice_card():
    w, h = NOTICE
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(6, 6, w - 12, h - 12, 36), G.CREAM, G.CREAM_SHADE, (-6, -6))
    S.flat(s, S.rect(22, 22, w - 44, h - 44, 26), "#FFF6DE", outline=False)
    return s.text()


def registry_pictures():
    """name -> (svg text, paired), as ui.registry_pictures."""
    return {
        "parentalGateCard": (gate_card(), True),
        "parentalGateKey": (gate_key(), True),
        "facebookCongr": (congratulation_bubble(), True),
        "facebookBookIcon": (badge(ICON, GREEN, GREEN_SHADE, icon_book), True),
        "_facebookPuffStrikerIconHD": (badge(ICON * 2, BLUE, BLUE_SHADE, icon_puff), False),
        "_facebookPuzzleIconHD": (badge(ICON * 2, G.STRAW, G.STRAW_SHADE, icon_puzzle), False),
        "_facebookSmartDetectiveIconHD": (badge(ICON * 2, ACCENT, ACCENT_SHADE, icon_magnifier), False),
        "facebookBookText": (words(["I read the whole story", "all by myself!"]), True),
        "facebookPuffingText": (words(["I huffed and puffed", "like the big bad wolf!"]), True),
        "facebookPuzzlesText": (words(["I put the whole", "puzzle together!"]), True),
        "facebookSmartDetectiveText": (words(["I found every", "mixed-up thing!"]), True),
        "facebookShareActiveBtn": (button(GREEN, GREEN_SHADE, "Share", icon_share), True),
        "facebookLoginBtn": (button(FACEBOOK_BLUE, FACEBOOK_SHADE, "Log in", icon_login), True),
        "facebookSkipBtn": (button(GREY, GREY_SHADE, "Not now", icon_later), True),
        "keepsakeNotice": (notice_card(), True),
        "keepsakeWebShareBtn": (pill_button(*WEB_SHARE, BLUE, BLUE_SHADE, "Share on the web", icon_globe), True),
    }
