#!/usr/bin/env bash
# The game in a real window (Xvfb) for a while: share of one core in the steady state
# and peak memory. Usage: bench/window_cpu.sh [LEVEL] [SECONDS] [BUILD_DIR]
set -euo pipefail
level=${1:-Level_02}
seconds=${2:-20}
build=${3:-build}
warmup=5
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/$build/corvex"
[ -x "$bin" ] || { echo "no $bin; build first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
exec 3<> "$work/displayfd" 2>/dev/null || true
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do
    display=$(head -n1 "$work/displayfd" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "${display:-}" ] || { echo "Xvfb did not start" >&2; exit 2; }

replay="$root/tests/replays/$level.txt"
input=()
[ -f "$replay" ] && input=(--input "$replay")
DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$bin" --room "$level" "${input[@]}" --display 1920x1080 --data-dir "$work/data" \
    >"$work/game.log" 2>&1 &
gpid=$!

ticks() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
hz=$(getconf CLK_TCK)
sleep "$warmup"
t0=$(date +%s.%N)
c0=$(ticks)
sleep $((seconds - warmup))
t1=$(date +%s.%N)
c1=$(ticks)
hwm=$(awk '/VmHWM/ {print $2, $3}' "/proc/$gpid/status")
kill -0 "$gpid" 2>/dev/null || { echo "the game exited early; see $work/game.log" >&2; exit 1; }
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v level="$level" -v hwm="$hwm" \
    'BEGIN { printf "%s: %.3f of a core over %.1f s after %d s warm-up; peak memory %s\n",
             level, (c1 - c0) / hz / (t1 - t0), t1 - t0, '"$warmup"', hwm }'
# Asked to quit, the game logs what its own data holds.
kill -TERM "$gpid"
wait "$gpid" || true
gpid=""
grep -h '^data:' "$work/data/corvex.log" || echo "no data line in the game's log"
