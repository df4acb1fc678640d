"""The files that installing Skribal puts on the machine, and what the install and package
tests share.

Standard library only; run by /usr/bin/python3.
"""

import configparser
import fnmatch
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

# Each pattern (a glob under the install root) must match at least that many installed
# files.
FONT_PATTERNS = {
    "{share}/fonts/truetype/skribal/*.ttf": 3,  # the three stand-ins
    "{share}/fonts/truetype/skribal/*.txt": 2,  # their licences
    "{share}/fontconfig/conf.avail/*.conf": 1,
    "{confdir}/*.conf": 1,  # the link, /etc/fonts/conf.d unless given otherwise
}
# Where the link goes unless the install is told otherwise: fontconfig reads it whatever
# the prefix.
MACHINE_CONFDIR = "/etc/fonts/conf.d"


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
    return files


def missing(installed, prefix, app_id, sizes, confdir=MACHINE_CONFDIR):
    """What of an install under prefix, its fontconfig link in confdir, is not among
    installed (absolute paths)."""
    absent = sorted(set(expected(prefix, app_id, sizes).values()) - set(installed))
    for pattern, least in FONT_PATTERNS.items():
        pattern = pattern.format(share=prefix + "/share", confdir=confdir)
        matched = fnmatch.filter(installed, pattern)
        if len(matched) < least:
            absent.append(f"{least} of {pattern} ({len(matched)} installed)")
    return absent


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
