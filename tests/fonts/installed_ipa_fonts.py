"""The IPA stand-in fonts as installed, seen by fontconfig as other programs see them.

install() runs the fonts' install rules of a build tree into a temporary root; Fontconfig
writes a fonts.conf for the test that reads the machine's own configuration plus the
installed folders, so that fc-match, and every program started with env(), resolves font
names as it would on a machine where Skribal is installed. Copies of the stand-ins that
the machine itself may have installed are kept out, so that only the test's install counts.

Run by /usr/bin/python3 (the system's, which has fontTools).
"""

import os
import signal
import subprocess
from pathlib import Path
from xml.sax.saxutils import escape

# The stand-in of each IPA font name: its family and its file.
STAND_INS = {
    "SILDoulosIPA": ("Skribal Serif IPA", "skribal-serif-ipa.ttf"),
    "SILManuscriptIPA": ("Skribal Mono IPA", "skribal-mono-ipa.ttf"),
    "SILSophiaIPA": ("Skribal Sans IPA", "skribal-sans-ipa.ttf"),
}
# The names as the program's help text spells them, as a user may type them in a font box.
HELP_SPELLINGS = {
    "SIL DoulosIPA": "SILDoulosIPA",
    "SIL ManuscriptIPA": "SILManuscriptIPA",
    "SIL SophiaIPA": "SILSophiaIPA",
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
    the fonts' install script runs, with that folder given at install time. One of the two
    is required: without either, the link would go into the machine's own folder.
    """
    if destdir is None and confdir is None:
        raise ValueError("install() needs destdir or confdir, or it links into the machine's /etc")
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


# Windows-1252 leaves these codes undefined; the program's clipboard, like Windows, holds
# each as the Unicode control character of the same number.
UNDEFINED_WINDOWS_1252 = (0x81, 0x8D, 0x8F, 0x90, 0x9D)


def clipboard_text(codes):
    """The plain text that the program's clipboard holds for a transcription of 8-bit codes."""
    return "".join(
        chr(code) if code in UNDEFINED_WINDOWS_1252 else bytes([code]).decode("cp1252")
        for code in codes
    )


def read_layout(path):
    """The codes of the IPA font layout table, with the character the table gives each."""
    layout = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            if fields[0].isdigit() and int(fields[0]) != 0x7F:  # DEL has no symbol
                layout[int(fields[0])] = chr(int(fields[1][2:], 16))
    return layout


def libreoffice_pdf(fontconfig, document, out_dir, infilter=None):
    """Starts LibreOffice Writer (headless, with its own profile and the test's fontconfig)
    converting a document to PDF; returns the process and the PDF's path.

    A plain-text document is read as a paste of plain text is; infilter "Text
    (encoded):UTF8,LF,<font>,<language>" then sets it in that font.
    """
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    command = [
        "soffice",
        f"-env:UserInstallation={(out_dir / 'profile').as_uri()}",
        "--headless",
        "--norestore",
        "--nolockcheck",
    ]
    if infilter:
        command.append(f"--infilter={infilter}")
    command += ["--convert-to", "pdf", "--outdir", str(out_dir), str(document)]
    log = open(out_dir / "soffice.log", "wb")
    process = subprocess.Popen(
        command,
        env=fontconfig.env(),
        stdin=subprocess.DEVNULL,
        stdout=log,
        stderr=subprocess.STDOUT,
        start_new_session=True,
    )
    log.close()
    return process, out_dir / (Path(document).stem + ".pdf")


def wait_for(process, pdf, timeout=240):
    """Waits for a conversion started by libreoffice_pdf; ends it if it hangs."""
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise AssertionError(f"LibreOffice did not finish {pdf.name} in {timeout} s") from None
    log = (pdf.parent / "soffice.log").read_text(errors="replace")
    if process.returncode != 0 or not pdf.exists():
        status = process.returncode
        raise AssertionError(f"LibreOffice made no {pdf.name} (status {status}):\n{log}")
