#!/bin/sh
# Installs what is missing, builds everything (Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test, then builds the fuzz
# targets with clang and runs each for a few seconds on its corpus.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
# Line tables are all the sanitizers need for their reports, and build much faster than full debug info.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSONOVEIL_SANITIZE=ON
cmake --build build-test -j"$(nproc)"
(
    cd build-test
    # Most tests spend their time waiting on the link and timers, not on a core.
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(( $(nproc) * 2 ))"
)
sh fuzz/run.sh 5
