"""The files that installing Skribal puts on the machine, and what the install and package
tests share.

Standard library only; run by /usr/bin/python3.
"""

import configparser
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

# Turned on once the fonts' install rules are in: then the three stand-in fonts and their
# licence texts are expected too.
EXPECT_FONTS = False
FONT_FILES = ("skribal-serif-ipa.ttf", "skribal-mono-ipa.ttf", "skribal-sans-ipa.ttf",
              "OFL.txt", "LICENSE-DejaVu.txt")


def expected(prefix, app_id, sizes):
    """{what: absolute path} for an install under prefix."""
    share = prefix + "/share"
    files = {
        "program": prefix + "/bin/skribal",
        "desktop entry": f"{share}/applications/{app_id}.desktop",
        "metainfo": f"{share}/metainfo/{app_id}.metainfo.xml",
        "scalable icon": f"{share}/icons/hicolor/scalable/apps/{app_id}.svg",
    }
    for size in sizes:
        files[f"{size} px icon"] = f"{share}/icons/hicolor/{size}x{size}/apps/{app_id}.png"
    if EXPECT_FONTS:
        for name in FONT_FILES:
            files[name] = f"{share}/fonts/truetype/skribal/{name}"
    return files


def add_arguments(parser):
    """The command-line options both tests take: the build folder, the application id and
    the icon sizes."""
    parser.add_argument("--build", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--sizes", required=True, type=lambda text: [
        int(size) for size in text.split(",")], help="icon sizes, separated by commas")


def desktop_entry(path):
    """The [Desktop Entry] group of a desktop entry file, its keys case-sensitive."""
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    with open(path, encoding="utf-8") as entry:
        parser.read_file(entry)
    return parser["Desktop Entry"]
