#!/usr/bin/env bash
# Crash trials: the real game plays tests/e2e/scripts/crash_play.script (earning and spending
# coins, buying toys, claiming gifts, writing settings) and is killed with SIGKILL, 1,000 times
# at random moments and once at every sync it makes (strace fault injection); each time the
# store is reopened and judged. Prints how many trials lost or tore anything (the goal is none)
# and exits 1 if any did. Extra arguments go to popstack_crash_trials (--random N, --jobs J,
# --seed S, --script FILE, --coins N).
# Usage: bench/crash_trials.sh [build-dir] [options]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build="$1"; shift; fi
cmake --build "$build" --target popstack popstack_crash_trials --parallel 6 >/dev/null
exec "$build/popstack_crash_trials" --random 1000 --sync-points --jobs 6 "$@"
