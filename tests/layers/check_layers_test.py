"""scripts/check-layers on small source trees made for each case."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"


def run_check(files, exceptions=""):
    """Runs the check on a tree of {path: text} files; gives (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        src = Path(root) / "src"
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        listed = Path(root) / "layer-exceptions"
        listed.write_text(exceptions)
        done = subprocess.run([sys.executable, SCRIPT, "--src", src, "--exceptions", listed],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr


LAYERED = {
    "main.cpp": '#include "app/window.h"\n',
    "app/window.h": '#include "clip/scan.h"\n#include "app/keys.h"\n',
    "app/keys.h": "",
    "clip/scan.h": '#include "common/units.h"\n#include "gtest/gtest.h"\n#include "scan_parts.h"\n',
    "common/units.h": "#include <vector>\n",
    "platform/media/graph.h": '#include "common/units.h"\n',
}


class CheckLayers(unittest.TestCase):
    def test_one_way_tree_passes(self):
        code, output = run_check(LAYERED)
        self.assertEqual(code, 0, output)

    def test_failures_name_every_include_taking_part(self):
        cases = {
            "two folders both ways": (
                {"platform/media/units.h": '#include "common/units.h"\n',
                 "common/units.h": '  #  include "platform/media/units.h"\n'},
                ["src/common and src/platform/media depend on each other",
                 'src/common/units.h:1: #include "platform/media/units.h"',
                 'src/platform/media/units.h:1: #include "common/units.h"']),
            "a lower folder includes the window folder": (
                {"clip/marks.cpp": '// marks\n#include "app/window.h"\n'},
                ["src/clip includes the window folder src/app",
                 'src/clip/marks.cpp:2: #include "app/window.h"']),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                code, output = run_check({**LAYERED, **files})
                self.assertEqual(code, 1, output)
                for line in expected:
                    self.assertIn(line, output)

    def test_listed_pairs_are_known_until_they_are_fixed(self):
        broken = {**LAYERED, "clip/marks.cpp": '#include "app/window.h"\n'}
        code, output = run_check(broken, exceptions="# still open\nclip app\n")
        self.assertEqual(code, 0, output)
        self.assertIn("known (layer-exceptions:2)", output)

        code, output = run_check(LAYERED, exceptions="app clip\n")
        self.assertEqual(code, 1, output)
        self.assertIn("app and clip no longer break a layer rule: remove the line", output)


if __name__ == "__main__":
    unittest.main()
