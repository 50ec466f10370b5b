"""The packer program reports each package, and on a fault names it, fails and keeps what it made before."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PACK = sys.argv.pop(1)

SOURCES = {
    "application.json": '{"scenes": ["Start"]}',
    "resources/Scenes/Start.scene.json": '{"objects": [{"name": "Root"}]}',
    "packages/uires/music.pakx/Music.template.json": '{"components": [{"class": "AudioSource", "volume": 0.5}]}',
    "files/Lua/Main.lua": "print(1)",
}

FAULTS = [
    ('{"components": [{"class": "AudioSource", "volumen": 0.5}]}', "Music.AudioSource.volumen: unknown field"),
    ('{"components": [{"class": "AudioSource", "clip": "uires/gone#Song"}]}', "Music.AudioSource.clip"),
    ('{"components": [{"class": "Jukebox"}]}', 'unknown class "Jukebox"'),
]


def files_below(folder):
    return {str(path.relative_to(folder)): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


class PackTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        for name, text in SOURCES.items():
            (self.root / "source" / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / "source" / name).write_text(text)

    def pack(self, *extra):
        command = [PACK, self.root / "source", self.root / "out", "--app", self.root / "app", *extra]
        return subprocess.run(command, capture_output=True, text=True)

    def test_reports_each_package(self):
        result = self.pack()
        self.assertEqual(result.returncode, 0, result.stderr)
        names = [line.split(":")[0] for line in result.stdout.splitlines()]
        self.assertEqual(names, ["uires/music.pakx", "uires/uires", "resources"])

    def test_a_fault_is_named_and_leaves_earlier_output(self):
        self.assertEqual(self.pack().returncode, 0)
        before = files_below(self.root)
        template = self.root / "source/packages/uires/music.pakx/Music.template.json"
        for text, complaint in FAULTS:
            with self.subTest(complaint):
                template.write_text(text)
                result = self.pack()
                self.assertEqual(result.returncode, 1)
                self.assertIn("packages/uires/music.pakx/Music.template.json: ", result.stderr)
                self.assertIn(complaint, result.stderr)
                template.write_text(SOURCES["packages/uires/music.pakx/Music.template.json"])
                self.assertEqual(files_below(self.root), before)

    def test_a_bad_command_line_fails_apart(self):
        self.assertEqual(self.pack("--bogus").returncode, 2)

    def test_a_platform_folder_is_one_plain_name(self):
        self.assertEqual(self.pack().returncode, 0)
        before = files_below(self.root)
        for name in ["", ".", "..", "../escape", "a/b", "a\\b"]:
            with self.subTest(name):
                result = self.pack("--platform-folder", name)
                self.assertEqual(result.returncode, 2)
                self.assertIn("--platform-folder", result.stderr)
                self.assertEqual(files_below(self.root), before)
        self.assertFalse(Path("/versionAssetMD5.txt").exists())
        self.assertEqual(self.pack("--platform-folder", "assetbundles_ios").returncode, 0)
        self.assertTrue((self.root / "app/assetbundles_ios1.zip").is_file())


if __name__ == "__main__":
    unittest.main()
