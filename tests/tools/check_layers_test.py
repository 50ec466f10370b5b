"""The layer check refuses what it is there to refuse."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"

CASES = [
    ({"net/a.cpp": '#include "engine/b.h"\n#include <asio.hpp>', "game/c.h": '#include "world/d.h"'}, None),
    ({"engine/a.cpp": '\n#include "net/b.h"'}, "engine/a.cpp:2: engine/ may not include"),
    ({"game/a.h": '#include "world/b.h"', "world/b.h": '#include "game/a.h"'}, "headers form a loop"),
    ({"net/a.h": "#include <asio.hpp>"}, "belongs in a .cpp file"),
    ({"ui/button.cpp": '#include "world/actor.h"'}, "only the 3D preview"),
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for files, complaint in CASES:
            with self.subTest(files), tempfile.TemporaryDirectory() as root:
                for name, text in files.items():
                    Path(root, name).parent.mkdir(exist_ok=True)
                    Path(root, name).write_text(text)
                result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                self.assertEqual(result.returncode, 1 if complaint else 0)
                self.assertIn(complaint or "", result.stderr)


if __name__ == "__main__":
    unittest.main()
