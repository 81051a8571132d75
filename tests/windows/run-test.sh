#!/usr/bin/env bash
# Runs one Qt test program under wine64 and prints its report for ctest.
#   run-test.sh WINE64 PROGRAM.exe [ARGUMENTS...]
# Under wine no console is attached to the program, so Qt Test sends its report to the
# debugger's channel (OutputDebugString) rather than to standard output, and ctest would
# show nothing of a failure. The report is written to a file instead (through wine's Z:
# drive, which is the Linux root) and printed once the program has ended.
#
# The program's own output goes to a file too: wine's helper processes (the desktop, the
# services a shell start wakes) outlive the program and would inherit ctest's pipe, and
# ctest waits for every holder of its pipe, so a passing test would end in a time-out.
set -u
wine=$1 program=$2
shift 2
report=$(mktemp "${TMPDIR:-/tmp}/brenlow-test.XXXXXX")
output=$(mktemp "${TMPDIR:-/tmp}/brenlow-output.XXXXXX")
trap 'rm -f "$report" "$output"' EXIT
run() { "$wine" "$program" "$@" -o "Z:$report,txt" </dev/null >"$output" 2>&1; }
run "$@"
status=$?
# Now and then wine fails to start a program at all (it ends at once, before the test's
# first line): an empty report is no test run, and the program is started once more.
if [[ ! -s $report ]]; then
  run "$@"
  status=$?
fi
cat "$output" "$report"
# A program that died gives a report cut short; say so, since its last line is no verdict,
# and fail even where wine gave no error code.
if ! grep -q '^\*\*\*\*\*\*\*\*\* Finished testing' "$report"; then
  echo "run-test: $(basename "$program") ended (exit code $status) before its report was complete"
  (( status != 0 )) || status=1
fi
exit $status
