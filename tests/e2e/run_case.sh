#!/usr/bin/env bash
# Runs one end-to-end case of jwkeys.exe under Wine against the stand-in
# Jw_cad window, and compares what the stand-in received, the exchange file
# and the window-position file with what the case expects (cases.sh).
#
#   run_case.sh CASE JWKEYS_EXE STANDIN_EXE
#   run_case.sh --list
#
# Needs an X display: uses $DISPLAY, or starts its own Xvfb when it is unset.
# Uses $WINEPREFIX when set (scripts/test.sh makes a throw-away one),
# otherwise the prefix of tests/wine-run.sh. Every wait polls with a
# deadline: the first Wine program of a session may take many seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/cases.sh"

if [[ "${1:-}" == "--list" ]]; then
  declare -F | awk '{print $3}' | sed -n 's/^case_//p'
  exit 0
fi
[[ $# -eq 3 ]] || { echo "usage: run_case.sh CASE JWKEYS_EXE STANDIN_EXE | --list" >&2; exit 2; }
name="$1" jwkeys_exe="$(realpath "$2")" standin_exe="$(realpath "$3")"
declare -F "case_$name" >/dev/null || { echo "no case $name" >&2; exit 2; }

source "$here/session.sh"
export LC_ALL="${LC_ALL:-ja_JP.UTF-8}"
work="$(mktemp -d /tmp/jwkeys-e2e.XXXXXX)"
cleanup() {
  stop_session
  [[ -n "${keep_work:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
ensure_display

# --- The case ------------------------------------------------------------
# What a case may set (defaults here), see cases.sh.
TITLE="plan.jww - jw_win"     # the stand-in's main window
SHOW=normal                   # normal | min | max
DECOYS=()                     # further stand-in options: --decoy/--owned/--hidden TITLE
DRAWING='C:\jww\plan.jww'     # the file= line of the exchange file
ENCODING=utf8bom              # utf8bom | cp932 | none (no exchange file)
ARGS=""                       # the command line after the program name, exactly
KEYS=""                       # the key messages the main window must receive
STATE=""                      # its show state at the first key: normal | min | max
PASTE=""                      # the clipboard text it must see on Ctrl+V
PAUSE_MS=""                   # "A B MS": at least MS between the last A and the next B,
                              # by the times the key events were made
BUSY=""                       # yes: the stand-in reads no message until jwkeys.exe has ended
DIALOG_AFTER=""               # N: after N key messages the stand-in opens a dialog of its own
DIALOG_KEYS=""                # the key messages that dialog must receive
INTRUDER=""                   # N: after N key messages to the stand-in, another program's
                              # window takes the foreground; it must receive no key
SAME_TITLE=""                 # yes: a second stand-in with the same title stands in front;
                              # jwkeys.exe is started by the main stand-in's process, as
                              # Jw_cad starts its BAT, and the second must receive no key
TEMP_AFTER=same               # same | bom:TEXT | cp932:TEXT
DAT_BEFORE=""                 # printf format of a jwkeys.dat written before the run
DAT_AFTER="50 50"             # left and top that jwkeys.dat must hold afterwards, or none
HOLD_CLIPBOARD=""             # yes: the stand-in keeps the clipboard open and answers
                              # jwkeys.exe's error dialog
DIALOG=""                     # a pattern the error dialog's text must match
"case_$name"

cd "$work"
cp "$jwkeys_exe" jwkeys.exe
case "$ENCODING" in
  utf8bom) printf '\xEF\xBB\xBFhq\r\nfile=%s\r\n' "$DRAWING" >JWC_TEMP.TXT ;;
  cp932) printf 'hq\r\nfile=%s\r\n' "$DRAWING" | iconv -f UTF-8 -t CP932 >JWC_TEMP.TXT ;;
  none) ;;
esac
[[ -e JWC_TEMP.TXT ]] && cp JWC_TEMP.TXT temp.before
[[ -n "$DAT_BEFORE" ]] && printf "$DAT_BEFORE" >jwkeys.dat

[[ -n "$INTRUDER" ]] && { start_intruder "$standin_exe" || exit 1; }
start_standin "$standin_exe" --title "$TITLE" --show "$SHOW" "${DECOYS[@]}" \
  ${HOLD_CLIPBOARD:+--hold-clipboard "$HOLD_CLIPBOARD"} ${BUSY:+--busy "$BUSY"} \
  ${DIALOG_AFTER:+--dialog-after "$DIALOG_AFTER"} ${INTRUDER:+--signal-after "$INTRUDER"} \
  ${SAME_TITLE:+--child jwkeys.exe} || { cat standin.log; exit 1; }
[[ -n "$SAME_TITLE" ]] && { start_other_standin "$standin_exe" --title "$TITLE" || exit 1; }
# The stand-in's launcher starts jwkeys.exe with exactly this command line,
# as Jw_cad's BAT would, without Wine's own argument quoting in between.
rc=0
if [[ -n "$SAME_TITLE" ]]; then
  launch_from_standin "jwkeys.exe${ARGS:+ $ARGS}" || rc=$?
else
  launch "$standin_exe" jwkeys.exe "jwkeys.exe${ARGS:+ $ARGS}" || rc=$?
fi
touch resume  # the BAT has ended: a busy stand-in reads its messages again
finish_standin || exit 1

# --- Checks ----------------------------------------------------------------
fail=0
check() {  # check WHAT EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    fail=1
  fi
}
# Wine delivers keys pressed while Alt is down as WM_SYSKEY*; both count.
key_lines="$(grep -E '^s?[du][0-9]+ ' standin.log || true)"
actual_keys="$(awk '{print $1}' <<<"$key_lines" | sed 's/^s//' | paste -sd' ')"
check "exit code" 0 "$rc"
check keys "$KEYS" "$actual_keys"
check "keys to decoys" "" "$(grep '^decoy:' standin.log | paste -sd' ' || true)"
check "keys to the dialog" "$DIALOG_KEYS" \
  "$(sed -n 's/^popup:s\?\([du][0-9]*\) .*/\1/p' standin.log | paste -sd' ')"
[[ -n "$DIALOG_AFTER" ]] && check "dialog in front" "popup open" "$(grep '^popup open' standin.log || true)"
if [[ -n "$INTRUDER" ]]; then
  check "intruder took the foreground" front "$(awk '$1 == "front" {print $1}' intruder.log)"
  check "keys to the intruder" "" "$(grep -E '^s?[du][0-9]+ ' intruder.log | paste -sd' ' || true)"
fi
if [[ -n "$SAME_TITLE" ]]; then
  # The second window stands in front: a search for the first match finds it.
  check "first window of the title" "first-match other" "$(grep '^first-match' standin.log || true)"
  check "keys to the second stand-in" "" "$(grep -E '^s?[du][0-9]+ ' other.log | paste -sd' ' || true)"
fi
if [[ -n "$BUSY" ]]; then
  # jwkeys.exe ended, report written, while the stand-in still read nothing.
  exit_us="$(awk '$1 == "exit" {print $3}' launch.log)"
  awake_us="$(awk '$1 == "awake" {print $2}' standin.log)"
  ((${exit_us:-0} > 0 && ${exit_us:-0} < ${awake_us:-0})) ||
    { echo "FAIL busy: jwkeys.exe ended at ${exit_us:-?} us, the stand-in woke at ${awake_us:-?} us"; fail=1; }
fi
# Decoys prove something only when a window search meets them first.
if ((${#DECOYS[@]})); then
  zorder="$(sed -n 's/^zorder //p' standin.log)"
  [[ "$zorder" == *decoy*main ]] || { echo "FAIL decoys not in front: zorder $zorder"; fail=1; }
fi
[[ -n "$STATE" ]] && check "show state" "state $STATE" "$(grep '^state ' standin.log || true)"
[[ -n "$PASTE" ]] && check pasted "paste $PASTE" "$(grep '^paste ' standin.log || true)"
if [[ -n "$DIALOG" ]]; then
  dialog="$(sed -n 's/^dialog //p' standin.log)"
  # shellcheck disable=SC2053 # DIALOG is a pattern
  [[ "$dialog" == $DIALOG ]] || { echo "FAIL error dialog: '$dialog' is not like '$DIALOG'"; fail=1; }
  check "window behind the dialog" "form min" "$(grep '^form ' standin.log || true)"
fi
if [[ -n "$PAUSE_MS" ]]; then
  read -r a b ms <<<"$PAUSE_MS"
  gap_ms="$(awk -v a="$a" -v b="$b" '$1==a {t=$2} $1==b && t {print $2 - t; exit}' <<<"$key_lines")"
  ((${gap_ms:-0} >= ms)) || { echo "FAIL pause: ${gap_ms:-none} ms between $a and $b"; fail=1; }
fi

case "$TEMP_AFTER" in
  same) if [[ -e temp.before ]]; then cp temp.before temp.expected; else : >temp.expected; fi ;;
  bom:*) printf '\xEF\xBB\xBF%s\r\n' "${TEMP_AFTER#bom:}" >temp.expected ;;
  cp932:*) printf '%s\r\n' "${TEMP_AFTER#cp932:}" | iconv -f UTF-8 -t CP932 >temp.expected ;;
esac
[[ -e JWC_TEMP.TXT ]] || : >JWC_TEMP.TXT
check "exchange file" "$(od -An -tx1 temp.expected | tr -s ' \n' ' ')" \
  "$(od -An -tx1 JWC_TEMP.TXT | tr -s ' \n' ' ')"
if [[ "$DAT_AFTER" == none ]]; then
  check "jwkeys.dat" "(none)" "$(if [[ -e jwkeys.dat ]]; then od -An -tx1 jwkeys.dat; else echo '(none)'; fi)"
else
  read -r left top <<<"$DAT_AFTER"
  check "jwkeys.dat" "$(printf '\xEF\xBB\xBF%s\r\n%s\r\n' "$left" "$top" | od -An -tx1 | tr -s ' \n' ' ')" \
    "$(od -An -tx1 jwkeys.dat 2>/dev/null | tr -s ' \n' ' ')"
fi

if ((fail)); then
  echo "--- command line: $(cat cmdline.txt)"
  echo "--- stand-in log:"; cat standin.log
  echo "--- launcher log:"; cat launch.log 2>/dev/null || true
  exit 1
fi
echo "ok $name"
