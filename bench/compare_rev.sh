#!/usr/bin/env bash
# This tree's `jwc` beside the `jwc` of landed commits, as whole processes on
# the 1,000,000-entity drawing: `jwc info`, `jwc resave` and
# `jwc resave --polylines` of every build, run by turns (round after round,
# each round every command of every build once), so that a busy moment of
# the machine falls on all of them alike. Prints the median wall time, CPU
# time (all threads, user and system) and peak resident memory of each, the
# peak against the file's size, and the ratios of this build's median wall
# and CPU times to each commit's ("wall/cpu").
#
# usage: bench/compare_rev.sh [-n RUNS] REV...
#   -n RUNS  rounds (default 9)
#   REV      a commit to compare with; each is built once, natively and only
#            the jwc target, in a git worktree /tmp/jwkeys-rev/SHA (kept for
#            the next run; remove with `git worktree remove --force DIR`)
# Build this tree first: cmake --build build/native --target jwc bench_reader
#
# A commit whose `jwc resave` has no --polylines gets no such row (said so
# on the way). The outputs of `jwc resave` must be the same byte for byte in
# every build; the script stops when they are not.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/rounds.sh"
runs=9
if [[ "${1:-}" == -n ]]; then
  runs=$2
  shift 2
fi
(($# > 0)) || { sed -n '2,20p' "$0" >&2; exit 2; }
build="$here/build/native"
[[ -x "$build/tools/jwc/jwc" && -x "$build/bench/bench_reader" ]] ||
  { echo "build this tree first: cmake --build build/native --target jwc bench_reader" >&2; exit 2; }

# Each commit's jwc, built where it is kept.
declare -A jwc
labels=(this)
jwc[this]="$build/tools/jwc/jwc"
for rev in "$@"; do
  sha=$(git -C "$here" rev-parse --verify "$rev^{commit}")
  short=${sha:0:7}
  dir=/tmp/jwkeys-rev/$sha
  if [[ ! -x "$dir/build/native/tools/jwc/jwc" ]]; then
    echo "building $short in $dir (jwc only)" >&2
    [[ -d "$dir" ]] || git -C "$here" worktree add --detach "$dir" "$sha" >/dev/null
    (cd "$dir" && cmake --preset native >/dev/null &&
      nice cmake --build build/native --target jwc >/dev/null)
  fi
  labels+=("$short")
  jwc[$short]="$dir/build/native/tools/jwc/jwc"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/drawing.txt"
"$build/bench/bench_reader" --write-drawing="$file"
size=$(stat -c %s "$file")
echo "file: $size bytes, $(wc -l <"$file") lines; $runs rounds; load average $(cut -d' ' -f1-3 /proc/loadavg)"

# The commands of every build, in the order each round runs them.
declare -A cmds
order=()
for l in "${labels[@]}"; do
  cmds[info/$l]="${jwc[$l]} info $file"
  cmds[resave/$l]="${jwc[$l]} resave $file $work/out.$l"
  order+=("info/$l" "resave/$l")
  if "${jwc[$l]}" resave --help 2>&1 | grep -q -- --polylines; then
    cmds[polylines/$l]="${jwc[$l]} resave --polylines $file $work/outp.$l"
    order+=("polylines/$l")
  else
    echo "$l: jwc resave has no --polylines; no such row for it" >&2
  fi
done

declare -A times mems cpus
run_rounds "$runs" "$work" "${order[@]}"
for l in "${labels[@]:1}"; do
  for out in out outp; do
    if [[ -f "$work/$out.$l" ]] && ! cmp -s "$work/$out.this" "$work/$out.$l"; then
      echo "jwc resave's output ($out) differs between this build and $l" >&2
      exit 1
    fi
  done
done

declare -A mt mc
printf '%-18s %10s %9s %11s %12s' run "time (ms)" "cpu (ms)" "peak (MiB)" "peak / file"
for l in "${labels[@]:1}"; do printf ' %15s' "this / $l"; done
echo
for k in "${order[@]}"; do
  mt[$k]=$(echo "${times[$k]}" | median)
  mc[$k]=$(echo "${cpus[$k]}" | median)
done
for k in "${order[@]}"; do
  m=$(echo "${mems[$k]}" | median)
  awk -v k="$k" -v t="${mt[$k]}" -v c="${mc[$k]}" -v m="$m" -v s="$size" \
    'BEGIN {printf "%-18s %10.1f %9.1f %11.1f %12.2f", k, t / 1000, c / 1000, m / 1024, m * 1024 / s}'
  command=${k%/*}
  if [[ ${k#*/} == this ]]; then
    for l in "${labels[@]:1}"; do
      if [[ -n "${mt[$command/$l]:-}" ]]; then
        awk -v n="${mt[$k]}" -v b="${mt[$command/$l]}" -v nc="${mc[$k]}" -v bc="${mc[$command/$l]}" \
          'BEGIN {printf " %7.3f/%-7.3f", n / b, nc / bc}'
      else
        printf ' %15s' "-"
      fi
    done
  fi
  echo
done
