#!/usr/bin/env bash
# Prepares the Wine prefix that the game and its tests run in, and prints its
# path on standard output.
#
#   bash scripts/wine-prefix.sh              # create (once) and print the path
#   bash scripts/wine-prefix.sh --copy DIR   # also copy it afresh to DIR (one per worker)
#   bash scripts/wine-prefix.sh --keep DIR   # copy it to DIR unless DIR is a copy already
#
# Wine writes the menu, caption and dialog fonts into a prefix for the locale
# that `wineboot` runs under: a prefix made under C draws Japanese texts as
# empty boxes. So the prefix is made under ja_JP.UTF-8 (generated here when
# missing), and programs run in it under that locale too (scripts/wine-env.sh
# sets both up for a shell, from scripts/wine.env).
#
# The prefix lives in build/wine/prefix (TESSARO_WINE_PREFIX overrides it),
# never in ~/.wine. A stamp file marks it complete; an incomplete or outdated
# prefix is made anew. Several callers at once wait for one another.
set -euo pipefail

copy_to=
keep=
case ${1:-} in
    --copy | --keep)
        copy_to=${2:?"usage: wine-prefix.sh [--copy DIR | --keep DIR]"}
        [ "$1" = --copy ] || keep=1
        ;;
    -h | --help)
        sed -n '2,17s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    "") ;;
    *)
        echo "wine-prefix.sh: unknown argument '$1' (try --help)" >&2
        exit 2
        ;;
esac
# Paths given are taken from the caller's folder.
[ -z "$copy_to" ] || copy_to=$(realpath -m "$copy_to")
prefix=$(realpath -m "${TESSARO_WINE_PREFIX:-$(dirname "$0")/../build/wine/prefix}")
stamp=$prefix/.tessaro-prefix

# The Japanese locale must exist, or LANG=ja_JP.UTF-8 silently means code
# page 1252 and nothing changes.
have_locale() { locale -a 2> /dev/null | grep -qix 'ja_JP\.utf-\{0,1\}8'; }
if ! have_locale; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The locale ja_JP.UTF-8 is missing. Run as root:" >&2
        echo "  sed -i 's/^# *\\(ja_JP.UTF-8 UTF-8\\)/\\1/' /etc/locale.gen && locale-gen" >&2
        exit 1
    fi
    if grep -q '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
        sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
    fi
    echo "Generating the locale ja_JP.UTF-8" >&2
    locale-gen > /dev/null
    have_locale || {
        echo "error: locale-gen did not produce ja_JP.UTF-8" >&2
        exit 1
    }
fi

# shellcheck source=wine-env.sh
source "$(dirname "$0")/wine-env.sh" --prefix "$prefix"
version=$(wine --version)

mkdir -p "$(dirname "$prefix")"
exec 9> "$prefix.lock"
flock 9
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$version" ]; then
    echo "Creating the Wine prefix $prefix (about 10 s)" >&2
    rm -rf "$prefix"
    # Without a display wineboot has nothing to show; keep it off any X server.
    if ! DISPLAY= wineboot -i > /dev/null 2>&1; then
        echo "error: wineboot failed for $prefix" >&2
        exit 1
    fi
    # Wait until the server has written the registry to disk.
    wineserver -w
    echo "$version" > "$stamp"
fi
flock -u 9

if [ -n "$keep" ] && [ -f "$copy_to/.tessaro-prefix" ] && [ "$(cat "$copy_to/.tessaro-prefix")" = "$version" ]; then
    prefix=$copy_to
elif [ -n "$copy_to" ]; then
    # A server still running on an earlier copy would write into the new one.
    if [ -d "$copy_to" ]; then
        WINEPREFIX=$copy_to wineserver -k 2> /dev/null || true
    fi
    rm -rf "$copy_to"
    mkdir -p "$(dirname "$copy_to")"
    cp -a "$prefix" "$copy_to"
    prefix=$copy_to
fi
echo "$prefix"
