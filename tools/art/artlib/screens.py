"""The art of the settings popup and the last page: the popup's card with
its rows in two columns (a note for the music, a narrator's face for the
voice, a key for the remembered login; a snail for the slower reading, a lit
word for the highlight), its switches and close button; the last page's
picture (the brothers waving goodbye in front of the brick house) and its
link buttons. Sizes are natural sizes in normal-set pixels."""

import math

from . import scenery as G
from . import svg as S
from . import houses
from . import moves as M
from .characters import pig
from .cover import rig_group
from .ui import ACCENT, ACCENT_SHADE, BLUE, BLUE_SHADE, GREEN, GREEN_SHADE, WHITE, round_button

# The settings card and where its rows lie (the popup lays its switches out
# by the same fractions of its height).
SETTINGS = (1040, 700)
ROW_TOPS = (0.288, 0.517, 0.737)
# The columns' left edges; a row's plate from its column's edge: left, width.
COLUMN_LEFTS = (0, 500)
PLATE = (28, 484)
SWITCH = (160, 76)
CLOSE = 72
LINK = 120
GREY = "#9BA8B3"
GREY_SHADE = "#7D8A95"
PINK = "#F4A6B4"
PINK_SHADE = "#E0808F"
PLATE_FILL = "#FFF6DE"
FACEBOOK_BLUE = "#3B5B9A"
FACEBOOK_SHADE = "#2C4676"
TWITTER_BLUE = "#43A9E8"
TWITTER_SHADE = "#2C8CC8"

LAST_PAGE = (1600, 1000)


# ------------------------------------------------------------ the icons --

def icon_note(s, cx, cy, r, fill=WHITE):
    """Two beamed eighth notes."""
    heads = ((cx - r * 0.36, cy + r * 0.4), (cx + r * 0.34, cy + r * 0.26))
    for hx, hy in heads:
        s.add(f'<ellipse cx="{S.fmt(hx)}" cy="{S.fmt(hy)}" rx="{S.fmt(r * 0.22)}" ry="{S.fmt(r * 0.16)}" '
              f'transform="rotate(-20 {S.fmt(hx)} {S.fmt(hy)})" fill="{fill}" {S.stroke_attr()}/>')
    x1, x2 = heads[0][0] + r * 0.19, heads[1][0] + r * 0.19
    d = (f"M {S.fmt(x1 - r * 0.06)} {S.fmt(heads[0][1])} L {S.fmt(x1 - r * 0.06)} {S.fmt(cy - r * 0.46)} "
         f"L {S.fmt(x2 + r * 0.06)} {S.fmt(cy - r * 0.6)} L {S.fmt(x2 + r * 0.06)} {S.fmt(heads[1][1])} "
         f"L {S.fmt(x2 - r * 0.06)} {S.fmt(heads[1][1])} L {S.fmt(x2 - r * 0.06)} {S.fmt(cy - r * 0.4)} "
         f"L {S.fmt(x1 + r * 0.06)} {S.fmt(cy - r * 0.27)} L {S.fmt(x1 + r * 0.06)} {S.fmt(heads[0][1])} Z")
    S.flat(s, S.path(d), fill)


def face(s, cx, cy, r, kind):
    """A friendly face: 'narrator' (with speech waves), 'man' or 'woman'."""
    if kind == "woman":
        # hair that frames the face and falls to the shoulders
        S.flat(s, S.path(f"M {cx - r * 0.78} {cy + r * 0.55} Q {cx - r * 0.95} {cy - r * 0.9} {cx} {cy - r * 0.92} "
                         f"Q {cx + r * 0.95} {cy - r * 0.9} {cx + r * 0.78} {cy + r * 0.55} Z"), "#8C4A2F")
    S.shaded(s, S.circle(cx, cy, r * 0.62), "#FCD9B6", "#EDB98E", (-r * 0.08, -r * 0.08))
    if kind == "man":
        S.flat(s, S.path(f"M {cx - r * 0.62} {cy - r * 0.12} Q {cx - r * 0.66} {cy - r * 0.74} {cx} {cy - r * 0.72} "
                         f"Q {cx + r * 0.66} {cy - r * 0.74} {cx + r * 0.62} {cy - r * 0.12} "
                         f"Q {cx + r * 0.3} {cy - r * 0.44} {cx - r * 0.62} {cy - r * 0.12} Z"), "#5A3A22")
    if kind == "woman":
        S.flat(s, S.path(f"M {cx - r * 0.6} {cy - r * 0.08} Q {cx - r * 0.5} {cy - r * 0.7} {cx + r * 0.1} {cy - r * 0.66} "
                         f"Q {cx - r * 0.1} {cy - r * 0.3} {cx - r * 0.6} {cy - r * 0.08} Z"), "#8C4A2F")
        S.flat(s, S.circle(cx + r * 0.46, cy - r * 0.5, r * 0.14), ACCENT)
    for ex in (-0.22, 0.22):
        S.flat(s, S.circle(cx + ex * r, cy - r * 0.02, r * 0.07), S.OUTLINE, outline=False)
    S.line(s, f"M {cx - r * 0.24} {cy + r * 0.24} Q {cx} {cy + r * 0.44} {cx + r * 0.24} {cy + r * 0.24}")
    S.flat(s, S.circle(cx - r * 0.38, cy + r * 0.18, r * 0.08), "#F48A9E", outline=False)
    S.flat(s, S.circle(cx + r * 0.38, cy + r * 0.18, r * 0.08), "#F48A9E", outline=False)
    if kind == "narrator":
        # the voice: three waves coming from the mouth
        for i, k in enumerate((0.76, 0.9, 1.04)):
            a = math.radians(28)
            x0, y0 = cx + r * k * math.cos(a), cy + r * 0.24 - r * k * math.sin(a) * 0.9
            x1, y1 = cx + r * k * math.cos(a), cy + r * 0.24 + r * k * math.sin(a) * 0.9
            S.line(s, f"M {S.fmt(x0)} {S.fmt(y0)} Q {S.fmt(x0 + r * 0.16)} {S.fmt(cy + r * 0.24)} "
                      f"{S.fmt(x1)} {S.fmt(y1)}", S.OUTLINE_WIDTH * 1.6, WHITE)


def icon_key(s, cx, cy, r):
    """A person with a key: the login kept."""
    S.flat(s, S.circle(cx - r * 0.2, cy - r * 0.3, r * 0.26), WHITE)
    S.flat(s, S.path(f"M {cx - r * 0.66} {cy + r * 0.56} Q {cx - r * 0.66} {cy} {cx - r * 0.2} {cy} "
                     f"Q {cx + r * 0.26} {cy} {cx + r * 0.26} {cy + r * 0.56} Z"), WHITE)
    # the key, over the shoulder
    kx, ky = cx + r * 0.38, cy + r * 0.02
    S.flat(s, S.path(f"M {kx - r * 0.06} {ky + r * 0.12} L {kx - r * 0.06} {ky + r * 0.62} L {kx + r * 0.1} {ky + r * 0.62} "
                     f"L {kx + r * 0.1} {ky + r * 0.52} L {kx + r * 0.2} {ky + r * 0.52} L {kx + r * 0.2} {ky + r * 0.42} "
                     f"L {kx + r * 0.1} {ky + r * 0.42} L {kx + r * 0.1} {ky + r * 0.12} Z"), G.STRAW)
    S.flat(s, S.circle(kx + r * 0.02, ky - r * 0.04, r * 0.2), G.STRAW)
    S.flat(s, S.circle(kx + r * 0.02, ky - r * 0.06, r * 0.07), BLUE)


def icon_snail(s, cx, cy, r):
    """A snail on its way: the slower reading."""
    # the body along the ground, its head raised with two feelers
    body = (f"M {S.fmt(cx - r * 0.7)} {S.fmt(cy + r * 0.5)} L {S.fmt(cx + r * 0.46)} {S.fmt(cy + r * 0.5)} "
            f"Q {S.fmt(cx + r * 0.66)} {S.fmt(cy + r * 0.5)} {S.fmt(cx + r * 0.66)} {S.fmt(cy + r * 0.2)} "
            f"L {S.fmt(cx + r * 0.66)} {S.fmt(cy - r * 0.04)} Q {S.fmt(cx + r * 0.5)} {S.fmt(cy - r * 0.16)} "
            f"{S.fmt(cx + r * 0.36)} {S.fmt(cy + r * 0.02)} L {S.fmt(cx + r * 0.3)} {S.fmt(cy + r * 0.3)} "
            f"L {S.fmt(cx - r * 0.6)} {S.fmt(cy + r * 0.34)} Q {S.fmt(cx - r * 0.74)} {S.fmt(cy + r * 0.38)} "
            f"{S.fmt(cx - r * 0.7)} {S.fmt(cy + r * 0.5)} Z")
    for fx, fy in ((0.5, -0.5), (0.74, -0.42)):
        S.line(s, f"M {S.fmt(cx + r * 0.56)} {S.fmt(cy - r * 0.06)} L {S.fmt(cx + r * fx)} {S.fmt(cy + r * fy)}")
        S.flat(s, S.circle(cx + r * fx, cy + r * fy, r * 0.07), S.OUTLINE, outline=False)
    S.flat(s, S.path(body), "#FCD9B6")
    # the shell, a spiral on a round house
    S.shaded(s, S.circle(cx - r * 0.12, cy - r * 0.02, r * 0.42), G.STRAW, G.STRAW_SHADE, (-r * 0.06, -r * 0.06))
    S.line(s, f"M {S.fmt(cx - r * 0.12)} {S.fmt(cy - r * 0.02)} Q {S.fmt(cx + r * 0.02)} {S.fmt(cy - r * 0.12)} "
              f"{S.fmt(cx + r * 0.06)} {S.fmt(cy + r * 0.04)} Q {S.fmt(cx + r * 0.06)} {S.fmt(cy + r * 0.26)} "
              f"{S.fmt(cx - r * 0.14)} {S.fmt(cy + r * 0.26)} Q {S.fmt(cx - r * 0.38)} {S.fmt(cy + r * 0.22)} "
              f"{S.fmt(cx - r * 0.38)} {S.fmt(cy - r * 0.04)}")
    S.flat(s, S.circle(cx + r * 0.56, cy + r * 0.1, r * 0.05), S.OUTLINE, outline=False)


def icon_lit_word(s, cx, cy, r):
    """Three lines of words, one word lit in the book's highlight colour."""
    for dy, words in ((-0.42, ((-0.6, 0.6),)), (0, ((-0.6, -0.2), (0.02, 0.6))), (0.42, ((-0.6, 0.3),))):
        for x0, x1 in words:
            lit = dy == 0 and x0 > 0
            S.tube(s, f"M {S.fmt(cx + r * x0)} {S.fmt(cy + r * dy)} L {S.fmt(cx + r * x1)} {S.fmt(cy + r * dy)}",
                   r * (0.2 if lit else 0.12), ACCENT if lit else WHITE)


def icon_cross(s, c, r, ow):
    d = (f"M {S.fmt(c - r * 0.36)} {S.fmt(c - r * 0.36)} L {S.fmt(c + r * 0.36)} {S.fmt(c + r * 0.36)} "
         f"M {S.fmt(c + r * 0.36)} {S.fmt(c - r * 0.36)} L {S.fmt(c - r * 0.36)} {S.fmt(c + r * 0.36)}")
    S.tube(s, d, r * 0.26, WHITE, ow)


# ------------------------------------------------------- settings popup --

def settings_template():
    w, h = SETTINGS
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(8, 8, w - 16, h - 16, 48), G.CREAM, G.CREAM_SHADE, (-10, -10))
    # the header: a straw ribbon with the gear of the cover's settings button
    S.shaded(s, S.rect(40, 34, w - 80, 110, 40), G.STRAW, G.STRAW_SHADE, (-6, -6))
    cx, cy, r = w / 2, 89, 42
    S.shaded(s, S.circle(cx, cy, r + 12), BLUE, BLUE_SHADE, (-4, -4))
    pts = []
    for i in range(32):
        a = 2 * math.pi * i / 32
        rr = r * (0.8 if (i // 2) % 2 == 0 else 0.6)
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    S.flat(s, S.path("M " + " L ".join(pts) + " Z"), WHITE)
    S.flat(s, S.circle(cx, cy, r * 0.26), BLUE)
    # the rows that always show: a plate with the row's picture at the left;
    # the popup writes the row's word beside it and puts its switch at the
    # right. The remembered login (left, third) is its own picture, shown
    # only where that service exists; the right column's third place is left
    # free for one more entry.
    rows = (
        (0, ROW_TOPS[0], ACCENT, ACCENT_SHADE, lambda x, y, rr: icon_note(s, x, y, rr)),
        (0, ROW_TOPS[1], BLUE, BLUE_SHADE, lambda x, y, rr: face(s, x - rr * 0.16, y, rr * 0.9, "narrator")),
        (1, ROW_TOPS[0], GREEN, GREEN_SHADE, lambda x, y, rr: icon_snail(s, x, y, rr)),
        (1, ROW_TOPS[1], PINK, PINK_SHADE, lambda x, y, rr: icon_lit_word(s, x, y, rr)),
    )
    for column, top, fill, shade, draw in rows:
        settings_row(s, COLUMN_LEFTS[column], top * h, fill, shade, draw)
    return s.text()


def settings_row(s, x, y, fill, shade, draw):
    """A row's plate and picture, its column's left edge at x, its switch's top at y."""
    _, sh = SWITCH
    mid = y + sh / 2
    left, width = PLATE
    S.flat(s, S.rect(x + left, y - 12, width, sh + 24, 30), PLATE_FILL)
    S.shaded(s, S.circle(x + 80, mid, 40), fill, shade, (-5, -5))
    draw(x + 80, mid, 38)


# Where the remembered-login row's picture lies on the card (its plate with
# a margin of 6 for the outline); the popup places it so.
REMEMBER_ROW = (PLATE[0] - 6, ROW_TOPS[2] * SETTINGS[1] - 18, PLATE[1] + 12, SWITCH[1] + 36)


def settings_remember_row():
    x, y, w, h = REMEMBER_ROW
    s = S.Svg(0, 0, w, h)
    settings_row(s, -x, ROW_TOPS[2] * SETTINGS[1] - y, GREEN, GREEN_SHADE, lambda cx, cy, rr: icon_key(s, cx, cy, rr))
    return s.text()


def switch(fill, shade, knob_right, knob):
    w, h = SWITCH
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(4, 4, w - 8, h - 8, (h - 8) / 2), fill, shade, (-4, -4))
    kx = w - h / 2 if knob_right else h / 2
    S.shaded(s, S.circle(kx, h / 2, h / 2 - 9), WHITE, "#E3E8EC", (-3, -3))
    knob(s, kx, h / 2, h / 2 - 9)
    # on the free side of the track, a mark of the state
    mx = h / 2 + 6 if knob_right else w - h / 2 - 6
    return s, mx


def setting_on():
    s, mx = switch(GREEN, GREEN_SHADE, True, lambda s, x, y, r: None)
    y = SWITCH[1] / 2
    S.tube(s, f"M {mx - 14} {y} L {mx - 4} {y + 11} L {mx + 16} {y - 12}", 8, WHITE)
    return s.text()


def setting_off():
    s, mx = switch(GREY, GREY_SHADE, False, lambda s, x, y, r: None)
    y = SWITCH[1] / 2
    S.tube(s, f"M {mx - 11} {y - 11} L {mx + 11} {y + 11} M {mx + 11} {y - 11} L {mx - 11} {y + 11}", 8, WHITE)
    return s.text()


def setting_voice(male):
    # The male narrator is "true": a swipe to the right, the knob on the right.
    fill, shade = (BLUE, BLUE_SHADE) if male else (PINK, PINK_SHADE)
    s, _ = switch(fill, shade, male, lambda s, x, y, r: face(s, x, y + 2, r * 1.05, "man" if male else "woman"))
    return s.text()


def close_button():
    return round_button(CLOSE, ACCENT, ACCENT_SHADE, icon_cross)


# -------------------------------------------------------------- last page --

def last_page_picture():
    w, h = LAST_PAGE
    s = S.Svg(0, 0, w, h)
    G.sky(s, 0, 0, w, h, 620)
    G.sun(s, 600, 130, 58)
    G.puff_cloud(s, 250, 330, 190)
    G.puff_cloud(s, 1240, 350, 170)
    G.hill(s, "M -40 640 Q 300 540 640 590 Q 960 640 1240 560 Q 1440 510 1650 560 L 1650 720 L -40 720 Z",
           G.HILL_FAR, G.HILL_FAR_SHADE, outline=False)
    for x, y, sz, kind in ((200, 680, 170, "pine"), (320, 670, 150, "round"), (1290, 660, 170, "round"),
                           (1420, 680, 190, "pine")):
        G.tree(s, x, y, sz, kind=kind)
    G.hill(s, "M -40 700 Q 400 640 800 690 Q 1200 740 1650 680 L 1650 1040 L -40 1040 Z")
    # Snaff-Snaff's house, the same drawing as on the pages, with a path of
    # flat stones to its door
    s.add(rig_group(houses.bricks().rig, houses.bricks().built(), 800, 770, 1.6))
    for dx, dy, rx in ((0, 26, 44), (-16, 62, 50), (12, 104, 56)):
        S.shaded(s, S.ellipse(800 + dx, 770 + dy, rx, rx * 0.36), G.PATH, G.PATH_SHADE, (-3, -3))
    # the grass and flowers first, so the brothers stand on them
    for x, y in G.scatter(31, 22, 40, 1560, 880, 985):
        G.grass_tuft(s, x, y, 1.1)
    for i, (x, y) in enumerate(G.scatter(32, 12, 60, 1540, 890, 980)):
        G.flower(s, x, y, ["#FFFFFF", G.ACCENT, PINK, G.STRAW][i % 4], 7)
    # the brothers wave goodbye on either side of the path to the door
    happy = {"eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}, "mouth": {"pic": "open"}}
    s.add(rig_group(pig(1), M.pig_pose(armR={"r": -150}, head={"r": -6}, **happy), 560, 930, 1.25))
    s.add(rig_group(pig(2), M.pig_pose(armL={"r": 150}, armR={"r": -160}, head={"r": 4}, **happy),
                    1020, 945, 1.25))
    s.add(rig_group(pig(3), M.pig_pose(armL={"r": 150}, head={"r": 6}, mouth={"pic": "open"}), 1255, 950, 1.25))
    return s.text()


def mark_facebook(s, c, r, ow):
    # the lower-case f of the network's mark, drawn as a shape
    d = (f"M {c + r * 0.06} {c + r * 0.62} L {c + r * 0.06} {c + r * 0.04} L {c - r * 0.16} {c + r * 0.04} "
         f"L {c - r * 0.16} {c - r * 0.18} L {c + r * 0.06} {c - r * 0.18} L {c + r * 0.06} {c - r * 0.3} "
         f"Q {c + r * 0.06} {c - r * 0.62} {c + r * 0.38} {c - r * 0.62} L {c + r * 0.44} {c - r * 0.62} "
         f"L {c + r * 0.44} {c - r * 0.4} L {c + r * 0.36} {c - r * 0.4} Q {c + r * 0.28} {c - r * 0.4} "
         f"{c + r * 0.28} {c - r * 0.3} L {c + r * 0.28} {c - r * 0.18} L {c + r * 0.44} {c - r * 0.18} "
         f"L {c + r * 0.4} {c + r * 0.04} L {c + r * 0.28} {c + r * 0.04} L {c + r * 0.28} {c + r * 0.62} Z")
    S.flat(s, S.path(d), WHITE, ow)


def mark_bird(s, c, r, ow):
    # a small round bird in flight
    body = (f"M {c - r * 0.56} {c + r * 0.18} Q {c - r * 0.2} {c + r * 0.52} {c + r * 0.22} {c + r * 0.34} "
            f"Q {c + r * 0.5} {c + r * 0.18} {c + r * 0.46} {c - r * 0.16} L {c + r * 0.62} {c - r * 0.3} "
            f"L {c + r * 0.44} {c - r * 0.3} Q {c + r * 0.3} {c - r * 0.5} {c + r * 0.1} {c - r * 0.4} "
            f"Q {c - r * 0.04} {c - r * 0.3} {c - r * 0.02} {c - r * 0.1} "
            f"Q {c - r * 0.3} {c - r * 0.12} {c - r * 0.54} {c - r * 0.36} "
            f"Q {c - r * 0.56} {c - r * 0.1} {c - r * 0.4} {c + r * 0.02} "
            f"Q {c - r * 0.5} {c + r * 0.06} {c - r * 0.56} {c + r * 0.18} Z")
    S.flat(s, S.path(body), WHITE, ow)
    S.flat(s, S.circle(c + r * 0.2, c - r * 0.24, r * 0.05), TWITTER_BLUE, outline=False)


def mark_quilvane(s, c, r, ow):
    """The maker's mark: a round Q whose tail is a quill."""
    S.flat(s, S.circle(c - r * 0.06, c - r * 0.04, r * 0.46), WHITE, ow)
    S.flat(s, S.circle(c - r * 0.06, c - r * 0.04, r * 0.24), G.STRAW, ow)
    d = (f"M {c + r * 0.08} {c + r * 0.18} Q {c + r * 0.42} {c + r * 0.2} {c + r * 0.64} {c + r * 0.56} "
         f"Q {c + r * 0.3} {c + r * 0.52} {c + r * 0.08} {c + r * 0.18} Z")
    S.flat(s, S.path(d), WHITE, ow)


def quilvane_flag():
    """The maker's pennant on a little pole: the mark on a straw flag."""
    w, h = 200, 240
    s = S.Svg(0, 0, w, h)
    S.flat(s, S.rect(26, 12, 12, 220, 6), G.WOOD)
    S.flat(s, S.circle(32, 14, 10), G.STRAW)
    S.shaded(s, S.path("M 38 30 Q 110 18 186 44 Q 150 82 186 124 Q 110 100 38 118 Z"), ACCENT, ACCENT_SHADE, (-5, -5))
    mark_quilvane(s, 104, 50, S.OUTLINE_WIDTH)
    return s.text()


def rate_and_review():
    """A wide button with five stars, the first four filled."""
    w, h = 340, 120
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(4, 4, w - 8, h - 8, (h - 8) / 2), ACCENT, ACCENT_SHADE, (-6, -6))
    for i in range(5):
        cx, cy, ro, ri = 62 + i * 54, h / 2, 25, 11
        pts = []
        for j in range(10):
            a = -math.pi / 2 + j * math.pi / 5
            rr = ro if j % 2 == 0 else ri
            pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
        S.flat(s, S.path("M " + " L ".join(pts) + " Z"), "#FFE27A" if i < 4 else WHITE)
    return s.text()


def registry_pictures():
    """name -> (svg text, paired), as ui.registry_pictures."""
    return {
        "settingsTemplate": (settings_template(), True),
        "settingOnBtn": (setting_on(), True),
        "settingOffBtn": (setting_off(), True),
        "settingMaleOnBtn": (setting_voice(True), True),
        "settingFemaleOnBtn": (setting_voice(False), True),
        "closeSettingsBtn": (close_button(), True),
        "lastPageBitmap": (last_page_picture(), False),
        "facebook": (round_button(LINK, FACEBOOK_BLUE, FACEBOOK_SHADE, mark_facebook), False),
        "twitter": (round_button(LINK, TWITTER_BLUE, TWITTER_SHADE, mark_bird), False),
        "quilvane": (round_button(LINK, G.BRICK, G.BRICK_SHADE, mark_quilvane), False),
        "quilvaneFlagBitmap": (quilvane_flag(), False),
        "reteAndReview": (rate_and_review(), False),
    }
