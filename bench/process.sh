#!/usr/bin/env bash
# Whole processes on the 1,000,000-entity drawing, each run in turn so that
# all of them see the same machine: `wc -l` (the floor), `jwc info`, the
# Python reader (bench/py_reader.py), and `jwc resave`, for this build and,
# when given, a baseline build beside it. Prints the median wall time and
# the median peak resident memory of each, and the ratios the throughput
# goals are stated in.
#
# usage: bench/process.sh [RUNS] [BASELINE_BUILD_DIR]
#   RUNS                 rounds (default 5)
#   BASELINE_BUILD_DIR   a native build of the baseline commit, for example
#                        made by: git worktree add /tmp/baseline daad626 &&
#                        (cd /tmp/baseline && cmake --preset native &&
#                        cmake --build build/native --target jwc)
# Build this tree first: cmake --build build/native --target jwc bench_reader
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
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
cmds[wc]="wc -l $file"
cmds[info]="$build/tools/jwc/jwc info $file"
cmds[py]="python3 $here/bench/py_reader.py $file"
cmds[resave]="$build/tools/jwc/jwc resave $file $work/out.txt"
if [[ -n "$base" ]]; then
  order+=(base_info base_resave)
  cmds[base_info]="$base/tools/jwc/jwc info $file"
  cmds[base_resave]="$base/tools/jwc/jwc resave $file $work/out_base.txt"
fi

declare -A times mems
for ((r = 0; r < runs; r++)); do
  for k in "${order[@]}"; do
    # %e wall seconds, %M peak resident KiB
    if ! /usr/bin/time -o "$work/time" -f "%e %M" ${cmds[$k]} >/dev/null 2>"$work/err"; then
      cat "$work/err" >&2
      exit 1
    fi
    read -r t m <"$work/time"
    times[$k]+="$t "
    mems[$k]+="$m "
  done
done
if [[ -n "$base" ]] && ! cmp -s "$work/out.txt" "$work/out_base.txt"; then
  echo "resave output differs from the baseline's" >&2
  exit 1
fi

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
declare -A mt mm
printf '%-12s %10s %12s %14s\n' run "time (ms)" "peak (MiB)" "peak / file"
for k in "${order[@]}"; do
  mt[$k]=$(echo "${times[$k]}" | median)
  mm[$k]=$(echo "${mems[$k]}" | median)
  awk -v k="$k" -v t="${mt[$k]}" -v m="${mm[$k]}" -v s="$size" \
    'BEGIN {printf "%-12s %10.0f %12.1f %14.2f\n", k, t * 1000, m / 1024, m * 1024 / s}'
done
awk -v p="${mt[py]}" -v i="${mt[info]}" 'BEGIN {printf "Python reader / jwc info: %.1fx\n", p / i}'
if [[ -n "$base" ]]; then
  awk -v b="${mt[base_resave]}" -v n="${mt[resave]}" \
    'BEGIN {printf "baseline resave / resave: %.1fx\n", b / n}'
fi
