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

# The Complexity charts as a browser shows them: each JPEG must decode to the
# 600 x 400 pixels of its chart. A page of our own (the reports hold no
# script) loads each one and writes what the browser decoded into its DOM.
charts=("$work"/out/CVX_*.jpg)
if [ ! -e "${charts[0]}" ]; then
  echo "FAIL: the Complexity report drew no chart" >&2
  status=1
else
  probe="$work/charts.htm"
  {
    echo "<html><body><pre id=\"sizes\"></pre><script>"
    echo "var left = 0; function done(img) { document.getElementById('sizes').textContent +="
    echo "  img.getAttribute('src') + ' ' + img.naturalWidth + 'x' + img.naturalHeight + '\\n'; }"
    echo "</script>"
    for chart in "${charts[@]}"; do
      name=$(basename "$chart")
      echo "<img src=\"out/${name// /%20}\" onload=\"done(this)\" onerror=\"done(this)\">"
    done
    echo "</body></html>"
  } > "$probe"
  run_browser --virtual-time-budget=5000 --dump-dom "file://$probe" > "$work/charts.dom" 2> "$work/charts.log" || status=1
  decoded=$(grep -c ' 600x400' "$work/charts.dom" || true)
  if [ "$decoded" -ne "${#charts[@]}" ]; then
    echo "FAIL: $decoded of ${#charts[@]} charts decode to 600x400 in the browser:" >&2
    grep -o 'out/CVX[^<]*' "$work/charts.dom" >&2 || true
    status=1
  fi
  run_browser --window-size=1000,2400 --screenshot="$work/shots/complexity.png" \
    "file://$work/out/Complexity.htm" 2> "$work/shot-complexity.log" || status=1
fi

run_browser --window-size=1100,760 --screenshot="$work/shots/contents.png" \
  "file://$work/out/Inventory_Index.htm" 2> "$work/shot-contents.log" || status=1
run_browser --window-size=1000,720 --screenshot="$work/shots/status.png" \
  "file://$work/out/Status.htm" 2> "$work/shot-status.log" || status=1
for shot in contents status complexity; do
  if [ ! -s "$work/shots/$shot.png" ]; then
    echo "FAIL: no screenshot $shot.png" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "pages open without console errors; screenshots in $work/shots"
exit $status
