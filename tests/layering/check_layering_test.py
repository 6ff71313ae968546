#!/usr/bin/env python3
"""The include checker on a small fake tree: clean as it stands, and failing on each wrong arrow."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layering.py")

# Every arrow the rules allow appears once, so a checker that is too strict fails the clean run.
CLEAN_TREE = {
    "host/geom/point3.h": "#include <cmath>\n",
    "host/params/param_block2.h": '#include "point3.h"\n#include <windows.h>\n',
    "host/params/param_block2.cpp": '#include "param_block2.h"\n#include "host_strings.h"\n',
    "host/win32/windows.h": '#include "wintypes.h"\n#include "kernel/module.h"\n',
    "host/win32/wintypes.h": "#include <cstdint>\n",
    "host/win32/kernel/module.h": '#include "../wintypes.h"\n',
    "host/win32/kernel/module.cpp": '#include "module.h"\n#include "../standin/loader.h"\n#include <dlfcn.h>\n',
    "host/win32/standin/loader.h": '#include "windows.h"\n',
    "host/standin/host_strings.h": '#include "param_block2.h"\n',
    "host/standin/host_strings.cpp": '#include "host_strings.h"\n#include "loader.h"\n#include <utf8cpp/utf8.h>\n',
    "plugin/module_state.h": "#include <windows.h>\n",
    "plugin/dll_main.h": "#include <windows.h>\n",
    "plugin/dll_main.cpp": '#include "plugin/dll_main.h"\n#include "plugin/module_state.h"\n',
    "plugin/lib_exports.cpp": '#include "terrain/land_object_desc.h"\n#include "edgemap/ramp_desc.h"\n',
    "terrain/land_params.h": '#include "param_block2.h"\n',
    "terrain/land_object_desc.h": '#include "param_block2.h"\n',
    "terrain/land_object.cpp": '#include "land_object_desc.h"\n#include "terrain/land_params.h"\n#include "builder/surface_builder.h"\n'
                               '#include "plugin/module_state.h"\n#include <vector>\n#include <string.h>\n',
    "builder/surface_builder.h": '#include "terrain/land_params.h"\n#include "point3.h"\n#include <triangle.h>\n',
    "builder/vector_ops.h": "#include <immintrin.h>\n",
    "edgemap/ramp_desc.h": '#include "param_block2.h"\n#include "edgemap/ramp.h"\n',
    "edgemap/ramp.h": "#include <windows.h>\n",
    "edgemap/ramp_desc.cpp": '#include "edgemap/ramp_desc.h"\n#include "plugin/module_state.h"\n',
    "app/main.cpp": '#include "host_strings.h"\n#include "loader.h"\n#include "point3.h"\n#include <nlohmann/json.hpp>\n',
    "tests/reach_test.cpp": '#include "loader.h"\n#include "terrain/land_object_desc.h"\n#include "app/main.cpp"\n',
}

# (file, include added as its last line, the folder named as breaking the rule)
WRONG_ARROWS = [
    ("builder/mesher.cpp", '"terrain/land_object_desc.h"', "builder/"),
    ("builder/mesher.cpp", '"wintypes.h"', "builder/"),
    ("builder/mesher.cpp", '"plugin/module_state.h"', "builder/"),
    ("terrain/land_object.cpp", '"loader.h"', "terrain/"),
    ("terrain/land_object.cpp", '"kernel/module.h"', "terrain/"),
    ("terrain/land_object.cpp", '"plugin/dll_main.h"', "terrain/"),
    ("terrain/land_object.cpp", '"edgemap/ramp.h"', "terrain/"),
    ("terrain/land_object.cpp", "<triangle.h>", "terrain/"),
    ("terrain/land_object.cpp", "<dlfcn.h>", "terrain/"),
    ("plugin/lib_exports.cpp", '"builder/surface_builder.h"', "plugin/"),
    ("plugin/lib_exports.cpp", '"edgemap/ramp.h"', "plugin/"),
    ("edgemap/ramp.h", '"terrain/land_params.h"', "edgemap/"),
    ("edgemap/ramp.h", '"plugin/dll_main.h"', "edgemap/"),
    ("terrain/land_params.h", '"builder/surface_builder.h"', "terrain/land_params.h"),
    ("host/params/param_block2.cpp", '"terrain/land_params.h"', "host/"),
    ("host/standin/host_strings.cpp", '"../../app/main.cpp"', "host/"),
    ("host/win32/kernel/module.cpp", '"point3.h"', "host/win32/"),
    ("host/win32/windows.h", '"standin/loader.h"', "SDK headers"),
    ("host/params/param_block2.h", '"host_strings.h"', "SDK headers"),
    ("app/main.cpp", '"plugin/module_state.h"', "app/"),
]


def run_checker(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root, "--sdk-areas", "core", "geom", "params",
                               "--standin-dirs", "host/standin", "host/win32/standin"],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout.splitlines()


class CheckLayering(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(run_checker(CLEAN_TREE), (0, []))

    def test_each_wrong_arrow_fails_naming_its_line(self):
        for path, include, subject in WRONG_ARROWS:
            with self.subTest(path=path, include=include):
                files = dict(CLEAN_TREE)
                before = files.get(path, "// nothing included yet\n")
                files[path] = before + f"#include {include}\n"
                line = before.count("\n") + 1
                name = include.strip('<>"')
                self.assertEqual(run_checker(files),
                                 (1, [f"{path}:{line}: includes {name}, which {subject} may not include"]))


if __name__ == "__main__":
    unittest.main()
