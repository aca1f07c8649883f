# Shared by the end-to-end cases, the demo and the start-up benchmark: an X
# display, Wine, and the stand-in Jw_cad window in a folder of its own.
# Source it; it defines functions only. Every wait polls with a deadline:
# the first Wine program of a session may take many seconds to start.

e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
e2e_wine=(bash "$e2e_dir/../wine-run.sh")
xvfb_pid="" standin_pid="" intruder_pid="" other_pid=""

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; fails at the deadline.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Starts an Xvfb of its own when DISPLAY is unset (stop_session ends it).
ensure_display() {
  [[ -n "${DISPLAY:-}" ]] && return 0
  local n
  for n in $(seq 150 199); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    wait_for 20 test -e "/tmp/.X11-unix/X$n" && return 0
    echo "Xvfb did not start" >&2
    return 1
  done
  echo "no free X display number" >&2
  return 1
}

# start_standin STANDIN_EXE OPTION...: in the current folder; returns once
# its windows are up (the "ready" file).
start_standin() {
  local exe="$1"; shift
  "${e2e_wine[@]}" "$exe" "$@" &
  standin_pid=$!
  wait_for 120 test -e ready || { echo "the stand-in did not come up" >&2; return 1; }
}

# start_intruder STANDIN_EXE: another program, in the current folder, that
# takes the foreground once the stand-in writes "signal"; returns once its
# window is up.
start_intruder() {
  "${e2e_wine[@]}" "$1" --intruder yes &
  intruder_pid=$!
  wait_for 120 test -e intruder-ready || { echo "the intruder did not come up" >&2; return 1; }
}

# start_other_standin STANDIN_EXE OPTION...: a second stand-in, in the
# current folder, logging to other.log; returns once its windows are up.
start_other_standin() {
  local exe="$1"; shift
  "${e2e_wine[@]}" "$exe" --name other "$@" &
  other_pid=$!
  wait_for 120 test -e other-ready || { echo "the second stand-in did not come up" >&2; return 1; }
}

# launch_from_standin COMMAND_LINE: has the stand-in started with --child run
# its program with exactly COMMAND_LINE, as Jw_cad runs a BAT, and returns
# the program's exit code (launch.log as for launch).
launch_from_standin() {
  printf '%s\n' "$1" >cmdline.txt
  touch go
  wait_for 120 grep -qs '^exit ' launch.log || { echo "the child did not end" >&2; return 93; }
  return "$(awk '$1 == "exit" {print $2}' launch.log)"
}

# launch STANDIN_EXE PROGRAM COMMAND_LINE: runs PROGRAM (in the current
# folder) with exactly COMMAND_LINE, through the stand-in's launcher, and
# returns its exit code. launch.log records start and exit times.
launch() {
  printf '%s\n' "$3" >cmdline.txt
  timeout 120 "${e2e_wine[@]}" "$1" --launch "$2" cmdline.txt
}

# Lets the stand-in log every key still queued for it, then end.
finish_standin() {
  touch quit
  wait_for 30 grep -qx end standin.log || { echo "the stand-in did not finish" >&2; return 1; }
  wait "$standin_pid" || true
  standin_pid=""
  if [[ -n "$intruder_pid" ]]; then
    wait_for 30 grep -qx end intruder.log || { echo "the intruder did not finish" >&2; return 1; }
    wait "$intruder_pid" || true
    intruder_pid=""
  fi
  if [[ -n "$other_pid" ]]; then
    wait_for 30 grep -qx end other.log || { echo "the second stand-in did not finish" >&2; return 1; }
    wait "$other_pid" || true
    other_pid=""
  fi
}

stop_session() {
  [[ -n "$standin_pid" ]] && kill "$standin_pid" 2>/dev/null
  [[ -n "$intruder_pid" ]] && kill "$intruder_pid" 2>/dev/null
  [[ -n "$other_pid" ]] && kill "$other_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  standin_pid="" intruder_pid="" other_pid="" xvfb_pid=""
}
