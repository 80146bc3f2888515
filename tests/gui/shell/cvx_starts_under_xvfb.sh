#!/bin/sh
# Starts the installed-form program cvx on the X display that run-under-xvfb
# made and waits for its main window, found by its caption, to be mapped.
set -eu
cvx=$1
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_DOCUMENTS_DIR="$tmp/docs" XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$HOME" "$XDG_DATA_HOME/Velmora/Corvexa" "$XDG_DOCUMENTS_DIR" "$XDG_CONFIG_HOME"
printf '[Common]\nShowWizard=0\n' > "$XDG_DATA_HOME/Velmora/Corvexa/CVX.INI"
"$cvx" &
pid=$!
i=0
while [ $i -lt 100 ]; do
  if xwininfo -root -tree | grep -q '"CVX - Corvexa"'; then
    echo "main window shown"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "cvx ended before showing its window"; exit 1; }
  sleep 0.2
  i=$((i + 1))
done
echo "no main window within 20 seconds"
exit 1
