#!/usr/bin/env bash
# Monkey soak: plays random scripts (scripts/monkey.py) on the headless runner and fails on any
# crash, sanitizer report or leak. A script that stops itself (exit 1: an item it named was gone)
# is fine; every other failure is not, a content error the run met (exit 3) included.
#   scripts/soak.sh BINARY FRAMES SEED...        e.g. scripts/soak.sh build/ci/src/stickbox 3000 1 2 3
# With SOAK_MEMORY=1 it also records the resident memory every second to soak-SEED-memory.txt.
set -uo pipefail
bin="$1" frames="$2"
shift 2
out="${SOAK_DIR:-build/soak}"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:abort_on_error=1}"
status=0
for seed in "$@"; do
  script="$out/monkey-$seed.txt"
  python3 "$(dirname "$0")/monkey.py" "$seed" "$frames" > "$script"
  "$bin" --headless --frames "$frames" --seed "$seed" --script "$script" --data-dir "$out/data-$seed" \
    --out "$out/shots-$seed" > "$out/run-$seed.log" 2>&1 &
  pid=$!
  if [ "${SOAK_MEMORY:-0}" = 1 ]; then
    : > "$out/soak-$seed-memory.txt"
    while kill -0 "$pid" 2>/dev/null; do
      awk '/VmRSS|VmHWM/ {printf "%s %s ", $1, $2} END {print ""}' "/proc/$pid/status" 2>/dev/null \
        >> "$out/soak-$seed-memory.txt"
      sleep 1
    done
  fi
  wait "$pid"
  rc=$?
  if [ $rc -gt 1 ] || grep -qE "AddressSanitizer|LeakSanitizer|runtime error:|Assertion" "$out/run-$seed.log"; then
    echo "soak seed $seed FAILED (exit $rc); script $script, log $out/run-$seed.log"
    tail -30 "$out/run-$seed.log"
    status=1
  else
    echo "soak seed $seed: $frames frames, exit $rc"
  fi
done
exit $status
