#!/bin/sh
# Installs what is missing, builds the program (Release) and starts it.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Sonoveil -j"$(nproc)"
exec ./build/src/Sonoveil "$@"
