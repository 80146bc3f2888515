#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer) and runs
# the four at once, each for the given seconds with its own libFuzzer
# workers (-fork): the Pascal parser, the form files, the option files and
# the IDE project files. Each prints its executions at the end; the run
# fails when a target finds anything.
# Usage: run_fuzz.sh [seconds] [build folder]
#   CI: run_fuzz.sh 45        by hand: run_fuzz.sh 1800
# CVX_FUZZ_WORKERS sets the workers of each target (default: a quarter of
# the cores, rounded up); CVX_FUZZ_JOBS the build's jobs.
set -eu
seconds=${1:-50}
build=${2:-/tmp/cvx-build-fuzz}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
data="$root/tests/data"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" > "$build.configure.log"
ninja -C "$build" ${CVX_FUZZ_JOBS:+-j"$CVX_FUZZ_JOBS"} parser_fuzz form_file_fuzz option_file_fuzz dproj_fuzz
workers=${CVX_FUZZ_WORKERS:-$(( ($(nproc) + 3) / 4 ))}
[ "$workers" -ge 1 ] || workers=1
# Recording the stack of every allocation took a sixth of the parser
# target's time; a finding is reproduced with the default options, which
# give those stacks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0}"

# run <target> <dictionary> <max_len> <seed file or folder>... (in the background)
run() {
  target=$1 dict=$2 max_len=$3
  shift 3
  corpus="$build/${target}_corpus"
  mkdir -p "$corpus"
  for seeds in "$@"; do
    if [ -d "$seeds" ]; then cp "$seeds"/* "$corpus"/; elif [ -f "$seeds" ]; then cp "$seeds" "$corpus"/; fi
  done
  binary=$(find "$build/tests" -name "$target" -type f | head -1)
  log="$build/$target.log"
  echo "== $target: $seconds seconds, $workers workers, log $log"
  # libFuzzer's entropic schedule counts a feature as rare until it has been
  # seen 255 times, and each run looks up every feature it hit in the list
  # of rare ones. In a run this short nearly every feature stays rare, and
  # the look-ups took a third of the parser target's time; at 16 the
  # schedule still favours the inputs with the rarest features.
  # Each worker leaves its output in the build folder, not where the
  # script was started.
  # The parser and form targets work in an empty folder of their own, so a
  # finding's input is written by its full path into the build folder.
  (cd "$build" && "$binary" -fork="$workers" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$build/$target-" \
    -rss_limit_mb=2048 -entropic_feature_frequency_threshold=16 -dict="$dict" -print_final_stats=1 \
    "$corpus" > "$log" 2>&1) &
}

# Real units and forms are a few KB; longer inputs find nothing that these
# do not, and each costs its length.
run parser_fuzz "$here/pascal.dict" 4096 "$data/parser/fuzz" "$data/parser/fuzz_corpus" \
  "$root"/examples/*.pas "$root"/examples/src/*.pas
run form_file_fuzz "$here/form_file.dict" 8192 "$data/parser/form_fuzz" "$data/parser/form_fuzz_corpus" \
  "$data/source/forms" "$root"/examples/*.dfm
run option_file_fuzz "$root/tests/options/option_file.dict" 8192 "$data/options/option_fuzz"
run dproj_fuzz "$root/tests/options/dproj.dict" 16384 "$data/options/dproj_fuzz" "$data/options/dproj_fuzz_corpus"
status=0
wait
for target in parser_fuzz form_file_fuzz option_file_fuzz dproj_fuzz; do
  log="$build/$target.log"
  # The last progress line of a fork run counts every worker's executions.
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(grep -cE 'ERROR: |crash-|timeout-|oom-|leak-' "$log" || true)
  echo "== $target: ${executions:-0} executions, $found findings"
  [ "$found" -eq 0 ] || status=1
done
exit $status
