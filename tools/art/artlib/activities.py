"""The activity scenes that reuse the story's art: the room of the
find-the-pairs game (page 9's room with its pairs mixed up) and the
ready-steady control of the blowing game."""

import copy

from . import page9
from . import scenery as G
from . import svg as S
from .clips import dump
from .staging import Prop, r2, scene_doc

DIR = "activities"
PIC = f"pictures/{DIR}"
UP = "../.."
FONT = "Andika, sans-serif"
GLOW = "#FFF3B0"
TICK = "#5A9A35"

# The six pairs of the game, in its order.
PAIRS = [("statuya", "pig1"), ("zvonok", "book"), ("lamp", "ball"), ("drova", "door"),
         ("kryshka", "wolfnatrube"), ("tortilla", "kotel")]

# Each object's spot on page 9 (scene space): the point it stands on (or
# hangs from), and the ellipse of its glow when it is selected.
SPOTS = {
    "statuya": ((348, 428), (348, 378, 40, 58)),
    "pig1": ((820, 716), (820, 612, 70, 112)),
    "zvonok": ((1021, 314), (1021, 350, 40, 42)),
    "book": ((503, 372), (503, 336, 44, 44)),
    "lamp": ((440, 706), (440, 560, 64, 156)),
    "ball": ((965, 764), (965, 734, 42, 42)),
    "drova": ((240, 660), (240, 628, 84, 42)),
    "door": ((1122, 655), (1122, 520, 78, 146)),
    "kryshka": ((240, 538), (240, 514, 78, 34)),
    "wolfnatrube": ((240, 186), (236, 120, 86, 96)),
    "tortilla": ((950, 562), (950, 514, 70, 56)),
    "kotel": ((240, 616), (240, 568, 84, 64)),
}
# An object that would not fit its partner's spot, or would hide another
# there, stands near it instead, smaller where it must be.
SHRINK = {"door": 0.55, "pig1": 0.8, "wolfnatrube": 0.85}
NEAR = {"door": (392, 668), "ball": (480, 740), "wolfnatrube": (150, 428), "lamp": (720, 752)}


def partner_of(name):
    for a, b in PAIRS:
        if name == a:
            return b
        if name == b:
            return a
    raise KeyError(name)


def _rest_tracks(doc):
    """Every child's values on frame 1 (what the first keyframe holds)."""
    rest = {}
    for child in doc["children"]:
        keys = doc["tracks"].get(child["name"], [{"frame": 1}])
        kf = dict(keys[0])
        for later in keys[1:]:
            if later["frame"] > 1:
                break
            kf.update(later)
        kf["frame"] = 1
        kf.pop("ease", None)
        rest[child["name"]] = kf
    return rest


def smart_object(name, doc):
    """The object as the game shows it: frame 1 as on page 9 at rest, frame 2
    lifted a little with a glow behind it, frame 3 found (a green tick)."""
    out = copy.deepcopy(doc)
    rest = _rest_tracks(doc)
    tracks = {}
    for n, kf in rest.items():
        lifted = dict(kf, frame=2, y=r2(kf.get("y", 0) - 8))
        tracks[n] = [kf, lifted, dict(kf, frame=3)]
    out["tracks"] = tracks
    out["name"] = name
    out["frames"] = 3
    out["stops"] = [1, 2, 3]
    # glow and tick in the object's own frame (its box, or the scene for characters)
    _, (cx, cy, rx, ry) = SPOTS[name]
    ox, oy = _origin_of_frame(name)
    p = Prop(f"{name}_marks", (ox, oy, ox + out["size"][0], oy + out["size"][1]), frames=3)

    def glow(svg, ow):
        svg.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 16}" ry="{ry + 16}" fill="{GLOW}" opacity="0.75"/>')
        svg.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 6}" ry="{ry + 6}" fill="#FFFFFF" opacity="0.6"/>')
    p.part("selected", (cx - rx - 18, cy - ry - 18, cx + rx + 18, cy + ry + 18), glow)

    def tick(svg, ow):
        tx, ty = cx + rx * 0.55, cy - ry * 0.55
        S.shaded(svg, S.circle(tx, ty, 24), G.MEADOW, TICK, (-3, -3), ow)
        S.tube(svg, f"M {tx - 11} {ty + 1} L {tx - 3} {ty + 10} L {tx + 12} {ty - 9}", 6, "#FFFFFF", ow)
    tx, ty = cx + rx * 0.55, cy - ry * 0.55
    p.part("found", (tx - 30, ty - 30, tx + 30, ty + 30), tick)
    p.key("selected", 1, "hold", visible=False)
    p.key("selected", 2, "hold", visible=True, dy=-8)
    p.key("selected", 3, "hold", visible=False, dy=0)
    p.key("found", 1, "hold", visible=False)
    p.key("found", 3, "hold", visible=True)
    marks = p.doc(f"{UP}/{PIC}/{name}")
    out["pictures"].update(marks["pictures"])
    out["children"] = [marks["children"][0]] + out["children"] + [marks["children"][1]]
    out["tracks"].update(marks["tracks"])
    return out, p


def _origin_of_frame(name):
    """Where the object's clip frame lies in page 9's scene space."""
    objs = _page9()
    prop = objs[name][2]
    return (prop.box[0], prop.box[1]) if prop else (0, 0)


_CACHE = {}


def _page9():
    if "objs" not in _CACHE:
        _CACHE["objs"] = page9.objects()
    return _CACHE["objs"]


def help_clip():
    """A pointing hand shows the game: it taps the lamp, then the ball (each
    lights up), and both are found; 120 frames, the play button comes at 109."""
    lamp_at = _moved_glow("lamp")
    ball_at = _moved_glow("ball")
    p = Prop("help", (0, 0, 1280, 800), frames=120, stops=[120])
    for i, (cx, cy, rx, ry) in enumerate((lamp_at, ball_at)):
        def glow(svg, ow, cx=cx, cy=cy, rx=rx, ry=ry):
            svg.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 16}" ry="{ry + 16}" fill="{GLOW}" opacity="0.7"/>')
        p.part(f"glow{i}", (cx - rx - 18, cy - ry - 18, cx + rx + 18, cy + ry + 18), glow, joint=(cx, cy))

        def tick(svg, ow, cx=cx, cy=cy, rx=rx, ry=ry):
            tx, ty = cx + rx * 0.55, cy - ry * 0.55
            S.shaded(svg, S.circle(tx, ty, 24), G.MEADOW, TICK, (-3, -3), ow)
            S.tube(svg, f"M {tx - 11} {ty + 1} L {tx - 3} {ty + 10} L {tx + 12} {ty - 9}", 6, "#FFFFFF", ow)
        tx, ty = cx + rx * 0.55, cy - ry * 0.55
        p.part(f"tick{i}", (tx - 30, ty - 30, tx + 30, ty + 30), tick, joint=(tx, ty))

    def hand(svg, ow):
        # a white glove pointing up and to the left, its fingertip at (0, 0)
        d = ("M 0 0 Q 8 -2 12 8 L 26 50 Q 44 44 56 54 Q 74 56 78 70 Q 96 74 96 92 L 92 130 "
             "Q 86 156 60 160 L 36 160 Q 14 156 8 134 L -4 96 Q -10 80 4 76 Q 14 76 20 88 L 22 92 L 4 18 Q -2 4 0 0 Z")
        S.shaded(svg, S.path(d), "#FFFFFF", "#DCE6EA", (-4, -4), ow)
        S.line(svg, "M 46 70 L 50 100 M 66 74 L 68 104", ow * 0.8, "#B9C4CA")
        S.flat(svg, S.rect(30, 150, 64, 26, 8), G.ACCENT, ow)
    p.part("hand", (-16, -6, 104, 182), hand, joint=(0, 0))
    start = (1120, 700)
    lamp_tip = (lamp_at[0] - 6, lamp_at[1] - 20)
    ball_tip = (ball_at[0] + 4, ball_at[1] - 4)

    def at(pt):
        return {"dx": pt[0], "dy": pt[1]}
    p.key("hand", 1, "inOut", **at(start))
    p.key("hand", 8, "inOut", **at(start))
    p.key("hand", 24, "out", **at(lamp_tip))
    p.key("hand", 27, "in", **at(lamp_tip), s=0.88)
    p.key("hand", 30, "inOut", **at(lamp_tip), s=1.0)
    p.key("hand", 36, "inOut", **at(lamp_tip))
    p.key("hand", 58, "out", **at(ball_tip))
    p.key("hand", 61, "in", **at(ball_tip), s=0.88)
    p.key("hand", 64, "inOut", **at(ball_tip), s=1.0)
    p.key("hand", 76, "inOut", **at(ball_tip))
    p.key("hand", 100, "inOut", **at((640, 700)))
    p.key("hand", 120, "linear", **at((640, 700)))
    for i, f in enumerate((27, 61)):
        p.key(f"glow{i}", 1, "hold", visible=False)
        p.key(f"glow{i}", f, "out", visible=True, s=0.6, alpha=0.4)
        p.key(f"glow{i}", f + 4, "inOut", s=1.0, alpha=1)
        p.key(f"glow{i}", 70, "linear", s=1.0, alpha=1)
        p.key(f"glow{i}", 78, "hold", s=1.1, alpha=0, visible=False)
        p.key(f"tick{i}", 1, "hold", visible=False)
        p.key(f"tick{i}", 70, "out", visible=True, s=0.2)
        p.key(f"tick{i}", 75, "inOut", s=1.25)
        p.key(f"tick{i}", 80, "linear", s=1.0)
    return p


def _moved_glow(name):
    """The glow ellipse of an object where the game shows it (its partner's spot)."""
    (ax, ay), (cx, cy, rx, ry) = SPOTS[name]
    dx, dy, k = _move(name)
    return (ax + dx + (cx - ax) * k, ay + dy + (cy - ay) * k, rx * k, ry * k)


def _move(name):
    """How far the object moves to its partner's spot, and its scale there."""
    (ax, ay), _ = SPOTS[name]
    bx, by = NEAR.get(name, SPOTS[partner_of(name)][0])
    return bx - ax, by - ay, SHRINK.get(name, 1.0)


def smart_scene(names):
    children = [("house", None, 0, 0, None)]
    for n in names:
        ox, oy = _origin_of_frame(n)
        (ax, ay), _ = SPOTS[n]
        dx, dy, k = _move(n)
        extra = {"origin": (ax - ox, ay - oy)}
        if k != 1.0:
            extra.update(scaleX=k, scaleY=k)
        children.append((n, f"smart/{n}.clip.json", ax + dx, ay + dy, extra))
    children.append(("help", "smart/help.clip.json", 0, 0, None))
    return scene_doc("SmartObjectsScene", children, pictures={"house": f"{UP}/pictures/page9/house.svg"})


# ------------------------------------------------------------ ready-steady --

SIZE = 360


def _disc(fill, shade, label, icon=None, font=64):
    def draw(svg, ow):
        c = SIZE / 2
        S.shaded(svg, S.circle(c, c, 150), fill, shade, (-10, -10), ow * 1.4)
        S.flat(svg, S.circle(c, c, 132), "none", ow * 0.8)
        ty = c + font * 0.36 + (36 if icon else 0)
        svg.add(f'<text x="{c}" y="{ty}" font-family="{FONT}" font-weight="bold" font-size="{font}" '
                f'text-anchor="middle" fill="#FFFFFF" stroke="{S.OUTLINE}" stroke-width="{S.OUTLINE_WIDTH * 2.4}" '
                f'stroke-linejoin="round" paint-order="stroke">{label}</text>')
        if icon:
            icon(svg, c, c - 56, ow)
    return draw


def _microphone(svg, cx, cy, ow):
    S.shaded(svg, S.rect(cx - 20, cy - 44, 40, 62, 20), "#FFFFFF", "#DCE6EA", (-3, -3), ow)
    S.line(svg, f"M {cx - 32} {cy - 6} Q {cx - 32} {cy + 30} {cx} {cy + 30} Q {cx + 32} {cy + 30} {cx + 32} {cy - 6} "
                f"M {cx} {cy + 30} L {cx} {cy + 44} M {cx - 16} {cy + 44} L {cx + 16} {cy + 44}", ow * 2.2, "#FFFFFF")
    S.line(svg, f"M {cx - 10} {cy - 26} L {cx + 10} {cy - 26} M {cx - 10} {cy - 12} L {cx + 10} {cy - 12}", ow, "#B9C4CA")


def _tap(svg, cx, cy, ow):
    """A tap: a fingertip's dot with two rings round it."""
    S.flat(svg, S.circle(cx, cy, 13), "#FFFFFF", ow)
    S.line(svg, f"M {cx - 26} {cy - 12} A 28 28 0 0 1 {cx + 26} {cy - 12} "
                f"M {cx - 40} {cy - 22} A 44 44 0 0 1 {cx + 40} {cy - 22}", ow * 2.2, "#FFFFFF")


def ready_steady(name, last, icon):
    """Frame 1 the resting "Ready?" button; playing from frame 1: "Ready...",
    "Steady...", and at 3.5 s the last word, which stays a moment while the
    game starts; then the control is gone (frame 96, its stop) until it is
    sent back to frame 1."""
    p = Prop(name, (0, 0, SIZE, SIZE), frames=96, stops=[96])
    box = (0, 0, SIZE, SIZE)
    faces = [("rest", G.ACCENT, "#D0431E", "Ready?", None, 70), ("ready", G.ACCENT, "#D0431E", "Ready...", None, 60),
             ("steady", G.STRAW, G.STRAW_SHADE, "Steady...", None, 60), ("go", G.MEADOW, G.MEADOW_SHADE, last, icon, 80)]
    for key, fill, shade, label, ic, font in faces:
        p.part(key, box, _disc(fill, shade, label, ic, font), joint=(SIZE / 2, SIZE / 2))
    p.key("rest", 1, "hold", visible=True, s=1.0)
    p.key("rest", 2, "hold", visible=False)
    p.key("ready", 1, "hold", visible=False)
    p.key("steady", 1, "hold", visible=False)
    p.key("go", 1, "hold", visible=False)
    for key, f0, f1 in (("ready", 2, 28), ("steady", 29, 56)):
        p.key(key, f0, "out", visible=True, s=0.7)
        p.key(key, f0 + 6, "inOut", s=1.06)
        p.key(key, f0 + 12, "inOut", s=0.98)
        p.key(key, f1 - 4, "inOut", s=1.0)
        p.key(key, f1, "hold", s=0.9)
        p.key(key, f1 + 1, "hold", visible=False, s=1.0)
    p.key("go", 57, "out", visible=True, s=0.6, r=-12)
    p.key("go", 63, "inOut", s=1.15, r=4)
    p.key("go", 68, "inOut", s=1.0, r=0)
    p.key("go", 84, "in", s=1.0, alpha=1)
    p.key("go", 94, "linear", s=1.4, alpha=0)
    p.key("go", 95, "hold", visible=False, s=1.0, alpha=1)
    return p


# ------------------------------------------------------------------ files --

def files():
    out = []
    objs = _page9()
    names = [n for pair in PAIRS for n in pair]
    for n in names:
        doc, marks = smart_object(n, objs[n][0])
        out += marks.picture_files(f"{PIC}/{n}")
        # the object's own pictures are page 9's: point at them from one folder deeper
        for key, path in list(doc["pictures"].items()):
            if path.startswith(f"{UP}/pictures/page9/"):
                doc["pictures"][key] = "../" + path
        for key, path in list(doc["pictures"].items()):
            if path.startswith(f"{UP}/{PIC}/"):
                doc["pictures"][key] = "../" + path
        out.append((f"clips/{DIR}/smart/{n}.clip.json", dump(doc)))
    h = help_clip()
    out += h.picture_files(f"{PIC}/help")
    out.append((f"clips/{DIR}/smart/help.clip.json", dump(h.doc(f"../{UP}/{PIC}/help"))))
    out.append((f"clips/{DIR}/SmartObjectsScene.clip.json", dump(smart_scene(names))))
    out.append((f"clips/{DIR}/SmartObjectsBG.clip.json",
                dump(page9.background_clip("SmartObjectsBG", f"{UP}/pictures/page9"))))
    for name, last, icon in (("ReadySteady", "Blow!", _microphone), ("ReadySteadyGO", "Go!", _tap)):
        p = ready_steady(name, last, icon)
        out += p.picture_files(f"{PIC}/{name}")
        out.append((f"clips/{DIR}/{name}.clip.json", dump(p.doc(f"{UP}/{PIC}/{name}"))))
    return out
