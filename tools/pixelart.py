#!/usr/bin/env python3
"""Turns the text pixel grids under assets/ into PNG sheets and index files.

    pixelart.py sprites SRC_DIR OUT_DIR   # SRC_DIR/**/*.px + SRC_DIR/palette.txt
    pixelart.py fonts   SRC_DIR OUT_DIR   # SRC_DIR/*.fnt

Any malformed source stops the run with "FILE:LINE: reason" and exit code 1.

Palette (palette.txt): one `C #rrggbb[aa]` per line, C a single character.
'.' is always transparent, '_' is reserved (see patches) and so is '#'. Lines starting
with '#' are comments.

Sprite source (*.px): header lines `key: value`, then sections opened by a
line starting with `---`.

    name: spr_x          required unless `template: yes`
    number: 12           optional, -1 (none) by default; must be unique
    origin: 8 24         default 0 0
    bbox: l t r b        optional, half-open; omitted = computed by the engine
    precise: yes|no      default no
    speed: 1.0           default 1
    palette: a=#ff0000 b=#00000080    colours for this file only
    base: dir/other.px   start from another source's frames and header
    swap: U=V S=#e0b090 H=.           recolour the inherited pixels
    template: yes        only a base for others; produces no sprite

    --- frame            a new frame: a grid, one character per pixel
    --- frame copy N     a copy of frame N; an optional grid of the same
                         size is laid over it, '_' keeping the pixel below
    --- patch SEL at X Y a grid laid over frames SEL (`all`, or `0,2,4-5`)
                         with its top-left at X Y; '_' keeps, '.' clears
    --- swap SEL A=B ... recolour frames SEL as the swap key does

Swaps go by colour, so two palette characters of the same colour swap
together.

Inherited from a base: frames (recoloured by swap), origin, bbox, precise,
speed and palette; never name, number or template. The file's own frames
follow the inherited ones, then patches apply in order.

Font source (*.fnt): header lines, then one section per glyph.

    name: font0
    height: 9            rows of every glyph
    line_height: 10      default height
    spacing: 1           gap added to a glyph's width for its advance
    base: other.fnt      inherit the glyphs of another font ...
    scale: 2             ... scaled up by an integer ...
    bold: yes            ... and thickened one pixel to the right

    --- glyph A          '#' lit, '.' clear; `space` names the space
    --- glyph a advance 6

Glyphs of the file itself are used as drawn (never scaled or thickened) and
must have the final height. All of ASCII 32..126 must end up defined. The
sheet holds the glyphs left to right in cells of the widest glyph, white on
transparent.
"""
import json
import os
import struct
import sys
import zlib


class SourceError(Exception):
    def __init__(self, path, line, reason):
        super().__init__(f"{path}:{line}: {reason}")


# ---------------------------------------------------------------- PNG output

def png_bytes(width, height, rgba_rows):
    """rgba_rows: height rows of width (r, g, b, a) tuples."""
    raw = bytearray()
    for row in rgba_rows:
        raw.append(0)
        for px in row:
            raw.extend(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_if_changed(path, data):
    """Leaves unchanged files alone so their timestamps don't trigger rebuilds."""
    if isinstance(data, str):
        data = data.encode()
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


# ------------------------------------------------------------- common parsing

TRANSPARENT = (0, 0, 0, 0)


def parse_colour(text):
    t = text.strip()
    if not t.startswith("#") or len(t) not in (7, 9):
        return None
    try:
        v = [int(t[i:i + 2], 16) for i in range(1, len(t), 2)]
    except ValueError:
        return None
    return tuple(v + [255] * (4 - len(v)))


def split_sections(path, lines):
    """-> (header [(lineno, key, value)], sections [(lineno, words, [(lineno, row)])])."""
    header, sections = [], []
    for n, raw in enumerate(lines, 1):
        line = raw.rstrip("\r\n")
        if line.startswith("---"):
            sections.append((n, line[3:].split(), []))
            continue
        if not sections:
            s = line.strip()
            if not s or s.startswith("#"):
                continue
            if ":" not in s:
                raise SourceError(path, n, f"expected 'key: value', got {s!r}")
            key, value = s.split(":", 1)
            header.append((n, key.strip(), value.strip()))
        else:
            row = line.rstrip()
            if row:
                sections[-1][2].append((n, row))
    return header, sections


def parse_yes_no(path, n, key, value):
    if value not in ("yes", "no"):
        raise SourceError(path, n, f"{key} must be yes or no, got {value!r}")
    return value == "yes"


def parse_ints(path, n, key, value, count):
    parts = value.split()
    try:
        nums = [int(p) for p in parts]
    except ValueError:
        nums = None
    if nums is None or len(nums) != count:
        raise SourceError(path, n, f"{key} needs {count} integer(s), got {value!r}")
    return nums


def check_grid(path, rows):
    """rows: [(lineno, text)]; all the same width."""
    width = len(rows[0][1])
    for n, row in rows:
        if len(row) != width:
            raise SourceError(path, n, f"ragged row: {len(row)} pixels wide, the first row has {width}")
    return width


# ------------------------------------------------------------------- sprites

def load_palette(path):
    palette = {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    except OSError as e:
        raise SourceError(path, 1, f"cannot read palette: {e.strerror}")
    for n, raw in enumerate(lines, 1):
        s = raw.strip()
        if not s or s.startswith("#"):
            continue
        parts = s.split()
        if len(parts) != 2 or len(parts[0]) != 1:
            raise SourceError(path, n, f"expected 'C #rrggbb[aa]', got {s!r}")
        ch, colour = parts[0], parse_colour(parts[1])
        if ch in "._#":
            raise SourceError(path, n, f"{ch!r} is reserved")
        if colour is None:
            raise SourceError(path, n, f"bad colour {parts[1]!r}")
        if ch in palette:
            raise SourceError(path, n, f"{ch!r} defined twice")
        palette[ch] = colour
    return palette


class SpriteSource:
    """A parsed .px file. Pixels are colour tuples or None (transparent)."""

    def __init__(self):
        self.path = ""
        self.name = None
        self.name_line = 1
        self.number = -1
        self.number_line = 1
        self.origin = [0, 0]
        self.bbox = None
        self.precise = False
        self.speed = 1.0
        self.template = False
        self.colours = {}   # palette with this file's overrides
        self.frames = []    # list of rows of pixels


def parse_swap(path, n, value, colours):
    swap = {}
    for item in value.split():
        if "=" not in item or len(item.split("=", 1)[0]) != 1:
            raise SourceError(path, n, f"swap entries look like A=B or A=#rrggbb, got {item!r}")
        src, dst = item.split("=", 1)
        if dst == ".":
            swap[src] = None
        elif len(dst) == 1:
            if dst not in colours:
                raise SourceError(path, n, f"unknown palette char {dst!r} in swap")
            swap[src] = colours[dst]
        else:
            c = parse_colour(dst)
            if c is None:
                raise SourceError(path, n, f"bad colour {dst!r} in swap")
            swap[src] = c
        if src not in colours:
            raise SourceError(path, n, f"unknown palette char {src!r} in swap")
    return swap


def grid_pixels(path, rows, colours, keep_ok):
    out = []
    for n, row in rows:
        line = []
        for x, ch in enumerate(row):
            if ch == ".":
                line.append(None)
            elif ch == "_" and keep_ok:
                line.append(KEEP)
            elif ch in colours:
                line.append(colours[ch])
            else:
                raise SourceError(path, n, f"unknown palette char {ch!r} at column {x + 1}")
        out.append(line)
    return out


KEEP = object()


def parse_selection(path, n, text, count):
    if text == "all":
        return list(range(count))
    picked = []
    for part in text.split(","):
        try:
            if "-" in part:
                a, b = (int(v) for v in part.split("-", 1))
                picked.extend(range(a, b + 1))
            else:
                picked.append(int(part))
        except ValueError:
            raise SourceError(path, n, f"bad frame selection {text!r}")
    for i in picked:
        if not 0 <= i < count:
            raise SourceError(path, n, f"frame {i} does not exist (there are {count})")
    return picked


def load_sprite(path, root, palette, loading=()):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    except OSError as e:
        raise SourceError(path, 1, f"cannot read: {e.strerror}")
    header, sections = split_sections(path, lines)
    src = SpriteSource()
    src.path = path
    src.colours = dict(palette)
    keys = {}
    for n, key, value in header:
        if key in keys:
            raise SourceError(path, n, f"{key} given twice")
        keys[key] = (n, value)

    swap = {}
    if "base" in keys:
        n, value = keys["base"]
        base_path = os.path.normpath(os.path.join(root, value))
        if base_path in loading or base_path == os.path.normpath(path):
            raise SourceError(path, n, f"base {value!r} includes itself")
        if not os.path.isfile(base_path):
            raise SourceError(path, n, f"base {value!r} not found")
        base = load_sprite(base_path, root, palette, loading + (os.path.normpath(path),))
        src.origin, src.bbox = list(base.origin), base.bbox
        src.precise, src.speed = base.precise, base.speed
        src.colours = dict(base.colours)
        src.frames = [[list(r) for r in fr] for fr in base.frames]
        base_chars = base.colours

    for key, (n, value) in keys.items():
        if key == "name":
            if not value or any(c.isspace() for c in value):
                raise SourceError(path, n, f"bad name {value!r}")
            src.name, src.name_line = value, n
        elif key == "number":
            src.number = parse_ints(path, n, key, value, 1)[0]
            src.number_line = n
        elif key == "origin":
            src.origin = parse_ints(path, n, key, value, 2)
        elif key == "bbox":
            src.bbox = (n, parse_ints(path, n, key, value, 4))
        elif key == "precise":
            src.precise = parse_yes_no(path, n, key, value)
        elif key == "template":
            src.template = parse_yes_no(path, n, key, value)
        elif key == "speed":
            try:
                src.speed = float(value)
            except ValueError:
                raise SourceError(path, n, f"speed must be a number, got {value!r}")
        elif key == "palette":
            for item in value.split():
                ch, _, col = item.partition("=")
                c = parse_colour(col)
                if len(ch) != 1 or ch in "._" or c is None:
                    raise SourceError(path, n, f"palette entries look like a=#rrggbb, got {item!r}")
                src.colours[ch] = c
        elif key in ("base", "swap"):
            pass
        else:
            raise SourceError(path, n, f"unknown key {key!r}")

    if "swap" in keys:
        n, value = keys["swap"]
        if "base" not in keys:
            raise SourceError(path, n, "swap needs a base")
        swap = parse_swap(path, n, value, base_chars)
        # Swaps are keyed by the base's colours so the base's grids need no re-reading.
        recolour(src.frames, base_chars, swap)

    for n, words, rows in sections:
        kind = words[0] if words else ""
        if kind == "frame":
            if len(words) == 1:
                if not rows:
                    raise SourceError(path, n, "empty frame")
                check_grid(path, rows)
                src.frames.append(grid_pixels(path, rows, src.colours, False))
            elif len(words) == 3 and words[1] == "copy":
                i = parse_selection(path, n, words[2], len(src.frames))
                if len(i) != 1:
                    raise SourceError(path, n, "copy takes one frame")
                frame = [list(r) for r in src.frames[i[0]]]
                if rows:
                    check_grid(path, rows)
                    if len(rows) != len(frame) or len(rows[0][1]) != len(frame[0]):
                        raise SourceError(path, rows[0][0], "overlay must have the size of the frame it covers")
                    overlay(frame, grid_pixels(path, rows, src.colours, True), 0, 0)
                src.frames.append(frame)
            else:
                raise SourceError(path, n, "expected '--- frame' or '--- frame copy N'")
        elif kind == "patch":
            if len(words) != 5 or words[2] != "at":
                raise SourceError(path, n, "expected '--- patch SEL at X Y'")
            sel = parse_selection(path, n, words[1], len(src.frames))
            x, y = parse_ints(path, n, "patch position", " ".join(words[3:]), 2)
            if not rows:
                raise SourceError(path, n, "empty patch")
            check_grid(path, rows)
            grid = grid_pixels(path, rows, src.colours, True)
            for i in sel:
                fr = src.frames[i]
                if x < 0 or y < 0 or x + len(grid[0]) > len(fr[0]) or y + len(grid) > len(fr):
                    raise SourceError(path, n, "patch does not fit inside the frame")
                overlay(fr, grid, x, y)
        elif kind == "swap":
            if len(words) < 3:
                raise SourceError(path, n, "expected '--- swap SEL A=B ...'")
            sel = parse_selection(path, n, words[1], len(src.frames))
            swap = parse_swap(path, n, " ".join(words[2:]), src.colours)
            recolour([src.frames[i] for i in sel], src.colours, swap)
        else:
            raise SourceError(path, n, f"unknown section {' '.join(words)!r}")

    if not src.frames:
        raise SourceError(path, 1, "no frames")
    w, h = len(src.frames[0][0]), len(src.frames[0])
    for i, fr in enumerate(src.frames):
        if len(fr) != h or len(fr[0]) != w:
            line = frame_line(sections, i, len(src.frames))
            raise SourceError(path, line, f"frame {i} is {len(fr[0])}x{len(fr)}, frame 0 is {w}x{h}")
    if src.bbox is not None:
        n, (l, t, r, b) = src.bbox
        if not (0 <= l < r <= w and 0 <= t < b <= h):
            raise SourceError(path, n, f"bbox {l} {t} {r} {b} is not inside the {w}x{h} frame")
    if not src.template and src.name is None:
        raise SourceError(path, 1, "missing name")
    return src


def frame_line(sections, index, total):
    """Line of the section that made frame `index` (own frames come last)."""
    own = [n for n, words, _ in sections if words and words[0] == "frame"]
    k = index - (total - len(own))
    return own[k] if 0 <= k < len(own) else 1


def recolour(frames, colours, swap):
    # By colour, not by character: frames hold colours once parsed.
    by_colour = {colours[ch]: dst for ch, dst in swap.items()}
    for fr in frames:
        for row in fr:
            for x, px in enumerate(row):
                if px is not None and px in by_colour:
                    row[x] = by_colour[px]


def overlay(frame, grid, x0, y0):
    for dy, row in enumerate(grid):
        for dx, px in enumerate(row):
            if px is not KEEP:
                frame[y0 + dy][x0 + dx] = px


def build_sprites(src_dir, out_dir):
    palette = load_palette(os.path.join(src_dir, "palette.txt"))
    paths = []
    for dirpath, dirnames, filenames in os.walk(src_dir):
        dirnames.sort()
        paths.extend(os.path.join(dirpath, f) for f in sorted(filenames) if f.endswith(".px"))
    sprites, names, numbers = [], {}, {}
    for p in paths:
        s = load_sprite(p, src_dir, palette)
        if s.template:
            continue
        if s.name in names:
            raise SourceError(p, s.name_line, f"duplicate name {s.name!r} (also in {names[s.name]})")
        names[s.name] = p
        if s.number >= 0:
            if s.number in numbers:
                raise SourceError(p, s.number_line, f"duplicate number {s.number} (also in {numbers[s.number]})")
            numbers[s.number] = p
        sprites.append(s)

    os.makedirs(out_dir, exist_ok=True)
    index = []
    for s in sorted(sprites, key=lambda s: s.name):
        w, h = len(s.frames[0][0]), len(s.frames[0])
        rows = [[px or TRANSPARENT for fr in s.frames for px in fr[y]] for y in range(h)]
        sheet = s.name + ".png"
        write_if_changed(os.path.join(out_dir, sheet), png_bytes(w * len(s.frames), h, rows))
        entry = {"name": s.name, "number": s.number, "sheet": sheet, "frames": len(s.frames),
                 "width": w, "height": h, "origin": s.origin}
        if s.bbox is not None:
            entry["bbox"] = s.bbox[1]
        entry["precise"] = s.precise
        entry["speed"] = s.speed
        index.append(entry)
    # Always rewritten: it is the build's output stamp.
    with open(os.path.join(out_dir, "index.json"), "w") as f:
        f.write(json.dumps({"sprites": index}, indent=1) + "\n")


# --------------------------------------------------------------------- fonts

FIRST, COUNT = 32, 95


class FontSource:
    def __init__(self):
        self.name = None
        self.height = None
        self.line_height = None
        self.glyphs = {}   # code -> (rows of 0/1, advance)


def scale_glyph(bits, k):
    return [[b for b in row for _ in range(k)] for row in bits for _ in range(k)]


def bold_glyph(bits):
    return [[1 if (b or (x > 0 and row[x - 1])) else 0 for x, b in enumerate(row + [0])] for row in bits]


def load_font(path, loading=()):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    except OSError as e:
        raise SourceError(path, 1, f"cannot read: {e.strerror}")
    header, sections = split_sections(path, lines)
    keys = {}
    for n, key, value in header:
        if key in keys:
            raise SourceError(path, n, f"{key} given twice")
        if key not in ("name", "height", "line_height", "spacing", "base", "scale", "bold"):
            raise SourceError(path, n, f"unknown key {key!r}")
        keys[key] = (n, value)
    font = FontSource()
    if "name" in keys:
        font.name = keys["name"][1]
    spacing = parse_ints(path, keys["spacing"][0], "spacing", keys["spacing"][1], 1)[0] if "spacing" in keys else 1
    if "base" in keys:
        n, value = keys["base"]
        bp = os.path.normpath(os.path.join(os.path.dirname(path), value))
        if bp in loading or bp == os.path.normpath(path) or not os.path.isfile(bp):
            raise SourceError(path, n, f"base {value!r} not found or includes itself")
        base = load_font(bp, loading + (os.path.normpath(path),))
        k = parse_ints(path, keys["scale"][0], "scale", keys["scale"][1], 1)[0] if "scale" in keys else 1
        if k < 1:
            raise SourceError(path, keys["scale"][0], "scale must be at least 1")
        bold = parse_yes_no(path, keys["bold"][0], "bold", keys["bold"][1]) if "bold" in keys else False
        for code, (bits, adv) in base.glyphs.items():
            bits = scale_glyph(bits, k)
            if bold:
                bits = bold_glyph(bits)
            font.glyphs[code] = (bits, adv * k + (1 if bold else 0))
        font.height = base.height * k
        font.line_height = base.line_height * k
        if "height" in keys and int(keys["height"][1]) != font.height:
            raise SourceError(path, keys["height"][0], f"height must be {font.height}, the base's scaled height")
    else:
        for key in ("scale", "bold"):
            if key in keys:
                raise SourceError(path, keys[key][0], f"{key} needs a base")
        if "height" not in keys:
            raise SourceError(path, 1, "missing height")
        font.height = parse_ints(path, keys["height"][0], "height", keys["height"][1], 1)[0]
        font.line_height = font.height
    if "line_height" in keys:
        font.line_height = parse_ints(path, keys["line_height"][0], "line_height", keys["line_height"][1], 1)[0]

    own = set()
    for n, words, rows in sections:
        if len(words) not in (2, 4) or words[0] != "glyph" or (len(words) == 4 and words[2] != "advance"):
            raise SourceError(path, n, "expected '--- glyph C' or '--- glyph C advance N'")
        ident = words[1]
        ch = " " if ident == "space" else ident
        if len(ch) != 1 or not FIRST <= ord(ch) < FIRST + COUNT:
            raise SourceError(path, n, f"glyph {ident!r} is not printable ASCII (use 'space' for ' ')")
        code = ord(ch)
        if code in own:
            raise SourceError(path, n, f"glyph {ident!r} defined twice")
        own.add(code)
        if len(rows) != font.height:
            raise SourceError(path, n, f"glyph {ident!r} has {len(rows)} rows, the font is {font.height} high")
        width = check_grid(path, rows)
        bits = []
        for rn, row in rows:
            for x, c in enumerate(row):
                if c not in "#.":
                    raise SourceError(path, rn, f"glyph pixels are '#' or '.', got {c!r} at column {x + 1}")
            bits.append([1 if c == "#" else 0 for c in row])
        adv = width + spacing
        if len(words) == 4:
            adv = parse_ints(path, n, "advance", words[3], 1)[0]
        font.glyphs[code] = (bits, adv)
    return font


def build_fonts(src_dir, out_dir):
    paths = sorted(os.path.join(src_dir, f) for f in os.listdir(src_dir) if f.endswith(".fnt"))
    fonts, names = [], {}
    for p in paths:
        font = load_font(p)
        if font.name is None:
            raise SourceError(p, 1, "missing name")
        if font.name in names:
            raise SourceError(p, 1, f"duplicate name {font.name!r} (also in {names[font.name]})")
        names[font.name] = p
        missing = [chr(c) for c in range(FIRST, FIRST + COUNT) if c not in font.glyphs]
        if missing:
            raise SourceError(p, 1, "missing glyphs " + "".join(missing))
        fonts.append(font)

    os.makedirs(out_dir, exist_ok=True)
    index = []
    white = (255, 255, 255, 255)
    for font in sorted(fonts, key=lambda f: f.name):
        cw = max(max(len(font.glyphs[c][0][0]) for c in font.glyphs), 1)
        h = font.height
        rows = [[TRANSPARENT] * (cw * COUNT) for _ in range(h)]
        for i in range(COUNT):
            bits = font.glyphs[FIRST + i][0]
            for y, row in enumerate(bits):
                for x, b in enumerate(row):
                    if b:
                        rows[y][i * cw + x] = white
        sheet = font.name + ".png"
        write_if_changed(os.path.join(out_dir, sheet), png_bytes(cw * COUNT, h, rows))
        index.append({"name": font.name, "sheet": sheet, "cell": [cw, h], "first": FIRST, "count": COUNT,
                      "advance": [font.glyphs[FIRST + i][1] for i in range(COUNT)],
                      "line_height": font.line_height})
    with open(os.path.join(out_dir, "index.json"), "w") as f:
        f.write(json.dumps({"fonts": index}, indent=1) + "\n")


def main(argv):
    if len(argv) != 4 or argv[1] not in ("sprites", "fonts"):
        print("usage: pixelart.py sprites|fonts SRC_DIR OUT_DIR", file=sys.stderr)
        return 2
    try:
        (build_sprites if argv[1] == "sprites" else build_fonts)(argv[2], argv[3])
    except SourceError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
