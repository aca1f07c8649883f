#!/usr/bin/env bash
# The real jwkeys.exe under Wine, sending a message script to a stand-in
# Jw_cad window, as an external transformation would.
#
# On a fresh Debian 12 machine, as root: installs what is missing, builds the
# Windows programs, starts an X display (Xvfb) and a throw-away Wine prefix,
# shows the stand-in window of the drawing sample.jww, writes JWC_TEMP.TXT
# naming that drawing (Shift_JIS, as Jw_cad writes it) and runs
#
#   jwkeys.exe "{X東京}{ENTER}^c{TAB 2}" 0.2 1
#
# Then prints the keys the window received and the report line jwkeys.exe
# wrote back into the exchange file.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

# A shell does not see locales generated after it started (glibc looks at the
# locale archive once), so after the set-up the demo goes on in a new one.
if [[ -z "${JWKEYS_DEMO_SET_UP:-}" ]]; then
  bash scripts/setup-debian.sh
  JWKEYS_DEMO_SET_UP=1 exec bash "$root/scripts/demo.sh" "$@"
fi
echo "== building the Windows programs (windows preset)"
cmake --preset windows >/tmp/jwkeys-demo-configure.log 2>&1 ||
  { cat /tmp/jwkeys-demo-configure.log; exit 1; }
cmake --build --preset windows --target jwkeys jwkeys_standin >/tmp/jwkeys-demo-build.log 2>&1 ||
  { tail -n 40 /tmp/jwkeys-demo-build.log; exit 1; }
exe="$root/build/windows/app/jwkeys.exe"
standin="$root/build/windows/tests/e2e/jwkeys_standin.exe"

source tests/e2e/session.sh
export LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all
export WINEPREFIX="$(mktemp -d /tmp/jwkeys-demo-wine.XXXXXX)"
work="$(mktemp -d /tmp/jwkeys-demo.XXXXXX)"
cleanup() {
  stop_session
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT
ensure_display
echo "== starting Wine in a new prefix (takes a little while the first time)"
bash tests/wine-run.sh wineboot -i >/dev/null 2>&1 || true

cd "$work"
cp "$exe" jwkeys.exe
printf 'hq\r\nfile=C:\\jww\\sample.jww\r\n' | iconv -f UTF-8 -t CP932 >JWC_TEMP.TXT
echo "== JWC_TEMP.TXT before:"
iconv -f CP932 -t UTF-8 JWC_TEMP.TXT | sed 's/\r$//; s/^/   /'

start_standin "$standin" --title "sample.jww - jw_win" --decoy "other.jww - jw_win"
command_line='jwkeys.exe "{X東京}{ENTER}^c{TAB 2}" 0.2 1'
echo "== running: $command_line"
rc=0
launch "$standin" jwkeys.exe "$command_line" || rc=$?
finish_standin
echo "   exit code $rc"

echo "== the stand-in window \"sample.jww - jw_win\" received:"
# Every key group ends with one more key-up of its last key, a key that is
# already up: that is where a printed line ends.
awk '
  BEGIN { n[13] = "Enter"; n[9] = "Tab"; n[16] = "Shift"; n[17] = "Ctrl"; n[18] = "Alt" }
  /^s?[du][0-9]+ / {
    k = $1; sub(/^s/, "", k); code = substr(k, 2) + 0
    name = (code in n) ? n[code] : (code >= 48 && code <= 90) ? sprintf("%c", code) : code
    up = substr(k, 1, 1) == "u"
    line = line (line ? " " : "") (up ? "up " : "down ") name
    if (!up) { down[code] = 1 } else if (code in down) { delete down[code] } else {
      print "   " line; line = ""
    }
  }
  /^paste / { print "   (Ctrl+V pasted the clipboard text: " substr($0, 7) ")" }
  /^decoy:/ { print "   (a key reached the decoy window: " $0 ")" }
  END { if (line) print "   " line }' standin.log
echo "== JWC_TEMP.TXT after (the report line, Shift_JIS, CR LF):"
iconv -f CP932 -t UTF-8 JWC_TEMP.TXT | sed 's/\r$//; s/^/   /'
od -An -tx1 JWC_TEMP.TXT | sed 's/^/  /'
echo "== jwkeys.dat (the window position, kept for the next run):"
od -An -c jwkeys.dat | sed 's/^/  /'
