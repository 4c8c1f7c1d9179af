#!/usr/bin/env bash
# An hour of scripted play with the network off, across every screen: the game must not
# crash, its memory must stay under a fixed bound and stop growing once every screen has been
# seen, and its log must not be flooded by the failures of the requests it keeps making.
#
# Usage: bench/offline_hour.sh [--minutes N] [--build DIR] [--keep]
#   --minutes N   game minutes to play (default 60; the hour takes about a minute headless)
#   --build DIR   the build directory holding popstack (default build/)
#   --keep        keep the data directory (script, log, memory samples) and print where it is
# Exits 0 when every bound holds, 1 when one does not, 2 on bad arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes=60
build="$root/build"
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="${2:?--minutes needs a number}"; shift 2 ;;
    --build) build="${2:?--build needs a directory}"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "offline_hour: unknown argument $1" >&2; exit 2 ;;
  esac
done
case "$minutes" in '' | *[!0-9]*) echo "offline_hour: --minutes needs a whole number" >&2; exit 2 ;; esac
bin="$build/popstack"
[ -x "$bin" ] || { echo "offline_hour: no $bin (build first: ninja -C $build)" >&2; exit 2; }

# The bounds. Memory is the resident set of the process; the log counts lines of popstack.log.
max_rss_kb=$((512 * 1024))     # never above 512 MB
max_growth_kb=$((48 * 1024))   # from the end of the first round to the end of the run
max_lines_per_minute=30        # every line of the log, per game minute (screens log as they open)
max_failure_lines=80           # lines about failed requests (web and ad networks), in all

dir="$(mktemp -d "${TMPDIR:-/tmp}/popstack-offline-hour-XXXXXX")"
cleanup() { if [ "$keep" = 1 ]; then echo "kept $dir"; else rm -rf "$dir"; fi; }
trap cleanup EXIT

# Every web address the game knows about goes out (and fails: the network is off): remote ad
# settings, the connectivity probe, the web clock of the calendar.
cat >"$dir/settings.json" <<'JSON'
{
  "adSettingsUrl": "https://settings.popstack.invalid/ad_settings.json",
  "connectivityProbeUrl": "https://popstack.invalid/ping",
  "webClockUrls": ["https://time.popstack.invalid/now", "https://clock.popstack.invalid/now"]
}
JSON

# One round visits every screen, presses about, lets it run and moves the wall clock so
# that timed rewards come due; rounds repeat until the game minutes are played.
screens=(MainMenu HomeScreen LevelSelection Game Shop Spin DailyReward RewardedVideo
         BubbleBoard ColorPop TwoButtons Piano CCPAScene Splash)
round_seconds=0
round() {
  for s in "${screens[@]}"; do
    echo "load $s"
    echo "wait 0.5"
    # The home screen hands over to the menu at once; the rest stay until left.
    if [ "$s" = HomeScreen ]; then echo "expect scene MainMenu"; else echo "expect scene $s"; fi
    echo "click 270 480"
    echo "wait 1"
    echo "press 270 700"
    echo "wait 2"
    echo "slide 150 700"
    echo "wait 1"
    echo "release"
    echo "wait 15"
    echo "key escape"
    echo "wait 0.5"
  done
  echo "clock +600"
}
round_seconds=$(( ${#screens[@]} * 20 ))
rounds=$(( (minutes * 60 + round_seconds - 1) / round_seconds ))
{
  echo "# $rounds rounds of ${round_seconds} s over ${#screens[@]} screens, network off"
  echo "net off"
  echo "ad fill mediation off"
  echo "ad fill second off"
  echo "wait 5.1"
  echo "click @CCPA.OnAgreeButtonClick"
  echo "expect scene MainMenu"
  for ((i = 0; i < rounds; i++)); do round; done
  echo "load MainMenu"
  echo "wait 1"
  echo "expect scene MainMenu"
} >"$dir/offline.script"

echo "offline_hour: $minutes game minutes ($rounds rounds) with the network off"
start=$(date +%s)
XDG_CACHE_HOME="$dir/cache" "$bin" --headless --data-dir "$dir" --config "$dir/settings.json" \
  --script "$dir/offline.script" >"$dir/stdout" 2>"$dir/stderr" &
pid=$!
# The resident set, sampled every half second with the seconds since start.
: >"$dir/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(( $(date +%s) - start )) $rss" >>"$dir/rss.txt"
  sleep 0.5
done
set +e
wait "$pid"
status=$?
set -e
elapsed=$(( $(date +%s) - start ))

fail=0
check() {  # check WHAT OK DETAIL
  if [ "$2" = 1 ]; then echo "  ok    $1: $3"; else echo "  FAIL  $1: $3"; fail=1; fi
}
check "exit status" "$([ "$status" = 0 ] && echo 1 || echo 0)" "$status"
if [ "$status" != 0 ]; then sed 's/^/        /' "$dir/stderr" | grep -v '^\s*\[' | tail -5; fi

samples=$(wc -l <"$dir/rss.txt")
peak=$(awk 'BEGIN {m = 0} $2 > m {m = $2} END {print m}' "$dir/rss.txt")
# The first round has opened every screen (and filled every cache); after it, no growth.
warm_at=$(( elapsed / rounds + 1 ))
warm=$(awk -v t="$warm_at" '$1 >= t {print $2; exit}' "$dir/rss.txt")
last=$(tail -n 1 "$dir/rss.txt" | awk '{print $2}')
warm=${warm:-$last}
growth=$(( ${last:-0} - ${warm:-0} ))
check "peak memory" "$([ "$peak" -le "$max_rss_kb" ] && echo 1 || echo 0)" \
  "$((peak / 1024)) MB (bound $((max_rss_kb / 1024)) MB, $samples samples)"
check "memory growth" "$([ "$growth" -le "$max_growth_kb" ] && echo 1 || echo 0)" \
  "$((growth / 1024)) MB from $((warm / 1024)) MB after the first round to $((last / 1024)) MB (bound $((max_growth_kb / 1024)) MB)"

log="$dir/popstack.log"
lines=$(wc -l <"$log")
failures='Ad settings|Connectivity probe|Cloud Clock|Web request|Error: Failed to|loaded  interstitial'
failure_lines=$(grep -cE "$failures" "$log" || true)
check "log lines" "$([ "$lines" -le $((max_lines_per_minute * minutes)) ] && echo 1 || echo 0)" \
  "$lines (bound $((max_lines_per_minute * minutes)): $max_lines_per_minute a game minute)"
check "failure lines" "$([ "$failure_lines" -le "$max_failure_lines" ] && echo 1 || echo 0)" \
  "$failure_lines (bound $max_failure_lines)"
echo "  failed requests in the log:"
grep -E "$failures" "$log" | sort | uniq -c | sort -rn | head -n 16 | sed 's/^/        /'
echo "  the most repeated lines:"
sort "$log" | uniq -c | sort -rn | head -n 5 | sed 's/^/        /'
echo "offline_hour: ${elapsed} s of real time; $([ "$fail" = 0 ] && echo passed || echo FAILED)"
exit "$fail"
