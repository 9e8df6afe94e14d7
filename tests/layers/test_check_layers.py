#!/usr/bin/env python3
"""The layer check on a small fixture tree: the clean tree passes, and each include that runs back
up the order (added to a copy of the tree) fails the check with its file, line and include named."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "scripts", "layers", "check_layers.py")
CLEAN = os.path.join(HERE, "fixtures", "clean", "src")

# (what the case shows, file to write, its text, the report line expected)
UPWARD_INCLUDES = [
    ("a game folder including a later one",
     "convoys/Convoy.h", '#pragma once\n#include "levels/Level.h"\n',
     'src/convoys/Convoy.h:2: #include "levels/Level.h": convoys (game, tier 2) may not include levels (game, tier 6)'),
    ("an engine facility including a higher one",
     "engine/math/Vector3.h", '#pragma once\n\n#include "engine/core/Object.h"\n',
     'src/engine/math/Vector3.h:3: #include "engine/core/Object.h": engine/math (engine, tier 1) may not include engine/core (engine, tier 2)'),
    ("the studio framework including the publisher's",
     "brisk/time/Clock.h", '#pragma once\n#include <string>\n#include "tarvo-tools/core/patterns/Singleton.h"\n',
     'src/brisk/time/Clock.h:3: #include "tarvo-tools/core/patterns/Singleton.h": brisk/time (studio framework, tier 2) may not include tarvo-tools/core (publisher framework, tier 1)'),
    ("two engine facilities of one tier",
     "engine/routines/Routine.h", '#pragma once\n#include "engine/tween/Tween.h"\n',
     'src/engine/routines/Routine.h:2: #include "engine/tween/Tween.h": engine/routines (engine, tier 5) may not include engine/tween (engine, tier 5)'),
    ("a relative include reaching a later folder",
     "game/Camera.cpp", '#include "../levels/Level.h"\n',
     'src/game/Camera.cpp:1: #include "../levels/Level.h": game (game, tier 4) may not include levels (game, tier 6)'),
    ("an engine layer including the game, with angle brackets",
     "engine/core/Scene.h", '#pragma once\n#include <game/Pusher.h>\n',
     'src/engine/core/Scene.h:2: #include <game/Pusher.h>: engine/core (engine, tier 2) may not include game (game, tier 4)'),
    ("an include of a facility the table does not know",
     "game/Sky.cpp", '#include "engine/weather/Rain.h"\n',
     'src/game/Sky.cpp:1: #include "engine/weather/Rain.h": engine/weather has no place in the layer table'),
    ("a folder the table does not know",
     "minigames/Darts.cpp", '#include "engine/math/Vector3.h"\n',
     'src/minigames/: the folder has no place in the layer table'),
]


def run_checker(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True, timeout=60)


class LayerCheckTest(unittest.TestCase):
    def test_the_clean_tree_passes(self):
        result = run_checker(CLEAN)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("follows the layer order", result.stdout)

    def test_each_upward_include_fails_naming_file_line_and_include(self):
        for what, path, text, expected in UPWARD_INCLUDES:
            with self.subTest(what), tempfile.TemporaryDirectory() as scratch:
                root = os.path.join(scratch, "src")
                shutil.copytree(CLEAN, root)
                target = os.path.join(root, path)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "w", encoding="utf-8") as out:
                    out.write(text)
                result = run_checker(root)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                reported = [line for line in result.stdout.splitlines() if not line.startswith("check_layers:")]
                self.assertEqual(reported, [expected])

    def test_a_missing_root_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as scratch:
            result = run_checker(os.path.join(scratch, "absent"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
