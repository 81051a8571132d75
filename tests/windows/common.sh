# What the Windows test scripts share; sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

# Waits for a condition, checked every 0.2 s, at most `seconds`.
wait_for() {
  local seconds=$1
  shift
  local deadline=$(( $(date +%s) + seconds ))
  until "$@"; do
    (( $(date +%s) < deadline )) || return 1
    sleep 0.2
  done
}

# Runs the calling script again with its output in a file, printed once it has ended.
# The first wine command starts wine's server and helper processes, which inherit the
# script's output and outlive it; holding ctest's pipe open, they would keep a finished
# test waiting until its time-out. Call it first thing: run_logged "$0" "$@".
run_logged() {
  [[ -n ${BRENLOW_RUN_LOGGED:-} ]] && return 0
  local log status=0
  log=$(mktemp "${TMPDIR:-/tmp}/brenlow-script.XXXXXX")
  BRENLOW_RUN_LOGGED=1 bash "$@" </dev/null >"$log" 2>&1 || status=$?
  cat "$log"
  rm -f "$log"
  exit $status
}
