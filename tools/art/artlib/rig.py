"""Character rigs: parts drawn in one shared rig space, posed by joint angles.

Rig space has its origin on the ground between the feet, y growing down.
Every part is drawn where it sits in the rest pose; its picture is the
part's box of rig space, and its registration point is its joint (the point
it turns about, inside its parent's outline so no gap opens when it turns).
A pose gives per part a turn (degrees, clockwise), an offset and a scale;
`Rig.place` works the chain of parents out into the flat child transforms
a timeline clip stores.
"""

import math

from . import svg as S


class Part:
    def __init__(self, name, parent, joint, box, pictures, default=None, view="front"):
        self.name = name
        self.parent = parent
        self.joint = joint          # rig space
        self.box = box              # (x0, y0, x1, y1) in rig space
        self.pictures = pictures    # variant -> function(svg, ow)
        self.default = default or next(iter(pictures))
        # the view of the character the part belongs to: shown while the
        # pose's root `view` is this one ("front" unless posed), or "always"
        self.view = view

    def picture_key(self, variant=None):
        v = variant or self.default
        return self.name if v == self.default else f"{self.name}_{v}"


class Rig:
    def __init__(self, name, scale, parts, ground_margin=8):
        self.name = name
        self.scale = scale
        self.parts = parts          # depth order, bottom first
        self.by_name = {p.name: p for p in parts}
        self.ground_margin = ground_margin

    # --- pictures -------------------------------------------------------
    def picture_svgs(self):
        """(file name, svg text) for every picture of every part."""
        out = []
        ow = S.OUTLINE_WIDTH / self.scale
        for p in self.parts:
            for variant, draw in p.pictures.items():
                x0, y0, x1, y1 = p.box
                pic = S.Svg(x0, y0, x1 - x0, y1 - y0, self.scale)
                draw(pic, ow)
                key = p.picture_key(variant)
                out.append((key, f"{key}.svg", pic.text()))
        return out

    def origin_of(self, part):
        """Registration point of a part's picture, in its picture pixels."""
        x0, y0 = part.box[0], part.box[1]
        return ((part.joint[0] - x0) * self.scale, (part.joint[1] - y0) * self.scale)

    def bounds(self):
        xs0 = min(p.box[0] for p in self.parts)
        ys0 = min(p.box[1] for p in self.parts)
        xs1 = max(p.box[2] for p in self.parts)
        return xs0 * self.scale, ys0 * self.scale, xs1 * self.scale

    # --- posing ---------------------------------------------------------
    def chain_order(self):
        """Parts with every parent before its children."""
        done, order = set(), []

        def visit(p):
            if p.name in done:
                return
            if p.parent:
                visit(self.by_name[p.parent])
            done.add(p.name)
            order.append(p)
        for p in self.parts:
            visit(p)
        return order

    def place(self, pose):
        """pose: {part or 'root': {'r','dx','dy','s','sx','sy'}}; root also takes
        'x', 'y' (ground point offset in pixels) and 'view' (the parts drawn
        for that view take over from the front view's, e.g. "side" in a
        turn). Returns per part the clip child's x, y (rig pixels, ground
        point at 0,0), rotation and scales."""
        root = pose.get("root", {})
        view = root.get("view") or "front"
        rs = self.scale
        # Root: scale about the ground point, then turn, then move.
        rsx = root.get("sx", 1.0)
        rsy = root.get("sy", 1.0)
        rr = root.get("r", 0.0)
        rm = mat_mul(translate(root.get("x", 0.0), root.get("y", 0.0)),
                     mat_mul(rotate(rr), scale(rsx * rs, rsy * rs)))
        world = {}
        angle = {}
        uni = {}
        out = {}
        for p in self.chain_order():
            q = pose.get(p.name, {})
            if p.view not in ("always", view):
                q = dict(q, visible=False)
            if p.parent is None and p.name == "shadow":
                # the shadow stays on the ground and shrinks as the rig leaves it
                lift = max(0.0, -root.get("y", 0.0))
                k = max(0.55, 1.0 - lift / 220.0)
                world[p.name] = translate(root.get("x", 0.0), 0.0)
                out[p.name] = {"x": root.get("x", 0.0) + p.joint[0] * rs, "y": p.joint[1] * rs,
                               "rotation": 0.0, "scaleX": k, "scaleY": k,
                               "alpha": root.get("a", 1.0) * q.get("a", 1.0),
                               "picture": None,
                               "visible": q.get("visible", True) and root.get("visible", True)}
                continue
            # a part that lies on the ground (a brick put down) stays put
            # whatever the character does
            parent_m = world[p.parent] if p.parent else (scale(rs, rs) if getattr(p, "grounded", False) else rm)
            parent_a = angle[p.parent] if p.parent else 0.0
            parent_s = uni[p.parent] if p.parent else 1.0
            jx, jy = p.joint
            s = q.get("s", 1.0)
            local = mat_mul(translate(jx + q.get("dx", 0.0), jy + q.get("dy", 0.0)),
                            mat_mul(rotate(q.get("r", 0.0)),
                                    mat_mul(scale(s * q.get("sx", 1.0), s * q.get("sy", 1.0)),
                                            translate(-jx, -jy))))
            m = mat_mul(parent_m, local)
            world[p.name] = m
            angle[p.name] = parent_a + q.get("r", 0.0) if p.parent else q.get("r", 0.0)
            uni[p.name] = parent_s * s
            px, py = apply(m, (jx, jy))
            if p.parent is None and getattr(p, "grounded", False):
                out[p.name] = {"x": px, "y": py, "rotation": q.get("r", 0.0),
                               "scaleX": s * q.get("sx", 1.0), "scaleY": s * q.get("sy", 1.0),
                               "alpha": q.get("a", 1.0), "picture": q.get("pic"),
                               "visible": q.get("visible", True)}
                continue
            out[p.name] = {
                "x": px, "y": py,
                # a mirrored rig turns its parts the other way
                "rotation": rr + (angle[p.name] if rsx * rsy >= 0 else -angle[p.name]),
                "scaleX": uni[p.name] * rsx * q.get("sx", 1.0),
                "scaleY": uni[p.name] * rsy * q.get("sy", 1.0),
                "alpha": root.get("a", 1.0) * q.get("a", 1.0),
                "picture": q.get("pic"),
                "visible": q.get("visible", True) and root.get("visible", True),
            }
        return out


def mat_mul(a, b):
    return (
        a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
        a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5],
    )


def translate(x, y):
    return (1, 0, x, 0, 1, y)


def rotate(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c, -s, 0, s, c, 0)


def scale(sx, sy):
    return (sx, 0, 0, 0, sy, 0)


def apply(m, p):
    return (m[0] * p[0] + m[1] * p[1] + m[2], m[3] * p[0] + m[4] * p[1] + m[5])
