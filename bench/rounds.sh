# Sourced by process.sh and compare_rev.sh: whole processes run by turns.
#
# run_rounds RUNS WORK KEY...: RUNS rounds, each running the command line
# ${cmds[KEY]} of every KEY in order, output thrown away; appends to
# times[KEY] the wall time in microseconds, to cpus[KEY] the CPU time (user
# and system, all threads) in microseconds and to mems[KEY] the peak resident
# KiB of each run (declared by the caller with declare -A). WORK is a
# folder for scratch files. Stops the script when a command fails.
run_rounds() {
  local runs=$1 work=$2 r k start end m user sys
  shift 2
  for ((r = 0; r < runs; r++)); do
    for k in "$@"; do
      start=$(date +%s%N)
      if ! /usr/bin/time -o "$work/time" -f "%M %U %S" ${cmds[$k]} >/dev/null 2>"$work/err"; then
        echo "$k failed:" >&2
        cat "$work/err" >&2
        exit 1
      fi
      end=$(date +%s%N)
      read -r m user sys <"$work/time"
      times[$k]+="$(((end - start) / 1000)) "
      cpus[$k]+="$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%d", (u + s) * 1e6}') "
      mems[$k]+="$m "
    done
  done
}

# The median of the blank-separated numbers on standard input.
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
