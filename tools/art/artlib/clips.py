"""Turns posed rigs into timeline clip documents ("tandrel-clip/1").

An animation is written as key poses on frames; between two keys every
joint value moves with the first key's easing. The chain of parts is worked
out on every frame and the flat child tracks are thinned to the keyframes
that a straight line between neighbours cannot reproduce (within a fraction
of a pixel), so the documents stay small and the runtime's linear
interpolation draws what was posed.
"""

import json
import math

NUMERIC = ("x", "y", "rotation", "scaleX", "scaleY", "alpha")
TOLERANCE = {"x": 0.35, "y": 0.35, "rotation": 0.35, "scaleX": 0.004, "scaleY": 0.004, "alpha": 0.01}
UNIT = ("scaleX", "scaleY", "alpha")  # properties whose default is 1


def ease(kind, t):
    if kind == "in":
        return t * t
    if kind == "out":
        return 1 - (1 - t) * (1 - t)
    if kind == "inOut":
        return 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t)
    if kind == "hold":
        return 0.0
    return t


# pose values that switch at a key instead of moving, and their defaults
DISCRETE = {"pic": None, "visible": True, "view": None}
REST = {"r": 0.0, "dx": 0.0, "dy": 0.0, "s": 1.0, "sx": 1.0, "sy": 1.0, "x": 0.0, "y": 0.0, "a": 1.0}


def lerp_pose(a, b, t):
    out = {}
    for part in set(a) | set(b):
        pa, pb = a.get(part, {}), b.get(part, {})
        q = {}
        for k in set(pa) | set(pb):
            if k in DISCRETE:
                q[k] = pa.get(k, DISCRETE[k])
                continue
            va = pa.get(k, REST[k])
            vb = pb.get(k, REST[k])
            q[k] = va + (vb - va) * t
        out[part] = q
    return out


class Motion:
    """Key poses over a clip's frames. keys: list of (frame, pose, ease)."""

    def __init__(self, frames):
        self.frames = frames
        self.keys = []

    def key(self, frame, pose, ease_kind="inOut"):
        self.keys.append((frame, pose, ease_kind))
        self.keys.sort(key=lambda k: k[0])
        return self

    def pose_at(self, f):
        keys = self.keys
        if f <= keys[0][0]:
            return keys[0][1]
        for (fa, pa, ea), (fb, pb, _) in zip(keys, keys[1:]):
            if fa <= f < fb:
                return lerp_pose(pa, pb, ease(ea, (f - fa) / (fb - fa)))
        return keys[-1][1]


def merge(*poses):
    """Later poses add to (joint values) or replace (pictures) earlier ones."""
    out = {}
    for p in poses:
        for part, q in p.items():
            cur = dict(out.get(part, {}))
            for k, v in q.items():
                if k in DISCRETE or k not in cur:
                    cur[k] = v
                elif k in ("s", "sx", "sy", "a"):
                    cur[k] = cur[k] * v
                else:
                    cur[k] = cur[k] + v
            out[part] = cur
    return out


def rig_samples(rig, motion, overlay=None):
    """Per part, per frame, the child's values."""
    samples = {p.name: [] for p in rig.parts}
    for f in range(1, motion.frames + 1):
        pose = motion.pose_at(f)
        if overlay:
            pose = merge(pose, overlay(f))
        placed = rig.place(pose)
        for p in rig.parts:
            samples[p.name].append(placed[p.name])
    return samples


def thin(values, pictures_default, force=()):
    """values: list of dicts per frame (frame = index + 1). Returns keyframes."""
    n = len(values)
    keep = [0]
    i = 0
    while i < n - 1:
        j = i + 1
        best = j
        while j < n:
            if _discrete(values[j]) != _discrete(values[j - 1]) and j != i + 1:
                break
            if j in force and j != i + 1:
                break
            if not _fits(values, i, j):
                break
            best = j
            if _discrete(values[j]) != _discrete(values[j - 1]) or j in force:
                break
            j += 1
        keep.append(best)
        i = best
    out = []
    prev = None
    for idx in keep:
        v = values[idx]
        kf = {"frame": idx + 1}
        for k in NUMERIC:
            val = round(_num(v, k), 2 if k in ("x", "y", "rotation") else 3)
            if prev is None or round(_num(prev, k), 2 if k in ("x", "y", "rotation") else 3) != val:
                if not (prev is None and val == (1 if k in UNIT else 0)):
                    kf[k] = val
        pic = v.get("picture") or pictures_default
        if prev is None:
            if pic != pictures_default:
                kf["picture"] = pic
        elif pic != (prev.get("picture") or pictures_default):
            kf["picture"] = pic
        vis = v.get("visible", True)
        if (prev is None and not vis) or (prev is not None and vis != prev.get("visible", True)):
            kf["visible"] = vis
        out.append(kf)
        prev = v
    return out


def _num(v, k):
    return v.get(k, 1.0 if k in UNIT else 0.0)


def _discrete(v):
    return (v.get("picture"), v.get("visible", True))


def _fits(values, i, j):
    a, b = values[i], values[j]
    for m in range(i + 1, j):
        t = (m - i) / (j - i)
        for k in NUMERIC:
            va, vb = _num(a, k), _num(b, k)
            if abs(va + (vb - va) * t - _num(values[m], k)) > TOLERANCE[k]:
                return False
    return True


def rig_clip(rig, name, motion, stops, pictures_dir, autoplay=False, overlay=None, size=None,
             ground=None):
    """A clip document of one character: its parts as picture children."""
    x0, y0, x1 = rig.bounds()
    # room for a raised arm beside the body and a hop above the head
    half = math.ceil(max(-x0, x1) + 50 * rig.scale)
    w, h = size or (2 * half, math.ceil(-y0 + 100 * rig.scale) + 14)
    gx, gy = ground or (w / 2, h - 8)
    samples = rig_samples(rig, motion, overlay)
    pictures = {}
    children = []
    tracks = {}
    for p in rig.parts:
        for variant in p.pictures:
            key = p.picture_key(variant)
            pictures[key] = f"{pictures_dir}/{key}.svg"
        ox, oy = rig.origin_of(p)
        children.append({"name": p.name, "picture": p.picture_key(), "origin": [r2(ox), r2(oy)]})
        vals = []
        for v in samples[p.name]:
            v = dict(v)
            v["x"] += gx
            v["y"] += gy
            if v.get("picture"):
                v["picture"] = p.picture_key(v["picture"])
            vals.append(v)
        tracks[p.name] = thin(vals, p.picture_key())
    return {
        "format": "tandrel-clip/1",
        "name": name,
        "size": [w, h],
        "frames": motion.frames,
        "autoplay": autoplay,
        "stops": stops,
        "pictures": pictures,
        "children": children,
        "tracks": tracks,
    }


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def dump(doc):
    """Readable and diff-friendly: one child, picture or keyframe a line."""
    def one(v):
        return json.dumps(v, separators=(", ", ": "))
    lines = ["{"]
    keys = list(doc)
    for n, k in enumerate(keys):
        v = doc[k]
        comma = "," if n < len(keys) - 1 else ""
        if k == "pictures":
            items = [f'    {one(pk)}: {one(pv)}' for pk, pv in v.items()]
            lines.append(f'  "pictures": {{\n' + ",\n".join(items) + f"\n  }}{comma}")
        elif k == "children":
            items = [f"    {one(c)}" for c in v]
            lines.append(f'  "children": [\n' + ",\n".join(items) + f"\n  ]{comma}")
        elif k == "tracks":
            tr = []
            for tn, kfs in v.items():
                body = ",\n".join(f"      {one(kf)}" for kf in kfs)
                tr.append(f"    {one(tn)}: [\n{body}\n    ]")
            lines.append(f'  "tracks": {{\n' + ",\n".join(tr) + f"\n  }}{comma}")
        else:
            lines.append(f"  {one(k)}: {one(v)}{comma}")
    lines.append("}")
    return "\n".join(lines) + "\n"
