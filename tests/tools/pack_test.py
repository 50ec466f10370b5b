"""The packer program reports each package, and on a fault names it, fails and keeps what it made before."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PACK = sys.argv.pop(1)

SOURCES = {
    "settings.json": '{"pswCode": 1}',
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

# Trees that the client would refuse or misread, each from SOURCES with files changed (None removes one), and the line
# that names the file and the field.
BROKEN_TREES = [
    ({"settings.json": '{"pswCode": "abc"}'}, "settings.json: pswCode must be a number of 32 bits"),
    ({"settings.json": '{"pswcode": 1}'}, 'settings.json: there is no setting "pswcode"'),
    ({"settings.json": "[1]"}, "settings.json: expected a JSON object"),
    ({"packages/uires/music.pakx/star.txt": "a", "packages/uires/music.pakx/star.bytes": "b"},
     "packages/uires/music.pakx/star.txt: star: packages/uires/music.pakx/star.bytes gives another text of this name"),
    ({"application.json": '{\n "scenes": ["Start"]\n "layers": {}}'}, "application.json: malformed JSON at line 3, column 9"),
]

# Trees that pack but will not do what is meant, and the warning about each.
DOUBTFUL_TREES = [
    ({"files/Lua/Main.lua": None}, "files/Lua/Main.lua: there is no such file"),
    ({"settings.json": None}, "settings.json: there is no such file"),
    ({"application.json": None}, "application.json: there is no such file, so the client cannot start"),
    ({"application.json": '{"scenes": []}'}, "application.json: scenes: there is none"),
    ({"packages/uires/bag.pakx/Bag.template.json":
      '{"children": [{"name": "Title", "components": [{"class": "Text", "text": "Bag"}]}]}'},
     "packages/uires/bag.pakx/Bag.template.json: Bag/Title.Text.font: there is none, so the text draws nothing"),
    ({"resources/Scenes/Start.scene.json":
      '{"objects": [{"name": "Root", "components": [{"class": "Text", "font": null}]}]}'},
     "resources/Scenes/Start.scene.json: Root.Text.font"),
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

    def change(self, files):
        for name, text in files.items():
            path = self.root / "source" / name
            if text is None:
                path.unlink()
            else:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)

    def restore(self, files):
        for name in files:
            path = self.root / "source" / name
            if name in SOURCES:
                path.write_text(SOURCES[name])
            else:
                path.unlink()

    def test_a_whole_tree_packs_without_a_word_on_stderr(self):
        result = self.pack()
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_a_tree_the_client_would_refuse_is_a_fault_that_names_file_and_field(self):
        for files, complaint in BROKEN_TREES:
            with self.subTest(complaint):
                self.change(files)
                result = self.pack()
                self.restore(files)
                self.assertEqual(result.returncode, 1)
                self.assertIn(complaint, result.stderr.splitlines())

    def test_a_doubtful_tree_packs_with_a_warning_that_names_file_and_field(self):
        for files, complaint in DOUBTFUL_TREES:
            with self.subTest(complaint):
                self.change(files)
                result = self.pack()
                self.restore(files)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertTrue(result.stderr.startswith("warning: " + complaint), result.stderr)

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
