"""Small helpers for writing the book's SVG pictures by program.

Every picture shares one outline colour and width and one way of shading:
the shape is filled with the colour's shade, then the base colour is laid
over it shifted towards the light (upper left) and clipped to the shape,
which leaves a soft crescent of shade on the lower right.
"""

OUTLINE = "#4A2C1D"
OUTLINE_WIDTH = 3.0


class Svg:
    """Collects elements and clip paths of one picture and writes the file."""

    def __init__(self, x0, y0, width, height, size_factor=1.0):
        # (x0, y0, width, height) is the drawing's box in drawing units;
        # size_factor turns drawing units into normal-set pixels.
        self.x0, self.y0, self.w, self.h = x0, y0, width, height
        self.k = size_factor
        self.body = []
        self.defs = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, text):
        self.body.append(text)

    def define(self, text):
        self.defs.append(text)

    def text(self):
        pw = round(self.w * self.k)
        ph = round(self.h * self.k)
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" '
            f'viewBox="{fmt(self.x0)} {fmt(self.y0)} {fmt(self.w)} {fmt(self.h)}">'
            f"{defs}{''.join(self.body)}</svg>\n"
        )


def fmt(v):
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return f"{v:.2f}".rstrip("0").rstrip(".")


def stroke_attr(width=OUTLINE_WIDTH, color=OUTLINE):
    return (f'stroke="{color}" stroke-width="{fmt(width)}" '
            'stroke-linejoin="round" stroke-linecap="round"')


def shaded(svg, shape, base, shade, light=(-6, -6), width=OUTLINE_WIDTH, outline=True):
    """shape is an element with the placeholder {a} for its attributes."""
    cid = svg.uid("c")
    svg.define(f'<clipPath id="{cid}">{shape.format(a="")}</clipPath>')
    dx, dy = light
    svg.add(shape.format(a=f'fill="{shade}"'))
    lit = shape.format(a=f'fill="{base}"')
    svg.add(f'<g clip-path="url(#{cid})"><g transform="translate({fmt(dx)} {fmt(dy)})">'
            f'{lit}</g></g>')
    if outline:
        svg.add(shape.format(a=f'fill="none" {stroke_attr(width)}'))


def flat(svg, shape, fill, width=OUTLINE_WIDTH, outline=True):
    if outline:
        svg.add(shape.format(a=f'fill="{fill}" {stroke_attr(width)}'))
    else:
        svg.add(shape.format(a=f'fill="{fill}"'))


def line(svg, d, width=OUTLINE_WIDTH, color=OUTLINE):
    svg.add(f'<path d="{d}" fill="none" {stroke_attr(width, color)}/>')


def tube(svg, d, thickness, fill, width=OUTLINE_WIDTH):
    """A thick line with an outline (tails, strings): outline stroke under a fill stroke."""
    svg.add(f'<path d="{d}" fill="none" {stroke_attr(thickness + 2 * width)}/>')
    svg.add(f'<path d="{d}" fill="none" {stroke_attr(thickness, fill)}/>')


def ellipse(cx, cy, rx, ry):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {{a}}/>'


def circle(cx, cy, r):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {{a}}/>'


def rect(x, y, w, h, r=0):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'rx="{fmt(r)}" {{a}}/>')


def path(d):
    return f'<path d="{d}" {{a}}/>'


def capsule(x1, y1, x2, y2, r):
    """A rounded bar from (x1, y1) to (x2, y2): the ends are half circles
    centred on the two points, so a part turning about an end keeps its
    outline at the joint."""
    import math
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / n * r, dx / n * r
    return path(
        f"M {fmt(x1 + nx)} {fmt(y1 + ny)} L {fmt(x2 + nx)} {fmt(y2 + ny)} "
        f"A {fmt(r)} {fmt(r)} 0 0 0 {fmt(x2 - nx)} {fmt(y2 - ny)} "
        f"L {fmt(x1 - nx)} {fmt(y1 - ny)} A {fmt(r)} {fmt(r)} 0 0 0 {fmt(x1 + nx)} {fmt(y1 + ny)} Z"
    )
