#!/bin/sh
# "cvx App.cvp /AUTO": the program opens the project, runs the analysis after
# a second and ends, 0 after a good run and 1 after a failed one (a build
# script must be able to stop on it).
set -eu
cvx=$1
example=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_DOCUMENTS_DIR="$tmp/docs" XDG_CONFIG_HOME="$tmp/config"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_DATA_HOME/Velmora/Corvexa" "$XDG_DOCUMENTS_DIR" "$XDG_CONFIG_HOME" "$tmp/out"
printf '[Common]\nShowWizard=0\nInformNewVersions=0\n' > "$XDG_DATA_HOME/Velmora/Corvexa/CVX.INI"

printf '[Project]\nPath=%s\n[General]\nReportDir=%s/out\nReportFormat=0\n' "$example" "$tmp" > "$tmp/App.cvp"
status=0
timeout 120 "$cvx" "$tmp/App.cvp" /AUTO || status=$?
[ "$status" -eq 0 ] || { echo "good run: exit code $status, expected 0"; exit 1; }
ls "$tmp/out" | grep -qi status || { echo "good run: no Status report in $tmp/out"; ls -R "$tmp/out"; exit 1; }

printf '[Project]\nPath=%s/Missing.dpr\n[General]\nReportDir=%s/out2\n' "$tmp" "$tmp" > "$tmp/Bad.cvp"
status=0
timeout 120 "$cvx" "$tmp/Bad.cvp" /AUTO || status=$?
[ "$status" -ne 0 ] || { echo "failed run: exit code 0"; exit 1; }

status=0
timeout 60 "$cvx" "$tmp/NoSuchProject.cvp" /AUTO || status=$?
case "$status" in
  0) echo "missing project: exit code 0"; exit 1 ;;
  124) echo "missing project: cvx waited for someone"; exit 1 ;;
esac
echo "auto run: good run 0, failed runs non-zero"
