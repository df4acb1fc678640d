"""The Debian package, made from this build with cpack -G DEB as a release would be: it
holds the installed files; it depends on the runtime libraries and fontconfig and on no
package that only building or testing needs; apt resolves its dependencies on a machine
that has none of them; unpacked into a temporary root, its program starts on a private X
desktop as its menu entry starts it and shows its main window, whose WM_CLASS is the
one the menu entry names.

Standard library only; run by /usr/bin/python3.
"""

import argparse
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

import packaged_files
from desktop_session import CheckFailed, DesktopSession, HarnessError, check, report

RUNTIME_DEPENDENCIES = ("libqt6core6", "libqt6gui6", "libqt6widgets6", "fontconfig")
# Packages that only building or testing Skribal needs; none may come with the package.
BUILD_OR_TEST_ONLY = re.compile(
    r"-dev$|^(build-essential|cmake|ninja-build|g\+\+(-\d+)?|gcc(-\d+)?|dpkg-dev"
    r"|python3(-.*)?|xvfb|openbox|xdotool|xclip|x11-apps|x11-utils|desktop-file-utils"
    r"|appstream|libbenchmark.*|libqt6test6|libqt6svg6|libreoffice.*|poppler-utils"
    r"|fonts-sil-.*)$")


def run(args, timeout=300, **kwargs):
    try:
        result = subprocess.run(args, capture_output=True, text=True, timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired:
        raise HarnessError(f"{' '.join(args)} took more than {timeout} s") from None
    if result.returncode != 0:
        raise CheckFailed(f"{' '.join(args)} failed with {result.returncode}:\n"
                          + (result.stdout + result.stderr).strip()[-3000:])
    return result.stdout


def build_package(build, out):
    shutil.rmtree(out, ignore_errors=True)
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
         "-B", out], cwd=build)
    packages = glob.glob(os.path.join(out, "skribal_*.deb"))
    check(len(packages) == 1, f"cpack made {packages or 'no package'} in {out}")
    return packages[0]


def package_names(field):
    """The package names of a Depends field, alternatives included."""
    return {re.sub(r"\s*\(.*\)|:any", "", name).strip()
            for alternative in field.split(",") for name in alternative.split("|")
            if name.strip()}


def check_fields(deb):
    for field in ("Maintainer", "Section", "Description"):
        check(run(["dpkg-deb", "--field", deb, field]).strip(), f"the package has no {field}")
    depends = package_names(run(["dpkg-deb", "--field", deb, "Depends"]))
    missing = [name for name in RUNTIME_DEPENDENCIES if name not in depends]
    check(not missing, f"Depends lacks {missing}: {sorted(depends)}")
    unwanted = sorted(name for name in depends if BUILD_OR_TEST_ONLY.search(name))
    check(not unwanted, f"Depends names build- or test-only packages: {unwanted}")


def check_contents(deb, app_id, sizes):
    listing = run(["dpkg-deb", "--contents", deb])
    # Mode, owner, size, date, time, then the path (and " -> target" for a link).
    held = {line.split(None, 5)[5].split(" -> ")[0].lstrip(".")
            for line in listing.splitlines()}
    missing = packaged_files.missing(held, "/usr", app_id, sizes)
    check(not missing, f"the package lacks {missing}")


def check_resolves_from_nothing(deb, scratch):
    """apt, told that nothing is installed, installs the package and its dependencies from
    the archive, and nothing that only building or testing needs comes along."""
    candidates = re.findall(r"Candidate: (\S+)",
                            run(["apt-cache", "policy", *RUNTIME_DEPENDENCIES]))
    check(len(candidates) == len(RUNTIME_DEPENDENCIES) and "(none)" not in candidates,
          f"apt has no candidate for some of {RUNTIME_DEPENDENCIES}: are its package lists "
          "missing (apt-get update)?")
    status = os.path.join(scratch, "empty-dpkg-status")
    open(status, "w").close()
    output = run(["apt-get", "install", "--simulate", "--no-install-recommends",
                  "-o", f"Dir::State::status={status}", os.path.abspath(deb)])
    installed = re.findall(r"^Inst (\S+)", output, re.MULTILINE)
    check("skribal" in installed, f"apt would not install skribal:\n{output[-2000:]}")
    for name in RUNTIME_DEPENDENCIES:
        check(name in installed, f"apt would not install {name} with skribal")
    unwanted = sorted(name for name in installed if BUILD_OR_TEST_ONLY.search(name))
    check(not unwanted, f"installing skribal would bring {unwanted}")


def check_unpacked_program(deb, root, artifacts, app_id):
    """Starts the unpacked program as its menu entry does, with the unpacked bin folder
    first on the PATH."""
    shutil.rmtree(root, ignore_errors=True)
    run(["dpkg-deb", "-x", deb, root])
    program = os.path.join(root, "usr/bin/skribal")
    dynamic = run(["readelf", "-d", program])
    check("RPATH" not in dynamic and "RUNPATH" not in dynamic,
          "the packaged program looks for libraries in a path of its own:\n" + dynamic)

    entry = packaged_files.desktop_entry(
        os.path.join(root, f"usr/share/applications/{app_id}.desktop"))
    command = shlex.split(entry.get("Exec", ""))
    os.environ["PATH"] = os.path.dirname(program) + os.pathsep + os.environ.get("PATH", "")
    starter = shutil.which(command[0]) if command else None
    check(starter, f"the menu entry's Exec={entry.get('Exec')} names no program")

    with DesktopSession(starter, artifacts) as session:
        session.start_program(*command[1:])
        main = session.wait_for_window("^Skribal$")
        running = os.path.realpath(f"/proc/{session.program.pid}/exe")
        check(running == os.path.realpath(program),
              f"the menu entry started {running}, not the packaged {program}")
        property_text = session.window_property(main, "WM_CLASS")
        classes = re.findall(r'"([^"]*)"', property_text)
        wm_class = entry.get("StartupWMClass")
        check(len(classes) == 2 and classes[1] == wm_class,
              f"main window {property_text.strip()}; desktop entry StartupWMClass={wm_class}")


def check_package(build, scratch, app_id, sizes):
    os.makedirs(scratch, exist_ok=True)
    deb = build_package(build, os.path.join(scratch, "deb"))
    check_fields(deb)
    check_contents(deb, app_id, sizes)
    check_resolves_from_nothing(deb, scratch)
    check_unpacked_program(deb, os.path.join(scratch, "root"),
                           os.path.join(scratch, "artifacts"), app_id)


def main():
    parser = argparse.ArgumentParser()
    packaged_files.add_arguments(parser)
    parser.add_argument("--scratch", required=True)
    options = parser.parse_args()
    return report(lambda: check_package(options.build, options.scratch, options.app_id,
                                        options.sizes))


if __name__ == "__main__":
    sys.exit(main())
