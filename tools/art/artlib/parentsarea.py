"""The art of the parent's area, where a parent records the story in their
own voice: its card (in the style of the settings card: cream, a straw
header with a microphone in a red disc, plates for the page's text and for
the voice choice), its round buttons (record, stop, play back, keep, the
pages before and after, delete every recording) and the settings card's
entry row that leads there. Sizes are natural sizes in normal-set pixels;
the popup lays its parts out by the same design coordinates."""

from . import scenery as G
from . import svg as S
from .screens import PLATE, PLATE_FILL, SWITCH, GREY, GREY_SHADE, PINK, PINK_SHADE, face
from .ui import ACCENT, ACCENT_SHADE, BLUE, BLUE_SHADE, GREEN, GREEN_SHADE, WHITE, icon_arrow, icon_play, round_button

CARD = (1040, 700)
# The page text's plate and the right column's two plates: x, y, w, h.
TEXT_PLATE = (40, 244, 640, 220)
VOICE_PLATE = (704, 164, 296, 196)
DELETE_PLATE = (704, 376, 296, 196)
BIG_BUTTON = 120
BUTTON = 96


def icon_microphone(s, cx, cy, r, fill=WHITE):
    """A stand microphone: the head, its holder, the stem and the foot."""
    S.flat(s, S.rect(cx - r * 0.24, cy - r * 0.62, r * 0.48, r * 0.8, r * 0.24), fill)
    S.line(s, f"M {S.fmt(cx - r * 0.4)} {S.fmt(cy - r * 0.08)} Q {S.fmt(cx - r * 0.4)} {S.fmt(cy + r * 0.42)} "
              f"{S.fmt(cx)} {S.fmt(cy + r * 0.42)} Q {S.fmt(cx + r * 0.4)} {S.fmt(cy + r * 0.42)} "
              f"{S.fmt(cx + r * 0.4)} {S.fmt(cy - r * 0.08)}", S.OUTLINE_WIDTH * 2.4, S.OUTLINE)
    S.line(s, f"M {S.fmt(cx - r * 0.4)} {S.fmt(cy - r * 0.08)} Q {S.fmt(cx - r * 0.4)} {S.fmt(cy + r * 0.42)} "
              f"{S.fmt(cx)} {S.fmt(cy + r * 0.42)} Q {S.fmt(cx + r * 0.4)} {S.fmt(cy + r * 0.42)} "
              f"{S.fmt(cx + r * 0.4)} {S.fmt(cy - r * 0.08)}", S.OUTLINE_WIDTH * 1.2, fill)
    S.tube(s, f"M {S.fmt(cx)} {S.fmt(cy + r * 0.44)} L {S.fmt(cx)} {S.fmt(cy + r * 0.66)}", r * 0.1, fill)
    S.tube(s, f"M {S.fmt(cx - r * 0.26)} {S.fmt(cy + r * 0.7)} L {S.fmt(cx + r * 0.26)} {S.fmt(cy + r * 0.7)}",
           r * 0.1, fill)


def icon_record(s, c, r, ow):
    S.flat(s, S.circle(c, c, r * 0.5), WHITE, ow)
    S.flat(s, S.circle(c, c, r * 0.32), ACCENT, ow)


def icon_stop(s, c, r, ow):
    S.flat(s, S.rect(c - r * 0.34, c - r * 0.34, r * 0.68, r * 0.68, r * 0.1), WHITE, ow)


def icon_keep(s, c, r, ow):
    S.tube(s, f"M {S.fmt(c - r * 0.4)} {S.fmt(c + r * 0.02)} L {S.fmt(c - r * 0.1)} {S.fmt(c + r * 0.32)} "
              f"L {S.fmt(c + r * 0.44)} {S.fmt(c - r * 0.3)}", r * 0.2, WHITE, ow)


def icon_bin(s, c, r, ow):
    """A waste bin with its lid lifted."""
    S.flat(s, S.path(f"M {S.fmt(c - r * 0.32)} {S.fmt(c - r * 0.2)} L {S.fmt(c + r * 0.32)} {S.fmt(c - r * 0.2)} "
                     f"L {S.fmt(c + r * 0.24)} {S.fmt(c + r * 0.5)} L {S.fmt(c - r * 0.24)} {S.fmt(c + r * 0.5)} Z"),
           WHITE, ow)
    for dx in (-0.12, 0.12):
        S.line(s, f"M {S.fmt(c + dx * r)} {S.fmt(c - r * 0.06)} L {S.fmt(c + dx * r * 0.8)} {S.fmt(c + r * 0.38)}", ow)
    S.flat(s, S.rect(c - r * 0.42, c - r * 0.42, r * 0.84, r * 0.14, r * 0.05), WHITE, ow)
    S.flat(s, S.rect(c - r * 0.12, c - r * 0.54, r * 0.24, r * 0.14, r * 0.05), WHITE, ow)


def card():
    w, h = CARD
    s = S.Svg(0, 0, w, h)
    S.shaded(s, S.rect(8, 8, w - 16, h - 16, 48), G.CREAM, G.CREAM_SHADE, (-10, -10))
    S.shaded(s, S.rect(40, 34, w - 80, 110, 40), G.STRAW, G.STRAW_SHADE, (-6, -6))
    S.shaded(s, S.circle(w / 2, 89, 54), ACCENT, ACCENT_SHADE, (-4, -4))
    icon_microphone(s, w / 2, 89, 44)
    x, y, pw, ph = TEXT_PLATE
    S.flat(s, S.rect(x, y, pw, ph, 30), PLATE_FILL)
    # the voice choice: a narrator's face beside a microphone
    x, y, pw, ph = VOICE_PLATE
    S.flat(s, S.rect(x, y, pw, ph, 30), PLATE_FILL)
    S.shaded(s, S.circle(x + 62, y + 58, 44), PINK, PINK_SHADE, (-5, -5))
    face(s, x + 60, y + 58, 38, "narrator")
    x, y, pw, ph = DELETE_PLATE
    S.flat(s, S.rect(x, y, pw, ph, 30), PLATE_FILL)
    return s.text()


def entry_row():
    """The settings card's row that opens the parent's area, drawn as the
    card's other rows are (tools/art/artlib/screens.py settings_row): its
    plate with a margin of 6 for the outline, the microphone in a red disc at
    the left and an arrow where the other rows' switches are; the popup
    writes the row's word between them."""
    _, width = PLATE
    sw, sh = SWITCH
    w, h = width + 12, sh + 36
    s = S.Svg(0, 0, w, h)
    S.flat(s, S.rect(6, 6, width, sh + 24, 30), PLATE_FILL)
    S.shaded(s, S.circle(6 + 52, h / 2, 40), ACCENT, ACCENT_SHADE, (-5, -5))
    icon_microphone(s, 6 + 52, h / 2, 34)
    # the arrow in a blue track of a switch's size, at the switches' place
    x0, y0 = 6 + 312, (h - sh) / 2
    S.shaded(s, S.rect(x0 + 4, y0 + 4, sw - 8, sh - 8, (sh - 8) / 2), BLUE, BLUE_SHADE, (-4, -4))
    arrow = S.Svg(0, 0, sh, sh)
    icon_arrow("next")(arrow, sh / 2, sh / 2 - 4, S.OUTLINE_WIDTH)
    s.add(f'<g transform="translate({S.fmt(x0 + (sw - sh) / 2)} {S.fmt(y0)})">{"".join(arrow.body)}</g>')
    return s.text()


def files():
    """(path under art/, svg text) of every picture of the parent's area."""
    folder = "pictures/parentsarea/"
    buttons = {
        "recordBtn": (BIG_BUTTON, ACCENT, ACCENT_SHADE, icon_record),
        "stopBtn": (BUTTON, GREY, GREY_SHADE, icon_stop),
        "playBackBtn": (BUTTON, GREEN, GREEN_SHADE, icon_play),
        "keepBtn": (BUTTON, GREEN, GREEN_SHADE, icon_keep),
        "previousPageBtn": (BUTTON, BLUE, BLUE_SHADE, icon_arrow("previous")),
        "nextPageBtn": (BUTTON, BLUE, BLUE_SHADE, icon_arrow("next")),
        "deleteBtn": (BUTTON, G.BRICK, G.BRICK_SHADE, icon_bin),
    }
    out = [(folder + "parentsAreaCard.svg", card()), (folder + "ourVoiceEntryRow.svg", entry_row())]
    for name, (size, fill, shade, icon) in buttons.items():
        out.append((folder + name + ".svg", round_button(size, fill, shade, icon)))
    return out
