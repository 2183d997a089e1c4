#!/usr/bin/env python3
"""Builds the packaged picture tree assets/images/ from the art/ sources.

    tools/art/package.py [--check] [source root]

- art/pictures/** and art/clips/** are copied to assets/images/pictures/**
  and assets/images/clips/**, keeping their relative paths, so the picture
  paths inside the clip documents stay valid.
- The registry pictures listed in art/registry.json are written to
  assets/images/registry/ under their stored names: a single picture as
  NAME.svg; a paired one as _NAME.svg (normal) and _NAMEHD.svg (the same
  drawing at twice the size).
- The pictures that must be bitmaps (the default banners that the settings
  file points at) are rasterised with rsvg-convert at twice their size.

Every SVG must parse and carry a width, a height and a viewBox, and hold
no constructs that upset librsvg (entity declarations, font sizes above
MAX_FONT_SIZE); every clip
document must name its format and point at pictures and clips that exist.
With --check nothing is written: the tool fails if assets/images/ differs
from what it would write (bitmaps are only checked to exist).
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CLIP_FORMAT = "tandrel-clip/1"


class Problem(Exception):
    pass


# librsvg panics (ending the app) on text of a font size of 4e6 or more and
# leaks on every entity declaration; the app's own pictures need neither.
MAX_FONT_SIZE = 1000
FONT_SIZE = re.compile(r"font-size\s*(?:=\s*[\"']|:)\s*([^\"';]*)")


def check_constructs(path, text):
    if re.search(r"<!(DOCTYPE|ENTITY)", text):
        raise Problem(f"{path}: a document type or entity declaration (not allowed in the app's pictures)")
    for m in FONT_SIZE.finditer(text):
        size = re.match(r"\s*([-+]?(?:[0-9]*\.)?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*(px|pt)?\s*$", m.group(1))
        if not size or abs(float(size.group(1))) > MAX_FONT_SIZE:
            raise Problem(f"{path}: font-size {m.group(1).strip()!r} (at most {MAX_FONT_SIZE} pixels)")


def svg_size(path, text):
    check_constructs(path, text)
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        raise Problem(f"{path}: not well-formed SVG ({e})")
    w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
    if not (w and h and vb):
        raise Problem(f"{path}: an SVG needs width, height and viewBox")
    try:
        return float(w), float(h)
    except ValueError:
        raise Problem(f"{path}: width and height must be plain pixel numbers")


def scaled_svg(text, factor):
    """The same drawing at factor times its natural size."""
    def repl(m):
        v = float(m.group(2)) * factor
        return f'{m.group(1)}="{int(v) if v == int(v) else v}"'
    head, rest = text.split(">", 1)
    head = re.sub(r'\b(width|height)="([0-9.]+)"', repl, head, count=2)
    return head + ">" + rest


def check_clip(path, text, root_dir):
    try:
        doc = json.loads(text)
    except json.JSONDecodeError as e:
        raise Problem(f"{path}:{e.lineno}: not valid JSON ({e.msg})")
    if doc.get("format") != CLIP_FORMAT:
        raise Problem(f"{path}: format must be {CLIP_FORMAT!r}")
    base = os.path.dirname(path)
    for key, rel in doc.get("pictures", {}).items():
        target = os.path.normpath(os.path.join(base, rel))
        if not os.path.isfile(target):
            raise Problem(f"{path}: picture {key!r} points at a missing file {rel}")
    for child in doc.get("children", []):
        if "clip" in child:
            target = os.path.normpath(os.path.join(base, child["clip"]))
            if not os.path.isfile(target):
                raise Problem(f"{path}: child {child.get('name')!r} points at a missing clip {child['clip']}")
        elif child.get("picture") not in doc.get("pictures", {}):
            raise Problem(f"{path}: child {child.get('name')!r} shows an unknown picture")
    del root_dir


def plan(root):
    """{relative output path: bytes, or ('raster', svg source, factor)}."""
    art = os.path.join(root, "art")
    out = {}
    for top in ("pictures", "clips"):
        for d, _dirs, files in os.walk(os.path.join(art, top)):
            for f in sorted(files):
                src = os.path.join(d, f)
                rel = os.path.relpath(src, art)
                with open(src, "rb") as fh:
                    data = fh.read()
                if f.endswith(".svg"):
                    svg_size(src, data.decode("utf-8"))
                elif f.endswith(".clip.json"):
                    check_clip(src, data.decode("utf-8"), art)
                out[rel] = data
    with open(os.path.join(art, "registry.json"), encoding="utf-8") as fh:
        registry = json.load(fh)
    for name, entry in registry["pictures"].items():
        src = os.path.join(art, entry["picture"])
        if not os.path.isfile(src):
            raise Problem(f"art/registry.json: {name} points at a missing picture {entry['picture']}")
        with open(src, encoding="utf-8") as fh:
            text = fh.read()
        svg_size(src, text)
        factor = entry.get("scale", 1)
        if factor != 1:
            text = scaled_svg(text, factor)
        if entry.get("paired"):
            stored, stored_hd = entry.get("stored", [f"_{name}", f"_{name}HD"])
            out[f"registry/{stored}.svg"] = text.encode("utf-8")
            out[f"registry/{stored_hd}.svg"] = scaled_svg(text, 2).encode("utf-8")
        else:
            out[f"registry/{name}.svg"] = text.encode("utf-8")
    for rel, entry in registry.get("bitmaps", {}).items():
        out[rel] = ("raster", os.path.join(art, entry["picture"]), entry.get("scale", 1))
    return out


def raster(src, factor, dst):
    subprocess.run(["rsvg-convert", "-z", str(factor), "-o", dst, src], check=True)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", ".."))
    images = os.path.join(root, "assets", "images")
    try:
        wanted = plan(root)
    except Problem as e:
        print(f"package: {e}", file=sys.stderr)
        return 1
    owned = [os.path.join(images, d) for d in ("pictures", "clips", "registry")]
    if check:
        bad = []
        for rel, data in wanted.items():
            path = os.path.join(images, rel)
            if not os.path.isfile(path):
                bad.append(f"missing {rel}")
            elif isinstance(data, bytes):
                with open(path, "rb") as fh:
                    if fh.read() != data:
                        bad.append(f"out of date {rel}")
        for d in owned:
            for dd, _dirs, files in os.walk(d):
                for f in files:
                    rel = os.path.relpath(os.path.join(dd, f), images)
                    if rel not in wanted:
                        bad.append(f"left over {rel}")
        for b in bad:
            print(f"package: {b} (run tools/art/package.py)", file=sys.stderr)
        return 1 if bad else 0
    for d in owned:
        shutil.rmtree(d, ignore_errors=True)
    for rel, data in wanted.items():
        path = os.path.join(images, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(data, bytes):
            # write beside and rename, so a failed run never leaves half a file
            fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path))
            with os.fdopen(fd, "wb") as fh:
                fh.write(data)
            os.chmod(tmp, 0o644)
            os.replace(tmp, path)
        else:
            _kind, src, factor = data
            tmp = path + ".part"
            raster(src, factor, tmp)
            os.replace(tmp, path)
    print(f"package: wrote {len(wanted)} files below {os.path.relpath(images, root)}/")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
