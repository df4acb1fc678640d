#!/usr/bin/env bash
# Sets up a Debian 12 machine for Skribal, builds it, then starts it or tests it.
#
#   bash tools/setup.sh run    install what is missing, build, start the program
#   bash tools/setup.sh test   install what is missing, build, run every test
#
# The packages come from tools/debian-packages.txt: its [run] section for building and
# running, its [test] section as well for testing. apt-get runs only when one is missing,
# through sudo unless already root. The build is Release, with Ninja, in build/.
# The test mode then also builds a Debug tree with AddressSanitizer and UBSan in
# build-asan/ and runs every test there too; it fails when any test fails in either.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build"
sanitize_build="$repo/build-asan"
package_list="$repo/tools/debian-packages.txt"

die() {
    echo "setup: $*" >&2
    exit 2
}

usage() {
    echo "usage: bash tools/setup.sh run|test" >&2
    exit 2
}

# The packages of the list's sections named as arguments, e.g. run test.
listed_packages() {
    awk -v wanted=" $* " '
        { sub(/#.*/, "") }
        $1 ~ /^\[.*\]$/ { section = substr($1, 2, length($1) - 2); next }
        NF && section == "" {
            print FILENAME ": package before any [section]: " $0 > "/dev/stderr"
            exit 1
        }
        index(wanted, " " section " ") { for (i = 1; i <= NF; ++i) print $i }
    ' "$package_list"
}

install_missing_packages() {
    local packages missing=() package
    mapfile -t packages < <(listed_packages "$@")
    ((${#packages[@]} > 0)) || die "no packages listed for $* in $package_list"
    for package in "${packages[@]}"; do
        if [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) != ii* ]]; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi

    local as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || die "not root and no sudo: install ${missing[*]}"
        as_root=(sudo)
    fi
    echo "setup: installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure DIR [CMAKE_ARGS...]; Release unless the arguments say otherwise.
configure() {
    local dir=$1 generator=()
    shift
    # An existing build dir keeps the generator it was made with.
    [[ -f "$dir/CMakeCache.txt" ]] || generator=(-G Ninja)
    cmake -S "$repo" -B "$dir" "${generator[@]}" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DSKRIBAL_BUILD_BENCH=OFF "$@"
}

# run_suite DIR: builds DIR and runs every test there; returns ctest's status.
run_suite() {
    cmake --build "$1" && (cd "$1" && ctest --output-on-failure --no-tests=error)
}

(($# == 1)) || usage
mode=$1
[[ $mode == run || $mode == test ]] || usage

if [[ $mode == run ]]; then
    install_missing_packages run
else
    install_missing_packages run test
fi
configure "$build"

case $mode in
run)
    cmake --build "$build" --target skribal
    exec "$build/app/skribal"
    ;;
test)
    status=0
    run_suite "$build" || status=$?
    echo "setup: the same tests with AddressSanitizer and UBSan, in $sanitize_build"
    configure "$sanitize_build" -DCMAKE_BUILD_TYPE=Debug -DSKRIBAL_SANITIZE=ON
    run_suite "$sanitize_build" || status=$?
    exit "$status"
    ;;
esac
