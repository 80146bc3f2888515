#!/bin/sh
# "cvx App.cvp /AUTO" in a real window: the program opens the project, runs
# the analysis on its worker thread and ends, 0 after the reports are written
# and 1 after a run that failed (a main file that is not there, a report
# folder that cannot be made).
set -eu
cvx=$1
fixture=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_DOCUMENTS_DIR="$tmp/docs" XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$HOME" "$XDG_DATA_HOME/Velmora/Corvexa" "$XDG_DOCUMENTS_DIR" "$XDG_CONFIG_HOME" "$tmp/program"
printf '[Common]\nShowWizard=0\nInformNewVersions=0\nEnableReportWhenDone=1\n' > "$XDG_DATA_HOME/Velmora/Corvexa/CVX.INI"
cp "$fixture"/*.dpr "$fixture"/*.pas "$tmp/program/"

printf '[Project]\nPath=%s/program/App.dpr\n[General]\nReportDir=%s/out\nReportFormat=0\n' "$tmp" "$tmp" > "$tmp/App.cvp"
status=0
timeout 120 "$cvx" "$tmp/App.cvp" /AUTO || status=$?
[ "$status" -eq 0 ] || { echo "good run: exit code $status, expected 0"; exit 1; }
ls "$tmp/out" | grep -qi status || { echo "good run: no Status report in $tmp/out"; ls -R "$tmp/out"; exit 1; }
ls "$tmp/out" | grep -qi warnings || { echo "good run: no Warnings report in $tmp/out"; ls -R "$tmp/out"; exit 1; }

# A failed run exits 1: a main file that is not there, and a report folder
# that cannot be made (a file stands where its parent folder should be).
: > "$tmp/blocker"
printf '[Project]\nPath=%s/program/Gone.dpr\n[General]\nReportDir=%s/out2\nReportFormat=0\n' "$tmp" "$tmp" > "$tmp/Bad.cvp"
printf '[Project]\nPath=%s/program/App.dpr\n[General]\nReportDir=%s/blocker/out\nReportFormat=0\n' "$tmp" "$tmp" > "$tmp/NoFolder.cvp"
for bad in Bad NoFolder; do
  status=0
  timeout 120 "$cvx" "$tmp/$bad.cvp" /AUTO || status=$?
  case "$status" in
    1) ;;
    124) echo "$bad: cvx waited for someone"; exit 1 ;;
    *) echo "$bad: exit code $status, expected 1"; exit 1 ;;
  esac
done
echo "auto run under X: good run 0, failed runs 1"
