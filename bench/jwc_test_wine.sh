#!/usr/bin/env bash
# jwc test under Wine, side by side with what it stands in for: each round
# times `cmd /c` of the frame example's BAT (examples/transform/), one case
# of that example run by `jwc.exe test`, and 20 cases of it with -j 1 and
# with -j 2, in turn, so that a busy moment of the shared machine falls on
# all of them alike. Prints every round and the medians, with the load
# average before and after.
#
#   bash bench/jwc_test_wine.sh [ROUNDS]      (default 5)
#
# Builds the windows preset's jwc, jwkeys and frame_transform when needed.
# Uses $DISPLAY or an Xvfb of its own, and a throw-away Wine prefix; with
# MANAGED=N its X11 windows are unmanaged (no 2 s wait for each destroyed
# window without a window manager, but keys no longer reach the stand-in
# window: the frame case's keys check fails then, and is timed all the same).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
rounds="${1:-5}"

cmake --preset windows >/dev/null
nice cmake --build build/windows --target jwc jwkeys frame_transform >/dev/null
bin="$root/build/windows"

source tests/e2e/session.sh
export LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all
export WINEPREFIX="$(mktemp -d /tmp/jwkeys-bench-wine.XXXXXX)"
work="$(mktemp -d /tmp/jwkeys-bench.XXXXXX)"
trap 'stop_session; /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work" "$WINEPREFIX"' EXIT
ensure_display
wine=(bash "$root/tests/wine-run.sh")
"${wine[@]}" wineboot -i >/dev/null 2>&1 || true
if [[ "${MANAGED:-}" == N ]]; then
  "${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
fi
echo "X11 windows managed: ${MANAGED:-Y, the default of Wine}"

# The example's folder as a user has it: the BAT, its programs, the plan,
# and the cases.
cp examples/transform/frame_and_save.bat examples/transform/sample_plan.txt "$work/"
cp "$bin/examples/transform/frame_transform.exe" "$bin/app/jwkeys.exe" "$bin/tools/jwc/jwc.exe" \
  "$work/"
mkdir -p "$work/tests" "$work/many"
cp examples/transform/tests/*.jwtest examples/transform/tests/*.txt "$work/tests/" 2>/dev/null || true
# 20 cases of the frame that do not check keys, so that they may run side
# by side.
cp examples/transform/tests/frame.before.txt examples/transform/tests/frame.after.txt "$work/many/"
for i in $(seq -w 1 20); do
  grep -v -a '^keys:' examples/transform/tests/frame.jwtest >"$work/many/frame$i.jwtest"
done
cd "$work"
"${wine[@]}" cmd /c exit >/dev/null 2>&1 || true  # wineserver and explorer up

# seconds COMMAND...: the wall time of COMMAND in seconds (3 decimals).
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}
cmd_bat() {
  cp sample_plan.txt JWC_TEMP.TXT
  "${wine[@]}" cmd /c frame_and_save.bat
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %10s %12s %10s %10s\n' round "cmd /c" "test 1 case" "20 -j 1" "20 -j 2"
declare -a a b c d
for r in $(seq 1 "$rounds"); do
  a+=("$(seconds cmd_bat)")
  b+=("$(seconds "${wine[@]}" jwc.exe test tests/frame.jwtest)")
  c+=("$(seconds "${wine[@]}" jwc.exe test -j 1 many)")
  d+=("$(seconds "${wine[@]}" jwc.exe test -j 2 many)")
  printf '%-6s %10s %12s %10s %10s\n' "$r" "${a[-1]}" "${b[-1]}" "${c[-1]}" "${d[-1]}"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-6s %10s %12s %10s %10s\n' median "$(median "${a[@]}")" "$(median "${b[@]}")" \
  "$(median "${c[@]}")" "$(median "${d[@]}")"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
