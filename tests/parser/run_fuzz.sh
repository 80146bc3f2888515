#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer) and runs
# the four at once, each for the given seconds with its own libFuzzer
# workers (-jobs: independent processes sharing the target's corpus folder):
# the Pascal parser, the form files, the option files and the IDE project
# files. Each prints its executions at the end (all its workers'); the run
# fails when a target finds anything.
# Usage: run_fuzz.sh [seconds] [build folder]
#   CI: run_fuzz.sh 45        by hand: run_fuzz.sh 1800
# CVX_FUZZ_WORKERS sets the workers of each target (default: the cores
# shared by what an execution of each costs, at least one); CVX_FUZZ_JOBS
# the build's jobs.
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
# workers_for <share of 16>: the target's part of the cores, rounded.
# Shares from a long run's executions per worker: a parser execution costs
# about a third more than a form or option file's, an IDE project file's a
# quarter less.
cores=$(nproc)
workers_for() {
  w=${CVX_FUZZ_WORKERS:-$(( (cores * $1 * 2 + 16) / 32 ))}
  [ "$w" -ge 1 ] || w=1
  echo "$w"
}
# Recording the stack of every allocation took a sixth of the parser
# target's time; a finding is reproduced with the default options, which
# give those stacks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0}"

# run <target> <workers> <dictionary> <max_len> <seed file or folder>... (in the background)
run() {
  target=$1 target_workers=$2 dict=$3 max_len=$4
  shift 4
  corpus="$build/${target}_corpus"
  mkdir -p "$corpus"
  for seeds in "$@"; do
    if [ -d "$seeds" ]; then cp "$seeds"/* "$corpus"/; elif [ -f "$seeds" ]; then cp "$seeds" "$corpus"/; fi
  done
  binary=$(find "$build/tests" -name "$target" -type f | head -1)
  log="$build/$target.log"
  jobs_dir="$build/$target.jobs"
  rm -rf "$jobs_dir"
  mkdir -p "$jobs_dir"
  echo "== $target: $seconds seconds, $target_workers workers, logs $log and $jobs_dir/fuzz-*.log"
  # Each worker leaves its log in the target's jobs folder, not where the
  # script was started.
  # The parser and form targets work in an empty folder of their own, so a
  # finding's input is written by its full path into the build folder.
  # Independent workers ran three times the executions of -fork's, whose
  # short jobs each start by running their share of the corpus again; the
  # entropic schedule's bookkeeping took a sixth of each execution and found
  # no more coverage in this code than the plain schedule.
  # Each worker takes up the others' finds by listing the whole corpus
  # folder; every second (the default), that took up to a third of each
  # worker's time late in a long run, the folder holding 60,000 files.
  (cd "$jobs_dir" && "$binary" -jobs="$target_workers" -workers="$target_workers" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -reload=30 -artifact_prefix="$build/$target-" \
    -rss_limit_mb=2048 -entropic=0 -dict="$dict" -print_final_stats=1 \
    "$corpus" > "$log" 2>&1) &
}

# Real units and forms are a few KB; longer inputs find nothing that these
# do not, and each costs its length.
run parser_fuzz "$(workers_for 5)" "$here/pascal.dict" 4096 "$data/parser/fuzz" "$data/parser/fuzz_corpus" \
  "$root"/examples/*.pas "$root"/examples/src/*.pas
run form_file_fuzz "$(workers_for 4)" "$here/form_file.dict" 8192 "$data/parser/form_fuzz" "$data/parser/form_fuzz_corpus" \
  "$data/source/forms" "$root"/examples/*.dfm
run option_file_fuzz "$(workers_for 4)" "$root/tests/options/option_file.dict" 8192 "$data/options/option_fuzz"
run dproj_fuzz "$(workers_for 3)" "$root/tests/options/dproj.dict" 16384 "$data/options/dproj_fuzz" "$data/options/dproj_fuzz_corpus"
status=0
wait
for target in parser_fuzz form_file_fuzz option_file_fuzz dproj_fuzz; do
  log="$build/$target.log"
  jobs_dir="$build/$target.jobs"
  # Each worker's final statistics count its own executions.
  executions=$(cat "$jobs_dir"/fuzz-*.log 2>/dev/null | grep -oE 'stat::number_of_executed_units: [0-9]+' \
    | awk '{ s += $2 } END { print s + 0 }')
  found=$(cat "$log" "$jobs_dir"/fuzz-*.log 2>/dev/null | grep -cE 'ERROR: |crash-|timeout-|oom-|leak-' || true)
  echo "== $target: ${executions:-0} executions, $found findings"
  [ "$found" -eq 0 ] || status=1
done
exit $status
