#!/usr/bin/env python3
"""The text-grid converter: sheets and indexes it writes, and the sources it refuses."""
import hashlib
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.environ.get("CORVEX_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(ROOT, "tools", "pixelart.py")

PALETTE = "# test palette\nK #000000\nR #ff0000\nG #00ff00\nH #0000ff80\n"


def read_png(path):
    """-> (width, height, rows of (r, g, b, a)); only what the converter writes."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = 1 + 4 * w
    rows = []
    for y in range(h):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(w)])
    return w, h, rows


def load(path):
    with open(path) as f:
        return json.load(f)


def run(kind, files):
    """Writes files into a fresh source tree and runs the tool -> (rc, stderr, src, out)."""
    src = tempfile.mkdtemp()
    out = os.path.join(tempfile.mkdtemp(), "out")
    for name, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
        with open(os.path.join(src, name), "w") as f:
            f.write(text)
    p = subprocess.run([sys.executable, TOOL, kind, src, out], capture_output=True, text=True)
    return p.returncode, p.stderr.strip(), src, out


class Sprites(unittest.TestCase):
    def test_sheet_and_index(self):
        base = ("template: yes\norigin: 1 3\nbbox: 0 0 3 3\nspeed: 0.5\n"
                "--- frame\nK.K\nRRR\n.G.\n"
                "--- frame copy 0\n_H_\n___\nK_K\n")
        look = ("name: spr_look\nnumber: 7\nbase: a/base.px\nswap: R=G G=.\nprecise: yes\n"
                "--- patch 1 at 0 1\nR\n"
                "--- frame copy 0\n")
        rc, err, _, out = run("sprites", {"palette.txt": PALETTE, "a/base.px": base, "b/look.px": look})
        self.assertEqual(rc, 0, err)
        index = load(os.path.join(out, "index.json"))
        self.assertEqual(index["sprites"], [{
            "name": "spr_look", "number": 7, "sheet": "spr_look.png", "frames": 3, "width": 3, "height": 3,
            "origin": [1, 3], "bbox": [0, 0, 3, 3], "precise": True, "speed": 0.5}])
        w, h, rows = read_png(os.path.join(out, "spr_look.png"))
        self.assertEqual((w, h), (9, 3))
        k, r, g, blue, clear = (0, 0, 0, 255), (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 128), (0, 0, 0, 0)
        # frame 0: R became G and G vanished; frame 1: the overlay then the patch; frame 2 a copy of 0
        self.assertEqual(rows, [
            [k, clear, k, k, blue, k, k, clear, k],
            [g, g, g, r, g, g, g, g, g],
            [clear, clear, clear, k, clear, k, clear, clear, clear]])

    def test_malformed_sources_name_file_and_line(self):
        good = "name: spr_a\n--- frame\nKK\n"
        cases = [
            ("unknown char", {"x.px": "name: spr_x\n--- frame\nKK\nKZ\n"}, "x.px", 4, "unknown palette char 'Z'"),
            ("ragged row", {"x.px": "name: spr_x\n--- frame\nKK\nK\n"}, "x.px", 4, "ragged row"),
            ("frame sizes", {"x.px": "name: spr_x\n--- frame\nKK\n--- frame\nKKK\n"}, "x.px", 4, "frame 1 is 3x1"),
            ("missing name", {"x.px": "number: 3\n--- frame\nK\n"}, "x.px", 1, "missing name"),
            ("duplicate name", {"a.px": good, "b.px": "\nname: spr_a\n--- frame\nK\n"}, "b.px", 2, "duplicate name"),
            ("duplicate number", {"a.px": "name: spr_a\nnumber: 5\n--- frame\nK\n",
                                  "b.px": "name: spr_b\nnumber: 5\n--- frame\nK\n"}, "b.px", 2, "duplicate number"),
            ("no frames", {"x.px": "name: spr_x\n"}, "x.px", 1, "no frames"),
            ("bbox outside", {"x.px": "name: spr_x\nbbox: 0 0 3 1\n--- frame\nKK\n"}, "x.px", 2, "bbox"),
            ("patch outside", {"x.px": "name: spr_x\n--- frame\nKK\n--- patch 0 at 1 0\nRR\n"}, "x.px", 4, "does not fit"),
            ("missing base", {"x.px": "name: spr_x\nbase: nope.px\n"}, "x.px", 2, "not found"),
            ("copy of a later frame", {"x.px": "name: spr_x\n--- frame copy 0\n"}, "x.px", 2, "does not exist"),
            ("unknown key", {"x.px": "name: spr_x\ncolour: red\n--- frame\nK\n"}, "x.px", 2, "unknown key"),
        ]
        for label, files, bad, line, reason in cases:
            with self.subTest(label):
                rc, err, src, _ = run("sprites", dict(files, **{"palette.txt": PALETTE}))
                self.assertEqual(rc, 1)
                self.assertTrue(err.startswith(f"{os.path.join(src, bad)}:{line}: "), err)
                self.assertIn(reason, err)


def font_source(name, height, extra=""):
    body = "".join(f"--- glyph {'space' if c == 32 else chr(c)}\n" + "#.\n" * height for c in range(32, 127))
    return f"name: {name}\nheight: {height}\n{extra}" + body


class Fonts(unittest.TestCase):
    def test_cells_advances_and_derived_fonts(self):
        wide = font_source("f", 2, "line_height: 3\n").replace("--- glyph W\n#.\n#.\n", "--- glyph W advance 5\n###\n.#.\n")
        big = "name: g\nbase: f.fnt\nscale: 2\nbold: yes\n--- glyph 1\n#####\n#...#\n#...#\n#####\n"
        rc, err, _, out = run("fonts", {"f.fnt": wide, "g.fnt": big})
        self.assertEqual(rc, 0, err)
        fonts = {f["name"]: f for f in load(os.path.join(out, "index.json"))["fonts"]}
        f, g = fonts["f"], fonts["g"]
        self.assertEqual((f["cell"], f["first"], f["count"], f["line_height"]), ([3, 2], 32, 95, 3))
        self.assertEqual((f["advance"][ord("A") - 32], f["advance"][ord("W") - 32]), (3, 5))
        # scaled twice then thickened: 2*2 + 1 wide, advance 2*3 + 1; own glyphs stay as drawn
        self.assertEqual((g["cell"], g["line_height"]), ([7, 4], 6))
        self.assertEqual((g["advance"][ord("A") - 32], g["advance"][ord("1") - 32]), (7, 6))
        w, h, rows = read_png(os.path.join(out, "f.png"))
        self.assertEqual((w, h), (3 * 95, 2))
        wx = (ord("W") - 32) * 3
        lit = [[px[3] == 255 for px in row[wx:wx + 3]] for row in rows]
        self.assertEqual(lit, [[True, True, True], [False, True, False]])
        self.assertEqual(rows[0][wx], (255, 255, 255, 255))

    def test_malformed_fonts(self):
        cases = [
            ("missing glyph", font_source("f", 1).replace("--- glyph ~\n#.\n", ""), 1, "missing glyphs ~"),
            ("wrong height", font_source("f", 2).replace("--- glyph A\n#.\n#.\n", "--- glyph A\n#.\n"), 3 + 33 * 3, "has 1 rows"),
            ("bad pixel", font_source("f", 1).replace("--- glyph A\n#.\n", "--- glyph A\n#x\n"), 2 + 33 * 2 + 2, "got 'x'"),
        ]
        for label, text, line, reason in cases:
            with self.subTest(label):
                rc, err, src, _ = run("fonts", {"f.fnt": text})
                self.assertEqual(rc, 1)
                self.assertTrue(err.startswith(f"{os.path.join(src, 'f.fnt')}:{line}: "), err)
                self.assertIn(reason, err)


class GameArt(unittest.TestCase):
    """The shipped sources: every sprite the game asks for by name or number is there."""

    @classmethod
    def setUpClass(cls):
        out = tempfile.mkdtemp()
        for kind in ("sprites", "fonts"):
            p = subprocess.run([sys.executable, TOOL, kind, os.path.join(ROOT, "assets", kind), os.path.join(out, kind)],
                               capture_output=True, text=True)
            assert p.returncode == 0, p.stderr
        cls.out = out
        cls.sprites = {s["name"]: s for s in load(os.path.join(out, "sprites", "index.json"))["sprites"]}
        cls.fonts = {f["name"] for f in load(os.path.join(out, "fonts", "index.json"))["fonts"]}

    def test_soldier_looks_and_guns_share_one_cell(self):
        wanted = {f"spr_gun{g}": n for g, n in ((1, 108), (2, 112), (3, 113), (4, 114))}
        for n in range(1, 13):
            wanted.update({f"c{n}run": 2 * n, f"c{n}hit": 2 * n + 1, f"c{n}shoot": 25 + n})
        for name, number in wanted.items():
            with self.subTest(name):
                s = self.sprites[name]
                self.assertEqual(s["number"], number)
                self.assertEqual((s["frames"], s["width"], s["height"], s["origin"]), (6, 24, 24, [8, 24]))

    def test_hud_tiles_and_fonts_present(self):
        for name in ("spr_tiles", "spr_block", "spr_gui_heart", "spr_gui_coin", "spr_gui_bomb", "spr_gui_look",
                     "spr_touch_left", "spr_touch_right", "spr_touch_fire", "spr_touch_jump", "spr_touch_bomb",
                     "spr_touch_pause", "spr_touch_rate"):
            self.assertIn(name, self.sprites)
        self.assertEqual((self.sprites["spr_tiles"]["width"], self.sprites["spr_tiles"]["height"]), (16, 16))
        self.assertEqual(self.sprites["spr_gui_look"]["frames"], 12)
        self.assertEqual(self.fonts, {"font0", "font021", "font0_gui_coin", "font0_game_pause", "font0_game_pause1"})

    def test_tile_sheet_keeps_room_tiles_and_has_the_cart_pass_tile(self):
        # Frames 0-21 are placed in rooms already: new sets only ever go after them.
        room_tiles = "9965f227e2ba11ee1984f8e3e39f43d19b7a3e0a174b53cb439088a172172dcb"
        sheets = {}
        for name in ("spr_tiles", "spr_block"):
            with self.subTest(name):
                self.assertGreaterEqual(self.sprites[name]["frames"], 237)
                w, h, rows = read_png(os.path.join(self.out, "sprites", self.sprites[name]["sheet"]))
                self.assertEqual((w, h), (16 * self.sprites[name]["frames"], 16))
                digest = hashlib.sha256(b"".join(bytes(px) for row in rows for px in row[:22 * 16]))
                self.assertEqual(digest.hexdigest(), room_tiles)
                sheets[name] = rows
        # Blocks show the tile art, so a block and a tile of one frame must look alike.
        self.assertTrue(sheets["spr_tiles"] == sheets["spr_block"], "spr_block's frames differ from spr_tiles'")

        def frame(i):
            return [row[16 * i:16 * i + 16] for row in sheets["spr_tiles"]]

        cart_pass = frame(236)
        self.assertTrue(any(px[3] for row in cart_pass for px in row), "frame 236 is blank")
        for i in range(236):
            self.assertNotEqual(frame(i), cart_pass, f"frame {i} looks like the cart-pass tile")


if __name__ == "__main__":
    unittest.main()
