"""The registry's pictures for the reading screens and the cover: one family
of round, big-target buttons, the text clouds with their pull tab, and the
loading cover. Sizes are natural sizes in normal-set pixels; the pictures that
are shown scaled by half in the normal set (the clouds and the tab, which the
page fits to a quarter of the stage height) are drawn with a doubled outline.
"""

from . import scenery as G
from . import svg as S

ACCENT = "#F65A31"
ACCENT_SHADE = "#D0431E"
GREEN = "#7DBB4C"
GREEN_SHADE = "#5A9A35"
BLUE = "#4F9FD8"
BLUE_SHADE = "#3A7FB5"
WHITE = "#FFFFFF"
CLOUD_SHADE = "#DCEEFA"
FONT = "Andika, sans-serif"

MENU_PILL_WIDTH = 480

# The pull tab's size, in pixels of the cloud pictures.
TAB = (200, 140)

# pullImagePoint x of each page's cloud; the tab's left edge stands there.
PULL_X = {1: 1615, 2: 1615, 3: 965, 4: 1180, 5: 1615, 6: 1615, 7: 900, 8: 950, 9: 900, 10: 500}
CLOUD_H = 400
LARGE_CLOUD = (2000, 1300)
LARGE_TAB_POINT = (1680, 1200)


def cloud_width(page):
    return PULL_X[page] + TAB[0] + 70


def _cloud_path(x0, y0, x1, y1, bump):
    """A cloud outline: round bumps along the top and the bottom and a round
    bulge at each end. Where two bumps meet, the outline dips into a small
    round notch (a curve through the meeting point, tangent to both bumps),
    so nothing comes to a point."""
    w = x1 - x0
    n = max(3, round(w / bump))
    step = w / n
    h = y1 - y0
    yt = y0 + min(h * 0.16, step * 0.22)
    yb = y1 - min(h * 0.12, step * 0.16)
    xs = [x0 + step * (0.5 + i) for i in range(n)]
    g = step * 0.08
    # the notches, going round: the top from left to right, then the bottom
    # back; (point, direction of travel, outward normal, depth)
    ring = [((x, yt), (1, 0), (0, -1), g * (0.35 if i in (0, n - 1) else 1)) for i, x in enumerate(xs)]
    ring += [((x, yb), (-1, 0), (0, 1), g * (0.35 if i in (0, n - 1) else 1)) for i, x in enumerate(reversed(xs))]
    # how far the bump after each notch reaches out (the ends sideways)
    reach = [step * (0.18 if i % 2 == 0 else 0.13) for i in range(n - 1)] + [step * 0.4]
    reach += [step * (0.12 if i % 2 == 0 else 0.08) for i in range(n - 1)] + [step * 0.4]
    side = {n - 1, 2 * n - 1}

    def add(p, v, k):
        return (p[0] + v[0] * k, p[1] + v[1] * k)

    def unit(v):
        ln = (v[0] ** 2 + v[1] ** 2) ** 0.5
        return (v[0] / ln, v[1] / ln)

    def dot(a, b):
        return a[0] * b[0] + a[1] * b[1]

    notches = []
    for (v, t, nn, e) in ring:
        a = add(add(v, t, -g), nn, e)
        b = add(add(v, t, g), nn, e)
        c = add(v, nn, -0.3 * e)
        out = unit((g * t[0] + 1.3 * e * nn[0], g * t[1] + 1.3 * e * nn[1]))     # leaving b
        back = unit((-g * t[0] + 1.3 * e * nn[0], -g * t[1] + 1.3 * e * nn[1]))  # from a, backwards
        notches.append((a, b, c, out, back, t, nn))

    def f(p):
        return f"{p[0]:.1f} {p[1]:.1f}"
    d = [f"M {f(notches[0][0])}"]
    m = len(notches)
    for k in range(m):
        a, b, c, out, _back, t, nn = notches[k]
        a2, _b2, _c2, _out2, back2, t2, nn2 = notches[(k + 1) % m]
        d.append(f"Q {f(c)} {f(b)}")
        span = ((a2[0] - b[0]) ** 2 + (a2[1] - b[1]) ** 2) ** 0.5
        r = reach[k] * 4 / 3
        if k in side:
            # the end's bulge reaches out along the row's direction
            l1 = r / max(0.2, dot(out, t))
            l2 = r / max(0.2, dot(back2, (-t2[0], -t2[1])))
        else:
            l1 = min(r / dot(out, nn), 0.42 * span / max(0.2, dot(out, t)))
            l2 = min(r / dot(back2, nn2), 0.42 * span / max(0.2, dot(back2, (-t2[0], -t2[1]))))
        c1 = add(b, out, l1)
        c2 = add(a2, back2, l2)
        d.append(f"C {f(c1)} {f(c2)} {f(a2)}")
    d.append("Z")
    return " ".join(d)


def text_cloud(page):
    w, h = cloud_width(page), CLOUD_H
    s = S.Svg(0, 0, w, h)
    d = _cloud_path(30, 50, w - 30, 290, 230)
    S.shaded(s, S.path(d), WHITE, CLOUD_SHADE, (-12, -14), S.OUTLINE_WIDTH * 2)
    return s.text()


def large_cloud():
    w, h = LARGE_CLOUD
    s = S.Svg(0, 0, w, h)
    d = _cloud_path(60, 60, w - 60, 1170, 360)
    S.shaded(s, S.path(d), WHITE, CLOUD_SHADE, (-22, -24), S.OUTLINE_WIDTH * 2)
    return s.text()


def pull_tab(direction):
    """The tab under the cloud: a round straw knob with an arrow, 'down'
    (pull the cloud down: shown while it is up) or 'up'."""
    w, h = TAB
    s = S.Svg(0, 0, w, h)
    ow = S.OUTLINE_WIDTH * 2
    S.shaded(s, S.path(f"M 12 8 L {w - 12} 8 Q {w - 6} 8 {w - 8} 20 Q {w - 24} {h - 6} {w / 2} {h - 6} "
                       f"Q 24 {h - 6} 8 20 Q 6 8 12 8 Z"), G.STRAW, G.STRAW_SHADE, (-6, -6), ow)
    cx, cy = w / 2, 62
    if direction == "down":
        d = f"M {cx - 38} {cy - 16} L {cx} {cy + 24} L {cx + 38} {cy - 16}"
    else:
        d = f"M {cx - 38} {cy + 20} L {cx} {cy - 20} L {cx + 38} {cy + 20}"
    S.tube(s, d, 16, WHITE, ow)
    return s.text()


def round_button(size, fill, shade, icon, ow=S.OUTLINE_WIDTH):
    s = S.Svg(0, 0, size, size)
    c = size / 2
    r = size / 2 - 4
    S.shaded(s, S.circle(c, c, r), fill, shade, (-size * 0.05, -size * 0.05), ow)
    icon(s, c, r, ow)
    return s.text()


def icon_play(s, c, r, ow):
    d = f"M {c - r * 0.3} {c - r * 0.45} L {c + r * 0.5} {c} L {c - r * 0.3} {c + r * 0.45} Z"
    S.flat(s, S.path(d), WHITE, ow)


def icon_pause(s, c, r, ow):
    for dx in (-0.42, 0.14):
        S.flat(s, S.rect(c + dx * r, c - r * 0.45, r * 0.28, r * 0.9, r * 0.08), WHITE, ow)


def icon_arrow(direction):
    def draw(s, c, r, ow):
        k = 1 if direction == "next" else -1
        d = (f"M {c - k * r * 0.5} {c - r * 0.16} L {c + k * r * 0.02} {c - r * 0.16} "
             f"L {c + k * r * 0.02} {c - r * 0.44} L {c + k * r * 0.56} {c} L {c + k * r * 0.02} {c + r * 0.44} "
             f"L {c + k * r * 0.02} {c + r * 0.16} L {c - k * r * 0.5} {c + r * 0.16} Z")
        S.flat(s, S.path(d), WHITE, ow)
    return draw


def icon_home(s, c, r, ow):
    d = (f"M {c - r * 0.5} {c - r * 0.02} L {c} {c - r * 0.5} L {c + r * 0.5} {c - r * 0.02} "
         f"L {c + r * 0.36} {c - r * 0.02} L {c + r * 0.36} {c + r * 0.46} L {c - r * 0.36} {c + r * 0.46} "
         f"L {c - r * 0.36} {c - r * 0.02} Z")
    S.flat(s, S.path(d), WHITE, ow)
    S.flat(s, S.rect(c - r * 0.12, c + r * 0.14, r * 0.24, r * 0.32, r * 0.05), G.WOOD, ow)


def icon_gear(s, c, r, ow):
    import math
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r * (0.62 if (i // 2) % 2 == 0 else 0.46)
        pts.append(f"{c + rr * math.cos(a):.1f} {c + rr * math.sin(a):.1f}")
    S.flat(s, S.path("M " + " L ".join(pts) + " Z"), WHITE, ow)
    S.flat(s, S.circle(c, c, r * 0.2), BLUE, ow)


def icon_bell(active):
    def draw(s, c, r, ow):
        body = (f"M {c - r * 0.42} {c + r * 0.28} Q {c - r * 0.34} {c + r * 0.1} {c - r * 0.34} {c - r * 0.1} "
                f"Q {c - r * 0.32} {c - r * 0.5} {c} {c - r * 0.52} Q {c + r * 0.32} {c - r * 0.5} {c + r * 0.34} {c - r * 0.1} "
                f"Q {c + r * 0.34} {c + r * 0.1} {c + r * 0.42} {c + r * 0.28} Z")
        S.flat(s, S.circle(c, c + r * 0.38, r * 0.12), WHITE, ow)
        S.flat(s, S.path(body), WHITE if active else "#E6ECF0", ow)
        S.flat(s, S.circle(c, c - r * 0.56, r * 0.08), WHITE, ow)
        if active:
            S.flat(s, S.circle(c + r * 0.46, c - r * 0.42, r * 0.22), ACCENT, ow)
    return draw


def pill_button(w, h, fill, shade, label, icon):
    """A wide menu button: a round icon disc at the left and its label,
    centred between the disc and the pill's rounded end."""
    s = S.Svg(0, 0, w, h)
    r = h / 2 - 4
    S.shaded(s, S.rect(4, 4, w - 8, h - 8, r), fill, shade, (-6, -6))
    c = h / 2
    S.shaded(s, S.circle(c, c, r - 10), WHITE, "#F1E9D8", (-3, -3))
    icon(s, c, r - 10)
    fs = h * 0.34
    tx = (h + w) / 2 - 6
    s.add(f'<text x="{tx}" y="{h / 2 + fs * 0.36}" font-family="{FONT}" font-weight="bold" '
          f'font-size="{fs}" text-anchor="middle" fill="{WHITE}" stroke="{S.OUTLINE}" '
          f'stroke-width="{S.OUTLINE_WIDTH * 2}" stroke-linejoin="round" paint-order="stroke">{label}</text>')
    return s.text()


def menu_icon_autoplay(s, c, r):
    # an open book with a play mark
    S.flat(s, S.path(f"M {c - r * 0.62} {c - r * 0.34} Q {c - r * 0.3} {c - r * 0.46} {c} {c - r * 0.3} "
                     f"L {c} {c + r * 0.44} Q {c - r * 0.3} {c + r * 0.3} {c - r * 0.62} {c + r * 0.42} Z"), G.SKY_TOP)
    S.flat(s, S.path(f"M {c + r * 0.62} {c - r * 0.34} Q {c + r * 0.3} {c - r * 0.46} {c} {c - r * 0.3} "
                     f"L {c} {c + r * 0.44} Q {c + r * 0.3} {c + r * 0.3} {c + r * 0.62} {c + r * 0.42} Z"), G.SKY_TOP)
    S.flat(s, S.path(f"M {c + r * 0.12} {c - r * 0.14} L {c + r * 0.46} {c + r * 0.06} L {c + r * 0.12} {c + r * 0.26} Z"),
           ACCENT)


def menu_icon_listen(s, c, r):
    # headphones
    S.line(s, f"M {c - r * 0.5} {c + r * 0.1} Q {c - r * 0.5} {c - r * 0.56} {c} {c - r * 0.56} "
              f"Q {c + r * 0.5} {c - r * 0.56} {c + r * 0.5} {c + r * 0.1}", S.OUTLINE_WIDTH * 2.4)
    for dx in (-0.5, 0.5):
        S.flat(s, S.rect(c + dx * r - r * 0.16, c - r * 0.02, r * 0.32, r * 0.46, r * 0.12), ACCENT)


def menu_icon_read(s, c, r):
    # a book with text lines
    S.flat(s, S.rect(c - r * 0.5, c - r * 0.5, r, r * 1.0, r * 0.08), GREEN)
    S.flat(s, S.rect(c - r * 0.36, c - r * 0.4, r * 0.8, r * 0.8, r * 0.04), WHITE)
    for i in range(3):
        S.line(s, f"M {c - r * 0.24} {c - r * 0.2 + i * r * 0.2} L {c + r * 0.3} {c - r * 0.2 + i * r * 0.2}",
               S.OUTLINE_WIDTH * 0.9)


def menu_icon_activity(s, c, r):
    # a puzzle piece
    d = (f"M {c - r * 0.46} {c - r * 0.3} L {c - r * 0.12} {c - r * 0.3} Q {c - r * 0.2} {c - r * 0.62} {c + r * 0.04} {c - r * 0.62} "
         f"Q {c + r * 0.28} {c - r * 0.62} {c + r * 0.18} {c - r * 0.3} L {c + r * 0.46} {c - r * 0.3} "
         f"L {c + r * 0.46} {c - r * 0.02} Q {c + r * 0.72} {c - r * 0.1} {c + r * 0.72} {c + r * 0.12} "
         f"Q {c + r * 0.72} {c + r * 0.34} {c + r * 0.46} {c + r * 0.26} L {c + r * 0.46} {c + r * 0.5} "
         f"L {c - r * 0.46} {c + r * 0.5} Z")
    S.flat(s, S.path(d), G.STRAW)


def loading_screen():
    w, h = 1280, 800
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 560)
    G.puff_cloud(s, 300, 170, 220)
    G.puff_cloud(s, 980, 230, 180)
    G.hill(s, "M -40 560 Q 300 470 640 520 Q 980 570 1330 500 L 1330 840 L -40 840 Z")
    G.hill(s, "M -40 680 Q 400 620 760 660 Q 1040 690 1330 650 L 1330 840 L -40 840 Z")
    # three little houses on the hill: straw, sticks, bricks
    for x, fill, shade in ((500, G.STRAW, G.STRAW_SHADE), (640, G.WOOD, G.WOOD_SHADE), (780, G.BRICK, G.BRICK_SHADE)):
        S.shaded(s, S.path(f"M {x - 46} 560 L {x - 46} 500 L {x + 46} 500 L {x + 46} 560 Z"), fill, shade, (-5, -4))
        S.shaded(s, S.path(f"M {x - 60} 506 L {x} 448 L {x + 60} 506 Z"), shade, fill, (4, 4))
        S.flat(s, S.path(f"M {x - 14} 560 L {x - 14} 528 Q {x} 516 {x + 14} 528 L {x + 14} 560 Z"), "#6E4A2A")
    return s.text()


def more_apps_banner():
    """The cover's more-apps picture (also the last page's): app tiles on a card."""
    w, h = 360, 180
    s = S.Svg(0, 0, w, h, 2.0)
    S.shaded(s, S.rect(6, 6, w - 12, h - 12, 34), BLUE, BLUE_SHADE, (-6, -6))
    tiles = [(52, G.STRAW), (112, GREEN), (172, ACCENT)]
    for i, (x, c) in enumerate(tiles):
        S.shaded(s, S.rect(x - 26, 40 + (i % 2) * 8, 52, 52, 14), c, c, (0, 0))
    s.add(f'<text x="{w - 86}" y="84" font-family="{FONT}" font-weight="bold" font-size="40" '
          f'text-anchor="middle" fill="{WHITE}" stroke="{S.OUTLINE}" stroke-width="6" '
          f'stroke-linejoin="round" paint-order="stroke">More</text>')
    s.add(f'<text x="{w - 86}" y="130" font-family="{FONT}" font-weight="bold" font-size="40" '
          f'text-anchor="middle" fill="{WHITE}" stroke="{S.OUTLINE}" stroke-width="6" '
          f'stroke-linejoin="round" paint-order="stroke">apps</text>')
    for i in range(3):
        S.flat(s, S.circle(52 + i * 60, 134, 9), WHITE)
    return s.text()


def _star(cx, cy, r, waist=0.28):
    """A four-pointed twinkle: its sides curve in towards the centre."""
    k = r * waist
    pts = [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)]
    d = [f"M {S.fmt(pts[0][0])} {S.fmt(pts[0][1])}"]
    for i in range(4):
        x1, y1 = pts[(i + 1) % 4]
        d.append(f"Q {S.fmt(cx + (k if i in (0, 1) else -k))} {S.fmt(cy + (k if i in (1, 2) else -k))} "
                 f"{S.fmt(x1)} {S.fmt(y1)}")
    return " ".join(d) + " Z"


def hint_sparkle():
    """The twinkle drawn over an object that waits for a tap: a golden
    four-pointed star with a glint, two small stars beside it."""
    size = 120
    s = S.Svg(0, 0, size, size)
    gold, gold_shade = "#FFE07A", G.STRAW
    # a soft shine behind, so the star reads on a pale page too
    s.add('<circle cx="58" cy="62" r="34" fill="#FFF6C8" opacity="0.7"/>')
    S.shaded(s, S.path(_star(58, 62, 48, 0.14)), gold, gold_shade, (-4, -4))
    S.flat(s, S.ellipse(52, 55, 4, 7), WHITE, outline=False)
    S.shaded(s, S.path(_star(100, 20, 16, 0.16)), gold, gold_shade, (-2, -2), S.OUTLINE_WIDTH * 0.8)
    S.shaded(s, S.path(_star(20, 102, 11, 0.16)), WHITE, "#FFF1B8", (-1, -1), S.OUTLINE_WIDTH * 0.7)
    return s.text()


# The go-on button's card: a white photo frame around a 16:10 window in
# which the cover shows the page (the window is left open).
GO_ON_FRAME = (340, 232)
GO_ON_WINDOW = (14, 14, 312, 195)


def go_on_frame():
    w, h = GO_ON_FRAME
    x, y, ww, wh = GO_ON_WINDOW
    s = S.Svg(0, 0, w, h)

    def rounded(x0, y0, x1, y1, r):
        return (f"M {x0 + r} {y0} L {x1 - r} {y0} Q {x1} {y0} {x1} {y0 + r} L {x1} {y1 - r} Q {x1} {y1} {x1 - r} {y1} "
                f"L {x0 + r} {y1} Q {x0} {y1} {x0} {y1 - r} L {x0} {y0 + r} Q {x0} {y0} {x0 + r} {y0} Z")
    ring = rounded(3, 3, w - 3, h - 3, 26) + " " + rounded(x, y, x + ww, y + wh, 12)
    # shaded as every picture is, the lit ring shifted to the upper left: the
    # shade shows along the outer lower right and inside the window's upper left
    cid = s.uid("c")
    s.define(f'<clipPath id="{cid}"><path d="{ring}" clip-rule="evenodd"/></clipPath>')
    s.add(f'<path d="{ring}" fill-rule="evenodd" fill="#E6DCC6"/>')
    s.add(f'<g clip-path="url(#{cid})"><path d="{ring}" fill-rule="evenodd" fill="{WHITE}" '
          f'transform="translate(-5 -5)"/></g>')
    s.add(f'<path d="{ring}" fill-rule="evenodd" fill="none" {S.stroke_attr()}/>')
    return s.text()


def registry_pictures():
    """name -> (svg text, paired). Paired pictures get an HD twin when packaged."""
    out = {}
    for p in range(1, 11):
        out[f"Page{p}TwoTowsCloud"] = (text_cloud(p), False)
    out["largeCloudBitmap"] = (large_cloud(), False)
    out["showBitmap"] = (pull_tab("down"), False)
    out["hideBitmap"] = (pull_tab("up"), False)
    out["playButtonBitmap"] = (round_button(120, ACCENT, ACCENT_SHADE, icon_play), False)
    out["pauseButtonBitmap"] = (round_button(120, ACCENT, ACCENT_SHADE, icon_pause), False)
    out["NEXT_PAGE_ARROW"] = (round_button(120, GREEN, GREEN_SHADE, icon_arrow("next")), False)
    out["PREV_PAGE_ARROW"] = (round_button(120, GREEN, GREEN_SHADE, icon_arrow("prev")), False)
    out["homeImage"] = (round_button(120, BLUE, BLUE_SHADE, icon_home), False)
    out["loadingScreen"] = (loading_screen(), False)
    out["settingsBtn"] = (round_button(120, BLUE, BLUE_SHADE, icon_gear), False)
    # One width for the four menu pills, wide enough that the longest label
    # ("Listen and play") keeps the common size and clear of the rounded end.
    pill = (MENU_PILL_WIDTH, 120)
    out["autoplayBitmap"] = (pill_button(*pill, ACCENT, ACCENT_SHADE, "Autoplay", menu_icon_autoplay), False)
    out["listenPlayBitmap"] = (pill_button(*pill, BLUE, BLUE_SHADE, "Listen and play", menu_icon_listen), False)
    out["readMyselfBitmap"] = (pill_button(*pill, GREEN, GREEN_SHADE, "Read myself", menu_icon_read), False)
    out["activityBitmap"] = (pill_button(*pill, G.WOOD, G.WOOD_SHADE, "Activities", menu_icon_activity), False)
    out["AppBoosterActiveBtn"] = (round_button(110, ACCENT, ACCENT_SHADE, icon_bell(True)), True)
    out["AppBoosterNotActiveBtn"] = (round_button(110, "#9BA8B3", "#7D8A95", icon_bell(False)), True)
    out["hintSparkle"] = (hint_sparkle(), False)
    out["goOnFrame"] = (go_on_frame(), False)
    # the go-on button's play mark, in the colour of its mode's menu button
    out["goOnAutoplayMark"] = (round_button(96, ACCENT, ACCENT_SHADE, icon_play), False)
    out["goOnListenAndPlayMark"] = (round_button(96, BLUE, BLUE_SHADE, icon_play), False)
    out["goOnReadMyselfMark"] = (round_button(96, GREEN, GREEN_SHADE, icon_play), False)
    return out


# ------------------------------------------------------------- app icon --
ICON = 256
ICON_PINK = "#F4A6B4"
ICON_PINK_SHADE = "#E0808F"
ICON_SNOUT = "#F7B3C0"


def app_icon(small):
    """The app's icon: one pig's face on a round sky-blue tile. The small one
    (for 16 to 32 pixels) has only the bold shapes: a head, two ears, two
    eyes and a snout with its nostrils, with a thick outline; the large one
    is the same face with cheeks, eye lights and a lit edge."""
    s = S.Svg(0, 0, ICON, ICON)
    ow = 14 if small else 7
    S.flat(s, S.rect(6, 6, ICON - 12, ICON - 12, 56), BLUE if small else "#8FCDEF", outline=False)
    if not small:
        S.flat(s, S.rect(6, 150, ICON - 12, ICON - 156, 56), GREEN, outline=False)
        S.flat(s, S.rect(6, 150, ICON - 12, 40), GREEN, outline=False)
    # ears, then the head over them
    for sx in (-1, 1):
        ear = (f"M {128 + sx * 52} 70 L {128 + sx * 94} 30 L {128 + sx * 92} 102 Z")
        if small:
            S.flat(s, S.path(ear), ICON_PINK, ow)
        else:
            S.shaded(s, S.path(ear), ICON_PINK, ICON_PINK_SHADE, (-4, -4), ow)
    head = S.ellipse(128, 140, 90, 84)
    if small:
        S.flat(s, head, ICON_PINK, ow)
    else:
        S.shaded(s, head, ICON_PINK, ICON_PINK_SHADE, (-8, -8), ow)
        for sx in (-1, 1):
            S.flat(s, S.ellipse(128 + sx * 62, 160, 16, 11), "#F58FA3", outline=False)
    # eyes
    for sx in (-1, 1):
        S.flat(s, S.circle(128 + sx * 38, 108, 15 if small else 11), S.OUTLINE, outline=False)
        if not small:
            S.flat(s, S.circle(128 + sx * 36 - 4, 106, 4), "#FFFFFF", outline=False)
    # the snout with its nostrils
    snout = S.ellipse(128, 160, 44, 32)
    if small:
        S.flat(s, snout, ICON_PINK_SHADE, ow)  # darker, so it stands out at 16 pixels
    else:
        S.shaded(s, snout, ICON_SNOUT, ICON_PINK_SHADE, (-4, -4), ow)
    for sx in (-1, 1):
        S.flat(s, S.ellipse(128 + sx * 16, 160, 8 if small else 7, 12 if small else 10), S.OUTLINE, outline=False)
    return s.text()
