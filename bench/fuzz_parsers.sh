#!/usr/bin/env bash
# The long fuzzing run: every parser fuzz target for a million inputs or more (two million by
# default), four at a time, printing each one's executions and coverage. A target that finds
# anything stops there and the run exits non-zero; its input is in build-fuzz/findings/.
# Usage: bench/fuzz_parsers.sh [RUNS] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-2000000}"
shift || true
exec "$root/scripts/fuzz" --runs "$runs" --jobs "${POPSTACK_FUZZ_JOBS:-4}" "$@"
