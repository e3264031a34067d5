#!/usr/bin/env bash
# Builds the Debian package from a clean checkout of the sources and checks what it holds and what it depends on.
# Usage: check_package.sh <source folder>
set -euo pipefail

sources=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only what is committed: a file that the repository lacks must not reach the package by accident.
git clone --quiet --no-hardlinks "$sources" "$work/karvon"
(cd "$work/karvon" && scripts/package) >"$work/package.log" 2>&1 || {
    tail -n 50 "$work/package.log"
    echo "scripts/package failed" >&2
    exit 1
}
shopt -s nullglob
debs=("$work"/karvon/build/karvon_*.deb)
((${#debs[@]} == 1)) || { echo "expected one package, found ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's#^\./#/#')
for file in \
    /usr/lib/karvon/karvon /usr/bin/karvon \
    /usr/lib/karvon/lang/czech.lng /usr/lib/karvon/lang/english.lng /usr/lib/karvon/lang/slovak.lng \
    /usr/share/applications/karvon.desktop /usr/share/metainfo/cz.karvon.karvon.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/karvon.svg; do
    grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/karvon.png" <<<"$contents" ||
        fail "the package lacks the ${size} pixel icon"
done
for folder in sazby doc; do
    for file in "$work/karvon/$folder"/*; do
        grep -qx "/usr/lib/karvon/$folder/$(basename "$file")" <<<"$contents" || fail "the package lacks $folder/$(basename "$file")"
    done
done

# The program itself, and its icons as pictures of their size.
dpkg-deb --extract "$deb" "$work/root"
[[ $(file "$work/root/usr/lib/karvon/karvon") == *"ELF 64-bit"* ]] || fail "the program is not an executable"
for size in 16 256; do
    [[ $(file "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/karvon.png") == *"PNG image data, $size x $size,"* ]] ||
        fail "the ${size} pixel icon is not a PNG of that size"
done
desktop-file-validate "$work/root/usr/share/applications/karvon.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/cz.karvon.karvon.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate"

# Every package named in the relations must be one of Debian 12's.
for field in Depends Recommends; do
    relations=$(dpkg-deb --field "$deb" "$field")
    [[ $field != Depends || -n $relations ]] || fail "the package depends on nothing"
    while read -r name; do
        [[ -n $name ]] || continue
        # Read whole first: grep -q would close the pipe early, and pipefail take that for a failure.
        origins=$(apt-cache policy "$name" 2>/dev/null)
        grep -Eq '^ +[0-9]+ .* bookworm(-updates|-security)?/' <<<"$origins" ||
            fail "$field names $name, which is not a Debian 12 package"
    done < <(tr ',|' '\n\n' <<<"$relations" | sed 's/([^)]*)//; s/:any//; s/^ *//; s/ *$//')
done

((failures == 0)) || exit 1
echo "$(basename "$deb"): $(wc -l <<<"$contents") entries; Depends: $(dpkg-deb --field "$deb" Depends)"
