#!/usr/bin/env bash
# Whole processes on the 1,000,000-entity drawing, each run in turn so that
# all of them see the same machine: `wc -l` (the floor), `jwc info`, the
# Python reader (bench/py_reader.py), and `jwc resave`, for this build and,
# when given, a baseline build beside it. Prints the median wall time and
# the median peak resident memory of each, and the ratios the throughput
# goals are stated in. Wall times are taken in nanoseconds around each
# process; the rounds interleave the programs, so that a busy moment of the
# machine falls on all of them alike.
#
# usage: [NO_PY=1] bench/process.sh [RUNS] [BASELINE_BUILD_DIR]
#   NO_PY=1              leaves out the Python reader (seven seconds a round)
#   RUNS                 rounds (default 5; take at least 11 to compare builds)
#   BASELINE_BUILD_DIR   a native build of the baseline commit, for example
#                        made by: git worktree add /tmp/baseline daad626 &&
#                        (cd /tmp/baseline && cmake --preset native &&
#                        cmake --build build/native --target jwc)
# To compare with landed commits, bench/compare_rev.sh REV... builds them
# itself and adds `jwc resave --polylines`.
# Build this tree first: cmake --build build/native --target jwc bench_reader
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/rounds.sh"
runs=${1:-5}
base=${2:-}
build="$here/build/native"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

file="$work/drawing.txt"
"$build/bench/bench_reader" --write-drawing="$file"
size=$(stat -c %s "$file")
echo "file: $size bytes, $(wc -l <"$file") lines"

declare -A cmds
order=(wc info py resave)
[[ "${NO_PY:-}" == 1 ]] && order=(wc info resave)
cmds[wc]="wc -l $file"
cmds[info]="$build/tools/jwc/jwc info $file"
cmds[py]="python3 $here/bench/py_reader.py $file"
cmds[resave]="$build/tools/jwc/jwc resave $file $work/out.txt"
if [[ -n "$base" ]]; then
  order+=(base_info base_resave)
  cmds[base_info]="$base/tools/jwc/jwc info $file"
  cmds[base_resave]="$base/tools/jwc/jwc resave $file $work/out_base.txt"
fi

declare -A times mems cpus
run_rounds "$runs" "$work" "${order[@]}"
if [[ -n "$base" ]] && ! cmp -s "$work/out.txt" "$work/out_base.txt"; then
  echo "resave output differs from the baseline's" >&2
  exit 1
fi

declare -A mt mm
printf '%-12s %10s %12s %14s\n' run "time (ms)" "peak (MiB)" "peak / file"
for k in "${order[@]}"; do
  mt[$k]=$(echo "${times[$k]}" | median)
  mm[$k]=$(echo "${mems[$k]}" | median)
  awk -v k="$k" -v t="${mt[$k]}" -v m="${mm[$k]}" -v s="$size" \
    'BEGIN {printf "%-12s %10.1f %12.1f %14.2f\n", k, t / 1000, m / 1024, m * 1024 / s}'
done
if [[ -n "${mt[py]:-}" ]]; then
  awk -v p="${mt[py]}" -v i="${mt[info]}" 'BEGIN {printf "Python reader / jwc info: %.1fx\n", p / i}'
fi
if [[ -n "$base" ]]; then
  awk -v b="${mt[base_info]}" -v n="${mt[info]}" \
    'BEGIN {printf "jwc info, this build / baseline: %.3f\n", n / b}'
  awk -v b="${mt[base_resave]}" -v n="${mt[resave]}" \
    'BEGIN {printf "jwc resave, this build / baseline: %.3f (baseline / this: %.2fx)\n", n / b, b / n}'
fi
