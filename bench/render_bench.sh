#!/usr/bin/env bash
# Windowed render benchmark: the engine demo under a virtual X server on Mesa's software rasteriser,
# 600 frames at 1280x720 with two rasteriser threads, at a quality level (default 2).
# Prints the mean and 99th-percentile frame time that cabinroad's --summary reports.
#   bench/render_bench.sh [build-dir] [runs] [quality]
set -euo pipefail
build="${1:-build}"
runs="${2:-1}"
quality="${3:-2}"
exe="$build/cabinroad"
[ -x "$exe" ] || { echo "render_bench: $exe not found; build it first (ninja -C $build cabinroad)" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "render_bench: xvfb-run is not installed" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in $(seq 1 "$runs"); do
  line="$(LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --scene EngineDemo --frames 600 --window 1280x720 --quality "$quality" --profile "$work/profile-$run.sqlite" --summary \
    2> "$work/log-$run.txt" | tail -n 1)"
  mean="$(sed -n 's/.*"frame_ms_mean": *\([0-9.]*\).*/\1/p' <<< "$line")"
  p99="$(sed -n 's/.*"frame_ms_p99": *\([0-9.]*\).*/\1/p' <<< "$line")"
  if [ -z "$mean" ]; then
    echo "render_bench: run $run gave no frame times; log:" >&2
    cat "$work/log-$run.txt" >&2
    exit 1
  fi
  printf 'run %s: frame_ms_mean %.2f  frame_ms_p99 %.2f  (EngineDemo, quality %s, 600 frames, 1280x720, LP_NUM_THREADS=2)\n' \
    "$run" "$mean" "$p99" "$quality"
done
