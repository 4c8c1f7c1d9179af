#!/bin/sh
# The window opens where it was left: a run with --window keeps its size in window.json, a
# later run without it opens at the kept size and keeps it again; a kept file that does not
# read is passed over. Usage: window_placement_under_xvfb.sh POPSTACK UNDER_XVFB
set -eu
game=$1
xvfb=$2
d=$(mktemp -d "${TMPDIR:-/tmp}/popstack-window_placement-XXXXXX")
export XDG_CACHE_HOME="$d/cache"
run() { "$xvfb" "$game" --data-dir "$d" --frames 20 "$@" >"$d/out" 2>&1 || { cat "$d/out"; exit 1; }; }
fail() { echo "$1: $(cat "$d/window.json" 2>/dev/null)" >&2; exit 1; }

run --window 600x800
grep -q '"width":600' "$d/window.json" || fail "the asked size is not kept"
grep -q '"height":800' "$d/window.json" || fail "the asked size is not kept"

printf '{"x":40,"y":30,"width":700,"height":900,"fullscreen":false}\n' >"$d/window.json"
run
grep -q '"width":700' "$d/window.json" || fail "the kept size was not used"
grep -q '"height":900' "$d/window.json" || fail "the kept size was not used"

printf '{"width": "huge"}' >"$d/window.json"
run
grep -q '"width":540' "$d/window.json" || fail "a kept file that does not read was used"
rm -rf "$d"
