#!/usr/bin/env python3
"""Finishes the browser build in its folder and prints what a first visit downloads.

usage: web-size.py WEB_BUILD_DIR

After emscripten's link (volley.html, .js, .wasm, .data) this puts the page's own files
beside them: volley-page.js, the service worker volley-sw.js (this build's id and files),
the manifest and the icons (favicon, app icons from packaging/icons). It writes the build's
id and file sizes into volley.html (the progress bar counts against them), a .gz copy of
every file for servers that send compressed files as they are, and prints

    web-size html=... js=... wasm=... data=... total_gz=...

the sizes in bytes, total_gz being everything a first visit downloads, compressed.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, ".."))
WEB = os.path.join(SOURCE, "web")
ICONS = os.path.join(SOURCE, "packaging", "icons", "hicolor")
GAME_FILES = ["volley.js", "volley.wasm", "volley.data"]
ICON_SIZES = [32, 48, 128, 192, 256, 512]
BUILD_LINE = re.compile(r"var volleyBuild = \{.*?\};")


def copy_icons(out):
    folder = os.path.join(out, "icons")
    os.makedirs(folder, exist_ok=True)
    names = []
    for size in ICON_SIZES:
        name = "icons/volley-{}.png".format(size)
        drawn = os.path.join(ICONS, "{0}x{0}".format(size), "apps", "volley.png")
        target = os.path.join(out, name)
        if os.path.isfile(drawn):
            shutil.copyfile(drawn, target)
        else:  # a size the desktop has no icon of: scaled from the next larger one
            larger = min(s for s in ICON_SIZES if s > size and os.path.isfile(
                os.path.join(ICONS, "{0}x{0}".format(s), "apps", "volley.png")))
            source = os.path.join(ICONS, "{0}x{0}".format(larger), "apps", "volley.png")
            subprocess.run(["convert", source, "-filter", "Lanczos", "-resize", "{0}x{0}".format(size),
                            "-strip", target], check=True)
        names.append(name)
    return names


def digest(out, names):
    h = hashlib.sha256()
    for name in names:
        h.update(name.encode())
        with open(os.path.join(out, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:16]


def write_gz(path):
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, 9, mtime=0)
    with open(path + ".gz", "wb") as f:
        f.write(packed)
    return len(packed)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    out = argv[1]
    html = os.path.join(out, "volley.html")
    for name in ["volley.html"] + GAME_FILES:
        if not os.path.isfile(os.path.join(out, name)):
            sys.exit("web-size: {} is missing; build the browser build first (make web)".format(name))
    shutil.copyfile(os.path.join(WEB, "page.js"), os.path.join(out, "volley-page.js"))
    shutil.copyfile(os.path.join(WEB, "volley.webmanifest"), os.path.join(out, "volley.webmanifest"))
    icons = copy_icons(out)

    with open(html, encoding="utf-8") as f:
        page = f.read()
    if not BUILD_LINE.search(page):
        sys.exit("web-size: volley.html has no `var volleyBuild = {...};` line (web/shell.html)")
    page = BUILD_LINE.sub("var volleyBuild = {};", page)
    kept = ["volley.html", "volley-page.js"] + GAME_FILES + ["volley.webmanifest"] + icons
    build = digest_with_page(out, page, kept)
    sizes = {name: os.path.getsize(os.path.join(out, name)) for name in GAME_FILES}
    line = "var volleyBuild = " + json.dumps({"id": build, "files": sizes}, sort_keys=True) + ";"
    page = BUILD_LINE.sub(lambda _: line, page)
    with open(html + ".part", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(html + ".part", html)

    with open(os.path.join(WEB, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read().replace("@BUILD@", build).replace("@FILES@", json.dumps(kept))
    with open(os.path.join(out, "volley-sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    first_visit = kept + ["volley-sw.js"]
    packed = {name: write_gz(os.path.join(out, name)) for name in first_visit}
    raw = {name: os.path.getsize(os.path.join(out, name)) for name in first_visit}
    print("web-size html={} js={} wasm={} data={} total_gz={}".format(
        raw["volley.html"], raw["volley.js"], raw["volley.wasm"], raw["volley.data"], sum(packed.values())))
    print("web-size gzipped: " + " ".join("{}={}".format(n, packed[n]) for n in ["volley.html"] + GAME_FILES))


def digest_with_page(out, page, names):
    """The build's id: every kept file, the page as it is before its sizes go in."""
    h = hashlib.sha256(page.encode())
    h.update(digest(out, [n for n in names if n != "volley.html"]).encode())
    return h.hexdigest()[:16]


if __name__ == "__main__":
    main(sys.argv)
