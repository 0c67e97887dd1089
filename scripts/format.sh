#!/bin/sh
# Formats every C++ file of the tree with the checked-in .clang-format.
set -e
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format -i
