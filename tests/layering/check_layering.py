#!/usr/bin/env python3
"""Checks the include rules between the project's folders on a source tree.

app -> host <- the system's code: host/ never reaches into the system's code or the app, the app
reaches the plug-in only through the host, and the system's code sees only what a real plug-in
sees (<windows.h> and the SDK's headers) plus the arrows between its own folders. Every include
that breaks a rule is printed as `file:line: includes X, which FOLDER may not include`; the exit
status is 1 when there is any.

An include is resolved the way the compilers of all folders together would find it (the
including file's folder for quoted names, then the root and every folder of host/), so a header
that some folder's include path hides is still recognised for what it is.
"""
import argparse
import os
import re
import sys
from pathlib import PurePosixPath

SYSTEM = ("plugin", "terrain", "builder", "edgemap")
SCANNED = SYSTEM + ("host", "app")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
WIN32 = "host/win32"
WINDOWS_H = "host/win32/windows.h"
# The one terrain header the builder may read, and which must therefore pull in nothing else of
# the system's code.
LEAF = "terrain/land_params.h"
# What the plug-in library is besides its helpers: the entry and the exported functions.
LIBRARY_ENTRY = {"plugin/dll_main.h", "plugin/lib_exports.h", "plugin/lib_version.h"}
# The C library's own headers, which a plug-in may include as well as the C++ ones.
C_LIBRARY = {"assert.h", "ctype.h", "errno.h", "float.h", "limits.h", "math.h", "stdarg.h", "stddef.h",
             "stdint.h", "stdio.h", "stdlib.h", "string.h", "time.h", "wchar.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Tree:
    def __init__(self, root, sdk_areas, standin_dirs):
        self.root = root
        self.sdk_areas = [f"host/{area}" for area in sdk_areas]
        self.standin_dirs = list(standin_dirs)
        self.search = [""] + sorted(self.dirs_under("host"))

    def dirs_under(self, top):
        for path, _, _ in os.walk(os.path.join(self.root, top)):
            yield PurePosixPath(os.path.relpath(path, self.root)).as_posix()

    def sources(self):
        for top in SCANNED:
            for path, _, files in os.walk(os.path.join(self.root, top)):
                for name in sorted(files):
                    if os.path.splitext(name)[1] in SOURCE_SUFFIXES:
                        yield PurePosixPath(os.path.relpath(os.path.join(path, name), self.root)).as_posix()

    def resolve(self, source, quote, name):
        """The tree-relative path the include names, or None for a header from outside the tree."""
        dirs = ([os.path.dirname(source)] if quote == '"' else []) + self.search
        for d in dirs:
            candidate = os.path.normpath(os.path.join(d, name))
            if not candidate.startswith("..") and os.path.isfile(os.path.join(self.root, candidate)):
                return PurePosixPath(candidate).as_posix()
        return None

    def is_sdk(self, target):
        return target == WINDOWS_H or any(under(target, area) for area in self.sdk_areas)

    def is_standin(self, target):
        return any(under(target, d) for d in self.standin_dirs)


def under(path, folder):
    return path.startswith(folder + "/")


def top_folder(path):
    return path.split("/", 1)[0]


def is_standard_header(name):
    return "." not in name or name in C_LIBRARY or name.endswith("intrin.h")


def system_may_include(tree, folder, target, name):
    """Whether system folder `folder` may include `target` (None: from outside the tree)."""
    if target is None:
        return is_standard_header(name) or (folder == "builder" and name == "triangle.h")
    if tree.is_sdk(target) or top_folder(target) == folder:
        return True
    if folder == "plugin":
        return top_folder(target) in ("terrain", "edgemap") and target.endswith("_desc.h")
    # The library's helpers (module handle, string loader, resource IDs) serve the terrain object
    # and the texture map alike; the library entry itself is for the host only.
    if under(target, "plugin") and target not in LIBRARY_ENTRY and folder in ("terrain", "edgemap"):
        return True
    if folder == "terrain":
        return under(target, "builder")
    if folder == "builder":
        return target == LEAF
    return False


def violations(tree, source, quote, name):
    """The subjects of every rule the include breaks."""
    target = tree.resolve(source, quote, name)
    folder = top_folder(source)
    found = []
    if folder in SYSTEM and not system_may_include(tree, folder, target, name):
        found.append(f"{folder}/")
    if source == LEAF and target is not None and top_folder(target) in SYSTEM:
        found.append(LEAF)
    if folder == "app" and target is not None and top_folder(target) not in ("app", "host"):
        found.append("app/")
    if folder == "host" and target is not None:
        if under(source, WIN32) and not under(target, WIN32):
            found.append(f"{WIN32}/")
        elif top_folder(target) != "host":
            found.append("host/")
        elif source.endswith(".h") and (tree.is_sdk(source) or under(source, WIN32)) and \
                not tree.is_standin(source) and tree.is_standin(target):
            found.append("SDK headers")
    return found


def check(tree):
    lines = []
    for source in tree.sources():
        with open(os.path.join(tree.root, source), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                quote, name = match.groups()
                for subject in violations(tree, source, quote, name):
                    lines.append(f"{source}:{number}: includes {name}, which {subject} may not include")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", help="the source tree")
    parser.add_argument("--sdk-areas", nargs="+", required=True, help="folders of host/ with the SDK's headers")
    parser.add_argument("--standin-dirs", nargs="+", required=True, help="folders of stand-in-only headers")
    args = parser.parse_args()
    found = check(Tree(args.root, args.sdk_areas, args.standin_dirs))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
