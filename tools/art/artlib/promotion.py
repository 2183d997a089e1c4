"""The more-apps popup's art: a sky-blue board with a straw header ribbon,
the "More apps" title with three app tiles, the close button, the header's
shadow, the line between the preview and the icons, and the two small
banners that lead to the popup from the cover and the last page. Sizes are
natural sizes in normal-set pixels; none of these is paired."""

from . import scenery as G
from . import svg as S
from .ui import ACCENT, ACCENT_SHADE, BLUE, BLUE_SHADE, GREEN, WHITE, FONT, more_apps_banner

BOARD = (1280, 800)
HEADER = (1280, 100)


def board():
    w, h = BOARD
    s = S.Svg(0, 0, w, h)
    gid = s.uid("sky")
    s.define(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
             f'<stop offset="0" stop-color="{BLUE_SHADE}"/><stop offset="1" stop-color="{BLUE}"/></linearGradient>')
    s.add(f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>')
    # soft dots of light, like a night-light's pattern, kept to the edges
    for i, (x, y, r) in enumerate([(90, 160, 40), (1190, 220, 56), (150, 700, 62), (1120, 660, 44),
                                   (640, 760, 30), (420, 130, 22), (900, 120, 26)]):
        s.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" opacity="{0.10 + 0.03 * (i % 3):.2f}"/>')
    return s.text()


def header():
    w, h = HEADER
    s = S.Svg(0, 0, w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{G.STRAW}"/>')
    s.add(f'<rect y="{h - 14}" width="{w}" height="14" fill="{G.STRAW_SHADE}"/>')
    # stitched edge of the ribbon
    for x in range(12, w, 36):
        s.add(f'<rect x="{x}" y="{h - 24}" width="18" height="4" rx="2" fill="{G.CREAM}"/>')
    return s.text()


def logo():
    w, h = 460, 90
    s = S.Svg(0, 0, w, h)
    for i, c in enumerate([ACCENT, GREEN, BLUE]):
        S.shaded(s, S.rect(8 + i * 40, 22 + (i % 2) * 8, 34, 34, 9), c, c, (0, 0))
    s.add(f'<text x="{140 + (w - 140) / 2}" y="{h * 0.68}" font-family="{FONT}" font-weight="bold" font-size="52" '
          f'text-anchor="middle" fill="{WHITE}" stroke="{S.OUTLINE}" stroke-width="{S.OUTLINE_WIDTH * 2}" '
          f'stroke-linejoin="round" paint-order="stroke">More apps</text>')
    return s.text()


def close_button():
    n = 80
    s = S.Svg(0, 0, n, n)
    S.shaded(s, S.circle(n / 2, n / 2, n / 2 - 4), ACCENT, ACCENT_SHADE, (-4, -4))
    for d in (f"M {n * 0.32} {n * 0.32} L {n * 0.68} {n * 0.68}", f"M {n * 0.68} {n * 0.32} L {n * 0.32} {n * 0.68}"):
        S.tube(s, d, 9, WHITE)
    return s.text()


def shadow():
    w, h = 1280, 24
    s = S.Svg(0, 0, w, h)
    gid = s.uid("shade")
    s.define(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
             f'<stop offset="0" stop-color="#000000" stop-opacity="0.35"/>'
             f'<stop offset="1" stop-color="#000000" stop-opacity="0"/></linearGradient>')
    s.add(f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>')
    return s.text()


def white_line():
    w, h = 1280, 6
    s = S.Svg(0, 0, w, h)
    s.add(f'<rect width="{w}" height="{h}" fill="{WHITE}"/>')
    s.add(f'<rect y="{h - 2}" width="{w}" height="2" fill="{G.CREAM_SHADE}"/>')
    return s.text()


def registry_pictures():
    """name -> (svg text, paired), as ui.registry_pictures."""
    return {
        "_MoreAppsBG": (board(), False),
        "_MoreAppsHeader": (header(), False),
        "_MoreAppsLogo": (logo(), False),
        "_MoreAppsClose": (close_button(), False),
        "_MoreAppsShadow": (shadow(), False),
        "_MoreAppsWhiteLine": (white_line(), False),
        "_MoreAppsFrontBanner": (more_apps_banner(), False),
        "_MoreAppsLastBanner": (more_apps_banner(), False),
    }
