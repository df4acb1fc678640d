"""The IPA stand-in fonts as installed, seen by fontconfig as other programs see them.

install() runs the fonts' install rules of a build tree into a temporary root; Fontconfig
writes a fonts.conf for the test that reads the machine's own configuration plus the
installed folders, so that fc-match, and every program started with env(), resolves font
names as it would on a machine where Skribal is installed. Copies of the stand-ins that
the machine itself may have installed are kept out, so that only the test's install counts.

Run by /usr/bin/python3 (the system's, which has fontTools).
"""

import os
import subprocess
from pathlib import Path
from xml.sax.saxutils import escape

# The stand-in of each IPA font name: its family and its file.
STAND_INS = {
    "SILDoulosIPA": ("Skribal Serif IPA", "skribal-serif-ipa.ttf"),
    "SILManuscriptIPA": ("Skribal Mono IPA", "skribal-mono-ipa.ttf"),
    "SILSophiaIPA": ("Skribal Sans IPA", "skribal-sans-ipa.ttf"),
}
FONT_SUBDIR = "share/fonts/truetype/skribal"
CONF_NAME = "30-skribal-ipa.conf"
SYSTEM_CONFIG = "/etc/fonts/fonts.conf"
# Where an install on this machine would have put the stand-ins.
MACHINE_FONT_DIRS = ("/usr/share/fonts/truetype/skribal", "/usr/local/share/fonts/truetype/skribal")


def install(build_dir, prefix, destdir=None, confdir=None):
    """Installs the fonts as `cmake --install` does, with DESTDIR if given.

    Without confdir, the whole build is installed by `cmake --install` and the fontconfig
    file is linked into the build's configured folder (under DESTDIR). With confdir, only
    the fonts' install script runs, with that folder given at install time.
    """
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir is not None:
        env["DESTDIR"] = str(destdir)
    if confdir is None:
        command = ["cmake", "--install", str(build_dir), "--prefix", str(prefix)]
    else:
        script = Path(build_dir) / "resources" / "fonts" / "cmake_install.cmake"
        command = [
            "cmake",
            f"-DCMAKE_INSTALL_PREFIX={prefix}",
            f"-DSKRIBAL_FONTCONFIG_CONFDIR={confdir}",
            "-P",
            str(script),
        ]
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")


class Fontconfig:
    """A fonts.conf for a test: the machine's configuration, then the given conf folders
    and font folders; its cache in the test's own folder."""

    def __init__(self, work_dir, conf_dirs=(), font_dirs=()):
        self.work_dir = Path(work_dir)
        self.work_dir.mkdir(parents=True, exist_ok=True)
        self.file = self.work_dir / "fonts.conf"
        lines = [
            '<?xml version="1.0"?>',
            '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">',
            "<fontconfig>",
            f"  <include>{SYSTEM_CONFIG}</include>",
        ]
        lines += [f'  <include ignore_missing="yes">{escape(str(d))}</include>' for d in conf_dirs]
        lines += [f"  <dir>{escape(str(d))}</dir>" for d in font_dirs]
        lines += ["  <selectfont><rejectfont>"]
        lines += [f"    <glob>{d}/*</glob>" for d in MACHINE_FONT_DIRS]
        lines += ["  </rejectfont></selectfont>"]
        lines += [f"  <cachedir>{escape(str(self.work_dir / 'cache'))}</cachedir>", "</fontconfig>"]
        self.file.write_text("\n".join(lines) + "\n", encoding="utf-8")

    def env(self):
        """The environment of a program that uses this configuration, with its own home."""
        home = self.work_dir / "home"
        home.mkdir(exist_ok=True)
        env = dict(os.environ)
        env.update(
            FONTCONFIG_FILE=str(self.file),
            HOME=str(home),
            XDG_CACHE_HOME=str(self.work_dir / "cache"),
            XDG_CONFIG_HOME=str(home / ".config"),
        )
        return env

    def match(self, name):
        """fc-match's answer for a family name: (family, file)."""
        result = subprocess.run(
            ["fc-match", "--format=%{family[0]}\n%{file}", name],
            env=self.env(),
            capture_output=True,
            text=True,
            check=True,
        )
        family, _, file = result.stdout.partition("\n")
        return family, file
