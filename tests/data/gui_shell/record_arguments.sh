#!/bin/sh
# A stand-in external editor: writes its arguments, one a line, to the file
# that CVX_ARGS_FILE names (renamed into place, so a reader never sees half).
out="$CVX_ARGS_FILE"
: > "$out.tmp"
for a in "$@"; do printf '%s\n' "$a" >> "$out.tmp"; done
mv "$out.tmp" "$out"
