"""cmake --install as a user without root (nobody, through setpriv) into a prefix of that
user's own: where the fontconfig link would go into a folder that user cannot write (the
machine's /etc/fonts/conf.d), or the install could not write its list of installed files
at its end, it installs nothing and says what to do; the command it shows installs every
file; with a link folder of that user's own (given absolute, relative to the prefix, or
under DESTDIR) it installs every file. The build tree stays the other user's and read-only
to the installing one, so an install that wrote into it would fail here.

Only root can become another user: run as anyone else, the test is skipped (status 77).

Standard library only; run by /usr/bin/python3.
"""

import argparse
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import packaged_files

SKIPPED = 77
USER, GROUP = "nobody", "nogroup"
OPTIONS = None


def as_user(command, env):
    """Runs command as USER with only env (and PATH); returns (status, output)."""
    env = {"PATH": os.environ["PATH"], **env}
    result = subprocess.run(
        ["setpriv", f"--reuid={USER}", f"--regid={GROUP}", "--clear-groups", "env", "-i",
         *(f"{name}={value}" for name, value in env.items()), *command],
        capture_output=True, text=True, timeout=120)
    return result.returncode, (result.stdout + result.stderr).strip()


def files_under(folder):
    found = set()
    for parent, _dirs, files in os.walk(folder):
        found.update(os.path.join(parent, name) for name in files)
    return found


class InstallAsUser(unittest.TestCase):
    def setUp(self):
        self.build = OPTIONS.build
        self.script = os.path.join(self.build, "cmake_install.cmake")
        self.work = tempfile.mkdtemp(prefix="skribal-install-as-user-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        os.chmod(self.work, 0o755)
        # The list of installed files that every install writes into the build tree: in a
        # user's own build tree it is that user's. The rest of the tree stays read-only.
        self.manifest = os.path.join(self.build, "install_manifest.txt")
        if os.path.exists(self.manifest):
            owner = os.stat(self.manifest)
            self.addCleanup(os.chown, self.manifest, owner.st_uid, owner.st_gid)
        else:
            open(self.manifest, "w").close()
            self.addCleanup(os.remove, self.manifest)
        self.giveToUser(self.manifest)

    def giveToUser(self, path):
        user = pwd.getpwnam(USER)
        os.chown(path, user.pw_uid, user.pw_gid)

    def userFolder(self, name):
        """A new empty folder of the user's own, as its home or a prefix would be."""
        folder = os.path.join(self.work, name)
        os.mkdir(folder)
        self.giveToUser(folder)
        return folder

    def assertInstalledNothing(self, status, output, prefix):
        self.assertNotEqual(status, 0, output)
        self.assertIn("Nothing installed", output)
        self.assertEqual(os.listdir(prefix), [], output)
        self.assertEqual(files_under(self.work), set(), output)

    def assertInstalledEverything(self, status, output, prefix, confdir, root=""):
        self.assertEqual(status, 0, output)
        found = {path[len(root):] for path in files_under(root + prefix)
                 | files_under(root + confdir)}
        self.assertEqual(packaged_files.missing(found, prefix, OPTIONS.app_id, OPTIONS.sizes,
                                                confdir), [])
        link = os.path.join(root + confdir, "30-skribal-ipa.conf")
        conf = os.path.join(root + prefix, "share/fontconfig/conf.avail/30-skribal-ipa.conf")
        self.assertTrue(os.path.islink(link), link)
        self.assertEqual(os.path.realpath(link), conf)

    def test_link_folder_not_writable(self):
        home, prefix = self.userFolder("home"), self.userFolder("prefix")
        status, output = as_user(["cmake", "--install", self.build, "--prefix", prefix],
                                 {"HOME": home})
        self.assertInstalledNothing(status, output, prefix)
        self.assertIn("SKRIBAL_FONTCONFIG_CONFDIR", output)
        # The command it shows, as the user would paste it into a shell.
        shown = re.findall(r"^\s*(cmake -D.*cmake_install\.cmake)\s*$", output, re.MULTILINE)
        self.assertEqual(len(shown), 1, output)
        status, output = as_user(["sh", "-c", shown[0]], {"HOME": home})
        self.assertInstalledEverything(status, output, prefix,
                                       os.path.join(home, ".config/fontconfig/conf.d"))

    def test_link_folder_of_the_users_own(self):
        cases = [
            # name, -DSKRIBAL_FONTCONFIG_CONFDIR=... (or DESTDIR), the link folder installed
            ("given at install time", "{work}/conf.d", None, "{work}/conf.d"),
            ("relative to the prefix", "etc/fonts/conf.d", None, "{prefix}/etc/fonts/conf.d"),
            ("the machine's, under DESTDIR", None, "{work}/root",
             packaged_files.MACHINE_CONFDIR),
        ]
        for number, (name, confdir, destdir, installed_confdir) in enumerate(cases):
            with self.subTest(name):
                work = self.userFolder(str(number))
                prefix = "/usr" if destdir else self.userFolder(f"{number}/prefix")
                places = {"work": work, "prefix": prefix}
                command = ["cmake", f"-DCMAKE_INSTALL_PREFIX={prefix}"]
                if confdir:
                    command.append(f"-DSKRIBAL_FONTCONFIG_CONFDIR={confdir.format(**places)}")
                env = {"HOME": work}
                if destdir:
                    env["DESTDIR"] = destdir.format(**places)
                status, output = as_user([*command, "-P", self.script], env)
                self.assertInstalledEverything(status, output, prefix,
                                               installed_confdir.format(**places),
                                               env.get("DESTDIR", ""))

    def test_list_of_installed_files_not_writable(self):
        # As an install as root leaves it, in a build tree the user cannot write either.
        os.chown(self.manifest, 0, 0)
        prefix = self.userFolder("prefix")
        status, output = as_user(
            ["cmake", f"-DCMAKE_INSTALL_PREFIX={prefix}",
             f"-DSKRIBAL_FONTCONFIG_CONFDIR={prefix}/conf.d", "-P", self.script], {})
        self.assertInstalledNothing(status, output, prefix)
        self.assertIn(self.manifest, output)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    packaged_files.add_arguments(parser)
    parser.add_argument("--source", required=True)
    OPTIONS, rest = parser.parse_known_args()
    if os.geteuid() != 0:
        print(f"SKIP: only root can install as {USER}, and this is user {os.geteuid()}")
        return SKIPPED
    status, _ = as_user(["test", "-r", os.path.join(OPTIONS.build, "cmake_install.cmake"),
                         "-a", "-r", os.path.join(OPTIONS.source, "CMakeLists.txt")], {})
    if status != 0:
        print(f"SKIP: {USER} cannot read the build tree {OPTIONS.build} or the sources "
              f"{OPTIONS.source}")
        return SKIPPED
    program = unittest.main(argv=[sys.argv[0], *rest], verbosity=2, exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
