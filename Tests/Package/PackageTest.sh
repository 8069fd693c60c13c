#!/usr/bin/env bash
# The release zip a Windows player downloads: made by CPack from the build's
# configuration (into a folder of its own, so that the build's own package
# is untouched), it must hold exactly the game, the tool and the two
# read-me files in one folder named after it; the read-me files are UTF-8
# text with Windows line ends naming the version; the game is a Windows GUI
# program carrying its icon and the project's version, the tool a console
# program.
#   bash PackageTest.sh CPackConfig.cmake VERSION WINDRES OBJDUMP
set -euo pipefail
config=${1:?"usage: PackageTest.sh CPackConfig.cmake VERSION WINDRES OBJDUMP"}
version=${2:?}
windres=${3:?}
objdump=${4:?}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G ZIP --config "$config" -B "$tmp/out" > "$tmp/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -5 "$tmp/cpack.log")"
name=Tessaro-$version-win64
zip=$tmp/out/$name.zip
[ -f "$zip" ] || fail "no $name.zip: $(ls "$tmp/out")"

# The zip's files, without the folder entries.
listed=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$name/ReadMe-en.txt" "$name/ReadMe-ja.txt" "$name/TessaroWin32.exe" \
    "$name/tessaro.exe" | sort)
[ "$listed" = "$expected" ] || fail "the zip holds: $(paste -sd' ' <<< "$listed")"

mkdir "$tmp/x"
(cd "$tmp/x" && cmake -E tar xf "$zip")
dir=$tmp/x/$name

# The read-me files: UTF-8, every line ended by CR LF, naming the version.
for lang in en ja; do
    readme=$dir/ReadMe-$lang.txt
    iconv -f UTF-8 -t UTF-8 "$readme" > /dev/null 2>&1 || fail "ReadMe-$lang.txt is not UTF-8"
    bare=$(tr -d '\r' < "$readme" | wc -l)
    crlf=$(grep -c $'\r$' "$readme" || true)
    [ "$bare" -gt 10 ] && [ "$crlf" -eq "$bare" ] ||
        fail "ReadMe-$lang.txt: $crlf of $bare lines end in CR LF"
    head -1 "$readme" | grep -q "^Tessaro $version " || fail "ReadMe-$lang.txt does not start with the version"
    grep -q 'TessaroWin32\.exe' "$readme" || fail "ReadMe-$lang.txt does not name the game program"
done
grep -q 'ダイス五五将棋' "$dir/ReadMe-ja.txt" || fail "ReadMe-ja.txt is not the Japanese read-me"

# The programs: the game for the GUI, the tool for the console.
subsystem() { LC_ALL=C "$objdump" -p "$1" | sed -n 's/^Subsystem.*(\(.*\))$/\1/p'; }
[ "$(subsystem "$dir/TessaroWin32.exe")" = "Windows GUI" ] ||
    fail "TessaroWin32.exe is not a Windows GUI program"
[ "$(subsystem "$dir/tessaro.exe")" = "Windows CUI" ] || fail "tessaro.exe is not a console program"

# The game's resources: the icon group with its five sizes and the version.
LC_ALL=C "$windres" -i "$dir/TessaroWin32.exe" -O rc > "$tmp/resources.rc" 2> "$tmp/windres.log" ||
    fail "the resources of TessaroWin32.exe cannot be read: $(cat "$tmp/windres.log")"
res=$tmp/resources.rc
grep -q 'RT_GROUP_ICON' "$res" || fail "TessaroWin32.exe has no icon"
icons=$(grep -c 'RT_ICON \*/' "$res" || true)
[ "$icons" -eq 5 ] || fail "TessaroWin32.exe carries $icons icon pictures, expected 5"
IFS=. read -r major minor patch <<< "$version"
for line in "^ FILEVERSION $major, $minor, $patch, 0\$" "^ PRODUCTVERSION $major, $minor, $patch, 0\$" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "OriginalFilename", "TessaroWin32.exe"'; do
    grep -q "$line" "$res" || fail "the version resource of TessaroWin32.exe lacks: $line"
done
echo "$name.zip: $(paste -sd' ' <<< "$listed"); version $version, 5 icon sizes"
