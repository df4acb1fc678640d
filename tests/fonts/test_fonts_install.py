"""Installing puts the IPA stand-ins where every program finds them under the IPA font names.

    test_fonts_install.py --build-dir BUILD --real-font FONT.ttf

FONT.ttf is a font named SILSophiaIPA, standing for a real IPA font installed on the machine.
"""

import argparse
import os
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

from installed_ipa_fonts import (
    CONF_NAME,
    FONT_SUBDIR,
    HELP_SPELLINGS,
    STAND_INS,
    Fontconfig,
    install,
)

ARGS = None


class FontsInstall(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="skribal-fonts-install-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)

    def assertNamesResolveToStandIns(self, fontconfig, font_dir, names=STAND_INS):
        for name in names:
            family, file = STAND_INS[HELP_SPELLINGS.get(name, name)]
            with self.subTest(name=name):
                self.assertEqual(fontconfig.match(name), (family, str(font_dir / file)))

    def test_package_layout_under_destdir(self):
        # A package's install: prefix /usr under DESTDIR, the link in the build's conf folder.
        root = self.work / "root"
        fontconfig = Fontconfig(
            self.work / "fontconfig",
            conf_dirs=[root / "etc/fonts/conf.d"],
            font_dirs=[root / "usr/share/fonts"],  # the folder the machine scans, in the root
        )
        for name in STAND_INS:
            self.assertNotEqual(fontconfig.match(name)[0], STAND_INS[name][0], "before install")

        install(ARGS.build_dir, "/usr", destdir=root)

        font_dir = root / "usr" / FONT_SUBDIR
        installed = sorted(p.name for p in font_dir.iterdir())
        licences = ["LICENSE-DejaVu.txt", "OFL.txt"]
        expected = sorted([file for _, file in STAND_INS.values()] + licences)
        self.assertEqual(installed, expected)
        conf = root / "usr/share/fontconfig/conf.avail" / CONF_NAME
        link = root / "etc/fonts/conf.d" / CONF_NAME
        self.assertTrue(link.is_symlink())
        # Relative, so that it holds both in the package's root and on the machine.
        self.assertFalse(os.path.isabs(os.readlink(link)), os.readlink(link))
        self.assertEqual(link.resolve(), conf.resolve())
        # Below /usr/share/fonts the machine scans the fonts already: the file names no folder.
        self.assertNotIn("<dir", conf.read_text(encoding="utf-8"))
        self.assertNamesResolveToStandIns(fontconfig, font_dir, [*STAND_INS, *HELP_SPELLINGS])

    def test_prefix_outside_the_font_folders(self):
        # A prefix such as /opt/skribal, which fontconfig does not scan, and a conf folder
        # given at install time (as a user's ~/.config/fontconfig/conf.d would be).
        prefix = self.work / "opt" / "skribal"
        confdir = self.work / "conf.d"
        install(ARGS.build_dir, prefix, confdir=confdir)
        fontconfig = Fontconfig(self.work / "fontconfig", conf_dirs=[confdir])
        self.assertNamesResolveToStandIns(fontconfig, prefix / FONT_SUBDIR)

    def test_real_font_of_the_name_wins(self):
        prefix = self.work / "opt" / "skribal"
        confdir = self.work / "conf.d"
        install(ARGS.build_dir, prefix, confdir=confdir)
        real_fonts = self.work / "real-fonts"
        real_fonts.mkdir()
        real = real_fonts / "SILSophiaIPA.ttf"
        shutil.copy(ARGS.real_font, real)
        fontconfig = Fontconfig(
            self.work / "fontconfig", conf_dirs=[confdir], font_dirs=[real_fonts]
        )
        self.assertEqual(fontconfig.match("SILSophiaIPA"), ("SILSophiaIPA", str(real)))
        self.assertNamesResolveToStandIns(
            fontconfig, prefix / FONT_SUBDIR, names=["SILDoulosIPA", "SILManuscriptIPA"]
        )


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", type=Path, required=True)
    parser.add_argument("--real-font", type=Path, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
