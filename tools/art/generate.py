#!/usr/bin/env python3
"""Writes the book's generated art sources into art/: the characters' part
pictures, their clips, page 1 and the registry pictures.

    tools/art/generate.py [source root]

The written files are sources like any other (kept in git, reviewed as
pictures); run this again after changing a drawing or a move here.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import characters, page1  # noqa: E402
from artlib.clips import dump  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    art = os.path.join(root, "art")
    for rig in characters.all_rigs():
        for _key, fn, text in rig.picture_svgs():
            write(os.path.join(art, "pictures", "characters", rig.name, fn), text)
    pigs = page1.pig_clips()
    for name, (_rig, doc) in pigs.items():
        write(os.path.join(art, "clips", "page1", f"{name}.clip.json"), dump(doc))
    write(os.path.join(art, "clips", "page1", "Page1Scene.clip.json"), dump(page1.scene(pigs)))
    write(os.path.join(art, "pictures", "page1", "background.svg"), page1.background_svg())
    write(os.path.join(art, "clips", "page1", "Page1BG.clip.json"), dump(page1.background_clip()))


if __name__ == "__main__":
    main()
