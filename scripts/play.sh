#!/bin/sh
# Builds the game and starts it in a window. Extra arguments go to the game.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target corvex
exec build/corvex "$@"
