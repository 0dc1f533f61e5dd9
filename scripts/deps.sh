#!/bin/sh
# Installs the Debian packages that building, running and testing need, if any
# is missing. Fonts: one for offscreen rendering in tests, and the CJK font the
# program puts in place of the forms' "Microsoft YaHei". The X tools run the
# program's out-of-process tests on a virtual display. Clang and its
# runtime (libFuzzer, the sanitizers) build the fuzz targets.
set -e
PACKAGES="build-essential cmake qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools fonts-dejavu-core fonts-wqy-microhei xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing
fi
