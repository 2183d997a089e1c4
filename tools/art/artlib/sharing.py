"""The art of the ways out of the child's world: the parental gate's card and
its number key, and the share screen's bubble, icons, texts and buttons.
Sizes are natural sizes in normal-set pixels; every picture here is paired
(the HD twin is the same drawing at twice the size)."""

import math

from . import scenery as G
from . import svg as S
from .ui import ACCENT, ACCENT_SHADE, BLUE, BLUE_SHADE, GREEN, GREEN_SHADE, WHITE, FONT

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


def registry_pictures():
    """name -> (svg text, paired), as ui.registry_pictures."""
    return {
        "parentalGateCard": (gate_card(), True),
        "parentalGateKey": (gate_key(), True),
    }
