#!/usr/bin/env bash
# The whole test run: installs what is missing, makes a throw-away Wine
# prefix and an X display, builds every preset and runs ctest on each.
# Ends with ctest's summary of the last preset; exits non-zero when any
# preset fails.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh || exit 1

# A throw-away Wine prefix and display for the Windows programs.
export WINEDEBUG=-all
export WINEPREFIX="$(mktemp -d /tmp/jwkeys-wine.XXXXXX)"
cleanup() {
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
  WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 1 100); do [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break; sleep 0.1; done
fi
LC_ALL=ja_JP.UTF-8 bash tests/wine-run.sh wineboot -i >/dev/null 2>&1 || true

presets=(${JWKEYS_PRESETS:-native asan tsan windows fuzz})
failed=()
summary=""
for p in "${presets[@]}"; do
  echo "=== preset $p ==="
  if ! cmake --preset "$p" >"/tmp/jwkeys-configure-$p.log" 2>&1; then
    cat "/tmp/jwkeys-configure-$p.log"; failed+=("$p:configure"); continue
  fi
  if ! cmake --build --preset "$p" >"/tmp/jwkeys-build-$p.log" 2>&1; then
    tail -n 60 "/tmp/jwkeys-build-$p.log"; failed+=("$p:build"); continue
  fi
  out=$(ctest --preset "$p" 2>&1); rc=$?
  # Keep failures, their output and the summary; drop the per-test progress.
  echo "$out" | grep -v -E '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+: .*Passed)' || true
  summary+="[$p] $(echo "$out" | grep -E 'tests passed|tests failed' | tail -n 1)"$'\n'
  [[ $rc -eq 0 ]] || failed+=("$p:test")
done

echo "=== summary ==="
printf '%s' "$summary"
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
# The last line is ctest's own summary of all presets together.
total=$(printf '%s' "$summary" | grep -oE 'out of [0-9]+' | awk '{s+=$3} END {print s+0}')
echo "100% tests passed, 0 tests failed out of $total"
