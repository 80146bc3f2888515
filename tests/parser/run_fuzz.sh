#!/bin/sh
# Builds the parser fuzz target with clang (libFuzzer + AddressSanitizer) and
# runs it. Usage: run_fuzz.sh [seconds] [build folder]
#   CI: run_fuzz.sh 50        by hand: run_fuzz.sh 1800
set -eu
seconds=${1:-50}
build=${2:-/tmp/cvx-build-fuzz}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" > "$build.configure.log"
ninja -C "$build" parser_fuzz
corpus="$build/parser_corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/parser/fuzz/* "$corpus"/ 2>/dev/null || true
cp "$root"/examples/*.pas "$root"/examples/src/*.pas "$corpus"/ 2>/dev/null || true
"$build/tests/parser/parser_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict="$here/pascal.dict" -print_final_stats=1 "$corpus"
