#!/usr/bin/env python3
"""Plays level replays through the headless game and searches for timings that work.

Check one replay (exit code 0 when it completes the level):

    tools/replay_search.py --room Level_0 tests/replays/Level_0.txt

Search: a template replay names the frames to try as {a}, {b}, or {a+40}; each
--vary NAME=FIRST:LAST[:STEP] gives a range. Every combination is played and the
working ones are listed, with the middle of the widest run of working values for
a single name, so the chosen timing is not on the edge of failing:

    tools/replay_search.py --room Level_0 template.txt --vary a=870:900 --write out.txt
"""
import argparse
import itertools
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# the door, the beam and the fade after the last input
TAIL_FRAMES = 200


def room_index(room):
    if room == "Level_0":
        return 5
    m = re.fullmatch(r"Level_(\d\d)", room)
    if not m:
        sys.exit("only levels have replays: " + room)
    return 5 + int(m.group(1))


def last_frame(text):
    last = 0
    for line in text.splitlines():
        words = line.split()
        if words and not line.startswith("#") and words[0].isdigit():
            last = max(last, int(words[0]))
    return last


def play(binary, room, text, frames=None):
    """Runs the replay; returns (completed, what the dump says about the end)."""
    with tempfile.TemporaryDirectory(prefix="corvex_replay_") as tmp:
        replay = os.path.join(tmp, "replay.txt")
        with open(replay, "w") as f:
            f.write(text)
        dump = os.path.join(tmp, "dump.json")
        n = frames or last_frame(text) + TAIL_FRAMES
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run([binary, "--headless", "--room", room, "--input", replay,
                        "--dump", dump, "--data-dir", os.path.join(tmp, "data"),
                        "--frames", str(n)], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump) as f:
            j = json.load(f)
    done = j.get("save", {}).get("Save_Room") == room_index(room) + 1
    player = next((i for i in j["instances"] if i["kind"] == "char"), None)
    where = "room %s" % j["room"]["name"]
    if player:
        where += ", soldier at %.0f, %.0f" % (player["x"], player["y"])
    return done, where


def fill(template, values):
    def one(m):
        return str(int(eval(m.group(1), {"__builtins__": {}}, dict(values))))
    return re.sub(r"\{([^}]+)\}", one, template)


def parse_vary(spec):
    name, _, rng = spec.partition("=")
    parts = [int(p) for p in rng.split(":")]
    first, last = parts[0], parts[1]
    step = parts[2] if len(parts) > 2 else 1
    return name, list(range(first, last + 1, step))


def widest_run(values, ok):
    best, run = [], []
    for v in values:
        run = run + [v] if ok.get(v) else []
        if len(run) > len(best):
            best = run
    return best


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--room", required=True)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "corvex"))
    ap.add_argument("--vary", action="append", default=[], help="NAME=FIRST:LAST[:STEP]")
    ap.add_argument("--frames", type=int, help="frames to run (default: last input + 200)")
    ap.add_argument("--write", help="write the chosen replay here")
    ap.add_argument("replay")
    args = ap.parse_args()
    with open(args.replay) as f:
        template = f.read()

    if not args.vary:
        done, where = play(args.binary, args.room, template, args.frames)
        print(("completes" if done else "does not complete") + ": " + where)
        return 0 if done else 1

    ranges = [parse_vary(v) for v in args.vary]
    names = [n for n, _ in ranges]
    working = []
    for combo in itertools.product(*[vals for _, vals in ranges]):
        values = dict(zip(names, combo))
        done, where = play(args.binary, args.room, fill(template, values), args.frames)
        print(" ".join("%s=%d" % kv for kv in values.items()),
              "ok" if done else "no", "(" + where + ")", flush=True)
        if done:
            working.append(values)
    if not working:
        print("nothing works")
        return 1
    chosen = working[0]
    if len(names) == 1:
        ok = {w[names[0]]: True for w in working}
        run = widest_run(ranges[0][1], ok)
        chosen = {names[0]: run[len(run) // 2]}
        print("widest run %s=%d..%d, chose %d" % (names[0], run[0], run[-1], chosen[names[0]]))
    if args.write:
        with open(args.write, "w") as f:
            f.write(fill(template, chosen))
    return 0


if __name__ == "__main__":
    sys.exit(main())
