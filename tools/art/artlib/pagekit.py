"""What every page's art needs besides its drawings: a brother's clip with
the things he holds, the scene and background documents, and a turn about
the body's middle (a cartwheel) in place of the rig's turn about the feet."""

import math

from .characters import pig
from .compose import Layer, compose_clip, picture_files
from .rig import Part, Rig

CHARACTERS = "pictures/characters"
HELD = "pictures/props/held"


def frame_of(rig, tight=False):
    """A character clip's frame and ground point: room for raised arms and
    hops (as on page 1), or drawn tight around the standing character."""
    x0, y0, x1 = rig.bounds()
    if tight:
        # down to the shadow's edge under the feet
        half = math.ceil(max(-x0, x1))
        below = math.ceil(14 * rig.scale)
        w, h = 2 * half, math.ceil(-y0) + below
        return (w, h), (w / 2, h - below)
    else:
        half = math.ceil(max(-x0, x1) + 50 * rig.scale)
        w, h = 2 * half, math.ceil(-y0 + 100 * rig.scale) + 14
    return (w, h), (w / 2, h - 8)


def held_rig(which, parts):
    """The brother's rig with the things he holds as parts of it (each held
    thing a Part whose parent is a hoof's arm, drawn in the pig's rig space)."""
    base = pig(which)
    return Rig(base.name, base.scale, base.parts + list(parts))


def pig_clip(which, name, motion, stops, overlay=None, held=(), under=None, tight=False, depth=2):
    """A brother's clip. `held`: extra parts (see held_rig); each is drawn just
    under the part named in `under` (its name -> a part of the pig, default
    the arm it hangs from, so the hoof covers the handle)."""
    rig = held_rig(which, held)
    size, ground = frame_of(pig(which), tight)
    up = "../" * depth
    order = [(p.name, CHARACTERS + "/" + rig.name) for p in pig(which).parts]
    for p in held:
        anchor = (under or {}).get(p.name, p.parent)
        at = next((i for i, (n, _d) in enumerate(order) if n == anchor), len(order))
        order.insert(at, (p.name, HELD))
    # consecutive parts from one folder make one layer
    layers = []
    for n, folder in order:
        if layers and layers[-1][0] == folder:
            layers[-1][1].append(n)
        else:
            layers.append((folder, [n]))
    layers = [Layer(rig, motion, f"{up}{folder}", ground, parts=names, overlay=overlay)
              for folder, names in layers]
    return compose_clip(name, size, motion.frames, stops, layers)


def held_pictures(which, held):
    """(stem, svg) of the held things' pictures at the brother's scale."""
    base = pig(which)
    return picture_files(Rig(base.name, base.scale, list(held)))


def spin_about(rig, r, cx=0.0, cy=-150.0, x=0.0, y=0.0):
    """Root values that turn the whole rig by r degrees about (cx, cy) of rig
    space (a cartwheel about the belly) and then move it by (x, y) pixels."""
    s = rig.scale
    a = math.radians(r)
    c, sn = math.cos(a), math.sin(a)
    px, py = cx * s, cy * s
    # turned about the ground point, the centre would land at R.p; move it back
    return {"r": r, "x": x + px - (c * px - sn * py), "y": y + py - (sn * px + c * py)}


def scene(name, objects, size=(1280, 800)):
    """objects: (name, clip file, (origin x, origin y), (x, y), scale) in depth
    order. A file ending in .svg is a picture child: scenery that must meet
    an object exactly (a branch an owl sits on), which the background cannot
    promise, since it is fitted by another rule than the scene."""
    children, tracks, pictures = [], {}, {}
    for n, clip, origin, (x, y), k in objects:
        if clip.endswith(".svg"):
            pictures[n] = clip
            children.append({"name": n, "picture": n, "origin": [r2(origin[0]), r2(origin[1])]})
        else:
            children.append({"name": n, "clip": clip, "origin": [r2(origin[0]), r2(origin[1])]})
        kf = {"frame": 1, "x": r2(x), "y": r2(y)}
        if k != 1:
            kf["scaleX"] = k
            kf["scaleY"] = k
        tracks[n] = [kf]
    return {"format": "tandrel-clip/1", "name": name, "size": list(size), "frames": 1, "autoplay": False,
            "stops": [], "pictures": pictures, "children": children, "tracks": tracks}


def background(name, picture, size=(1440, 900)):
    return {"format": "tandrel-clip/1", "name": name, "size": list(size), "frames": 1, "autoplay": False,
            "stops": [], "pictures": {"bg": picture}, "children": [{"name": "bg", "picture": "bg"}],
            "tracks": {}}


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def held_part(name, parent, joint, box, draw, default=None):
    return Part(name, parent, joint, box, {name: draw} if callable(draw) else draw, default)


def static_figure(svg, rig, pose, x, y, k, outline=None):
    """Draws a posed rig into a picture (a figure in a background): its
    ground point at (x, y), k times its clip size."""
    from . import svg as S
    placed = rig.place(pose)
    ow = (outline or S.OUTLINE_WIDTH) / (k * rig.scale)
    for p in rig.parts:
        v = placed[p.name]
        if not v.get("visible", True):
            continue
        variant = v.get("picture") or p.default
        draw = p.pictures[variant]
        jx, jy = p.joint
        svg.add(f'<g transform="translate({S.fmt(x + v["x"] * k)} {S.fmt(y + v["y"] * k)}) '
                f'rotate({S.fmt(v["rotation"])}) scale({S.fmt(k * v["scaleX"] * rig.scale)} '
                f'{S.fmt(k * v["scaleY"] * rig.scale)}) translate({S.fmt(-jx)} {S.fmt(-jy)})">')
        draw(svg, ow)
        svg.add("</g>")


def ground_of(doc):
    """The ground point of a character clip framed with room to move."""
    w, h = doc["size"]
    return (w / 2, h - 8)


def write_page(write_file, art, page, objects, background_text):
    """Writes page N's scene (its objects, see scene()), its background
    picture and the background's clip."""
    import os
    from .clips import dump
    folder = f"page{page}"
    clips = os.path.join(art, "clips", folder)
    write_file(os.path.join(clips, f"Page{page}Scene.clip.json"), dump(scene(f"Page{page}Scene", objects)))
    write_file(os.path.join(art, "pictures", folder, "background.svg"), background_text)
    write_file(os.path.join(clips, f"Page{page}BG.clip.json"),
               dump(background(f"Page{page}BG", f"../../pictures/{folder}/background.svg")))
