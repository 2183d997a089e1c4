"""The pose vocabulary shared by every page: rest, wave, hop, twirl, dance,
nod, blink. Poses are joint values per part (see rig.py); moves add key
poses to a Motion over a frame range and end in the pose they began with,
so the next segment can start from it."""

import math

from .clips import merge

# ------------------------------------------------------------------ pigs --

PIG_REST = {"armL": {"r": 14}, "armR": {"r": -14}}


def pig_pose(**extra):
    return merge(PIG_REST, extra)


def blinks(frames):
    """Overlay: eyes closed for two frames from each given frame."""
    shut = set()
    for f in frames:
        shut.update((f, f + 1))

    def overlay(f):
        if f in shut:
            return {"eyeL": {"pic": "closed"}, "eyeR": {"pic": "closed"},
                    "eyeF": {"pic": "closed"}, "eyeB": {"pic": "closed"}}
        return {}
    return overlay


def combine(*overlays):
    def overlay(f):
        out = {}
        for o in overlays:
            out = merge(out, o(f))
        return out
    return overlay


def wave(m, f0, f1, arm="armR", face=True):
    """Raise a hand, wave it about the shoulder, and lower it: a hello."""
    sgn = -1 if arm == "armR" else 1
    up = 150 * sgn
    happy = {"eyeL": {"pic": "happy"}, "eyeR": {"pic": "happy"}, "mouth": {"pic": "open"}} if face else {}
    tilt = {"head": {"r": -6 * sgn}, "earL": {"r": -8}, "earR": {"r": 8}}
    m.key(f0, pig_pose(), "inOut")
    m.key(f0 + 8, pig_pose(**{arm: {"r": up - 14 * sgn}}, **tilt, root={"y": -4}), "inOut")
    n = max(2, (f1 - f0 - 18) // 8)
    step = (f1 - f0 - 18) / n
    for i in range(n):
        fr = f0 + 8 + round(step * (i + 0.5))
        swing = 22 if i % 2 == 0 else -10
        m.key(fr, pig_pose(**{arm: {"r": up - 14 * sgn + swing * sgn}},
                           **merge(tilt, happy), root={"y": -4 if i % 2 else -8}), "inOut")
    m.key(f1 - 10, pig_pose(**{arm: {"r": up - 14 * sgn}}, **merge(tilt, {"mouth": {"pic": "smile"}})), "inOut")
    m.key(f1, pig_pose(), "inOut")
    return m


def hop(m, f0, height=70, dur=20):
    """Crouch, leap with arms up, land with a squash, stand: dur + 8 frames."""
    up = {"armL": {"r": 150}, "armR": {"r": -150}, "legL": {"r": 18}, "legR": {"r": -18},
          "earL": {"r": -14}, "earR": {"r": 14}, "mouth": {"pic": "open"}}
    m.key(f0, pig_pose(), "out")
    m.key(f0 + 4, pig_pose(root={"sy": 0.88, "sx": 1.08}, armL={"r": -10}, armR={"r": 10}), "out")
    m.key(f0 + 4 + dur // 2, pig_pose(**up, root={"y": -height, "sy": 1.06, "sx": 0.96}), "in")
    m.key(f0 + 4 + dur, pig_pose(root={"sy": 0.86, "sx": 1.1}, earL={"r": 10}, earR={"r": -10}), "out")
    m.key(f0 + 8 + dur, pig_pose(), "inOut")
    return f0 + 8 + dur


def turn_width(u, turns=1):
    """The horizontal scale of a drawing turning on the spot, u from 0 to 1:
    it narrows to 40 % of its width (as wide as it looks from the side),
    flips and widens again; never thinner, so it never reads as a sliver."""
    sx = math.cos(2 * math.pi * turns * u)
    return math.copysign(max(0.4, abs(sx)), sx)


# In a turn drawn with a side view, the front view gives way to it while
# the front would be narrower than this share of its width.
SIDE_VIEW_BELOW = 0.6


def twirl(m, f0, dur=24, turns=1, side=False):
    """Spin on the spot, keyed on every frame so the runtime's straight
    lines between keys never pass through a sliver. With side (a rig with a
    side view), the side view stands in for the front around the narrowest
    moments, facing right and then left as the body comes round."""
    for k in range(dur + 1):
        u = k / dur
        ends = k in (0, dur)
        turn = 2 * math.pi * turns * u
        root = {"sx": turn_width(u, turns), "y": -6 * math.sin(math.pi * u)}
        if side and abs(math.cos(turn)) < SIDE_VIEW_BELOW:
            # the side view is about as wide as the front: it eases in from
            # 0.85 of its width to all of it as he faces exactly sideways
            depth = (abs(math.sin(turn)) - math.sqrt(1 - SIDE_VIEW_BELOW ** 2)) / (1 - math.sqrt(1 - SIDE_VIEW_BELOW ** 2))
            root = dict(root, view="side", sx=math.copysign(0.85 + 0.15 * depth, math.sin(turn)))
        m.key(f0 + k, pig_pose(root=root,
                               # arms close to the body while turning, from and back to rest
                               armL={"r": 0 if ends else -14}, armR={"r": 0 if ends else 14},
                               mouth={} if k == dur else {"pic": "open"}),
              "linear")
    return f0 + dur


# ------------------------------------------------------------------ wolf --

WOLF_REST = {"armF": {"r": 4}, "armB": {"r": -4}}


def wolf_pose(**extra):
    return merge(WOLF_REST, extra)


def wolf_blow_pose(level):
    """Level 0 (calm) to 12 (cheeks bursting): the blowing activity's poses."""
    t = level / 12.0
    cheek = 0.75 + 1.0 * t
    eyes = "open" if level < 8 else "squeeze"
    return wolf_pose(
        cheekF={"s": cheek}, cheekB={"s": 0.8 + 0.8 * t},
        head={"r": 6 * t, "dy": -3 * t},
        earF={"r": -12 * t}, earB={"r": -10 * t},
        mouth={"pic": "grin" if level == 0 else "blow"},
        eyeF={"pic": eyes}, eyeB={"pic": eyes},
        body={"sy": 1 + 0.05 * t, "sx": 1 + 0.04 * t},
        armF={"r": 4 - 40 * t}, armB={"r": -4 + 30 * t},
        tail={"r": -18 * t},
    )


# ------------------------------------------------------------ pose sheets --

def pig_sheet():
    """The reusable moves of a brother: 1 rest, 2-30 a hop, 31-80 a wave,
    81-108 a twirl, 109-140 a blink and a look about."""
    from .clips import Motion
    m = Motion(140)
    m.key(1, pig_pose(), "hold")
    hop(m, 2, height=70, dur=20)
    m.key(30, pig_pose())
    wave(m, 31, 80)
    m.key(81, pig_pose(), "linear")
    twirl(m, 81, dur=24)
    m.key(108, pig_pose())
    m.key(116, pig_pose(head={"r": 10}, earL={"r": 6}, earR={"r": 6}))
    m.key(126, pig_pose(head={"r": -10}, earL={"r": -6}, earR={"r": -6}))
    m.key(140, pig_pose())
    return m, blinks([112, 134]), [1, 30, 80, 108, 140]


def wolf_sheet():
    """The wolf: 1-13 the thirteen blowing poses (calm to bursting),
    14-60 a huff and a blow, 61-100 an idle with a blink and a tail wag."""
    from .clips import Motion
    m = Motion(100)
    for level in range(13):
        m.key(1 + level, wolf_blow_pose(level), "hold")
    m.key(14, wolf_blow_pose(0), "inOut")
    m.key(30, wolf_blow_pose(12), "hold")
    m.key(34, wolf_blow_pose(12), "out")
    blow = wolf_pose(mouth={"pic": "blow"}, head={"r": -8, "dx": -6}, cheekF={"s": 0.9},
                     cheekB={"s": 0.85}, armF={"r": 30}, armB={"r": -20}, tail={"r": 12},
                     eyeF={"pic": "squeeze"}, eyeB={"pic": "squeeze"})
    m.key(40, blow, "hold")
    m.key(52, blow, "inOut")
    m.key(60, wolf_pose())
    m.key(61, wolf_pose(), "inOut")
    m.key(72, wolf_pose(tail={"r": 14}, head={"r": 4}, earF={"r": -8}))
    m.key(84, wolf_pose(tail={"r": -10}, head={"r": -3}, earF={"r": 4}))
    m.key(100, wolf_pose())
    return m, blinks([66, 92]), [13, 60, 100]
