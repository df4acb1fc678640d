"""The IPA stand-in fonts as installed, seen by fontconfig as other programs see them.

install() runs the fonts' install rules of a build tree into a temporary root; Fontconfig
writes a fonts.conf for the test that names the machine's font folders plus the installed
ones, so that fc-match, and every program started with env(), resolves font names as it
would on a machine where Skribal is installed. Neither the machine's configuration nor the
user's takes part, and copies of the stand-ins that the machine itself may have installed,
or real fonts of the IPA names there, are kept out, so that only the test's own fonts count.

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
# The tests' fontconfig file, less the folders of a test's own.
FONTS_CONF_TEMPLATE = Path(__file__).resolve().parent.parent / "support" / "fonts.conf.in"
# Where LibreOffice keeps the extensions shared by all users, unless told otherwise.
LIBREOFFICE_SPOOL = Path("/var/spool/libreoffice")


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
    """A fonts.conf for a test: the machine's font folders, then the given conf folders and
    font folders; its cache in the test's own folder. Fonts of the IPA names are taken only
    from the test's own font folders."""

    def __init__(self, work_dir, conf_dirs=(), font_dirs=()):
        self.work_dir = Path(work_dir)
        self.work_dir.mkdir(parents=True, exist_ok=True)
        self.file = self.work_dir / "fonts.conf"
        self.conf_dirs = [Path(d) for d in conf_dirs]
        self.font_dirs = [Path(d) for d in font_dirs]
        self._write()

    def _write(self):
        # The fonts a test put in its own folders are accepted file by file, so written
        # again before each use.
        own_fonts = sorted(
            path for d in self.font_dirs if d.is_dir() for path in d.rglob("*") if path.is_file()
        )
        folders = [
            f'  <include ignore_missing="yes">{escape(str(d))}</include>' for d in self.conf_dirs
        ]
        folders += [f"  <dir>{escape(str(d))}</dir>" for d in self.font_dirs]
        accepted = [
            '      <pattern><patelt name="file">'
            f"<string>{escape(str(path))}</string></patelt></pattern>"
            for path in own_fonts
        ]
        text = FONTS_CONF_TEMPLATE.read_text(encoding="utf-8")
        text = text.replace("@SKRIBAL_TEST_FONTS@", "\n".join(folders))
        text = text.replace("@SKRIBAL_TEST_OWN_FONTS@", "\n".join(accepted))
        self.file.write_text(text, encoding="utf-8")

    def env(self):
        """The environment of a program that uses this configuration, with its own home
        and its own fontconfig cache (in work_dir/cache)."""
        self._write()
        home = self.work_dir / "home"
        home.mkdir(exist_ok=True)
        env = {
            name: value
            for name, value in os.environ.items()
            if not name.startswith(("QT_", "FONTCONFIG_"))
        }
        env.update(
            FONTCONFIG_FILE=str(self.file),
            HOME=str(home),
            XDG_CACHE_HOME=str(self.work_dir / "cache"),
            XDG_CONFIG_HOME=str(home / ".config"),
            XDG_DATA_HOME=str(home / ".local/share"),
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
    """Starts LibreOffice Writer (headless, with the test's fontconfig) converting a document
    to PDF; returns the process and the PDF's path.

    Each conversion has its own profile, home and shared-extension cache, so that Writers
    started side by side share no folder: the first Writer that finds the machine's shared
    cache (/var/spool/libreoffice/uno_packages/cache) empty creates a folder there, and
    of several started at once all but one then fail to start. Nothing is written there.

    A plain-text document is read as a paste of plain text is; infilter "Text
    (encoded):UTF8,LF,<font>,<language>" then sets it in that font.
    """
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    home = out_dir / "home"
    home.mkdir(exist_ok=True)
    env = fontconfig.env()
    env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"))
    command = [
        "soffice",
        f"-env:UserInstallation={(out_dir / 'profile').as_uri()}",
        f"-env:UNO_SHARED_PACKAGES_CACHE={(out_dir / 'uno_packages').as_uri()}",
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
        env=env,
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


def spool_state():
    """Every file and folder under LibreOffice's spool folder, with its modification time
    and size: what a Writer run changes there changes this."""
    if not LIBREOFFICE_SPOOL.exists():
        return {}
    paths = [LIBREOFFICE_SPOOL, *LIBREOFFICE_SPOOL.rglob("*")]
    return {str(path): (path.lstat().st_mtime_ns, path.lstat().st_size) for path in paths}
