#!/usr/bin/env bash
# Builds the fuzz preset and runs every target for SECONDS each (default 30) on a copy of its
# seed corpus, so what it finds stays out of the repository until someone adds it on purpose.
# A crash leaves its input in build/fuzz/findings/TARGET/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 6 --target fuzz_content fuzz_settings fuzz_script fuzz_image fuzz_save fuzz_pack fuzz_raster
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for t in content settings script image save pack raster; do
  work="build/fuzz/corpus/$t" findings="build/fuzz/findings/$t"
  rm -rf "$work" && mkdir -p "$work" "$findings" && cp "fuzz/corpus/$t/"* "$work/"
  echo "fuzz_$t: ${seconds} s"
  if ! "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$work" > "$findings/log.txt" 2>&1; then
    echo "fuzz_$t FAILED; see $findings/log.txt"; tail -40 "$findings/log.txt"; status=1
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$findings/log.txt" | tail -2 || true
  fi
done
exit $status
