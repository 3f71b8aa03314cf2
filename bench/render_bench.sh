#!/usr/bin/env bash
# Windowed render benchmark on Mesa's software rasteriser (two threads) at 1280x720 under a virtual
# X server, the stand-in for the phones and small laptops the game is played on.
# Each run times the GL floor (cabin_render_floor: clear and swap, a flat and a textured full-screen
# pass, and what 4x multisampling costs by itself: a 4x picture cleared and resolved, and the
# textured pass drawn into one and resolved), then the autopiloted drive at every quality level and
# the garage, one after another, so a loaded machine slows them alike. Prints each level's mean and p99 over the runs and its ratio to
# the textured floor measured in the same runs:
#   quality 2: mean 7.9 ms, p99 11.2 ms, 1.45x floor
#   bench/render_bench.sh [build-dir] [runs] [frames]
set -euo pipefail
build="${1:-build}"
runs="${2:-3}"
frames="${3:-600}"
exe="$build/cabinroad"
floor="$build/cabin_render_floor"
for f in "$exe" "$floor"; do
  [ -x "$f" ] || { echo "render_bench: $f not found; build it first (ninja -C $build cabinroad cabin_render_floor)" >&2; exit 2; }
done
command -v xvfb-run > /dev/null || { echo "render_bench: xvfb-run is not installed" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS=2
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")

field() { sed -n "s/.*\"$1\": *\([0-9.]*\).*/\1/p" <<< "$2"; }

# One game run: appends "mean p99 draws triangles passes" to $work/<name>.txt.
game() {
  local name="$1" run="$2"; shift 2
  local line
  line="$("${xvfb[@]}" "$exe" "$@" --frames "$frames" --window 1280x720 --profile "$work/profile-$name-$run.sqlite" \
    --summary 2> "$work/log-$name-$run.txt" | tail -n 1)"
  local mean; mean="$(field frame_ms_mean "$line")"
  if [ -z "$mean" ]; then
    echo "render_bench: $name run $run gave no frame times; log:" >&2
    tail -n 20 "$work/log-$name-$run.txt" >&2
    exit 1
  fi
  echo "$mean $(field frame_ms_p99 "$line") $(field draw_calls "$line") $(field triangles "$line") $(field render_passes "$line")" \
    >> "$work/$name.txt"
}

for run in $(seq 1 "$runs"); do
  "${xvfb[@]}" "$floor" --window 1280x720 --frames "$frames" > "$work/floor-$run.txt" 2> "$work/log-floor-$run.txt" || {
    echo "render_bench: the floor did not run; log:" >&2; cat "$work/log-floor-$run.txt" >&2; exit 1; }
  for test in clear flat textured msaa-resolve msaa-textured; do
    sed -n "s/^floor $test: mean \([0-9.]*\) ms, p99 \([0-9.]*\) ms/\1 \2/p" "$work/floor-$run.txt" >> "$work/floor-$test.txt"
  done
  for q in 0 1 2 3; do game "quality$q" "$run" --scene PlayScene --autopilot --quality "$q"; done
  game garage "$run" --scene MainMenu --quality 2
done

mean_of() { awk '{ m += $1; p += $2 } END { printf "%.2f %.2f", m / NR, p / NR }' "$1"; }
read -r floor_mean _ <<< "$(mean_of "$work/floor-textured.txt")"
for test in clear flat textured msaa-resolve msaa-textured; do
  [ -s "$work/floor-$test.txt" ] || continue  # no multisampling here
  read -r m p <<< "$(mean_of "$work/floor-$test.txt")"
  printf 'floor %s: mean %s ms, p99 %s ms\n' "$test" "$m" "$p"
done
report() {
  local label="$1" file="$2"
  read -r m p <<< "$(mean_of "$file")"
  read -r _ _ draws tris passes <<< "$(tail -n 1 "$file")"
  printf '%s: mean %s ms, p99 %s ms, %sx floor  (draw_calls %s, triangles %s, render_passes %s)\n' "$label" "$m" "$p" \
    "$(awk -v a="$m" -v b="$floor_mean" 'BEGIN { printf "%.2f", a / b }')" "$draws" "$tris" "$passes"
}
for q in 0 1 2 3; do report "quality $q" "$work/quality$q.txt"; done
if [ -s "$work/floor-msaa-textured.txt" ]; then
  # Level 3 draws 4x multisampled: against the least such a frame costs, one textured layer resolved.
  read -r ms _ <<< "$(mean_of "$work/floor-msaa-textured.txt")"
  read -r q3 _ <<< "$(mean_of "$work/quality3.txt")"
  printf 'quality 3 against the multisampled textured floor: %sx (that floor is %sx the textured one)\n' \
    "$(awk -v a="$q3" -v b="$ms" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$ms" -v b="$floor_mean" 'BEGIN { printf "%.2f", a / b }')"
fi
report "garage (quality 2)" "$work/garage.txt"
echo "($runs runs of $frames frames each, interleaved; 1280x720, LP_NUM_THREADS=2, Xvfb)"
