"""Props: clips of a few drawn parts moved by keyframes (furniture, toys,
fire, steam), and the helpers that put characters and props into a scene.

A prop's parts are drawn in the coordinates of the scene the prop stands in,
so a page is laid out in one coordinate system: each part's picture is its
box of scene space and its joint (the point it turns and scales about) is a
point of scene space. The prop's own clip frame is its box in the scene; the
scene places it at the box's top left corner.
"""

import copy

from . import svg as S
from .clips import rig_clip
from .rig import Rig


class Prop:
    def __init__(self, name, box, frames=1, stops=None):
        self.name = name
        self.box = box                   # (x0, y0, x1, y1), scene space
        self.frames = frames
        self.stops = stops if stops is not None else ([frames] if frames > 1 else [])
        self.parts = []                  # (name, picture key, joint)
        self.pictures = {}               # key -> svg text
        self.keys = {}                   # part -> [(frame, values)]

    def part(self, name, box, draw, joint=None, variants=None, outline=S.OUTLINE_WIDTH):
        """draw(svg, ow) draws in scene space inside box; variants: other
        pictures of the same box that the part can switch to."""
        x0, y0, x1, y1 = box
        for key, fn in [(name, draw)] + [(f"{name}_{v}", fn) for v, fn in (variants or {}).items()]:
            pic = S.Svg(x0, y0, x1 - x0, y1 - y0)
            fn(pic, outline)
            self.pictures[key] = pic.text()
        jx, jy = joint or ((x0 + x1) / 2, (y0 + y1) / 2)
        self.parts.append((name, name, (jx, jy), (x0, y0)))
        return self

    def key(self, part, frame, ease="inOut", **v):
        """v: dx, dy (offset of the joint), r (degrees), s, sx, sy, alpha,
        visible, pic (a variant name, or None for the part's own picture)."""
        self.keys.setdefault(part, []).append((frame, ease, v))
        self.keys[part].sort(key=lambda k: k[0])
        return self

    def doc(self, pictures_dir):
        bx, by = self.box[0], self.box[1]
        pictures = {k: f"{pictures_dir}/{k}.svg" for k in self.pictures}
        children, tracks = [], {}
        for name, key, (jx, jy), (px, py) in self.parts:
            children.append({"name": name, "picture": key, "origin": [r2(jx - px), r2(jy - py)]})
            kfs = []
            for frame, ease, v in merged_keys(self.keys.get(name, [(1, "linear", {})])):
                s = v.get("s", 1.0)
                kf = {"frame": frame,
                      "x": r2(jx - bx + v.get("dx", 0.0)), "y": r2(jy - by + v.get("dy", 0.0))}
                if "r" in v:
                    kf["rotation"] = r2(v["r"])
                if "s" in v or "sx" in v:
                    kf["scaleX"] = r2(s * v.get("sx", 1.0))
                if "s" in v or "sy" in v:
                    kf["scaleY"] = r2(s * v.get("sy", 1.0))
                if "alpha" in v:
                    kf["alpha"] = r2(v["alpha"])
                if "visible" in v:
                    kf["visible"] = v["visible"]
                if "pic" in v:
                    kf["picture"] = key if v["pic"] is None else f"{key}_{v['pic']}"
                if ease != "linear":
                    kf["ease"] = ease
                kfs.append(kf)
            if kfs[0]["frame"] != 1:
                kfs.insert(0, dict(kfs[0], frame=1))
            tracks[name] = kfs
        return {
            "format": "tandrel-clip/1",
            "name": self.name,
            "size": [r2(self.box[2] - bx), r2(self.box[3] - by)],
            "frames": self.frames,
            "autoplay": False,
            "stops": self.stops,
            "pictures": pictures,
            "children": children,
            "tracks": tracks,
        }

    def picture_files(self, picture_dir):
        """(path below art/, svg text) of every picture of the prop."""
        return [(f"{picture_dir}/{k}.svg", t) for k, t in self.pictures.items()]


def merged_keys(keys):
    """Keys given twice for one frame become one: the later values win."""
    out = {}
    for frame, ease, v in keys:
        if frame in out:
            values = dict(out[frame][2])
            values.update(v)
            out[frame] = (frame, ease, values)
        else:
            out[frame] = (frame, ease, v)
    return [out[f] for f in sorted(out)]


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def scaled_rig(rig, k, name):
    """The same character drawn k times as large, with the outline kept at
    its normal width (its part pictures are drawn again at that size)."""
    return Rig(name, rig.scale * k, copy.copy(rig.parts), rig.ground_margin)


def character_clip(rig, name, motion, stops, pictures_dir, overlay=None, size=(1280, 800), ground=(0, 0)):
    """A character clip whose frame is the whole scene, so a page's moves are
    written where they happen: the rig's ground point stands at ground (in
    scene pixels) and the poses' root x, y move it from there."""
    return rig_clip(rig, name, motion, stops, pictures_dir, overlay=overlay, size=size, ground=ground)


def without_shadow(rig):
    """The rig without its ground shadow (a character sitting or climbing
    high above the floor)."""
    return Rig(rig.name, rig.scale, [p for p in rig.parts if p.name != "shadow"], rig.ground_margin)


def add_parts(doc, prop, pictures_dir, on_top=True):
    """Adds a prop's parts (pictures, children, tracks) to a character clip
    drawn in the same space."""
    extra = prop.doc(pictures_dir)
    doc["pictures"].update(extra["pictures"])
    doc["children"] = doc["children"] + extra["children"] if on_top else extra["children"] + doc["children"]
    doc["tracks"].update(extra["tracks"])
    return doc


def scene_doc(name, children, size=(1280, 800), pictures=None, frames=1):
    """A page's scene: children are (name, clip path or None, x, y, extra
    track values) in depth order; a None clip means a picture key of the
    scene itself (from pictures). An "origin" among the extra values is the
    child's registration point (a clip placed by its ground point)."""
    ch, tracks = [], {}
    for n, clip, x, y, extra in children:
        extra = dict(extra or {})
        child = {"name": n, "picture": n} if clip is None else {"name": n, "clip": clip}
        if "origin" in extra:
            child["origin"] = [r2(v) for v in extra.pop("origin")]
        ch.append(child)
        kf = {"frame": 1, "x": r2(x), "y": r2(y)}
        kf.update(extra)
        tracks[n] = [kf]
    return {
        "format": "tandrel-clip/1",
        "name": name,
        "size": list(size),
        "frames": frames,
        "autoplay": False,
        "stops": [],
        "pictures": pictures or {},
        "children": ch,
        "tracks": tracks,
    }


def standing(name, doc, ground, at, k=1.0):
    """A scene child placed by its ground point: the clip's ground point
    stands at `at` of the scene, the clip scaled by k about it."""
    extra = {"origin": ground}
    if k != 1.0:
        extra.update(scaleX=r2(k), scaleY=r2(k))
    return (name, f"{name}.clip.json", at[0], at[1], extra)


def plain_clip(name, size, picture_path):
    """A one-picture clip (a background)."""
    return {
        "format": "tandrel-clip/1",
        "name": name,
        "size": list(size),
        "frames": 1,
        "autoplay": False,
        "stops": [],
        "pictures": {"bg": picture_path},
        "children": [{"name": "bg", "picture": "bg"}],
        "tracks": {},
    }
