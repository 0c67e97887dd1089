#!/usr/bin/env python3
"""Renders the game's sound descriptions into 16-bit mono 44100 Hz WAV files.

    synth.py --out OUT_DIR SOURCE_DIR

SOURCE_DIR/sfx/*.sfx are sound effects, SOURCE_DIR/music/*.song are looping tracks;
both are JSON. OUT_DIR receives NAME.wav for each and index.json listing them with
their lengths. A malformed description prints "FILE: reason" and exits with 1.

A voice (a sound layer or a song instrument) has:
  wave      square | pulse | triangle | saw | sine | noise
  duty      pulse width, 0.05..0.95 (pulse only; square is 0.5)
  freq/note base pitch in Hz or as a note name ("C5", "F#3"); noise: hold rate in Hz
  gain      0..4
  env       {"attack", "decay", "sustain", "release"} seconds / level
  slide     {"to": Hz or note | "semitones": n, "time": seconds} exponential glide
  arp       {"semitones": [0, 4, 7], "step": seconds} cycled while the voice sounds
  vibrato   {"rate": Hz, "depth": semitones, "delay": seconds}
  tremolo   {"rate": Hz, "depth": 0..1}
  lowpass   Hz, or {"from": Hz, "to": Hz} swept over the voice's length

A sound: {"layers": [voice + "start", "gate"], "peak", "loop", "length", "delay"}.
A song: {"tempo", "steps_per_beat", "peak", "instruments": {name: voice},
         "patterns": {name: "C5 - E5 . | k . h ."}, "channels": [{"name",
         "instrument", "gain", "sequence": ["pattern", "pattern:+5"], "delay"}]}.
Pattern tokens: a note, "-" holds the previous one, "." rests, an instrument name plays
that instrument at its own pitch (drums), "|" is ignored. A delay is
{"time", "feedback", "taps"}. Songs wrap their tails around so they loop without a seam.
"""
import array
import json
import math
import os
import random
import re
import sys
import wave
from multiprocessing import Pool

RATE = 44100
WAVES = ("square", "pulse", "triangle", "saw", "sine", "noise")
NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
SEMITONE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


class DescError(Exception):
    pass


def note_midi(text):
    m = NOTE_RE.match(text)
    if not m:
        return None
    midi = SEMITONE[m.group(1).lower()] + (int(m.group(3)) + 1) * 12
    midi += {"#": 1, "b": -1, "": 0}[m.group(2)]
    return midi


def midi_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# ---- validation ----------------------------------------------------------------------

def check_keys(obj, where, allowed):
    if not isinstance(obj, dict):
        raise DescError(f"{where}: must be an object")
    for key in obj:
        if key not in allowed:
            raise DescError(f"{where}: unknown key '{key}'")


def number(obj, key, where, default=None, lo=None, hi=None):
    if key not in obj:
        if default is None:
            raise DescError(f"{where}: missing '{key}'")
        return float(default)
    value = obj[key]
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise DescError(f"{where}.{key}: must be a number")
    if (lo is not None and value < lo) or (hi is not None and value > hi):
        raise DescError(f"{where}.{key}: {value} is outside {lo}..{hi}")
    return float(value)


def pitch(value, where):
    if isinstance(value, str):
        midi = note_midi(value)
        if midi is None:
            raise DescError(f"{where}: '{value}' is not a note name")
        return midi_hz(midi)
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not 1 <= value <= 22050:
        raise DescError(f"{where}: must be a note name or a frequency 1..22050 Hz")
    return float(value)


VOICE_KEYS = {"wave", "duty", "freq", "note", "gain", "env", "slide", "arp", "vibrato",
              "tremolo", "lowpass"}


def parse_voice(obj, where, extra=()):
    check_keys(obj, where, VOICE_KEYS | set(extra))
    v = {}
    wave_name = obj.get("wave")
    if wave_name not in WAVES:
        raise DescError(f"{where}.wave: unknown wave {wave_name!r} ({', '.join(WAVES)})")
    v["wave"] = wave_name
    v["duty"] = 0.5 if wave_name != "pulse" else number(obj, "duty", where, 0.25, 0.05, 0.95)
    if "freq" in obj and "note" in obj:
        raise DescError(f"{where}: give either 'freq' or 'note'")
    base = obj.get("freq", obj.get("note", 440.0))
    v["freq"] = pitch(base, f"{where}.{'note' if 'note' in obj else 'freq'}")
    v["gain"] = number(obj, "gain", where, 1.0, 0.0, 4.0)
    env = obj.get("env", {})
    check_keys(env, f"{where}.env", {"attack", "decay", "sustain", "release"})
    # A few milliseconds at each end keep notes from clicking.
    v["attack"] = max(0.001, number(env, "attack", f"{where}.env", 0.002, 0.0, 10.0))
    v["decay"] = number(env, "decay", f"{where}.env", 0.0, 0.0, 10.0)
    v["sustain"] = number(env, "sustain", f"{where}.env", 1.0, 0.0, 1.0)
    v["release"] = max(0.003, number(env, "release", f"{where}.env", 0.01, 0.0, 10.0))
    v["slide"] = None
    if "slide" in obj:
        s = obj["slide"]
        check_keys(s, f"{where}.slide", {"to", "semitones", "time"})
        if ("to" in s) == ("semitones" in s):
            raise DescError(f"{where}.slide: give either 'to' or 'semitones'")
        time = number(s, "time", f"{where}.slide", None, 0.001, 10.0)
        if "to" in s:
            v["slide"] = ("to", pitch(s["to"], f"{where}.slide.to"), time)
        else:
            semis = number(s, "semitones", f"{where}.slide", None, -96.0, 96.0)
            v["slide"] = ("by", 2.0 ** (semis / 12.0), time)
    v["arp"] = None
    if "arp" in obj:
        a = obj["arp"]
        check_keys(a, f"{where}.arp", {"semitones", "step"})
        semis = a.get("semitones")
        if (not isinstance(semis, list) or not semis or
                not all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in semis)):
            raise DescError(f"{where}.arp.semitones: must be a non-empty list of numbers")
        v["arp"] = ([2.0 ** (x / 12.0) for x in semis],
                    number(a, "step", f"{where}.arp", None, 0.005, 5.0))
    v["vibrato"] = None
    if "vibrato" in obj:
        b = obj["vibrato"]
        check_keys(b, f"{where}.vibrato", {"rate", "depth", "delay"})
        v["vibrato"] = (number(b, "rate", f"{where}.vibrato", None, 0.1, 40.0),
                        number(b, "depth", f"{where}.vibrato", None, 0.0, 12.0),
                        number(b, "delay", f"{where}.vibrato", 0.0, 0.0, 10.0))
    v["tremolo"] = None
    if "tremolo" in obj:
        t = obj["tremolo"]
        check_keys(t, f"{where}.tremolo", {"rate", "depth"})
        v["tremolo"] = (number(t, "rate", f"{where}.tremolo", None, 0.1, 100.0),
                        number(t, "depth", f"{where}.tremolo", None, 0.0, 1.0))
    v["lowpass"] = None
    if "lowpass" in obj:
        lp = obj["lowpass"]
        if isinstance(lp, dict):
            check_keys(lp, f"{where}.lowpass", {"from", "to"})
            v["lowpass"] = (number(lp, "from", f"{where}.lowpass", None, 20.0, 22050.0),
                            number(lp, "to", f"{where}.lowpass", None, 20.0, 22050.0))
        else:
            hz = number(obj, "lowpass", where, None, 20.0, 22050.0)
            v["lowpass"] = (hz, hz)
    return v


def parse_delay(obj, where):
    if obj is None:
        return None
    check_keys(obj, where, {"time", "feedback", "taps"})
    return (number(obj, "time", where, None, 0.005, 2.0),
            number(obj, "feedback", where, None, 0.0, 0.95),
            int(number(obj, "taps", where, 3, 1, 8)))


# ---- rendering ---------------------------------------------------------------------

def render_voice(v, gate, rng, freq=None):
    """One note: the voice held for gate seconds, then released. A list of floats."""
    f0 = v["freq"] if freq is None else freq
    attack, decay, sustain, release = v["attack"], v["decay"], v["sustain"], v["release"]
    n = max(1, int((gate + release) * RATE))
    inv = 1.0 / RATE
    gate_n = gate * RATE
    wave_name, duty = v["wave"], v["duty"]
    slide, arp, vib, trem = v["slide"], v["arp"], v["vibrato"], v["tremolo"]
    two_pi = 2.0 * math.pi
    if slide is not None:
        slide = (slide[1] / f0 if slide[0] == "to" else slide[1], slide[2])
    # The level reached when the key lets go, so a short gate releases from there.
    if gate < attack:
        gate_level = gate / attack
    elif gate < attack + decay:
        gate_level = 1.0 - (1.0 - sustain) * (gate - attack) / decay
    else:
        gate_level = sustain
    out = [0.0] * n
    phase = 0.0
    hold = rng.uniform(-1.0, 1.0)
    for i in range(n):
        t = i * inv
        f = f0
        if slide is not None:
            f *= slide[0] ** min(t / slide[1], 1.0)
        if arp is not None:
            f *= arp[0][int(t / arp[1]) % len(arp[0])]
        if vib is not None and t >= vib[2]:
            f *= 2.0 ** (vib[1] / 12.0 * math.sin(two_pi * vib[0] * (t - vib[2])))
        phase += f * inv
        if phase >= 1.0:
            phase -= int(phase)
            if wave_name == "noise":
                hold = rng.uniform(-1.0, 1.0)
        if wave_name == "square" or wave_name == "pulse":
            s = 1.0 if phase < duty else -1.0
        elif wave_name == "triangle":
            s = 4.0 * abs(phase - 0.5) - 1.0
        elif wave_name == "saw":
            s = 2.0 * phase - 1.0
        elif wave_name == "sine":
            s = math.sin(two_pi * phase)
        else:
            s = hold
        if i < gate_n:
            if t < attack:
                e = t / attack
            elif t < attack + decay:
                e = 1.0 - (1.0 - sustain) * (t - attack) / decay
            else:
                e = sustain
        else:
            e = gate_level * (1.0 - (t - gate) / release)
            if e < 0.0:
                e = 0.0
        if trem is not None:
            e *= 1.0 - trem[1] * 0.5 * (1.0 - math.cos(two_pi * trem[0] * t))
        out[i] = s * e
    if v["lowpass"] is not None:
        lo_from, lo_to = v["lowpass"]
        ratio = (lo_to / lo_from) ** (1.0 / n)
        fc = lo_from
        y = 0.0
        for i in range(n):
            y += (1.0 - math.exp(-two_pi * fc * inv)) * (out[i] - y)
            out[i] = y
            fc *= ratio
    gain = v["gain"]
    if gain != 1.0:
        out = [x * gain for x in out]
    return out


def mix_into(buf, part, start, wrap):
    """Adds part into buf at start; with wrap the overhang lands at the beginning."""
    n = len(buf)
    end = start + len(part)
    head = min(end, n) - start
    if head > 0:
        buf[start:start + head] = [a + b for a, b in zip(buf[start:start + head], part)]
    if end > n and wrap:
        rest = part[head:]
        while rest:
            k = min(len(rest), n)
            buf[:k] = [a + b for a, b in zip(buf, rest)]
            rest = rest[k:]


def apply_delay(buf, delay, wrap):
    time, feedback, taps = delay
    d = int(time * RATE)
    if wrap:
        n = len(buf)
        out = list(buf)
        for k in range(1, taps + 1):
            shift = (k * d) % n
            rotated = buf[n - shift:] + buf[:n - shift]
            g = feedback ** k
            out = [a + g * b for a, b in zip(out, rotated)]
        return out
    out = buf + [0.0] * (taps * d)
    for k in range(1, taps + 1):
        mix_into(out, [x * feedback ** k for x in buf], k * d, False)
    return out


def to_pcm(buf, peak):
    top = max((abs(x) for x in buf), default=0.0)
    scale = 32767.0 * peak / top if top > 0 else 0.0
    pcm = array.array("h", (int(round(x * scale)) for x in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm


def write_wav(path, pcm):
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, path)


# ---- sound effects -----------------------------------------------------------------

def parse_sfx(desc):
    check_keys(desc, "sound", {"layers", "peak", "loop", "length", "delay"})
    layers = desc.get("layers")
    if not isinstance(layers, list) or not layers:
        raise DescError("layers: must be a non-empty list")
    loop = desc.get("loop", False)
    if not isinstance(loop, bool):
        raise DescError("loop: must be true or false")
    parsed = []
    for i, layer in enumerate(layers):
        where = f"layers[{i}]"
        v = parse_voice(layer, where, extra=("start", "gate"))
        v["start"] = number(layer, "start", where, 0.0, 0.0, 30.0)
        v["gate"] = number(layer, "gate", where, None, 0.001, 30.0)
        parsed.append(v)
    length = None
    if loop or "length" in desc:
        length = number(desc, "length", "sound", None, 0.01, 30.0)
    return {"layers": parsed, "loop": loop, "length": length,
            "peak": number(desc, "peak", "sound", 0.7, 0.05, 0.95),
            "delay": parse_delay(desc.get("delay"), "delay")}


def loop_fit(rate, length):
    # Whole cycles in the loop, so the wrap point continues the wave.
    return max(1, round(rate * length)) / length


def render_sfx(s, seed):
    rng = random.Random(seed)
    layers = s["layers"]
    if s["loop"]:
        length = s["length"]
        for v in layers:
            v["freq"] = loop_fit(v["freq"], length)
            if v["vibrato"]:
                rate, depth, delay = v["vibrato"]
                v["vibrato"] = (loop_fit(rate, length), depth, delay)
            if v["tremolo"]:
                v["tremolo"] = (loop_fit(v["tremolo"][0], length), v["tremolo"][1])
            if v["arp"]:
                count = len(v["arp"][0])
                v["arp"] = (v["arp"][0], length / max(1, round(length / (v["arp"][1] * count)))
                            / count)
    end = max(v["start"] + v["gate"] + v["release"] for v in layers)
    total = s["length"] if s["length"] is not None else end
    buf = [0.0] * max(1, int(total * RATE))
    for v in layers:
        mix_into(buf, render_voice(v, v["gate"], rng), int(v["start"] * RATE), s["loop"])
    if s["delay"]:
        buf = apply_delay(buf, s["delay"], s["loop"])
    if not s["loop"] and s["length"] is None:
        # Releases from a silent level leave a quiet tail; the sound ends where it fades out.
        floor = 1e-4 * max((abs(x) for x in buf), default=0.0)
        end = len(buf)
        while end > 1 and abs(buf[end - 1]) <= floor:
            end -= 1
        del buf[end:]
    return buf


# ---- songs ---------------------------------------------------------------------------

def parse_song(desc):
    check_keys(desc, "song", {"tempo", "steps_per_beat", "peak", "instruments", "patterns",
                              "channels"})
    tempo = number(desc, "tempo", "song", None, 30, 300)
    steps_per_beat = int(number(desc, "steps_per_beat", "song", 4, 1, 16))
    instruments = desc.get("instruments")
    if not isinstance(instruments, dict) or not instruments:
        raise DescError("instruments: must be a non-empty object")
    voices = {}
    for name, obj in instruments.items():
        if note_midi(name) is not None or name in ("-", ".", "|"):
            raise DescError(f"instruments.{name}: name reads as a pattern symbol")
        voices[name] = parse_voice(obj, f"instruments.{name}", extra=("legato",))
        voices[name]["legato"] = number(obj, "legato", f"instruments.{name}", 0.85, 0.1, 1.0)
    patterns = desc.get("patterns")
    if not isinstance(patterns, dict) or not patterns:
        raise DescError("patterns: must be a non-empty object")
    tokens = {}
    for name, text in patterns.items():
        if not isinstance(text, str):
            raise DescError(f"patterns.{name}: must be a string")
        row = [t for t in text.split() if t != "|"]
        for i, tok in enumerate(row):
            if tok not in ("-", ".") and note_midi(tok) is None and tok not in voices:
                raise DescError(f"patterns.{name}: step {i + 1}: unknown symbol '{tok}'")
        if not row:
            raise DescError(f"patterns.{name}: is empty")
        tokens[name] = row
    channels = desc.get("channels")
    if not isinstance(channels, list) or not channels:
        raise DescError("channels: must be a non-empty list")
    parsed = []
    for i, ch in enumerate(channels):
        where = f"channels[{i}]"
        check_keys(ch, where, {"name", "instrument", "gain", "sequence", "delay"})
        inst = ch.get("instrument")
        if inst is not None and inst not in voices:
            raise DescError(f"{where}.instrument: unknown instrument '{inst}'")
        seq = ch.get("sequence")
        if not isinstance(seq, list) or not seq:
            raise DescError(f"{where}.sequence: must be a non-empty list")
        steps = []
        for entry in seq:
            name, _, shift = str(entry).partition(":")
            if name not in tokens:
                raise DescError(f"{where}.sequence: unknown pattern '{name}'")
            try:
                transpose = int(shift) if shift else 0
            except ValueError:
                raise DescError(f"{where}.sequence: bad transpose in '{entry}'") from None
            steps.extend((tok, transpose) for tok in tokens[name])
        if inst is None and any(note_midi(t) is not None for t, _ in steps):
            raise DescError(f"{where}: plays notes but has no instrument")
        parsed.append({"name": str(ch.get("name", f"channel {i + 1}")), "instrument": inst,
                       "gain": number(ch, "gain", where, 1.0, 0.0, 4.0), "steps": steps,
                       "delay": parse_delay(ch.get("delay"), f"{where}.delay")})
    first = parsed[0]
    for ch in parsed[1:]:
        if len(ch["steps"]) != len(first["steps"]):
            raise DescError(f"channels: '{ch['name']}' is {len(ch['steps'])} steps long but "
                            f"'{first['name']}' is {len(first['steps'])}")
    return {"step": 60.0 / tempo / steps_per_beat, "voices": voices, "channels": parsed,
            "peak": number(desc, "peak", "song", 0.8, 0.05, 0.95)}


def render_song(song, seed):
    rng = random.Random(seed)
    step = song["step"]
    count = len(song["channels"][0]["steps"])
    total = int(round(count * step * RATE))
    mix = [0.0] * total
    cache = {}
    for ch in song["channels"]:
        buf = [0.0] * total
        steps = ch["steps"]
        i = 0
        while i < count:
            tok, transpose = steps[i]
            held = 1
            while i + held < count and steps[i + held][0] == "-":
                held += 1
            if tok not in ("-", "."):
                midi = note_midi(tok)
                name = ch["instrument"] if midi is not None else tok
                key = (name, None if midi is None else midi + transpose, held)
                if key not in cache:
                    v = song["voices"][name]
                    freq = None if midi is None else midi_hz(midi + transpose)
                    cache[key] = render_voice(v, held * step * v["legato"], rng, freq)
                mix_into(buf, cache[key], int(round(i * step * RATE)), True)
            i += held
        if ch["delay"]:
            buf = apply_delay(buf, ch["delay"], True)
        g = ch["gain"]
        mix = [a + g * b for a, b in zip(mix, buf)]
    return mix


# ---- driver --------------------------------------------------------------------------

def build_one(job):
    kind, path, out_dir = job
    name = os.path.splitext(os.path.basename(path))[0]
    try:
        try:
            with open(path, encoding="utf-8") as f:
                desc = json.load(f)
        except json.JSONDecodeError as e:
            raise DescError(f"line {e.lineno} column {e.colno}: {e.msg}") from None
        except OSError as e:
            raise DescError(e.strerror) from None
        seed = sum(name.encode())
        if kind == "music":
            song = parse_song(desc)
            buf, peak = render_song(song, seed), song["peak"]
        else:
            sfx = parse_sfx(desc)
            buf, peak = render_sfx(sfx, seed), sfx["peak"]
        if max((abs(x) for x in buf), default=0.0) == 0.0:
            raise DescError("renders to silence")
        write_wav(os.path.join(out_dir, name + ".wav"), to_pcm(buf, peak))
        return kind, name, round(len(buf) / RATE, 3), None
    except DescError as e:
        return kind, name, 0.0, f"{path}: {e}"


def main(argv):
    args = argv[1:]
    if len(args) != 3 or args[0] != "--out":
        print("usage: synth.py --out OUT_DIR SOURCE_DIR", file=sys.stderr)
        return 2
    out_dir, src = args[1], args[2]
    os.makedirs(out_dir, exist_ok=True)
    index_path = os.path.join(out_dir, "index.json")
    if os.path.exists(index_path):
        os.remove(index_path)
    jobs = []
    for kind, folder, ext in (("music", "music", ".song"), ("sound", "sfx", ".sfx")):
        folder = os.path.join(src, folder)
        if os.path.isdir(folder):
            jobs += [(kind, os.path.join(folder, f), out_dir)
                     for f in sorted(os.listdir(folder)) if f.endswith(ext)]
    with Pool(min(len(jobs), os.cpu_count() or 1) or 1) as pool:
        results = pool.map(build_one, jobs, chunksize=1)
    errors = [err for _, _, _, err in results if err]
    for err in errors:
        print(err, file=sys.stderr)
    if errors:
        return 1
    names = [n for _, n, _, _ in results]
    if len(set(names)) != len(names):
        dup = sorted({n for n in names if names.count(n) > 1})
        print(f"{src}: names used twice: {', '.join(dup)}", file=sys.stderr)
        return 1
    for f in os.listdir(out_dir):
        if f.endswith(".wav") and f[:-4] not in names:
            os.remove(os.path.join(out_dir, f))
    index = {"sounds": [], "music": []}
    for kind, name, seconds, _ in results:
        index["sounds" if kind == "sound" else "music"].append(
            {"name": name, "file": name + ".wav", "seconds": seconds})
    with open(index_path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
    os.replace(index_path + ".tmp", index_path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
