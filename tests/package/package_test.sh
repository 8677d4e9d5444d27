#!/usr/bin/env bash
# The Debian package that tools/package built, unpacked into a temporary root
# as dpkg would lay it out: its converter, started through the link on the
# PATH, turns Genesis into the same text as the build folder's converter; its
# man pages render, lorvanta-convert's covering every option of --help; its
# English texts are found; lintian passes it; its desktop entry, icon and
# AppStream metadata pass their validators.
# Usage: package_test.sh PACKAGE_DIR BUILD_CONVERTER GENESIS_FILE
set -euo pipefail
package_dir=$1 build_convert=$2 genesis=$3

# In memory where the system offers it: collecting commits every row, and on
# a busy disk each commit's sync costs far more than the conversion itself.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {  # check DESCRIPTION COMMAND...
  local description=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $description" >&2
    failed=$((failed + 1))
  fi
}

debs=("$package_dir"/lorvanta_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "expected one lorvanta_*.deb in $package_dir (tools/package builds it)" >&2
  exit 1
fi
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"
lib=$root/usr/lib/lorvanta
share=$root/usr/share

depends=$(dpkg-deb -f "$deb" Depends)
depends_on() { tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$1"; }
for package in libqt6widgets6 libstdc++6 libsqlite3-0 fonts-sil-ezra; do
  check "the package depends on $package: $depends" depends_on "$package"
done

relative_link() { [ -L "$1" ] && [[ $(readlink "$1") != /* ]]; }
for program in lorvanta lorvanta-convert; do
  check "/usr/bin/$program is a relative link" relative_link "$root/usr/bin/$program"
  check "/usr/bin/$program leads to the program" \
    test "$(readlink -f "$root/usr/bin/$program")" = "$(readlink -f "$lib/$program")"
done
libraries_resolve() { ! ldd "$1" | grep -q "not found"; }
check "every library of lorvanta is on the system" libraries_resolve "$lib/lorvanta"

# The SQLite library comes from libsqlite3-0, which dpkg would have put in
# place; here the host's copy stands in at the same path in the root.
system_sqlite=$(dpkg -L "libsqlite3-0:$(dpkg --print-architecture)" | grep '/libsqlite3\.so\.0$')
mkdir -p "$root$(dirname "$system_sqlite")"
ln -s "$system_sqlite" "$root$system_sqlite"
check "SqliteDll-64/libsqlite3.so leads to libsqlite3-0's library" \
  test "$(readlink -f "$lib/SqliteDll-64/libsqlite3.so")" = "$(readlink -f "$system_sqlite")"

# A database made from the package's empty one, with every sign of Genesis
# collected and given a rendering of its own, so that a wrong lookup shows.
convert=$root/usr/bin/lorvanta-convert
db=$work/genesis.db
cp "$lib/DataBases/dbLorvanta.db" "$db"
check "the packaged converter collects Genesis" "$convert" --db "$db" --collect "$genesis" >/dev/null
sqlite3 "$db" "update Items set itm_PhoneticSign = '<' || _id || '>'"
check "the packaged converter converts Genesis" "$convert" --db "$db" "$genesis" >"$work/package.txt"
"$build_convert" --db "$db" "$genesis" >"$work/build.txt"
check "the packaged converter writes what the build's converter writes" \
  cmp "$work/package.txt" "$work/build.txt"
check "the output has a line for each line of Genesis" \
  test "$(wc -l <"$work/package.txt")" = "$(wc -l <"$genesis")"
no_missing_sign() { ! grep -q '[#%]' "$work/package.txt"; }
check "every sign of Genesis was found in the table" no_missing_sign

# The shipped schemes sit beside the packaged converter, which finds them by name.
schemes_db=$work/schemes.db
cp "$lib/DataBases/dbLorvanta.db" "$schemes_db"
check "the package ships the scheme files" test -s "$lib/Schemes/sbl-academic.tsv" -a -s "$lib/Schemes/sbl-simple.tsv"
check "the packaged converter collects Genesis with a shipped scheme" \
  "$convert" --db "$schemes_db" --collect --fill sbl-academic "$genesis" >/dev/null
check "the packaged converter fills from the other shipped scheme" \
  "$convert" --db "$schemes_db" --fill sbl-simple --replace >/dev/null
"$convert" --db "$schemes_db" "$genesis" >"$work/schemes.txt"
no_placeholder() { ! grep -q '[#%]' "$work/schemes.txt"; }
check "every sign of Genesis has a rendering from the scheme" no_placeholder

# The English texts sit beside the programs: the packaged converter speaks
# English where the locale asks for it, and its own lines under C.
check "the package ships the English texts" test -s "$lib/Translations/lorvanta_en.qm"
english_lines() {
  local db=$work/english.db
  cp "$lib/DataBases/dbLorvanta.db" "$db"
  [ "$(printf '\xD7\x90' | env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 "$convert" --db "$db" --collect)" = \
    "$(printf 'Collecting...\n\xD7\x90 : added\nCollect done')" ] &&
    [ "$(printf '\xD7\x90' | LC_ALL=C LANG=en_US.UTF-8 "$convert" --db "$db" --collect)" = \
      "$(printf 'Bezig met Invoeren....\n\xD7\x90 : Deze waarde bestaat al\nInvoeren afgerond')" ]
}
check "the packaged converter speaks English under an English locale, its own texts under C" english_lines

doc=$share/doc/lorvanta
check "the package has its copyright file" test -s "$doc/copyright"
check "the package has its changelog" gzip -t "$doc/changelog.gz"
lintian_clean() { lintian --fail-on error,warning "$deb" 2>/dev/null >"$work/lintian.txt" || { cat "$work/lintian.txt" >&2; false; }; }
check "lintian finds no error and no warning in the package" lintian_clean

for program in lorvanta lorvanta-convert; do
  check "man renders the man page of $program" man -l "$share/man/man1/$program.1.gz" >"$work/$program.man"
  check "the man page names $program" grep -Eq "^ +$program +- " "$work/$program.man"
done
"$convert" --help >"$work/help.txt"
for option in $(grep -Eo -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
  check "the man page documents $option" grep -qe "$option" "$work/lorvanta-convert.man"
done

desktop=$share/applications/lorvanta.desktop
check "desktop-file-validate accepts lorvanta.desktop" desktop-file-validate "$desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the menu entry's command is on the PATH" test -L "$root/usr/bin/$(entry Exec | cut -d' ' -f1)"
icon=$(entry Icon)
check "the menu entry's icon is there as SVG" test -s "$share/icons/hicolor/scalable/apps/$icon.svg"
png_is_128() { file "$share/icons/hicolor/128x128/apps/$icon.png" | grep -q "PNG image data, 128 x 128"; }
check "the menu entry's icon is there as a 128 px PNG" png_is_128
metainfo=("$share"/metainfo/*.metainfo.xml)
check "appstreamcli validates the metadata" appstreamcli validate --no-net "${metainfo[@]}"
check "appstreamcli finds the metadata's desktop entry and icon" appstreamcli validate-tree --no-net "$root"

echo
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
