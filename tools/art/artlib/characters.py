"""The four characters as rigs of parts (the same drawing on every page).

Pigs face the reader; the wolf stands in three-quarter view facing left.
"""

from . import svg as S
from .rig import Part, Rig

PINK = "#F4A6B4"
PINK_SHADE = "#E0808F"
HOOF = "#B8606F"
BLUSH = "#F48A9E"
EYE_WHITE = "#FFFFFF"
PUPIL = "#2B1A12"
MOUTH = "#8A2E3A"
TONGUE = "#F07A8C"

CAP = "#3E7CC9"
CAP_SHADE = "#2D5E9C"
SCARF = "#5A9A35"
SCARF_SHADE = "#437A25"
OVERALLS = "#C4553B"
OVERALLS_SHADE = "#A2402B"
STRAW = "#E8C25A"
STRAW_SHADE = "#C9A03C"

GREY = "#7D8791"
GREY_SHADE = "#5C646C"
GREY_LIGHT = "#BCC3C9"
GREY_LIGHT_SHADE = "#9BA3AA"
NOSE = "#2E2A2A"


# ---------------------------------------------------------------- pigs ---

def _shadow(rx):
    def draw(svg, ow):
        svg.add(f'<ellipse cx="0" cy="0" rx="{rx}" ry="9" fill="#2E4A1C" opacity="0.22"/>')
    return draw


def _eye(cx, cy, look=(1.5, 1.0)):
    def open_(svg, ow):
        S.flat(svg, S.ellipse(cx, cy, 10, 12.5), EYE_WHITE, ow)
        S.flat(svg, S.circle(cx + look[0], cy + look[1], 6), PUPIL, outline=False)
        S.flat(svg, S.circle(cx + look[0] - 2.2, cy + look[1] - 2.6, 2.2), EYE_WHITE, outline=False)

    def closed(svg, ow):
        S.line(svg, f"M {cx - 10} {cy + 1} Q {cx} {cy + 8} {cx + 10} {cy + 1}", ow * 1.1)

    def happy(svg, ow):
        S.line(svg, f"M {cx - 10} {cy + 4} Q {cx} {cy - 8} {cx + 10} {cy + 4}", ow * 1.1)

    return {"open": open_, "closed": closed, "happy": happy}


def _pig_mouth(cx, cy):
    def smile(svg, ow):
        S.line(svg, f"M {cx - 13} {cy - 3} Q {cx} {cy + 9} {cx + 13} {cy - 3}", ow)

    def open_(svg, ow):
        d = f"M {cx - 14} {cy - 4} Q {cx} {cy - 1} {cx + 14} {cy - 4} Q {cx + 12} {cy + 16} {cx} {cy + 16} Q {cx - 12} {cy + 16} {cx - 14} {cy - 4} Z"
        S.flat(svg, S.path(d), MOUTH, ow)
        S.flat(svg, S.ellipse(cx, cy + 11, 7, 4), TONGUE, outline=False)

    def o(svg, ow):
        S.flat(svg, S.ellipse(cx, cy + 4, 7, 8), MOUTH, ow)

    return {"smile": smile, "open": open_, "o": o}


def _ear(side, jx, jy, tilt):
    # A soft rounded triangle pointing up and out; its base lies inside the head.
    sx = -1 if side == "L" else 1

    def draw(svg, ow):
        bx0, by0 = jx - sx * 16, jy + 10
        bx1, by1 = jx + sx * 20, jy + 4
        tx, ty = jx + sx * (14 + tilt), jy - 44
        d = (f"M {bx0} {by0} Q {jx - sx * 14} {jy - 26} {tx} {ty} "
             f"Q {jx + sx * 30} {jy - 14} {bx1} {by1} Z")
        S.shaded(svg, S.path(d), PINK, PINK_SHADE, (-4 * sx if sx < 0 else -4, -4), ow)
        inner = (f"M {jx - sx * 6} {jy + 2} Q {jx - sx * 4} {jy - 18} {tx - sx * 2} {ty + 10} "
                 f"Q {jx + sx * 18} {jy - 10} {jx + sx * 10} {jy + 2} Z")
        S.flat(svg, S.path(inner), PINK_SHADE, outline=False)

    return draw


def _sniff_side():
    """Sniff-Sniff seen from his left, facing right (+x), drawn whole as one
    picture in rig space: the view a turn on the spot passes through, where
    the front view would be squeezed to a sliver."""
    def draw(svg, ow):
        # the far leg, darker, a step behind the near one
        for x, fill, shade in ((-12, PINK_SHADE, HOOF), (12, PINK, PINK_SHADE)):
            S.shaded(svg, S.capsule(x, -60, x, -17, 17), fill, shade, (-4, -4), ow)
            S.flat(svg, S.path(f"M {x - 16.5} -16 A 16.5 16.5 0 0 0 {x + 16.5} -16 Z"), HOOF, ow)
            S.line(svg, f"M {x + 6} -10 L {x + 6} 0", ow)
        # the curly tail on the rump, at the back
        S.tube(svg, "M -52 -66 Q -66 -70 -72 -62 Q -78 -54 -70 -51 Q -62 -49 -63 -57 Q -64 -65 -73 -66 "
                    "Q -82 -66 -84 -57", 5, PINK, ow)
        # the body, rounder in front (the belly)
        S.shaded(svg, S.path("M -58 -112 Q -58 -186 2 -186 Q 66 -186 68 -112 Q 68 -38 4 -38 "
                             "Q -58 -38 -58 -112 Z"), PINK, PINK_SHADE, (-7, -7), ow)
        # the far ear peeks over the head
        ear_far = "M 2 -262 Q 6 -292 22 -304 Q 34 -286 26 -258 Z"
        S.shaded(svg, S.path(ear_far), PINK_SHADE, HOOF, (-3, -3), ow)
        # the near ear, from behind the head, pointing up and back
        ear = "M -44 -236 Q -70 -250 -84 -286 Q -46 -284 -20 -254 Z"
        S.shaded(svg, S.path(ear), PINK, PINK_SHADE, (-3, -3), ow)
        S.flat(svg, S.path("M -44 -246 Q -62 -258 -72 -278 Q -48 -274 -32 -256 Z"), PINK_SHADE, outline=False)
        # the head, and the snout standing out to the front
        S.shaded(svg, S.ellipse(4, -215, 58, 58), PINK, PINK_SHADE, (-7, -7), ow)
        S.shaded(svg, S.path("M 44 -224 L 80 -226 Q 90 -205 80 -184 L 44 -186 Z"),
                 "#F7B3C0", PINK_SHADE, (-3, -3), ow)
        S.flat(svg, S.ellipse(82, -205, 7, 21), "#F7B3C0", ow)
        S.flat(svg, S.ellipse(83, -207, 2.6, 5.5), MOUTH, outline=False)
        S.flat(svg, S.ellipse(26, -194, 11, 7), BLUSH, outline=False)
        # the cap from the side: the crown over the head, the peak to the front
        S.shaded(svg, S.path("M -50 -244 Q -54 -298 4 -300 Q 60 -298 58 -248 Q 4 -256 -50 -244 Z"),
                 CAP, CAP_SHADE, (-6, -6), ow)
        S.shaded(svg, S.path("M 40 -252 Q 84 -258 102 -246 Q 100 -236 80 -236 Q 58 -238 40 -240 Z"),
                 CAP, CAP_SHADE, (-3, -3), ow)
        S.flat(svg, S.circle(4, -300, 7), STRAW, ow)
        # the eye, looking ahead, and the smile under the snout
        S.flat(svg, S.ellipse(36, -232, 8, 12.5), EYE_WHITE, ow)
        S.flat(svg, S.circle(39, -231, 5.5), PUPIL, outline=False)
        S.flat(svg, S.circle(37, -234, 2), EYE_WHITE, outline=False)
        S.line(svg, "M 42 -180 Q 56 -170 70 -182", ow)
        # the near arm, close to the body as it turns
        S.shaded(svg, S.capsule(6, -150, 12, -100, 13), PINK, PINK_SHADE, (-4, -4), ow)
        S.flat(svg, S.path("M -0.4 -101.5 A 12.5 12.5 0 0 0 24.4 -98.5 Z"), HOOF, ow)
    return draw


def pig(which, side_view=False):
    """which: 1 Sniff-Sniff (blue cap), 2 Snuff-Snuff (green scarf),
    3 Snaff-Snaff (red overalls). side_view (Sniff-Sniff's, for page 1's
    twirl) adds `side`, him whole from the side, shown while a pose's root
    view is "side"."""
    scale = {1: 0.80, 2: 0.90, 3: 1.0}[which]

    def body(svg, ow):
        S.shaded(svg, S.ellipse(0, -112, 70, 74), PINK, PINK_SHADE, (-7, -7), ow)
        if which == 3:
            cid = svg.uid("ov")
            svg.define(f'<clipPath id="{cid}"><ellipse cx="0" cy="-112" rx="70" ry="74"/></clipPath>')
            svg.add(f'<g clip-path="url(#{cid})">')
            S.shaded(svg, S.path("M -80 -108 Q 0 -96 80 -108 L 80 -20 L -80 -20 Z"),
                     OVERALLS, OVERALLS_SHADE, (-7, -5), ow)
            S.shaded(svg, S.path("M -32 -104 L -30 -150 Q 0 -156 30 -150 L 32 -104 Z"),
                     OVERALLS, OVERALLS_SHADE, (-4, -3), ow)
            S.tube(svg, "M -28 -146 Q -40 -168 -46 -186", 9, OVERALLS_SHADE, ow)
            S.tube(svg, "M 28 -146 Q 40 -168 46 -186", 9, OVERALLS_SHADE, ow)
            S.flat(svg, S.rect(-13, -136, 26, 18, 4), OVERALLS_SHADE, ow)
            svg.add("</g>")
            S.flat(svg, S.circle(-25, -145, 5.5), STRAW, ow)
            S.flat(svg, S.circle(25, -145, 5.5), STRAW, ow)
            S.flat(svg, S.ellipse(0, -112, 70, 74), "none", ow)
        if which == 2:
            S.shaded(svg, S.path("M -54 -168 Q 0 -146 54 -168 Q 58 -156 54 -144 Q 0 -124 -54 -144 Q -58 -156 -54 -168 Z"),
                     SCARF, SCARF_SHADE, (-4, -4), ow)
            S.shaded(svg, S.path("M 22 -146 Q 34 -120 30 -92 L 52 -96 Q 52 -124 40 -150 Z"),
                     SCARF, SCARF_SHADE, (-3, -3), ow)
            S.line(svg, "M 33 -92 L 32 -84 M 40 -93 L 40 -85 M 47 -95 L 48 -87", ow)
            S.line(svg, "M -30 -150 Q -28 -142 -22 -140 M 0 -144 Q 2 -138 6 -136", ow * 0.8, SCARF_SHADE)

    def head(svg, ow):
        S.shaded(svg, S.ellipse(0, -215, 64, 58), PINK, PINK_SHADE, (-7, -7), ow)
        S.flat(svg, S.ellipse(-40, -196, 11, 7), BLUSH, outline=False)
        S.flat(svg, S.ellipse(40, -196, 11, 7), BLUSH, outline=False)

    def snout(svg, ow):
        S.shaded(svg, S.ellipse(0, -203, 25, 18), "#F7B3C0", PINK_SHADE, (-3, -3), ow)
        S.flat(svg, S.ellipse(-8, -203, 4, 6.5), MOUTH, outline=False)
        S.flat(svg, S.ellipse(8, -203, 4, 6.5), MOUTH, outline=False)

    def cap(svg, ow):
        S.shaded(svg, S.path("M -60 -244 Q -62 -298 0 -300 Q 62 -298 60 -244 Q 0 -256 -60 -244 Z"),
                 CAP, CAP_SHADE, (-6, -6), ow)
        S.shaded(svg, S.path("M -64 -246 Q 0 -260 64 -246 Q 70 -236 60 -234 Q 0 -244 -60 -234 Q -92 -232 -96 -240 Q -92 -248 -64 -246 Z"),
                 CAP, CAP_SHADE, (-3, -3), ow)
        S.flat(svg, S.circle(0, -300, 7), STRAW, ow)

    def limb(jx, jy, length, r, hoof_at, split):
        """A pig's arm or leg: a bar from the joint with a hoof at its end."""
        def draw(svg, ow):
            S.shaded(svg, S.capsule(jx, jy, jx, jy + length, r), PINK, PINK_SHADE, (-4, -4), ow)
            hr = r - 0.5
            S.flat(svg, S.path(f"M {jx - hr} {jy + hoof_at} A {hr} {hr} 0 0 0 {jx + hr} {jy + hoof_at} Z"),
                   HOOF, ow)
            S.line(svg, f"M {jx} {jy + split[0]} L {jx} {jy + split[1]}", ow)
        return draw

    def arm(side):
        return limb((-1 if side == "L" else 1) * 57, -150, 52, 13, 50, (56, 64))

    def leg(side):
        return limb((-1 if side == "L" else 1) * 28, -60, 43, 17, 44, (50, 60))

    def tail(svg, ow):
        # a curly tail set back on the rump: only its curl peeks out at the
        # hip, below the hoof, so it never reads as a third hand
        S.tube(svg, "M 42 -58 Q 56 -61 63 -54 Q 70 -46 62 -43 Q 54 -41 55 -49 Q 56 -57 65 -58 "
                    "Q 74 -58 76 -49", 5, PINK, ow)

    ear_y = -252 if which != 1 else -244
    ear_x = 40 if which != 1 else 50
    ear_tilt = 10 if which != 1 else 20
    parts = [
        Part("shadow", None, (0, 0), (-74, -14, 74, 14), {"shadow": _shadow(66)}, view="always"),
        Part("tail", "body", (44, -56), (32, -70, 86, -34), {"tail": tail}),
        Part("legL", "body", (-28, -60), (-48, -80, -8, 3), {"leg": leg("L")}),
        Part("legR", "body", (28, -60), (8, -80, 48, 3), {"leg": leg("R")}),
        Part("body", None, (0, -60), (-74, -190, 74, -34), {"body": body}),
        Part("earL", "head", (-ear_x, ear_y), (-ear_x - 40 - ear_tilt, ear_y - 50, -ear_x + 26, ear_y + 16),
             {"ear": _ear("L", -ear_x, ear_y, ear_tilt)}),
        Part("earR", "head", (ear_x, ear_y), (ear_x - 26, ear_y - 50, ear_x + 40 + ear_tilt, ear_y + 16),
             {"ear": _ear("R", ear_x, ear_y, ear_tilt)}),
        Part("head", "body", (0, -168), (-68, -277, 68, -153), {"head": head}),
        Part("eyeL", "head", (-23, -232), (-36, -248, -10, -216), _eye(-23, -232, (2, 1))),
        Part("eyeR", "head", (23, -232), (10, -248, 36, -216), _eye(23, -232, (-1, 1))),
        Part("snout", "head", (0, -203), (-29, -224, 29, -182), {"snout": snout}),
        Part("mouth", "head", (0, -177), (-18, -186, 18, -158), _pig_mouth(0, -177), default="smile"),
        Part("armL", "body", (-57, -150), (-73, -166, -41, -82), {"arm": arm("L")}),
        Part("armR", "body", (57, -150), (41, -166, 73, -82), {"arm": arm("R")}),
    ]
    if which == 1:
        # the cap sits over the head, under the face
        idx = [p.name for p in parts].index("eyeL")
        parts.insert(idx, Part("cap", "head", (0, -250), (-100, -310, 74, -228), {"cap": cap}))
    if side_view:
        assert which == 1, "only Sniff-Sniff is drawn from the side"
        parts.append(Part("side", None, (0, -60), (-92, -310, 108, 4), {"side": _sniff_side()}, view="side"))
    names = {1: "pig1", 2: "pig2", 3: "pig3"}
    return Rig(names[which], scale, parts)


# ---------------------------------------------------------------- wolf ---

def wolf():
    scale = 1.0

    def leg(front):
        jx, jy = (-12, -100) if front else (16, -104)
        fill, shade = (GREY, GREY_SHADE) if front else (GREY_SHADE, "#4B5258")

        def draw(svg, ow):
            S.shaded(svg, S.capsule(jx, jy, jx + 4, jy + 80, 15), fill, shade, (-4, -4), ow)
            S.shaded(svg, S.path(f"M {jx + 16} {jy + 94} Q {jx + 20} {jy + 72} {jx - 4} {jy + 74} "
                                 f"Q {jx - 38} {jy + 74} {jx - 44} {jy + 90} Q {jx - 40} {jy + 98} {jx - 14} {jy + 98} "
                                 f"Q {jx + 12} {jy + 99} {jx + 16} {jy + 94} Z"), fill, shade, (-3, -3), ow)
            S.line(svg, f"M {jx - 36} {jy + 90} L {jx - 30} {jy + 84} M {jx - 26} {jy + 94} L {jx - 22} {jy + 86}", ow)
        return draw

    def arm(front):
        jx, jy = (-26, -222) if front else (22, -226)
        fill, shade = (GREY, GREY_SHADE) if front else (GREY_SHADE, "#4B5258")

        def draw(svg, ow):
            S.shaded(svg, S.capsule(jx, jy, jx - 6, jy + 70, 13), fill, shade, (-4, -4), ow)
            S.shaded(svg, S.ellipse(jx - 7, jy + 80, 15, 13), fill, shade, (-3, -3), ow)
            S.line(svg, f"M {jx - 16} {jy + 86} L {jx - 12} {jy + 80} M {jx - 6} {jy + 91} L {jx - 4} {jy + 84}", ow)
        return draw

    def body(svg, ow):
        S.shaded(svg, S.ellipse(2, -168, 58, 90), GREY, GREY_SHADE, (-8, -8), ow)
        S.shaded(svg, S.ellipse(-12, -158, 34, 62), GREY_LIGHT, GREY_LIGHT_SHADE, (-4, -4), ow)
        S.line(svg, "M -30 -120 L -24 -112 M -4 -108 L 0 -100 M -26 -190 L -20 -184", ow * 0.8, GREY_LIGHT_SHADE)

    def tail(svg, ow):
        d = ("M 40 -112 Q 80 -120 104 -160 Q 124 -196 112 -236 Q 140 -200 136 -160 "
             "Q 132 -110 84 -92 Q 60 -86 44 -96 Z")
        S.shaded(svg, S.path(d), GREY, GREY_SHADE, (-6, -6), ow)
        S.shaded(svg, S.path("M 112 -236 Q 140 -200 136 -160 Q 126 -178 116 -184 Q 122 -210 112 -236 Z"),
                 GREY_LIGHT, GREY_LIGHT_SHADE, (-2, -2), ow)
        S.line(svg, "M 86 -140 Q 96 -150 100 -164 M 74 -118 Q 86 -124 92 -132", ow * 0.8, GREY_SHADE)

    def head(svg, ow):
        # skull with a long snout to the left, jaw under it
        d = ("M 52 -290 Q 54 -340 6 -344 Q -30 -346 -44 -316 Q -70 -310 -100 -302 "
             "Q -118 -296 -114 -282 Q -110 -268 -90 -266 Q -60 -262 -40 -256 "
             "Q -10 -236 24 -244 Q 52 -254 52 -290 Z")
        S.shaded(svg, S.path(d), GREY, GREY_SHADE, (-7, -7), ow)
        S.shaded(svg, S.path("M -40 -258 Q -20 -242 10 -246 Q 20 -262 0 -270 Q -24 -272 -40 -258 Z"),
                 GREY_LIGHT, GREY_LIGHT_SHADE, (-2, -2), outline=False)
        S.flat(svg, S.ellipse(-110, -292, 11, 9), NOSE, ow)
        S.flat(svg, S.ellipse(-113, -295, 3.5, 2.5), "#8C8686", outline=False)
        S.line(svg, "M -44 -336 Q -30 -344 -14 -338 M -6 -340 Q 8 -348 22 -340", ow * 1.2)

    def ear(front):
        jx, jy = (-2, -330) if front else (28, -326)
        fill, shade = (GREY, GREY_SHADE) if front else (GREY_SHADE, "#4B5258")

        def draw(svg, ow):
            d = f"M {jx - 16} {jy + 8} Q {jx - 14} {jy - 40} {jx + 4} {jy - 52} Q {jx + 22} {jy - 30} {jx + 18} {jy + 6} Z"
            S.shaded(svg, S.path(d), fill, shade, (-3, -3), ow)
            S.flat(svg, S.path(f"M {jx - 7} {jy + 2} Q {jx - 5} {jy - 28} {jx + 4} {jy - 38} Q {jx + 12} {jy - 22} {jx + 9} {jy + 2} Z"),
                   "#E7A3A8", outline=False)
        return draw

    def eye(front):
        cx, cy = (-30, -312) if front else (-2, -316)
        rx, ry = (12, 15) if front else (10, 14)

        def open_(svg, ow):
            S.flat(svg, S.ellipse(cx, cy, rx, ry), EYE_WHITE, ow)
            S.flat(svg, S.circle(cx - 4, cy + 2, 6), PUPIL, outline=False)
            S.flat(svg, S.circle(cx - 6, cy - 1, 2), EYE_WHITE, outline=False)

        def closed(svg, ow):
            S.line(svg, f"M {cx - rx} {cy + 2} Q {cx} {cy + 10} {cx + rx} {cy + 2}", ow * 1.1)

        def squeeze(svg, ow):
            S.line(svg, f"M {cx - rx} {cy - 6} L {cx + rx - 2} {cy + 1} L {cx - rx} {cy + 8}", ow * 1.1)

        return {"open": open_, "closed": closed, "squeeze": squeeze}

    def cheek(front):
        cx, cy = (-26, -270) if front else (34, -268)
        fill, shade = (GREY_LIGHT, GREY_LIGHT_SHADE) if front else (GREY, GREY_SHADE)

        def draw(svg, ow):
            S.shaded(svg, S.circle(cx, cy, 22), fill, shade, (-5, -5), ow)
            if front:
                S.flat(svg, S.ellipse(cx - 4, cy + 4, 9, 6), "#E9A3A8", outline=False)
        return {"cheek": draw}

    def mouth(svg_key):
        def grin(svg, ow):
            S.line(svg, "M -96 -270 Q -76 -262 -54 -264", ow)
            S.flat(svg, S.path("M -84 -267 L -80 -258 L -76 -266 Z"), EYE_WHITE, ow * 0.8)

        def blow(svg, ow):
            S.flat(svg, S.ellipse(-106, -272, 8, 7), MOUTH, ow)

        def frown(svg, ow):
            S.line(svg, "M -96 -262 Q -76 -272 -54 -266", ow)

        return {"grin": grin, "blow": blow, "frown": frown}[svg_key]

    parts = [
        Part("shadow", None, (0, 0), (-84, -14, 84, 14), {"shadow": _shadow(76)}),
        Part("tail", "body", (44, -104), (30, -244, 146, -80), {"tail": tail}),
        Part("armB", "body", (22, -226), (-2, -244, 42, -128), {"arm": arm(False)}),
        Part("legB", "body", (16, -104), (-34, -124, 38, 0), {"leg": leg(False)}),
        Part("legF", "body", (-12, -100), (-62, -120, 10, 4), {"leg": leg(True)}),
        Part("body", None, (0, -110), (-62, -262, 64, -74), {"body": body}),
        Part("earB", "head", (28, -326), (6, -384, 52, -314), {"ear": ear(False)}),
        Part("cheekB", "head", (34, -268), (8, -294, 60, -242), cheek(False)),
        Part("earF", "head", (-2, -330), (-24, -388, 22, -318), {"ear": ear(True)}),
        Part("head", "body", (10, -246), (-128, -350, 56, -232), {"head": head}),
        Part("mouth", "head", (-70, -266), (-118, -284, -48, -250),
             {"grin": mouth("grin"), "blow": mouth("blow"), "frown": mouth("frown")}),
        Part("eyeB", "head", (-2, -316), (-16, -334, 12, -298), eye(False)),
        Part("eyeF", "head", (-30, -312), (-46, -331, -14, -293), eye(True)),
        Part("cheekF", "head", (-26, -270), (-52, -296, 0, -244), cheek(True)),
        Part("armF", "body", (-26, -222), (-50, -238, -6, -126), {"arm": arm(True)}),
    ]
    return Rig("wolf", scale, parts)


def all_rigs():
    return [pig(1), pig(2), pig(3), wolf()]
