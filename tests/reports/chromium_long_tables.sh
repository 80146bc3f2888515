#!/usr/bin/env bash
# The Cross-reference and Brief Cross-reference pages of a generated
# program, long enough to be written in parts, in headless Chromium: each
# shows the same text and the same links as the page with its table in one
# piece, and the rows at its end are laid out once they are scrolled to.
# Usage: chromium_long_tables.sh <cvxcmd> <cvx_generate_project> <work folder>
set -euo pipefail

cvxcmd=$1
generate=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "chromium is not installed (scripts/install-deps installs it)" >&2
  exit 1
fi

"$generate" -o "$work/p" -c 6 > /dev/null
cat > "$work/long.cvp" <<EOF
[General]
ReportDir=$work/out
UseSubFolders=0
MultipleReportFiles=1
ReportFormat=1
ReportTimeStamp=0
[Format]
UseFrames=0
[Project]
Path=$work/p/Scale.dpr
[Reports]
CrossRef=1
BriefCrossRef=1
EOF
"$cvxcmd" "$work/long.cvp" /Q > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }

flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --allow-file-access-from-files --virtual-time-budget=60000)
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

# Writes what a page shows into a file: with "whole", its text with every
# part laid out, then its links; with "end", the text of its last rows after
# a scroll to its end, its parts left to the browser.
probe() {  # page mode out
  local profile probe_page
  profile=$(mktemp -d "$work/profile-XXXXXX")
  probe_page="$profile/probe.htm"
  local script
  if [ "$2" = whole ]; then
    script="d.querySelectorAll('div').forEach(function(e){e.style.contentVisibility='visible';});
      var links=Array.from(d.querySelectorAll('a')).map(function(a){
        return (a.getAttribute('href')||'')+'|'+(a.getAttribute('name')||'');}).join('\n');
      done(d.body.innerText+'\n== links\n'+links);"
  else
    # Frame by frame until the rows show, for at most 600 frames: the
    # browser lays out a part in the frame after it comes into view.
    script="f.contentWindow.scrollTo(0, d.scrollingElement.scrollHeight);
      var frames=0;
      (function last(){var rows=Array.from(d.querySelectorAll('tr')).slice(-3);
        var text=rows.map(function(r){return r.innerText;}).join('\n');
        if(text.trim()||++frames>600)done(text);else f.contentWindow.requestAnimationFrame(last);})();"
  fi
  cat > "$probe_page" <<EOF
<html><body><pre id="r"></pre>
<iframe id="f" style="width:1000px;height:700px" src="file://$1"></iframe>
<script>
var f=document.getElementById('f');
function done(text){document.getElementById('r').textContent=text;f.remove();}
f.onload=function(){var d=f.contentDocument;$script};
</script></body></html>
EOF
  timeout 240 "$browser" "${flags[@]}" --user-data-dir="$profile" --dump-dom "file://$probe_page" 2> /dev/null |
    python3 -c 'import sys,html,re
m=re.search(r"<pre id=\"r\">(.*?)</pre>", sys.stdin.read(), re.S)
sys.stdout.write(html.unescape(m.group(1)) if m else "")' > "$3"
  rm -rf "$profile"
}

status=0
for name in "Cross-reference" "Brief Cross-reference"; do
  page="$work/out/$name.htm"
  parts=$(grep -c 'content-visibility: auto' "$page" || true)
  if [ "$parts" -lt 2 ]; then
    echo "FAIL: $name.htm is not written in parts ($parts)" >&2
    status=1
    continue
  fi
  # The same page with its table in one piece: the part breaks taken out.
  one="$work/out/$name (one table).htm"
  perl -0pe 's{</table>(?:</div>)?\r\n<div style="content-visibility: auto;[^"]*"><table[^>]*>\r\n}{}g;
             s{</table>\r\n\r\n</div>\r\n}{</table>\r\n\r\n}' "$page" > "$one"
  if grep -q '<div style="content-visibility' "$one"; then
    echo "FAIL: the parts of $name.htm do not join into one table" >&2
    status=1
    continue
  fi
  probe "$page" whole "$work/parts.txt"
  probe "$one" whole "$work/one.txt"
  if [ ! -s "$work/one.txt" ] || ! cmp -s "$work/parts.txt" "$work/one.txt"; then
    echo "FAIL: $name.htm in parts does not show the text and links of one table:" >&2
    diff "$work/one.txt" "$work/parts.txt" | head -20 >&2 || true
    status=1
  fi
  probe "$page" end "$work/end.txt"
  probe "$one" end "$work/end-one.txt"
  if [ ! -s "$work/end-one.txt" ] || ! cmp -s "$work/end.txt" "$work/end-one.txt"; then
    echo "FAIL: the last rows of $name.htm are not laid out at its end:" >&2
    diff "$work/end-one.txt" "$work/end.txt" | head -10 >&2 || true
    status=1
  fi
  echo "$name: $parts parts, $(wc -l < "$work/one.txt") lines shown"
done
exit $status
