"""cmake --install into a temporary root, with a prefix of its own and DESTDIR: every file
lands under the prefix (or in fontconfig's /etc/fonts/conf.d), and nothing in the build
tree, which may belong to another user than the one installing; the program, desktop entry,
metainfo and icon files are there; the desktop entry and the metainfo pass Debian's
validators and name one another, the icon and the program as the desktop will look them
up.

Standard library only; run by /usr/bin/python3.
"""

import argparse
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import packaged_files
from desktop_session import check, report


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, timeout=120, **kwargs)
    output = (result.stdout + result.stderr).strip()
    return result.returncode, output


def installed_files(root):
    found = set()
    for folder, _dirs, files in os.walk(root):
        for name in files:
            found.add("/" + os.path.relpath(os.path.join(folder, name), root))
    return found


# What of the build tree the install may change: the list of installed files that cmake
# --install writes there, and the tests' own folders, which other tests write meanwhile.
NOT_THE_BUILD = {"install_manifest.txt", "tests", "Testing"}


def build_tree_state(build):
    """{path: (type and mode, owner, size, modification time)} of every file and folder of
    the build tree but NOT_THE_BUILD."""
    state = {}
    for folder, dirs, files in os.walk(build):
        if folder == build:
            dirs[:] = [name for name in dirs if name not in NOT_THE_BUILD]
            files = [name for name in files if name not in NOT_THE_BUILD]
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            state[path] = (info.st_mode, info.st_uid, info.st_size, info.st_mtime_ns)
    return state


def check_install(build, root, prefix, app_id, sizes):
    shutil.rmtree(root, ignore_errors=True)
    before = build_tree_state(build)
    status, output = run(["cmake", "--install", build, "--prefix", prefix],
                         env=dict(os.environ, DESTDIR=root))
    check(status == 0, f"cmake --install failed with {status}:\n{output}")
    after = build_tree_state(build)
    changed = sorted(path for path in before.keys() | after.keys()
                     if before.get(path) != after.get(path))
    check(not changed, f"the install changed the build tree: {changed}")

    found = installed_files(root)
    # Fontconfig reads /etc/fonts/conf.d whatever the prefix: its links go there.
    outside = sorted(path for path in found
                     if not path.startswith((prefix + "/", "/etc/fonts/conf.d/")))
    check(not outside, f"installed outside the prefix {prefix}: {outside}")
    missing = packaged_files.missing(found, prefix, app_id, sizes)
    check(not missing, f"not installed: {missing}")
    expected = packaged_files.expected(prefix, app_id, sizes)

    def under_root(path):
        return root + path

    program = under_root(expected["program"])
    check(os.access(program, os.X_OK), f"{program} is not executable")

    entry_path = under_root(expected["desktop entry"])
    status, output = run(["desktop-file-validate", entry_path])
    check(status == 0 and not output, f"desktop-file-validate:\n{output}")
    metainfo_path = under_root(expected["metainfo"])
    status, output = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo_path])
    check(status == 0, f"appstreamcli validate:\n{output}")

    entry = packaged_files.desktop_entry(entry_path)
    check(entry.get("Name") == "Skribal", f"desktop entry Name={entry.get('Name')}")
    check(entry.get("Icon") == app_id,
          f"desktop entry Icon={entry.get('Icon')}, the icon files are named {app_id}")
    command = entry.get("Exec", "").split()
    check(command and command[-1] == os.path.basename(program),
          f"desktop entry Exec={entry.get('Exec')} does not start {program}")
    check(entry.get("StartupWMClass") == "Skribal",
          f"desktop entry StartupWMClass={entry.get('StartupWMClass')}")

    component = ElementTree.parse(metainfo_path).getroot()
    check(component.findtext("id") == app_id, f"metainfo id {component.findtext('id')}")
    launchable = component.find("launchable[@type='desktop-id']")
    check(launchable is not None and launchable.text == os.path.basename(entry_path),
          "metainfo launchable is not the desktop entry "
          f"{os.path.basename(entry_path)}")
    for field in ("summary", "description", "metadata_license", "project_license"):
        check(component.find(field) is not None, f"metainfo has no {field}")


def main():
    parser = argparse.ArgumentParser()
    packaged_files.add_arguments(parser)
    parser.add_argument("--root", required=True)
    parser.add_argument("--prefix", required=True)
    options = parser.parse_args()
    return report(lambda: check_install(options.build, options.root, options.prefix,
                                        options.app_id, options.sizes))


if __name__ == "__main__":
    sys.exit(main())
