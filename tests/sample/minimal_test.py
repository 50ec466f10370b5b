"""The least game of sample/minimal packs, opens its panel, answers a replayed tap with a new text, and logs no error
and no warning but the two that every run outside a phone's platform gives."""
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

PACK, CLIENT, TREE, FONT = (Path(argument).resolve() for argument in sys.argv[1:5])
del sys.argv[1:5]
CONTENT_PAGE = Path(__file__).resolve().parents[2] / "docs/content.md"

# Without the phone's platform (isPlatform false) the platform's part runs in its debug form and says so.
EXPLAINED = ["[warning] debug modle is open", "[warning] DebugConfig:"]

# A point inside the greeting's box that "Hello" leaves blank and "Tapped 1" covers with its "T", from the bottom
# left of a 1280 x 720 screen.
GREETING_POINT = (549, 429)
CARD = (0x2E, 0x3A, 0x59)
TEXT = (0xFD, 0xF6, 0xE3)


def pixels(path):
    """The rows of an 8-bit RGB or RGBA PNG, top first, as lists of (r, g, b)."""
    data = Path(path).read_bytes()
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert depth == 8 and colour in (2, 6), (depth, colour)
    size = 4 if colour == 6 else 3
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - size] if x >= size else 0
            up = previous[x]
            corner = previous[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), left), (abs(guess - up), up), (abs(guess - corner), corner),
                           key=lambda pair: pair[0])
                line[x] = (line[x] + near[1]) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, size)])
        previous = line
    return rows


def near(colour, wanted):
    return all(abs(a - b) <= 24 for a, b in zip(colour, wanted))


class MinimalGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = Path(tempfile.mkdtemp())
        source = cls.root / "source"
        shutil.copytree(TREE, source)
        (source / "resources/Fonts").mkdir(parents=True, exist_ok=True)
        shutil.copyfile(FONT, source / "resources/Fonts/Default.ttc")
        cls.pack = subprocess.run([PACK, source, cls.root / "content", "--app", cls.root / "app"],
                                  capture_output=True, text=True)
        # The pictures that the input saves land in the working folder's build/.
        (cls.root / "build").mkdir()
        cls.run_ = subprocess.run([CLIENT, "--app", cls.root / "app", "--data", cls.root / "data", "--headless",
                                   "--size", "1280x720", "--fixed-step", "0.02", "--frames", "1200", "--input",
                                   TREE / "tap.input"], cwd=cls.root, capture_output=True, text=True,
                                  timeout=240)
        cls.log = cls.run_.stderr.splitlines()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_packs_without_a_complaint(self):
        self.assertEqual(self.pack.returncode, 0, self.pack.stderr)
        self.assertEqual(self.pack.stderr, "")
        self.assertNotIn("warning", self.pack.stdout.lower())

    def test_the_tap_changes_the_text(self):
        self.assertEqual(self.run_.returncode, 0, self.run_.stderr)
        said = [line for line in self.log if "Hello: " in line]
        self.assertEqual(said, ["[info] Hello: the panel is open", "[info] Hello: Tapped 1"])
        x, y = GREETING_POINT
        before, after = pixels(self.root / "build/minimal-before.png"), pixels(self.root / "build/minimal-after.png")
        row = len(before) - 1 - y
        self.assertTrue(near(before[row][x], CARD), before[row][x])
        self.assertTrue(near(after[row][x], TEXT), after[row][x])

    def test_logs_no_error_and_no_unexplained_warning(self):
        faults = [line for line in self.log if line.startswith(("[error]", "[warning]"))]
        unexplained = [line for line in faults if not any(line.startswith(known) for known in EXPLAINED)]
        self.assertEqual(unexplained, [])
        self.assertEqual(len(faults), len(EXPLAINED), faults)


class WalkthroughTest(unittest.TestCase):
    def test_each_quoted_source_is_in_the_tree(self):
        page = CONTENT_PAGE.read_text(encoding="utf-8")
        section = page[page.index("## The least game"):page.index("## The settings")]
        quoted = re.findall(r"```(?:json|lua)\n(.*?)```", section, re.DOTALL)
        self.assertGreaterEqual(len(quoted), 6)
        sources = [path.read_text(encoding="utf-8") for path in TREE.rglob("*") if path.is_file()]
        for text in quoted:
            with self.subTest(text.splitlines()[0]):
                self.assertTrue(any(text in source for source in sources), text)


if __name__ == "__main__":
    unittest.main()
