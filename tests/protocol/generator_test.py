"""Runs the protocol generator, whose path is the argument, on small schemas."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = sys.argv.pop(1)


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def generate(self, text):
        schema = self.folder / "door.schema"
        schema.write_text(text)
        command = [sys.executable, GENERATOR, "--output", self.folder, schema]
        return subprocess.run(command, capture_output=True, text=True)

    def test_a_faulty_schema_is_rejected_with_file_and_line(self):
        cases = [
            ("record key a:u8\n    b:list<lock>", 2, "unknown type 'lock'"),
            ("record key a:u8\n\nrecord key b:u8", 3, "already defined"),
            ("# A key.\nrecord key a:u8\n    a:u16", 3, "two fields named 'a'"),
            ("message pt_door a:u8", 1, "no valid name"),
            ("record key a u8", 1, "name:type"),
        ]
        for text, line, reason in cases:
            with self.subTest(text):
                result = self.generate(text)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(f"door.schema:{line}: ", result.stderr)
                self.assertIn(reason, result.stderr)

    def test_a_second_run_touches_only_what_changed(self):
        kept = self.folder / "protocol/records/key.h"
        dropped = self.folder / "protocol/messages/pt_door_f001.h"
        self.generate("record key a:u8\nmessage pt_door_f001 keys:list<key>")
        self.assertTrue(dropped.exists())
        written = kept.stat().st_mtime_ns

        self.generate("record key a:u8")
        self.assertEqual(kept.stat().st_mtime_ns, written)
        self.assertFalse(dropped.exists())


unittest.main()
