"""One clip document from several rigs moving together: a character with its
props, a house with a pig peeking out of its door, a page object of many
pieces. Each layer's parts become children of the document in the order of
the layers (a layer may take only some of its rig's parts, so another layer
can sit between them), named with the layer's prefix.

A motion is anything with `frames` and `pose_at(frame)`: a `clips.Motion`
of key poses, or a `Segments` of functions of the frame.
"""

from .clips import merge, r2, thin


class Segments:
    """A motion made of frame ranges, each a function frame -> pose. A frame
    outside every range holds the pose at the end of the range before it
    (or `rest` before the first), so a segment's last pose stays put."""

    def __init__(self, frames, rest=None):
        self.frames = frames
        self.rest = rest or {}
        self.parts = []

    def add(self, f0, f1, fn):
        self.parts.append((f0, f1, fn))
        self.parts.sort(key=lambda p: p[0])
        return self

    def pose_at(self, f):
        held = self.rest
        for f0, f1, fn in self.parts:
            if f0 <= f <= f1:
                return fn(f)
            if f > f1:
                held = fn(f1)
        return held


class Layer:
    """rig posed by motion (plus an overlay, frame -> pose), its ground point
    at `at` in the document's frame; `parts` limits it to some of the rig's
    parts; `pictures_dir` is where its part pictures are, relative to the
    document. A part may carry `files` (variant -> file stem) to share one
    picture between parts, such as the bricks of a wall."""

    def __init__(self, rig, motion, pictures_dir, at=(0, 0), prefix="", parts=None, overlay=None):
        self.rig, self.motion, self.pictures_dir = rig, motion, pictures_dir
        self.at, self.prefix, self.overlay = at, prefix, overlay
        self.parts = [p for p in rig.parts if parts is None or p.name in parts]


def picture_stem(part, variant):
    files = getattr(part, "files", None) or {}
    return files.get(variant, part.picture_key(variant))


def compose_clip(name, size, frames, stops, layers, autoplay=False):
    pictures, children, tracks = {}, [], {}
    cache = {}
    for layer in layers:
        key = id(layer.rig), id(layer.motion), id(layer.overlay)
        if key not in cache:
            placed = []
            for f in range(1, frames + 1):
                pose = layer.motion.pose_at(min(f, layer.motion.frames))
                if layer.overlay:
                    pose = merge(pose, layer.overlay(f))
                placed.append(layer.rig.place(pose))
            cache[key] = placed
        placed = cache[key]
        gx, gy = layer.at
        for p in layer.parts:
            keys = {}
            for variant in p.pictures:
                stem = picture_stem(p, variant)
                keys[variant] = layer.prefix + stem
                pictures[layer.prefix + stem] = f"{layer.pictures_dir}/{stem}.svg"
            default = keys[p.default]
            ox, oy = layer.rig.origin_of(p)
            child = layer.prefix + p.name
            children.append({"name": child, "picture": default, "origin": [r2(ox), r2(oy)]})
            vals = []
            for frame in placed:
                v = dict(frame[p.name])
                v["x"] += gx
                v["y"] += gy
                v["picture"] = keys[v["picture"]] if v.get("picture") else None
                vals.append(v)
            tracks[child] = thin(vals, default)
    return {
        "format": "tandrel-clip/1",
        "name": name,
        "size": list(size),
        "frames": frames,
        "autoplay": autoplay,
        "stops": stops,
        "pictures": pictures,
        "children": children,
        "tracks": tracks,
    }


def picture_files(rig):
    """(file stem, svg text) of every distinct picture of a rig's parts."""
    from . import svg as S
    out, seen = [], set()
    ow = S.OUTLINE_WIDTH / rig.scale
    for p in rig.parts:
        for variant, draw in p.pictures.items():
            stem = picture_stem(p, variant)
            if stem in seen:
                continue
            seen.add(stem)
            x0, y0, x1, y1 = p.box
            pic = S.Svg(x0, y0, x1 - x0, y1 - y0, rig.scale)
            draw(pic, ow)
            out.append((stem, pic.text()))
    return out
