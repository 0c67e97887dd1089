#!/bin/sh
# Builds and runs every test: once in an optimised build (with the benchmark's
# smoke run), once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The tree keeps the checked-in format; scripts/format.sh applies it.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEX_WERROR=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"
build/bench/corvex_bench --benchmark_min_time=0.05 >/dev/null

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVEX_SANITIZE=ON -DCORVEX_BENCH=OFF -DCORVEX_WERROR=ON >/dev/null
cmake --build build-asan -j "$JOBS"
# The whole-game run replays every level again, one after another; the sanitizers have
# already seen each replay in the proof of play, so it runs in the optimised build only.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS" -E WholeGame
