#!/usr/bin/env bash
# How long jwkeys.exe takes under Wine from its process start to the first
# key the stand-in Jw_cad window receives, and to its exit; median of
# several runs after a warm-up run.
#
#   bash bench/exe_startup.sh [RUNS]      (default 9)
#
# Builds the windows preset's jwkeys and jwkeys_standin when needed. Uses
# $DISPLAY or an Xvfb of its own, and $WINEPREFIX or tests/wine-run.sh's.
# Times come from one clock (QueryPerformanceCounter in the launcher and in
# the stand-in), so they include Wine's process start and nothing of bash.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
runs="${1:-9}"

cmake --preset windows >/dev/null
cmake --build --preset windows --target jwkeys jwkeys_standin >/dev/null
exe="$root/build/windows/app/jwkeys.exe"
standin="$root/build/windows/tests/e2e/jwkeys_standin.exe"

source tests/e2e/session.sh
export LC_ALL=ja_JP.UTF-8
work="$(mktemp -d /tmp/jwkeys-bench.XXXXXX)"
trap 'stop_session; rm -rf "$work"' EXIT
ensure_display

# One run in a fresh folder: prints "first_key_ms exit_ms" (first_key_ms is
# - when no key arrived).
one_run() {
  local dir="$work/run$RANDOM$RANDOM"
  mkdir "$dir" && cd "$dir"
  cp "$exe" jwkeys.exe
  printf '\xEF\xBB\xBFhq\r\nfile=C:\\jww\\bench.jww\r\n' >JWC_TEMP.TXT
  start_standin "$standin" --title "bench.jww - jw_win"
  launch "$standin" "$1" "$2" >/dev/null || true
  finish_standin
  awk '$1 == "start" {s = $2} $1 == "exit" {e = $3} END {printf "%s ", (e - s) / 1000}' launch.log
  awk -v s="$(awk '$1 == "start" {print $2}' launch.log)" \
    '$1 == "t0" {t = $2} END {print (t ? (t - s) / 1000 : "-")}' standin.log
  cd "$root"
}

# A baseline run without the stand-in window: prints "- exit_ms". The
# stand-in program itself serves as the baseline program; with "quit"
# already there it shows its window and closes it at its first timer tick.
base_run() {
  local dir="$work/base$RANDOM$RANDOM"
  mkdir "$dir" && cd "$dir"
  cp "$standin" standin.exe
  touch quit
  launch "$standin" standin.exe "$1" >/dev/null || true
  awk '$1 == "start" {s = $2} $1 == "exit" {e = $3} END {print "- " (e - s) / 1000}' launch.log
  cd "$root"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

measure() {  # measure LABEL PROGRAM COMMAND_LINE (PROGRAM "-": a baseline run)
  local i first=() total=() t k
  for ((i = 0; i < runs; i++)); do
    if [[ "$2" == - ]]; then
      read -r k t < <(base_run "$3")
    else
      read -r t k < <(one_run "$2" "$3")
    fi
    total+=("$t")
    [[ "$k" != - ]] && first+=("$k")
  done
  printf '| %s | %s | %s |\n' "$1" \
    "$( ((${#first[@]})) && printf '%s\n' "${first[@]}" | median || echo -)" \
    "$(printf '%s\n' "${total[@]}" | median)"
}

one_run jwkeys.exe "jwkeys.exe a 0" >/dev/null  # warm-up: Wine's first program starts slowly

echo "jwkeys.exe: $(stat -c %s "$exe") bytes; median of $runs runs, ms from process start"
echo "(load average: $(cut -d' ' -f1-3 /proc/loadavg))"
echo
echo "| command line | first key | exit |"
echo "|---|---|---|"
measure "baseline: a Windows program that exits at once" - "standin.exe --bad-option x"
measure "baseline: a program that shows a minimised window and closes it" - \
  "standin.exe --title base --show min"
measure "jwkeys.exe (no arguments: no window search, no keys)" jwkeys.exe "jwkeys.exe"
measure "jwkeys.exe a 0" jwkeys.exe "jwkeys.exe a 0"
measure "jwkeys.exe a 0.5" jwkeys.exe "jwkeys.exe a 0.5"
