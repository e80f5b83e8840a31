# Shared by bench/soak and bench/window-cpu (sourced, not run): starting the
# virtual instrument on a pseudo-terminal and reading a process's memory and
# CPU time from /proc. Needs WORK (a scratch folder), SIM and the PIDS array.

# Starts the instrument with the given arguments after --pty; its output goes
# to $WORK/NAME.out and .err. Sets SIM_PID and PTY.
start_sim() {
  local name=$1
  shift
  "$SIM" --pty "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  SIM_PID=$!
  PIDS+=("$SIM_PID")
  for _ in $(seq 50); do
    PTY=$(head -n 1 "$WORK/$name.out" 2>/dev/null || true)
    [ -n "$PTY" ] && return 0
    sleep 0.1
  done
  echo "$name printed no pseudo-terminal" >&2
  exit 1
}

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# utime + stime in clock ticks
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core between two cpu_ticks readings SECONDS apart.
cpu_pct() {
  awk -v t0="$1" -v t1="$2" -v s="$3" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f", 100 * (t1 - t0) / hz / s}'
}
