#!/bin/sh
# Installs the Debian packages that building, running and testing need, if any
# is missing. One font package, so that offscreen rendering in tests has a font.
set -e
PACKAGES="build-essential cmake qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools fonts-dejavu-core"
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
