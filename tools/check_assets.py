#!/usr/bin/env python3
"""Checks the committed assets against what the game relies on.

- every picture of the sprite catalogue exists, decodes as 8-bit RGBA at its size;
- every palette colour of tools/style.py is documented in assets/STYLE.md;
- the balance tables parse, ids are unique, the records the game needs are there, numbers
  are plain decimals, and every ball skin path names a picture;
- every sound is 16-bit mono at 44100 or 22050 Hz, effects start and end silent, and the
  music loop is small and joins without a step;
- both fonts and their licence are present.

Usage: python3 tools/check_assets.py [assets-dir]; exit status 1 on any problem.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_sounds  # noqa: E402
import make_sprites  # noqa: E402
import style  # noqa: E402
from raster import read_png_rgba  # noqa: E402

NUMBER = re.compile(r"^-?[0-9]+(\.[0-9]+)?$")
INTEGER = re.compile(r"^-?[0-9]+$")

TABLES = {
    # kind: (record element, id column, {column: "int" | "float" | "text" | "brick_type"})
    "avatar": ("avatar_data", "avatar_id", {"avatar_id": "int", "ball_default_count": "int",
                                            "ball_speed": "float", "ball_delay": "float",
                                            "ball_power": "int"}),
    "ball": ("ball_data", "ball_id", {"ball_id": "int", "ball_skin_path": "text"}),
    "brick": ("brick_data", "brick_id", {"brick_id": "int", "brick_type": "brick_type",
                                         "prob_ratio": "int", "brick_object_path": "text"}),
    "stage": ("stage_data", "stage_id", {"stage_id": "int"}),
}
BRICK_TYPES = {"Normal": 0, "Coin": 1, "Ball": 2}


class Report:
    def __init__(self):
        self.problems = []

    def fail(self, text):
        self.problems.append(text)


def check_sprites(root, report):
    with open(os.path.join(root, "STYLE.md"), encoding="utf-8") as f:
        style_text = f.read()
    for rel, fn, _ in make_sprites.SPRITES:
        path = os.path.join(root, "Sprites", rel + ".png")
        if not os.path.isfile(path):
            report.fail("missing picture " + path)
            continue
        try:
            width, height, pixels = read_png_rgba(path)
        except (ValueError, OSError) as error:
            report.fail("unreadable picture {}: {}".format(path, error))
            continue
        if not any(pixels[3::4]):
            report.fail("picture is fully transparent: " + path)
        if "Sprites/" + rel + ".png" not in style_text:
            report.fail("STYLE.md does not list Sprites/{}.png".format(rel))
        expected = SIZES.get(rel)
        if expected and expected != (width, height):
            report.fail("{} is {}x{}, expected {}x{}".format(path, width, height, *expected))


SIZES = {}


def _collect_sizes():
    # Sizes are part of the catalogue's contract with the scene; record them once here.
    for rel, fn, _ in make_sprites.SPRITES:
        if rel.startswith("Balls/"):
            SIZES[rel] = (64, 64)
    SIZES.update({"brick": (96, 96), "brick_coin": (96, 96), "brick_ball": (96, 96),
                  "ball": (32, 32), "tile": (96, 96), "coin_icon": (64, 64),
                  "UI/panel": (128, 128), "UI/button_rect": (128, 128),
                  "UI/timer_ring": (256, 256)})


def check_style(root, report):
    path = os.path.join(root, "STYLE.md")
    if not os.path.isfile(path):
        report.fail("missing " + path)
        return
    with open(path, encoding="utf-8") as f:
        text = f.read().upper()
    for name, value in style.ALL.items():
        if value.upper() not in text:
            report.fail("STYLE.md does not mention {} ({})".format(value, name))
    for value in style.BRICK_BANDS:
        if value.upper() not in text:
            report.fail("STYLE.md does not mention brick band " + value)


def _parse_value(kind, text):
    if kind == "int":
        return INTEGER.match(text) is not None
    if kind == "float":
        return NUMBER.match(text) is not None
    if kind == "brick_type":
        return text in BRICK_TYPES or INTEGER.match(text) is not None
    return True


def check_tables(root, report):
    records = {}
    for kind, (element, id_column, columns) in TABLES.items():
        path = os.path.join(root, "DefinitionData", kind + "_table.xml")
        try:
            tree = ET.parse(path)
        except (ET.ParseError, OSError) as error:
            report.fail("table {}: {}".format(path, error))
            continue
        rows = list(tree.getroot().iter(element))
        records[kind] = rows
        seen = set()
        for row in rows:
            for column, value in row.attrib.items():
                if column not in columns:
                    report.fail("{}: unknown column {} (ignored by the game)".format(path, column))
                elif not _parse_value(columns[column], value):
                    report.fail("{}: {}=\"{}\" does not parse as {}".format(path, column, value, columns[column]))
            for column in columns:
                if column not in row.attrib:
                    report.fail("{}: a record lacks {}".format(path, column))
            rid = row.get(id_column)
            if rid in seen:
                report.fail("{}: duplicate {} {}".format(path, id_column, rid))
            seen.add(rid)
        if not rows:
            report.fail("{}: no {} records".format(path, element))
    for row in records.get("ball", []):
        skin = row.get("ball_skin_path", "")
        if not os.path.isfile(os.path.join(root, skin + ".png")):
            report.fail("ball {}: no picture at {}.png".format(row.get("ball_id"), skin))
    types = set()
    for row in records.get("brick", []):
        text = row.get("brick_type", "Normal")
        types.add(BRICK_TYPES.get(text, int(text) if INTEGER.match(text) else 0))
        if not row.get("brick_object_path"):
            report.fail("brick {}: no brick_object_path".format(row.get("brick_id")))
    for name, value in BRICK_TYPES.items():
        if value not in types:
            report.fail("brick table has no {} brick".format(name))
    string_table = os.path.join(root, "DefinitionData", "string_table.xml")
    try:
        ET.parse(string_table)
    except (ET.ParseError, OSError) as error:
        report.fail("table {}: {}".format(string_table, error))


def decoded_vorbis(path, scratch, report):
    """The Ogg Vorbis file decoded by oggdec (vorbis-tools) into a WAV, or None."""
    with open(path, "rb") as f:
        head = f.read(64)
    if not head.startswith(b"OggS") or b"vorbis" not in head:
        report.fail(path + " is not an Ogg Vorbis file")
        return None
    if not shutil.which("oggdec"):
        report.fail("cannot check {}: oggdec is missing (Debian package vorbis-tools)".format(path))
        return None
    wav = os.path.join(scratch, os.path.basename(path) + ".wav")
    if subprocess.run(["oggdec", "--quiet", "-o", wav, path]).returncode != 0:
        report.fail(path + " does not decode")
        return None
    return wav


def check_sounds(root, report):
    with tempfile.TemporaryDirectory() as scratch:
        check_sound_files(root, scratch, report)


def check_sound_files(root, scratch, report):
    for name, _, _ in make_sounds.SOUNDS:
        path = os.path.join(root, "Sounds", make_sounds.file_name(name))
        stored = path
        if path.endswith(".ogg"):
            if not os.path.isfile(path):
                report.fail("missing " + path)
                continue
            path = decoded_vorbis(stored, scratch, report)
            if path is None:
                continue
        try:
            with wave.open(path, "rb") as w:
                channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
                data = w.readframes(frames)
        except (OSError, wave.Error) as error:
            report.fail("sound {}: {}".format(stored, error))
            continue
        if channels != 1 or width != 2 or rate not in (44100, 22050):
            report.fail("{}: {} channels, {} bytes, {} Hz; wanted mono 16-bit 44100/22050".format(
                stored, channels, width, rate))
            continue
        samples = struct.unpack("<%dh" % frames, data)
        if name == "music_loop":
            if os.path.getsize(stored) > 400 * 1024:
                report.fail(stored + " is larger than 400 KB (a browser downloads it)")
            if not 30 <= frames / rate <= 60:
                report.fail(stored + " should last 30 to 60 seconds")
            steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(frames - 1))
            typical = steps[int(0.99 * len(steps))]
            if abs(samples[0] - samples[-1]) > typical:
                report.fail(stored + " jumps where it loops")
        else:
            if abs(samples[0]) > 64 or abs(samples[-1]) > 64:
                report.fail(stored + " does not start and end silent (clicks)")
        if max(abs(s) for s in samples) >= 32767:
            report.fail(stored + " clips")


def check_fonts(root, report):
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "LICENSE-DejaVu.txt"):
        path = os.path.join(root, "Fonts", name)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            report.fail("missing " + path)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    _collect_sizes()
    report = Report()
    check_sprites(root, report)
    check_style(root, report)
    check_tables(root, report)
    check_sounds(root, report)
    check_fonts(root, report)
    for problem in report.problems:
        print("problem: " + problem)
    print("assets check: {} problem(s)".format(len(report.problems)))
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
