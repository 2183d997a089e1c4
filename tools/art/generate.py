#!/usr/bin/env python3
"""Writes the book's generated art sources into art/: the characters' part
pictures, their clips, page 1 and the registry pictures.

    tools/art/generate.py [--check] [source root]

With --check nothing is written; the run fails if a generated source in art/
differs from what this program would write.

The written files are sources like any other (kept in git, reviewed as
pictures); run this again after changing a drawing or a move here.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import characters, cover, houses, moves, page1, page2, page3, page4, page5, page9, page10, props, screens, ui  # noqa: E402
from artlib import activities, activityscreen, parentsarea, promotion, puzzles, sharing, wolfpages  # noqa: E402
from artlib.clips import rig_clip  # noqa: E402
from artlib.clips import dump  # noqa: E402


CHECK = "--check" in sys.argv
STALE = []


def write(path, text):
    if CHECK:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..")
    art = os.path.join(root, "art")
    for rig in characters.all_rigs():
        for _key, fn, text in rig.picture_svgs():
            write(os.path.join(art, "pictures", "characters", rig.name, fn), text)
    sheets = {"pig1": "Pig1", "pig2": "Pig2", "pig3": "Pig3", "wolf": "Wolf"}
    for rig in characters.all_rigs():
        motion, overlay, stops = moves.wolf_sheet() if rig.name == "wolf" else moves.pig_sheet()
        doc = rig_clip(rig, sheets[rig.name], motion, stops, f"../../pictures/characters/{rig.name}",
                       overlay=overlay)
        write(os.path.join(art, "clips", "characters", f"{sheets[rig.name]}.clip.json"), dump(doc))
    pigs = page1.pig_clips()
    for name, (rig, doc) in pigs.items():
        # page 1's rigs may draw more views than the shared ones
        for _key, fn, text in rig.picture_svgs():
            write(os.path.join(art, "pictures", "characters", rig.name, fn), text)
        write(os.path.join(art, "clips", "page1", f"{name}.clip.json"), dump(doc))
    write(os.path.join(art, "clips", "page1", "Page1Scene.clip.json"), dump(page1.scene(pigs)))
    write(os.path.join(art, "pictures", "page1", "background.svg"), page1.background_svg())
    write(os.path.join(art, "clips", "page1", "Page1BG.clip.json"), dump(page1.background_clip()))
    houses.write_pictures(write, art)
    props.write_pictures(write, art)
    page2.write(write, art)
    page3.write(write, art)
    page4.write(write, art)
    page5.write(write, art)
    for rel, text in wolfpages.files() + page9.files() + page10.files() + activities.files() + parentsarea.files():
        write(os.path.join(art, rel), text)
    for module, folder in REGISTRY_SOURCES:
        for name, (text, _paired) in module.registry_pictures().items():
            write(os.path.join(art, "pictures", folder, f"{name}.svg"), text)
    # the puzzle's pictures, which tools/puzzle_pieces cuts (not packaged as they are)
    for number, text in puzzles.pictures().items():
        write(os.path.join(art, "puzzle", f"picture{number}.svg"), text)
    write(os.path.join(art, "pictures", "ui", "moreAppsBanner.svg"), ui.more_apps_banner())
    write(os.path.join(art, "pictures", "ui", "appIcon.svg"), ui.app_icon(small=False))
    write(os.path.join(art, "pictures", "ui", "appIconSmall.svg"), ui.app_icon(small=True))
    write(os.path.join(art, "pictures", "screens", "settingsRememberRow.svg"), screens.settings_remember_row())
    write(os.path.join(art, "pictures", "cover", "FIRST_SCREEN_BACKGROUND.svg"), cover.background())
    menu = {name: {"picture": pic, "x": x, "y": y, "width": w, "height": h}
            for name, (pic, x, y, w, h) in cover.MENU.items()}
    write(os.path.join(art, "pictures", "cover", "menu-layout.json"),
          json.dumps({"frame": list(cover.SIZE), "controls": menu}, indent=2) + "\n")
    write(os.path.join(art, "registry.json"), json.dumps(registry(), indent=2) + "\n")
    # for looking at only; not packaged
    cover_picture, cover_menu = cover.preview_clips()
    write(os.path.join(art, "previews", "CoverPicture.clip.json"), dump(cover_picture))
    write(os.path.join(art, "previews", "CoverMenu.clip.json"), dump(cover_menu))
    write(os.path.join(art, "previews", "plain.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
          '<rect width="100" height="100" fill="#DCEFCB"/></svg>\n')
    write(os.path.join(art, "previews", "Plain.clip.json"), dump({
        "format": "tandrel-clip/1", "name": "Plain", "size": [100, 100], "frames": 1, "autoplay": False,
        "stops": [], "pictures": {"plain": "plain.svg"}, "children": [{"name": "plain", "picture": "plain"}],
        "tracks": {}}))


# The modules whose registry pictures are written, each into its folder of
# art/pictures/, in the registry's order.
REGISTRY_SOURCES = [(ui, "ui"), (screens, "screens"), (puzzles, "puzzle"), (sharing, "sharing"),
                    (activityscreen, "activityscreen"), (promotion, "promotion")]


def registry():
    """Which art picture each registry entry shows (see tools/art/package.py)."""
    pictures = {}
    for module, folder in REGISTRY_SOURCES:
        for name, (_text, paired) in module.registry_pictures().items():
            pictures[name] = {"picture": f"pictures/{folder}/{name}.svg", "paired": paired}
    # the award popup's close button keeps its irregular stored names
    pictures["ActivityCloseBtn"]["stored"] = ["_ActivityCloseBtn", "_ActivityCloseHDBtn"]
    pictures["FIRST_SCREEN_BACKGROUND"] = {"picture": "pictures/cover/FIRST_SCREEN_BACKGROUND.svg",
                                           "paired": False}
    pictures["FIRST_SCREEN_BACKGROUND_HD"] = {"picture": "pictures/cover/FIRST_SCREEN_BACKGROUND.svg",
                                              "paired": False, "scale": 2}
    bitmaps = {
        "coverPage/default_banner_cover.png": {"picture": "pictures/ui/moreAppsBanner.svg"},
        "coverPage/default_banner_back.png": {"picture": "pictures/ui/moreAppsBanner.svg"},
    }
    return {"pictures": pictures, "bitmaps": bitmaps}


if __name__ == "__main__":
    main()
    for p in STALE:
        print(f"generate: {p} differs from what tools/art/generate.py writes", file=sys.stderr)
    sys.exit(1 if STALE else 0)
