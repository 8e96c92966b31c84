#!/usr/bin/env python3
"""Regenerates every generated asset and checks the result.

    python3 tools/make_all.py            pictures, sounds and fonts into assets/, the desktop
                                         icons into packaging/icons/, then the check
    python3 tools/make_all.py --verify   generate into a scratch folder and compare byte for byte
                                         with the committed files (nothing committed changes)

The balance tables and STYLE.md are written by hand and only checked.
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
GENERATED = ("Sprites", "Sounds", "Fonts")
ICONS = os.path.normpath(os.path.join(HERE, "..", "packaging", "icons"))


def generate(root):
    python = sys.executable or "python3"
    subprocess.run([python, os.path.join(HERE, "make_sprites.py"), root], check=True)
    subprocess.run([python, os.path.join(HERE, "make_sounds.py"), root], check=True)
    subprocess.run(["sh", os.path.join(HERE, "copy_fonts.sh"), root], check=True)


def generate_icons(target):
    python = sys.executable or "python3"
    subprocess.run([python, os.path.join(HERE, "make_icons.py"), target], check=True)


def compare(fresh, committed, folders=GENERATED):
    """Lists the files that differ or exist on one side only."""
    differences = []
    for folder in folders:
        a, b = os.path.join(fresh, folder), os.path.join(committed, folder)
        names = set()
        for base in (a, b):
            for dirpath, _, files in os.walk(base):
                for name in files:
                    names.add(os.path.relpath(os.path.join(dirpath, name), base))
        for rel in sorted(names):
            fa, fb = os.path.join(a, rel), os.path.join(b, rel)
            if not (os.path.isfile(fa) and os.path.isfile(fb)) or not filecmp.cmp(fa, fb, shallow=False):
                differences.append(os.path.join(folder, rel))
    return differences


def main(argv):
    python = sys.executable or "python3"
    if "--verify" in argv:
        scratch = tempfile.mkdtemp(prefix="volley_assets_")
        try:
            generate(scratch)
            differences = ["assets/" + rel for rel in compare(scratch, ASSETS)]
            generate_icons(os.path.join(scratch, "icons"))
            differences += ["packaging/icons/" + rel
                            for rel in compare(os.path.join(scratch, "icons"), ICONS, ("hicolor",))]
        finally:
            shutil.rmtree(scratch)
        for rel in differences:
            print("differs from a fresh build: " + rel)
        print("verify: {} file(s) differ".format(len(differences)))
        if differences:
            return 1
    else:
        generate(ASSETS)
        generate_icons(ICONS)
    return subprocess.run([python, os.path.join(HERE, "check_assets.py"), ASSETS]).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
