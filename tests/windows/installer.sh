#!/usr/bin/env bash
# The installer under wine64, as an indexer's machine meets it: a silent install for all
# users, the installed program started from the Start menu's target until its window is
# shown with its help page found, then a silent uninstall that removes the program and
# leaves the indexer's settings, working files and index files as they were.
#
#   installer.sh <setup.exe>
#
# Runs inside scripts/test-windows, which provides WINEPREFIX, DISPLAY and BRENLOW_WINE64
# (and a prefix of its own for the run).
set -euo pipefail

setup=$1
wine=${BRENLOW_WINE64:?run through scripts/test-windows}
: "${WINEPREFIX:?run through scripts/test-windows}"
drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/Brenlow Indexer"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brenlow Indexer'

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
run_logged "$0" "$@"

registry_value() {
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

[[ -f $setup ]] || fail "no installer at $setup (make windows-installer builds it)"

# What an indexer has made before: settings, a working file and an index file. The
# uninstaller must leave every byte of them (and of what the program adds to them).
mkdir -p "$drive_c/ProgramData/Brenlow Indexer" "$drive_c/Brenlow Files"
printf '[User]\r\nUnsentDir=C:\\Brenlow Files\r\nName=Test Indexer\r\n' >"$drive_c/ProgramData/Brenlow Indexer/Brenlow.ini"
printf 'working file bytes' >"$drive_c/ProgramData/Brenlow Indexer/XY210305.cds3"
printf '!QVv7.0 index\r\n\r\n' >"$drive_c/Brenlow Files/XY210305.txt"

# A silent install: no page is shown, and it ends when everything is in place.
timeout 120 "$wine" "$setup" /S || fail "the silent install did not end well"
for file in Brenlow.exe Brenlow.html Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll \
            libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll Uninstall.exe; do
  [[ -f $program_dir/$file ]] || fail "not installed: $file"
done
[[ ! -e $program_dir/Qt6Test.dll ]] || fail "the tests' DLL was installed"
pass "installed under Program Files"
[[ -f "$start_menu/Brenlow Indexer.lnk" ]] || fail "no Start menu entry for all users"
pass "Start menu entry"
[[ $(registry_value DisplayName) == "Brenlow Indexer" ]] || fail "Apps & features: DisplayName is '$(registry_value DisplayName)'"
[[ $(registry_value DisplayVersion) == "7.0" ]] || fail "Apps & features: DisplayVersion is '$(registry_value DisplayVersion)'"
[[ $(registry_value DisplayIcon) == 'C:\Program Files\Brenlow Indexer\Brenlow.exe,0' ]] ||
  fail "Apps & features: DisplayIcon is '$(registry_value DisplayIcon)'"
[[ $(registry_value UninstallString) == '"C:\Program Files\Brenlow Indexer\Uninstall.exe"' ]] ||
  fail "Apps & features: UninstallString is '$(registry_value UninstallString)'"
pass "Apps & features entry with name, version and icon"

# The installed program, through its seam: it reports once its window is shown and
# painted, with the help page it found, and ends at once, leaving its running-copy lock
# in the data folder for the next start to find stale.
report=$(BRENLOW_REPORT_SHOWN=1 timeout 120 "$wine" 'C:\Program Files\Brenlow Indexer\Brenlow.exe' | tr -d '\r') ||
  fail "the installed program did not report its window shown: '$report'"
IFS=$'\t' read -r state _ _ _ width height _ title help <<<"$report"
[[ $state == shown ]] || fail "the installed program reported '$state'"
(( width > 0 && height > 0 )) || fail "the window is ${width}x${height}"
[[ $title == *"Brenlow Indexer"* ]] || fail "the window's title is '$title'"
[[ ${help,,} == *'program files/brenlow indexer/brenlow.html' || ${help,,} == *'program files\brenlow indexer\brenlow.html' ]] ||
  fail "the help page found is '$help'"
pass "the installed program shows its window and finds its help page"

before=$(cd "$drive_c" && find "ProgramData/Brenlow Indexer" "Brenlow Files" -type f -print0 | sort -z | xargs -0 sha1sum)

# A silent uninstall. The uninstaller copies itself away and starts the copy, so its end
# is seen in the files: the program's folder goes last.
timeout 120 "$wine" 'C:\Program Files\Brenlow Indexer\Uninstall.exe' /S || fail "the silent uninstall did not start"
wait_for 120 test ! -e "$program_dir" || fail "the program's folder is still there: $(ls -R "$program_dir")"
[[ ! -e "$start_menu/Brenlow Indexer.lnk" ]] || fail "the Start menu entry is still there"
[[ -z $(registry_value DisplayName) ]] || fail "the Apps & features entry is still there"
pass "uninstalled: program, Start menu entry and Apps & features entry gone"
after=$(cd "$drive_c" && find "ProgramData/Brenlow Indexer" "Brenlow Files" -type f -print0 | sort -z | xargs -0 sha1sum)
[[ $after == "$before" ]] || fail "the indexer's files changed: before
$before
after
$after"
pass "the settings, the working file and the index file are left as they were"
