#!/usr/bin/env bash
# The library's own benchmarks for this build and a baseline build, one after
# the other in the same run: the number forms, reading the exchange file
# (4x drawing, warm heap) and the whole-model re-output. Prints the median
# lines of each (three repetitions), this build first.
#
# usage: bench/compare.sh BASELINE_BUILD_DIR
#   BASELINE_BUILD_DIR   a native build of the baseline commit with the
#                        targets bench_myfunc bench_reader bench_entall (see
#                        bench/process.sh for how to make one)
# Build this tree first:
#   cmake --build build/native --target bench_myfunc bench_reader bench_entall
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:?give the baseline build folder}
reps=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)

run() {  # run LABEL PROGRAM FILTER
  echo "== $1: $(basename "$2") $3"
  "$2" --benchmark_filter="$3" "${reps[@]}" 2>/dev/null | grep -E '_median' || true
}

for item in "bench_myfunc:FloatToText" \
            "bench_reader:OpenTempFile/scale:4" \
            "bench_entall:EntAllAndSave" \
            "bench_entall:EntAllpCurves/[12]000000"; do
  prog=${item%%:*}
  filter=${item#*:}
  run new "$here/build/native/bench/$prog" "$filter"
  run baseline "$base/bench/$prog" "$filter"
done
