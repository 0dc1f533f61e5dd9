#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, in build-fuzz/) and runs each for
# the given number of seconds (default 5) on its committed corpus, one after
# the other. New inputs go to build-fuzz/found/<target>, a crashing input to
# build-fuzz/crash-*; the committed corpus is only read.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-5}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DSONOVEIL_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j"$(nproc)"
rm -f build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* build-fuzz/oom-*
for target in blocks preset replies replymatch text; do
    rm -rf "build-fuzz/found/$target"
    mkdir -p "build-fuzz/found/$target"
    log="build-fuzz/fuzz_$target.log"
    if ! build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix=build-fuzz/ "build-fuzz/found/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$target failed; the input is in build-fuzz/ (see $log)"
        exit 1
    fi
    echo "fuzz_$target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") runs in $seconds s"
done
