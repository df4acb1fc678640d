#!/bin/sh
# Runs one test in an environment of its own:
#
#     isolated_test.sh [NAME=VALUE]... -- COMMAND [ARG]...
#
# No QT_* or FONTCONFIG_* variable of the caller reaches the test, whatever its name (a
# HiDPI desktop's QT_SCALE_FACTOR, a platform theme, a fontconfig file); the NAME=VALUE
# settings given here are the test's own and are set after that. HOME and the XDG
# folders are fresh folders of the test, removed when it ends, so no user configuration
# (Qt's, fontconfig's, LibreOffice's) takes part and nothing is written into the
# caller's home. Exits with the test's status.

set -u

for name in $(env | sed -n 's/^\(\(QT\|FONTCONFIG\)_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$name"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skribal-test.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
for folder in home config data cache state runtime; do
    mkdir -m 700 "$scratch/$folder" || exit 1
done
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_STATE_HOME="$scratch/state"
export XDG_RUNTIME_DIR="$scratch/runtime"
# The system folders as the XDG base directory defaults give them, not as the caller set them.
export XDG_CONFIG_DIRS=/etc/xdg
export XDG_DATA_DIRS=/usr/local/share:/usr/share

while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case $1 in
    *=*) export "$1" ;;
    *)
        echo "isolated_test.sh: not NAME=VALUE: $1" >&2
        exit 2
        ;;
    esac
    shift
done
if [ $# -lt 2 ]; then
    echo "usage: isolated_test.sh [NAME=VALUE]... -- COMMAND [ARG]..." >&2
    exit 2
fi
shift

"$@"
