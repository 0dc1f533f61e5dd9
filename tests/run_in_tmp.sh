#!/bin/sh
# Runs one test program in a fresh temporary working directory, removed afterwards.
dir=$(mktemp -d) || exit 1
cd "$dir" || exit 1
"$@"
rc=$?
cd / && rm -rf "$dir"
exit $rc
