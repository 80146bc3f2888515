#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer) and runs
# each for its share of the seconds: the Pascal parser two shares, the form
# files, the option files and the IDE project files one each.
# Usage: run_fuzz.sh [seconds] [build folder]
#   CI: run_fuzz.sh 45        by hand: run_fuzz.sh 1800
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
shares=5
share=$((seconds / shares)); [ "$share" -ge 1 ] || share=1

# run <target> <shares> <dictionary> <max_len> <seed file or folder>...
run() {
  target=$1 time=$(($2 * share)) dict=$3 max_len=$4
  shift 4
  corpus="$build/${target}_corpus"
  mkdir -p "$corpus"
  for seeds in "$@"; do
    if [ -d "$seeds" ]; then cp "$seeds"/* "$corpus"/; elif [ -f "$seeds" ]; then cp "$seeds" "$corpus"/; fi
  done
  echo "== $target: $time seconds"
  binary=$(find "$build/tests" -name "$target" -type f | head -1)
  # libFuzzer's entropic schedule counts a feature as rare until it has been
  # seen 255 times, and each run looks up every feature it hit in the list
  # of rare ones. In a run this short nearly every feature stays rare, and
  # the look-ups took a third of the parser target's time; at 16 the
  # schedule still favours the inputs with the rarest features.
  "$binary" -max_total_time="$time" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -entropic_feature_frequency_threshold=16 -dict="$dict" -print_final_stats=1 "$corpus"
}

run parser_fuzz 2 "$here/pascal.dict" 8192 "$data/parser/fuzz" "$root"/examples/*.pas "$root"/examples/src/*.pas
run form_file_fuzz 1 "$here/form_file.dict" 8192 "$data/parser/form_fuzz" "$data/source/forms" "$root"/examples/*.dfm
run option_file_fuzz 1 "$root/tests/options/option_file.dict" 8192 "$data/options/option_fuzz"
run dproj_fuzz 1 "$root/tests/options/dproj.dict" 16384 "$data/options/dproj_fuzz"
