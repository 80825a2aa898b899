#!/usr/bin/env python3
"""The layering check on small source trees: it passes a sound tree and names each breach."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "layering.py")


def write(root, path, text):
    path = os.path.join(root, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def library(name, links=()):
    return f"gritbox_add_library({name}\n  SOURCES\n    A.cpp\n  LIBS\n" + "".join(
        f"    {link}\n" for link in links) + ")\n"


class LayeringCheckTest(unittest.TestCase):
    # A tree of three layers, base < top/low < screens/one < top/high, before the case's own change.
    def run_on(self, changes):
        with tempfile.TemporaryDirectory() as src:
            write(src, "CMakeLists.txt", "foreach(folder\n    base\n    top/low # a comment\n    screens\n"
                                         "    top/high)\n")
            write(src, "screens/CMakeLists.txt", "set(GRITBOX_SCREEN_FOLDERS\n    one)\n")
            write(src, "base/CMakeLists.txt", library("base", ["Threads::Threads"]))
            write(src, "base/Base.h", "#pragma once\n#include <vector>\n")
            write(src, "base/detail/Detail.h", "#pragma once\n")
            write(src, "top/low/CMakeLists.txt", library("top_low", ["base"]))
            write(src, "top/low/Low.h", '#include "base/Base.h"\n#include "base/detail/Detail.h"\n')
            write(src, "screens/one/CMakeLists.txt", library("screens_one", ["top_low"]))
            write(src, "screens/one/One.cpp", '#include "top/low/Low.h"\n#include "base/Base.h"\n')
            write(src, "top/high/CMakeLists.txt", library("top_high", ["screens_one", "PkgConfig::SDL"]))
            write(src, "top/high/High.cpp", '#include "screens/one/One.h"\n#include "Missing.h"\n')
            for path, text in changes.items():
                write(src, path, text)
            run = subprocess.run([sys.executable, CHECK, "--graph", src], capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_a_sound_tree_passes_and_its_graph_counts_includes_by_folder(self):
        code, out = self.run_on({})
        self.assertEqual(code, 0, out)
        self.assertIn("top/low (top_low)\n  links:    base\n  includes: base:2\n", out)
        self.assertIn("top/high (top_high)\n  links:    screens_one  [PkgConfig::SDL]\n", out)
        self.assertNotIn("layering:", out)

    def test_each_breach_fails_the_check_and_is_named(self):
        cases = [
            ("an include from a folder above",
             {"top/low/Up.cpp": '#include "screens/one/One.cpp"\n'},
             "layering: top/low includes from screens/one (1x), which is not below it"),
            ("an include from a nested folder above its parent",
             {"base/Up.h": '#include "top/high/High.cpp"\n'},
             "layering: base includes from top/high (1x), which is not below it"),
            ("a link to a folder above",
             {"top/low/CMakeLists.txt": library("top_low", ["base", "top_high"])},
             "layering: top/low links top/high, which is not below it"),
            ("a link to itself",
             {"base/CMakeLists.txt": library("base", ["base"])},
             "layering: base links base, which is not below it"),
        ]
        for what, changes, breach in cases:
            with self.subTest(what):
                code, out = self.run_on(changes)
                self.assertEqual(code, 1, out)
                self.assertIn(breach, out)

    def test_an_include_from_a_lower_folder_not_linked_is_only_a_note(self):
        code, out = self.run_on({"screens/one/CMakeLists.txt": library("screens_one", ["base"])})
        self.assertEqual(code, 0, out)
        self.assertIn("note: screens/one includes from top/low (1x) without linking it", out)


if __name__ == "__main__":
    unittest.main()
