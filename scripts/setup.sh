#!/bin/sh
# Installs the Debian 12 packages the game and its tests need. Silent and quick
# when everything is already there.
set -e
PACKAGES="cmake ninja-build g++ pkg-config python3 clang-format git libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
libbox2d-dev libcurl4-openssl-dev nlohmann-json3-dev libinih-dev libgtest-dev libgmock-dev
libbenchmark-dev nettle-dev xvfb xauth"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
