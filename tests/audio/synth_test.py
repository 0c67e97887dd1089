#!/usr/bin/env python3
"""Checks of the sound synthesizer and of the sounds it built.

    synth_test.py SYNTH_PY BUILT_SOUNDS_DIR
"""
import array
import json
import os
import subprocess
import sys
import tempfile
import unittest
import wave

SYNTH = None
BUILT = None

GOOD_SFX = {"layers": [{"wave": "square", "freq": 440, "gate": 0.1}]}
GOOD_SONG = {
    "tempo": 150,
    "instruments": {"lead": {"wave": "pulse", "duty": 0.25}, "k": {"wave": "noise"}},
    "patterns": {"a": "C5 - E5 . | G5 - - .", "d": "k . k ."},
    "channels": [{"instrument": "lead", "sequence": ["a"]},
                 {"sequence": ["d", "d"]}],
}


def run_synth(files):
    """Writes the given {relative path: text} tree and renders it."""
    src = tempfile.mkdtemp()
    out = os.path.join(src, "out")
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
        with open(os.path.join(src, rel), "w") as f:
            f.write(text if isinstance(text, str) else json.dumps(text))
    proc = subprocess.run([sys.executable, SYNTH, "--out", out, src],
                          capture_output=True, text=True)
    return src, out, proc


def read_pcm(path):
    with wave.open(path) as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        pcm = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return params, pcm


class MalformedDescriptions(unittest.TestCase):
    def test_each_fault_is_reported_with_file_and_reason(self):
        song = lambda **change: dict(GOOD_SONG, **change)
        cases = [
            ("sfx/s_a.sfx", '{"layers": [', "line 1 column"),
            ("sfx/s_a.sfx", {"layers": [{"wave": "sqare", "gate": 0.1}]}, "unknown wave 'sqare'"),
            ("sfx/s_a.sfx", {"layers": [{"wave": "sine"}]}, "layers[0]: missing 'gate'"),
            ("sfx/s_a.sfx", {"layers": [{"wave": "sine", "gate": 0.1, "note": "H4"}]},
             "'H4' is not a note name"),
            ("sfx/s_a.sfx", {"layers": [{"wave": "pulse", "duty": 2, "gate": 0.1}]},
             "duty: 2 is outside"),
            ("sfx/s_a.sfx", {"loop": True, "layers": GOOD_SFX["layers"]}, "missing 'length'"),
            ("sfx/s_a.sfx", {"layers": [], "peak": 0.5}, "layers: must be a non-empty list"),
            ("sfx/s_a.sfx", {"layers": GOOD_SFX["layers"], "volume": 1}, "unknown key 'volume'"),
            ("music/m.song", song(patterns={"a": "C5 x", "d": "k"}),
             "patterns.a: step 2: unknown symbol 'x'"),
            ("music/m.song", song(channels=[{"instrument": "lead", "sequence": ["zz"]}]),
             "unknown pattern 'zz'"),
            ("music/m.song", song(channels=[{"instrument": "lead", "sequence": ["a"]},
                                            {"sequence": ["d"]}]), "steps long"),
            ("music/m.song", song(channels=[{"sequence": ["a"]}]), "has no instrument"),
            ("music/m.song", song(tempo=0), "tempo: 0 is outside"),
            ("music/m.song", [1, 2], "song: must be an object"),
        ]
        for rel, text, reason in cases:
            with self.subTest(reason=reason):
                src, out, proc = run_synth({rel: text, "sfx/s_fine.sfx": GOOD_SFX})
                self.assertEqual(proc.returncode, 1, proc.stderr)
                self.assertIn(os.path.join(src, rel) + ": ", proc.stderr)
                self.assertIn(reason, proc.stderr)
                self.assertNotIn("Traceback", proc.stderr)
                self.assertFalse(os.path.exists(os.path.join(out, "index.json")))


class Rendering(unittest.TestCase):
    def test_index_lists_each_rendered_file_with_its_length(self):
        src, out, proc = run_synth({
            "sfx/s_loop.sfx": {"loop": True, "length": 0.5, "layers": [
                {"wave": "triangle", "freq": 300, "gate": 0.5,
                 "vibrato": {"rate": 5, "depth": 1}}]},
            "sfx/s_one.sfx": GOOD_SFX,
            "music/m.song": GOOD_SONG,
        })
        self.assertEqual(proc.returncode, 0, proc.stderr)
        with open(os.path.join(out, "index.json")) as f:
            index = json.load(f)
        entries = {e["name"]: e for e in index["sounds"] + index["music"]}
        self.assertEqual(set(entries), {"s_loop", "s_one", "m"})
        self.assertEqual([e["name"] for e in index["music"]], ["m"])
        self.assertEqual(entries["s_loop"]["seconds"], 0.5)
        # Eight sixteenths at 150 beats a minute; tails wrap round instead of lengthening it.
        self.assertAlmostEqual(entries["m"]["seconds"], 0.8, places=3)
        for e in entries.values():
            params, pcm = read_pcm(os.path.join(out, e["file"]))
            self.assertEqual(params, (1, 2, 44100))
            self.assertAlmostEqual(len(pcm) / 44100, e["seconds"], places=2)

    def test_song_loops_as_if_it_were_played_on(self):
        # Notes ringing past the end and the echo must reach into the next time round.
        song = {"tempo": 150, "instruments": {"lead": {
                    "wave": "pulse", "duty": 0.3, "env": {"release": 0.3}, "legato": 1.0}},
                "patterns": {"a": "C5 - E5 - G5 - - -"},
                "channels": [{"instrument": "lead", "sequence": ["a"],
                              "delay": {"time": 0.25, "feedback": 0.4, "taps": 2}}]}
        twice = dict(song, channels=[dict(song["channels"][0], sequence=["a", "a"])])
        _, out, proc = run_synth({"music/once.song": song, "music/twice.song": twice})
        self.assertEqual(proc.returncode, 0, proc.stderr)
        once = read_pcm(os.path.join(out, "once.wav"))[1]
        both = read_pcm(os.path.join(out, "twice.wav"))[1]
        self.assertEqual(len(both), 2 * len(once))
        self.assertLessEqual(max(abs(a - b) for a, b in zip(once + once, both)), 2)

    def test_looped_sound_continues_its_wave_across_the_loop(self):
        _, out, proc = run_synth({"sfx/s_hum.sfx": {"loop": True, "length": 0.5013, "layers": [
            {"wave": "sine", "freq": 301, "gate": 0.5013, "vibrato": {"rate": 3.3, "depth": 2},
             "tremolo": {"rate": 7.1, "depth": 0.5}}]}})
        self.assertEqual(proc.returncode, 0, proc.stderr)
        pcm = read_pcm(os.path.join(out, "s_hum.wav"))[1]
        steps = [abs(pcm[i] - pcm[i - 1]) for i in range(1, len(pcm))]
        self.assertLessEqual(abs(pcm[0] - pcm[-1]), 1.2 * max(steps))

    def test_same_description_renders_the_same_samples(self):
        files = {"sfx/s_n.sfx": {"layers": [{"wave": "noise", "freq": 8000, "gate": 0.05}]}}
        _, out_a, _ = run_synth(files)
        _, out_b, _ = run_synth(files)
        self.assertEqual(read_pcm(os.path.join(out_a, "s_n.wav"))[1],
                         read_pcm(os.path.join(out_b, "s_n.wav"))[1])


class BuiltSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(BUILT, "index.json")) as f:
            cls.index = json.load(f)

    def entries(self):
        for kind in ("sounds", "music"):
            for e in self.index[kind]:
                params, pcm = read_pcm(os.path.join(BUILT, e["file"]))
                yield kind, e, params, pcm

    def test_every_sound_is_audible_and_does_not_clip(self):
        for kind, e, params, pcm in self.entries():
            with self.subTest(e["name"]):
                self.assertEqual(params[1:], (2, 44100))
                peak = max(abs(x) for x in pcm)
                self.assertGreater(peak, 3000, "too quiet")
                self.assertLess(peak, 32767, "clips")
                self.assertAlmostEqual(len(pcm) / params[0] / 44100, e["seconds"], places=2)

    def test_music_tracks_are_the_four_and_long_enough(self):
        self.assertEqual({e["name"] for e in self.index["music"]},
                         {"mus_title", "mus_level1", "mus_level2", "mus_level3"})
        for e in self.index["music"]:
            with self.subTest(e["name"]):
                self.assertGreaterEqual(e["seconds"], 20.0)


if __name__ == "__main__":
    SYNTH, BUILT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=1)
