#!/usr/bin/env bash
# Opens the HTML reports of the examples/ project in headless Chromium: every
# page must load without a console message (the pages hold no script, so any
# message is an error), and the Contents frameset and the Status report are
# photographed. Usage: chromium_check.sh <reports_html_demo> <work folder>
set -euo pipefail

demo=$1
work=$2
rm -rf "$work"
mkdir -p "$work/out" "$work/shots"
"$demo" "$work/out"

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "chromium is not installed (scripts/install-deps installs it)" >&2
  exit 1
fi

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars
       --enable-logging=stderr --v=0)
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

run_browser() {
  local profile
  profile=$(mktemp -d "$work/profile-XXXXXX")
  timeout 60 "$browser" "${flags[@]}" --user-data-dir="$profile" "$@"
}

status=0
check_page() {  # url, name: loads the page and fails on any console message
  local url=$1 name=$2 log="$work/$3.log"
  if ! run_browser --virtual-time-budget=5000 --dump-dom "$url" > "$log.dom" 2> "$log"; then
    echo "FAIL: chromium could not open $name" >&2
    status=1
    return
  fi
  if grep -q "CONSOLE" "$log"; then
    echo "FAIL: console message on $name:" >&2
    grep "CONSOLE" "$log" >&2
    status=1
  fi
  if ! grep -qi -e "<body" -e "<frameset" "$log.dom"; then
    echo "FAIL: $name shows no page" >&2
    status=1
  fi
}

# The entry page (frameset with Contents and Status) on its own ...
check_page "file://$work/out/Inventory_Index.htm" Inventory_Index.htm index
# ... and every report page at once, each in a frame of one page: a console
# message of any frame shows in the log.
all="$work/all_pages.htm"
echo "<html><body>" > "$all"
count=0
for file in "$work"/out/*.htm; do
  name=$(basename "$file")
  echo "<iframe src=\"out/${name// /%20}\"></iframe>" >> "$all"
  count=$((count + 1))
done
echo "</body></html>" >> "$all"
check_page "file://$all" "the $count report pages" all
if [ "$count" -lt 54 ]; then
  echo "FAIL: only $count report pages were written" >&2
  status=1
fi

run_browser --window-size=1100,760 --screenshot="$work/shots/contents.png" \
  "file://$work/out/Inventory_Index.htm" 2> "$work/shot-contents.log" || status=1
run_browser --window-size=1000,720 --screenshot="$work/shots/status.png" \
  "file://$work/out/Status.htm" 2> "$work/shot-status.log" || status=1
for shot in contents status; do
  if [ ! -s "$work/shots/$shot.png" ]; then
    echo "FAIL: no screenshot $shot.png" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "pages open without console errors; screenshots in $work/shots"
exit $status
