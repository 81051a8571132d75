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
