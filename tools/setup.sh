#!/usr/bin/env bash
# Sets up a Debian 12 machine for Skribal, builds it, then starts it or tests it.
#
#   bash tools/setup.sh run    install what is missing, build, start the program
#   bash tools/setup.sh test   install what is missing, build, run every test
#
# The packages come from tools/debian-packages.txt: its [run] section for building and
# running, its [test] section as well for testing. apt-get runs only when one is missing,
# or when apt's package lists are missing (the package test needs them), through sudo
# unless already root. The build is Release, with Ninja, in build/, and builds everything
# an install needs. The test mode then builds the benchmarks in build-bench/ and runs each
# for one short round, and builds a Debug tree with AddressSanitizer and UBSan in
# build-asan/ and runs every test there too; it fails when any of these fails.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build"
sanitize_build="$repo/build-asan"
bench_build="$repo/build-bench"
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

# Whether apt has package lists: a machine that never ran apt-get update has none.
have_apt_lists() {
    compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null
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
    # The package test asks apt to resolve the package's dependencies: it needs the lists.
    local update=false
    if ((${#missing[@]} > 0)) || { [[ " $* " == *" test "* ]] && ! have_apt_lists; }; then
        update=true
    fi
    $update || return 0

    local as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            ((${#missing[@]} == 0)) || die "not root and no sudo: install ${missing[*]}"
            echo "setup: apt has no package lists, and without root or sudo they cannot be" \
                "fetched (apt-get update): the package test will fail" >&2
            return 0
        fi
        as_root=(sudo)
    fi
    echo "setup: fetching apt's package lists"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    ((${#missing[@]} > 0)) || return 0
    echo "setup: installing ${missing[*]}"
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

# The short-round options of each benchmark program; the bare window is started by the
# start-up benchmark. A program not named here fails the run, to be given its options.
declare -A bench_options=(
    [skribal_bench_translation]="--benchmark_min_time=0.01"
    [skribal_bench_keypath]="--rounds=1 --round_ms=1 --paste_rounds=1"
    [skribal_bench_startup]="--rounds=1 --warmup=0"
    [skribal_bench_bare_window]=started-by-another
)

# run_benchmarks DIR: builds the benchmarks in DIR and runs every one for one short round,
# on Qt's offscreen platform, so that they build and run; their figures are not checked.
run_benchmarks() {
    cmake --build "$1" || return
    local program name status=0 ran=0
    for program in "$1"/bench/skribal_bench_*; do
        [[ -f $program && -x $program ]] || continue
        name=${program##*/}
        if [[ -z ${bench_options[$name]+set} ]]; then
            echo "setup: benchmark $name has no short-round options in tools/setup.sh" >&2
            status=1
            continue
        fi
        [[ ${bench_options[$name]} != started-by-another ]] || continue
        echo "setup: $name ${bench_options[$name]}"
        # A case that cannot be measured is reported ("ERROR OCCURRED") but exits 0; a
        # program that hangs is stopped.
        # shellcheck disable=SC2086 # the options are words
        if ! timeout 600 env QT_QPA_PLATFORM=offscreen "$program" ${bench_options[$name]} \
                >"$program.log" 2>&1 || grep -q "ERROR OCCURRED" "$program.log"; then
            tail -n 40 "$program.log" >&2
            echo "setup: $name failed; its output is in $program.log" >&2
            status=1
        fi
        ran=$((ran + 1))
    done
    ((ran > 0)) || { echo "setup: no benchmark programs in $1/bench" >&2; status=1; }
    return "$status"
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
    # Everything, not the program alone: the README's install commands follow this one.
    cmake --build "$build"
    exec "$build/app/skribal"
    ;;
test)
    status=0
    run_suite "$build" || status=$?
    echo "setup: the benchmarks, built in $bench_build, one short round each"
    configure "$bench_build" -DSKRIBAL_BUILD_BENCH=ON -DBUILD_TESTING=OFF
    run_benchmarks "$bench_build" || status=1
    echo "setup: the same tests with AddressSanitizer and UBSan, in $sanitize_build"
    configure "$sanitize_build" -DCMAKE_BUILD_TYPE=Debug -DSKRIBAL_SANITIZE=ON
    run_suite "$sanitize_build" || status=$?
    exit "$status"
    ;;
esac
