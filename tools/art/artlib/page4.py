"""Page 4: Snaff-Snaff builds with bricks while the others call him to play.

`pig` (Snaff-Snaff) 1-94 lays bricks, 95-104 a happy jump, 105-122 a
troubled sigh; `telega` (his wheelbarrow) 1-40 rolls; `house` 1-214 rises
brick by brick; `postbox` 1-64 its lid flaps. Far off on the hill his
brothers wave for him to come and play."""

import os

from . import moves as M
from . import houses, pagekit, props
from . import scenery as G
from . import svg as S
from .characters import pig
from .clips import Motion, dump
from .compose import Segments

BG_SIZE = (1440, 900)
HOUSE_AT, HOUSE_SCALE = (450, 706), 1.0
PIG_AT = (790, 708)
TELEGA_AT, TELEGA_SCALE = (1100, 712), 0.95
POSTBOX_AT, POSTBOX_SCALE = (150, 712), 0.85

BRICK_W, BRICK_H = 38, 18

# He takes bricks from the pile at his right foot, lifts each over his head
# into his left hoof and lays it on the stack at his left foot, one on the
# other: (frame he takes it, frame it is over his head, frame he lays it
# down: the thunks of his sound at 2.2, 2.8 and 3.4 s).
BRICKS = [(6, 14, 53), (58, 62, 67), (71, 76, 82)]
PILE_X = 104          # rig units right of his feet
STACK_X = -104        # and left


def _take_pose():
    return M.pig_pose(root={"sy": 0.86, "sx": 1.05}, body={"r": 18}, armR={"r": -30}, armL={"r": 20},
                      head={"r": 10})


def _up_pose():
    return M.pig_pose(armL={"r": 168}, armR={"r": -168}, root={"y": -4}, mouth={"pic": "open"})


def _put_pose(i):
    return M.pig_pose(root={"sy": 0.86 + 0.03 * i, "sx": 1.05}, body={"r": -18 + 2 * i},
                      armL={"r": 30 - 4 * i}, armR={"r": -20}, head={"r": -10})


def _brick(cx, cy):
    def draw(svg, ow):
        S.shaded(svg, S.rect(cx - BRICK_W / 2, cy - BRICK_H / 2, BRICK_W, BRICK_H, 3),
                 G.BRICK, G.BRICK_SHADE, (-2, -2), ow)
    return draw


def _hoof(rig, pose, arm="armL"):
    """Where a hoof is in a pose, in rig units."""
    from .rig import apply, mat_mul, rotate, scale, translate
    placed = rig.place(pose)
    v = placed[arm]
    jx, jy = rig.by_name[arm].joint
    m = mat_mul(translate(v["x"], v["y"]), mat_mul(rotate(v["rotation"]), mat_mul(
        scale(v["scaleX"], v["scaleY"]), translate(-jx, -jy))))
    x, y = apply(m, (jx, jy + 50))
    return x / rig.scale, y / rig.scale


def laid_spots():
    """The laid bricks, one on the other, under where his hoof puts the first."""
    x, y = _hoof(pig(3), _put_pose(0))
    return [(x + 4 * (i % 2) - 2, y + 10 - BRICK_H * i) for i in range(len(BRICKS))]


def held():
    parts = [pagekit.held_part("brickR", "armR", (57, -100), (34, -114, 80, -86), _brick(57, -100)),
             pagekit.held_part("brickL", "armL", (-57, -100), (-80, -114, -34, -86), _brick(-57, -100))]
    for i, (x, y) in enumerate(laid_spots()):
        laid = pagekit.held_part(f"laid{i + 1}", None, (x, y), (x - 22, y - 12, x + 22, y + 12), _brick(x, y))
        laid.grounded = True
        parts.append(laid)
    return parts


def pig_motion():
    m = Motion(122)
    rest = M.pig_pose()
    m.key(1, rest, "inOut")
    # pats his pile of bricks (the first thunk) and takes one ...
    m.key(3, _take_pose(), "inOut")
    m.key(BRICKS[0][0], _take_pose(), "inOut")
    # ... lifts it over his head and shows it: "One brick, two bricks."
    m.key(BRICKS[0][1], _up_pose(), "inOut")
    m.key(22, M.pig_pose(armL={"r": 150}, armR={"r": -40}, head={"r": -6}, mouth={"pic": "smile"}), "inOut")
    m.key(30, M.pig_pose(armL={"r": 162}, armR={"r": -60}, head={"r": 4}, mouth={"pic": "open"}, root={"y": -4}), "inOut")
    m.key(38, M.pig_pose(armL={"r": 150}, armR={"r": -40}, head={"r": -4}, mouth={"pic": "o"}), "inOut")
    m.key(44, M.pig_pose(armL={"r": 110}, mouth={"pic": "smile"}), "inOut")
    for i, (take, up, put) in enumerate(BRICKS):
        if i:
            m.key(take, _take_pose(), "inOut")
            m.key(up, _up_pose(), "inOut")
        m.key(put, _put_pose(i), "out")
    m.key(88, M.pig_pose(head={"r": 4}, eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), "inOut")
    m.key(94, rest, "inOut")
    # 95-104: a happy jump, "Hooray!"
    m.key(95, rest, "out")
    m.key(97, M.pig_pose(root={"sy": 0.88, "sx": 1.08}), "out")
    m.key(100, M.pig_pose(root={"y": -46, "sy": 1.05}, armL={"r": 150}, armR={"r": -150},
                          eyeL={"pic": "happy"}, eyeR={"pic": "happy"}, mouth={"pic": "open"}), "in")
    m.key(102, M.pig_pose(root={"sy": 0.9, "sx": 1.06}, mouth={"pic": "open"}), "out")
    m.key(104, rest, "inOut")
    # 105-122: a troubled sigh - breathes in, shoulders up, and lets it go
    m.key(105, rest, "inOut")
    m.key(110, M.pig_pose(root={"sy": 1.04}, head={"dy": -5, "r": -4}, armL={"r": 24}, armR={"r": -24},
                          mouth={"pic": "o"}, earL={"r": -6}, earR={"r": 6}), "inOut")
    m.key(116, M.pig_pose(root={"sy": 0.95}, head={"dy": 8, "r": 6}, armL={"r": 4}, armR={"r": -4},
                          eyeL={"pic": "closed"}, eyeR={"pic": "closed"}, mouth={"pic": "o"},
                          earL={"r": 12}, earR={"r": -12}), "inOut")
    m.key(122, rest, "inOut")
    return m


def pig_overlay():
    blink = M.blinks([48, 90])

    def overlay(f):
        out = dict(blink(f))
        out["brickR"] = {"visible": any(take <= f < up for take, up, _put in BRICKS)}
        out["brickL"] = {"visible": any(up <= f < put for _take, up, put in BRICKS)}
        for i, (_take, _up, put) in enumerate(BRICKS):
            # laid until the happy jump that follows; the sighs come before he starts
            out[f"laid{i + 1}"] = {"visible": put <= f <= 104}
        return out
    return overlay


# ------------------------------------------------------------------ house --

def house_motion(h):
    seg = Segments(214, h.unbuilt())
    # the fourteen steps land on the fourteen knocks of the sound (every 0.55 s)
    seg.add(1, 214, h.build_up(1, 214, landed_by=174 / 213))
    return seg


STACKS_BOX = (PIG_AT[0] - 160, PIG_AT[1] - 110, PIG_AT[0] + 160, PIG_AT[1] + 8)


def stacks_svg():
    """The pile he takes his bricks from (right) and the stack he lays them
    on (left), in the scene beside his feet."""
    x0, y0, x1, y1 = STACKS_BOX
    s = S.Svg(x0, y0, x1 - x0, y1 - y0)
    gx, gy = PIG_AT
    for x, y in ((-20, -9), (20, -9), (0, -27)):
        S.shaded(s, S.rect(gx + PILE_X + x - BRICK_W / 2, gy + y - BRICK_H / 2, BRICK_W, BRICK_H, 3),
                 G.BRICK, G.BRICK_SHADE, (-2, -2))
    lx, ly = laid_spots()[0]
    top = gy + ly + BRICK_H / 2
    k = 0
    while top < gy - 1:
        rows = [(-20, BRICK_W), (20, BRICK_W)] if k % 2 == 0 else [(0, BRICK_W)]
        for dx, bw in rows:
            S.shaded(s, S.rect(gx + lx + dx - bw / 2, top, bw, BRICK_H, 3), G.BRICK, G.BRICK_SHADE, (-2, -2))
        top += BRICK_H
        k += 1
    return s.text()


# ------------------------------------------------------------- background --

def background_svg():
    w, h = BG_SIZE
    s = S.Svg(0, 0, w, h)
    # the clouds low over the hills, below the text cloud; the sun high
    # on the right, beside it (the cloud stands on the left)
    G.sky_and_far_hills(s, w, h, (1120, 290, 52), [(420, 330, 160), (760, 305, 130), (1290, 240, 140)],
                        "M -40 520 Q 260 450 560 500 Q 820 540 1060 460 Q 1260 400 1490 450 L 1490 650 L -40 650 Z")
    for x, y, sz, kind in ((1380, 560, 190, "round"), (1290, 545, 140, "pine")):
        G.tree(s, x, y, sz, kind=kind)
    # the green hill where the brothers play and call him
    G.hill(s, "M 860 600 Q 1000 520 1160 530 Q 1320 540 1490 580 L 1490 700 L 860 700 Z")
    pagekit.static_figure(s, pig(1), M.pig_pose(armL={"r": 150}, armR={"r": -20},
                                                 mouth={"pic": "open"}, head={"r": -8}), 1080, 560, 0.42, 1.6)
    pagekit.static_figure(s, pig(2), M.pig_pose(armR={"r": -160}, armL={"r": 30}, mouth={"pic": "open"},
                                                 eyeL={"pic": "happy"}, eyeR={"pic": "happy"}), 1180, 566, 0.42, 1.6)
    props_ball = props.ball()
    pagekit.static_figure(s, props_ball, {}, 1130, 548, 0.42, 1.6)
    G.hill(s, "M -40 612 Q 300 560 620 584 Q 900 604 1100 640 Q 1300 660 1490 650 L 1490 940 L -40 940 Z")
    G.front_meadow(s, "M -40 738 Q 300 700 620 716 Q 920 732 1180 706 Q 1350 692 1490 704 L 1490 940 L -40 940 Z",
                   41, 752, 770, (130, 1200, 830))
    # the path from the front of the picture up to his door (its end under the house)
    G.hill(s, "M 470 940 Q 520 850 500 790 Q 492 740 510 700 L 560 700 Q 574 740 572 790 "
              "Q 588 860 660 940 Z", G.PATH, G.PATH_SHADE, (-5, -5))
    return s.text()


# ----------------------------------------------------------------- output --

def write(write_file, art):
    clips = os.path.join(art, "clips", "page4")
    parts = held()
    for stem, text in pagekit.held_pictures(3, parts):
        write_file(os.path.join(art, pagekit.HELD, f"{stem}.svg"), text)
    pig_doc = pagekit.pig_clip(3, "Page4Pig", pig_motion(), [94, 104, 122], pig_overlay(), parts,
                               under={f"laid{i + 1}": "tail" for i in range(len(BRICKS))})
    h = houses.bricks()
    house_doc = h.clip("Page4House", 214, [214], house_motion(h))
    telega_doc = props.clip(props.wheelbarrow(), "Page4Telega", 40, [40], props.wheelbarrow_roll(40))
    postbox_doc = props.clip(props.postbox(), "Page4Postbox", 64, [64], props.postbox_flap(64))
    docs = {"house": house_doc, "postbox": postbox_doc, "telega": telega_doc, "pig": pig_doc}
    for name, doc in docs.items():
        write_file(os.path.join(clips, f"{name}.clip.json"), dump(doc))
    w, hh = pig_doc["size"]
    place = {"house": (h.ground, HOUSE_AT, HOUSE_SCALE),
             "postbox": (props.GROUND["postbox"], POSTBOX_AT, POSTBOX_SCALE),
             "telega": (props.GROUND["telega"], TELEGA_AT, TELEGA_SCALE),
             "pig": ((w / 2, hh - 8), PIG_AT, 1)}
    objects = [(n, f"{n}.clip.json", *place[n]) for n in ("postbox", "house", "telega")]
    objects += [("bricks", "../../pictures/page4/bricks.svg", (0, 0), STACKS_BOX[:2], 1),
                ("pig", "pig.clip.json", *place["pig"])]
    write_file(os.path.join(art, "pictures", "page4", "bricks.svg"), stacks_svg())
    pagekit.write_page(write_file, art, 4, objects, background_svg())
