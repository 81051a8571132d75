#!/usr/bin/env bash
# The worked example keyed into the real window of the installed Windows program under
# wine64, with xdotool as the indexer's keyboard, on a virtual X display with a window
# manager: four records of a sample issue, then Ctrl+S. The index file must be byte for
# byte the worked one (Windows-1252, each line ending in CR LF, a blank line after each).
#
#   worked-example.sh <setup.exe> <expected index file>
#
# Runs inside scripts/test-windows, which provides WINEPREFIX, DISPLAY and BRENLOW_WINE64.
set -euo pipefail

setup=$1
expected=$2
wine=${BRENLOW_WINE64:?run through scripts/test-windows}
: "${WINEPREFIX:?run through scripts/test-windows}"
drive_c=$WINEPREFIX/drive_c
program='C:\Program Files\Brenlow Indexer\Brenlow.exe'
index="$drive_c/Brenlow Files/XY210305.txt"

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
run_logged "$0" "$@"

wm_pid=
program_pid=
work=$(mktemp -d)
cleanup() {
  # The program itself, not only wine's launcher of it, so that the uninstaller finds
  # it gone.
  timeout 30 "$wine" taskkill /F /IM Brenlow.exe >/dev/null 2>&1 || true
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  timeout 120 "$wine" 'C:\Program Files\Brenlow Indexer\Uninstall.exe' /S >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

[[ -f $setup ]] || fail "no installer at $setup (make windows-installer builds it)"
timeout 120 "$wine" "$setup" /S || fail "the silent install did not end well"

# The indexer's British short date format, as Control Panel sets it: the dates keyed
# below are day first. Only the format is set: wine clears every value of this key at a
# program's start when its LocaleName differs from the locale wine runs in.
"$wine" reg add 'HKCU\Control Panel\International' /v sShortDate /d dd/MM/yyyy /f >/dev/null

# The settings of an indexer who has set the program up: name, folders, the issue.
mkdir -p "$drive_c/ProgramData/Brenlow Indexer" "$drive_c/Brenlow Files" "$drive_c/Brenlow Data"
rm -f "$index"
printf '%s\r\n' '[User]' 'Name=Sample Indexer' 'UnsentDir=C:\Brenlow Files' 'DataDir=C:\Brenlow Data' \
  '[Options]' 'NewspaperCode=XY' 'IssueDate=05/03/2021' 'NewNotice=1' \
  >"$drive_c/ProgramData/Brenlow Indexer/Brenlow.ini"

# A window manager gives the window the keyboard focus, as on a desktop.
ready=$work/wm-ready
openbox --startup "touch '$ready'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for 30 test -e "$ready" || fail "the window manager did not start: $(cat "$work/openbox.log")"

"$wine" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
window_shown() { xdotool search --onlyvisible --name '^Brenlow Indexer' >/dev/null 2>&1; }
wait_for 120 window_shown || fail "the program's window did not appear: $(cat "$work/program.log")"
window=$(xdotool search --onlyvisible --name '^Brenlow Indexer' | head -1)
xdotool windowactivate --sync "$window" || fail "the window could not be activated"

# The keys, in the order an indexer presses them. Ctrl+N puts each new record in front
# of the current one, so the records are keyed from the last to the first.
# Wine reads the modifiers from the X server's state when the key arrives, so a
# combination sent in one burst can reach the program as the bare key: the modifiers
# are held down, and let go, each in a step of its own.
key() {
  local combo
  for combo in "$@"; do
    if [[ $combo == *+* ]]; then
      local mods=${combo%+*}
      xdotool keydown --delay 60 ${mods//+/ }
      xdotool key --delay 60 "${combo##*+}"
      xdotool keyup --delay 60 ${mods//+/ }
    else
      xdotool key --clearmodifiers --delay 30 "$combo"
    fi
  done
}
type() { xdotool type --clearmodifiers --delay 30 -- "$1"; }
tab() { local times=${1:-1}; for ((i = 0; i < times; ++i)); do key Tab; done; }

key ctrl+n
type 'GRANT, Lily'; tab
type '01'; tab 6            # over the selected day of the issue date
type 'Hillcrest'; tab
type '6'; tab
type 'm'

key ctrl+n
type 'EVANS, Ruth'; tab 2
type 'p'; tab 4
type '1931'; tab 2
type '89'; tab 2
type 'o'; tab
type '1931-2021'

key ctrl+n
type 'DOYLE,Margaret'; tab
type '08'; tab
type 'f'; tab 2
type 'Riverton'; tab
type 'Lakeside'; tab 3
type 'C90'; tab 2
type 'f'; tab
type 'BROWN, Margaret'; tab 4
key space                   # to be checked

key ctrl+n
type 'CARTER, Thomas Edward'; tab
type '02'; tab 2
type 'General Hospital'; tab
type 'Springvale'; tab 2
type '12/7/1935'; tab
type 'Millbrook'; tab
type '85'; tab 6
key space                   # a new notice today

key ctrl+s
wait_for 60 test -s "$index" || fail "no index file after Ctrl+S: $(cat "$work/program.log")"
# The file is written whole and then put in place, so once there it is complete.
cmp "$expected" "$index" || fail "the index file differs from the worked one:
$(od -c "$index" | head -40)"
echo "PASS: the worked example keyed into the Windows window gives the worked index file byte for byte"
