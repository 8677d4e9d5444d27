#!/usr/bin/env bash
# The Windows lorvanta-convert, under wine, against the Linux one: each
# collects Genesis into its own copy of the same empty database, the signs
# then get renderings of their own, and each converts Genesis again. The
# outputs must be byte for byte the same, and so must every row of every
# table on every column but the clock-stamped pkey.
# Usage: genesis_like_linux.sh WINE WINDOWS-CONVERT LINUX-CONVERT GENESIS
set -euo pipefail
wine=$1 windows=$2 linux=$3 genesis=$4

# Hebrew letters and a blank in the folder: the Windows run gets them in
# every path it is given.
work="$(mktemp -d)/בראשית genesis"
trap 'rm -rf "$(dirname "$work")"' EXIT
mkdir "$work"
template="$(dirname "$windows")/DataBases/dbLorvanta.db"
cp "$template" "$work/windows.db"
cp "$template" "$work/linux.db"

# wine reads its arguments in the locale's encoding.
export LC_ALL=C.UTF-8
windows_path() { winepath -w "$1"; }
run_windows() {
  "$wine" "$windows" --db "$(windows_path "$work/windows.db")" "$@"
}
run_linux() {
  "$linux" --db "$work/linux.db" "$@"
}

run_windows --collect "$(windows_path "$genesis")" >"$work/windows-collect.out"
run_linux --collect "$genesis" >"$work/linux-collect.out"
for db in windows linux; do
  sqlite3 "$work/$db.db" "update Items set itm_PhoneticSign = '[' || _id || ']'"
done
run_windows <"$genesis" >"$work/windows-convert.out"
run_linux <"$genesis" >"$work/linux-convert.out"

# Every table, ordered by _id; of pkey only how many there are and how long.
dump() {
  local db=$1 table columns
  for table in $(sqlite3 "$db" "select name from sqlite_master where type = 'table' order by name"); do
    columns=$(sqlite3 "$db" "select group_concat(name, ', ') from pragma_table_info('$table') where name <> 'pkey'")
    echo "== $table"
    sqlite3 -quote "$db" "select $columns from $table order by _id"
    if [ -n "$(sqlite3 "$db" "select name from pragma_table_info('$table') where name = 'pkey'")" ]; then
      sqlite3 "$db" "select 'pkey', count(pkey), count(distinct pkey), min(length(pkey)), max(length(pkey)) from $table"
    fi
  done
}
dump "$work/windows.db" >"$work/windows-rows.txt"
dump "$work/linux.db" >"$work/linux-rows.txt"

items=$(sqlite3 "$work/linux.db" "select count(*) from Items")
if [ "$items" -eq 0 ]; then
  echo "the Linux build collected no signs: nothing to compare" >&2
  exit 1
fi
status=0
for result in collect.out convert.out rows.txt; do
  if ! diff -q "$work/linux-$result" "$work/windows-$result" >/dev/null; then
    echo "Windows and Linux differ in $result:" >&2
    diff "$work/linux-$result" "$work/windows-$result" | head -20 >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "Genesis: output and all rows ($items signs) the same on Windows and Linux"
exit "$status"
