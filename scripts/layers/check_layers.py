#!/usr/bin/env python3
"""Checks that every include in a source tree points down the layer order.

    check_layers.py [SOURCE_ROOT]      (default: src/ beside this script's repository)

Each folder of the source root (and each facility folder of `engine/`, `brisk/` and
`tarvo-tools/`) is a unit with a place in LAYERS below. A file may include headers of its own unit,
of any lower layer, and of a lower tier of its own layer; anything else runs back up and is
reported as "file:line: ..." with the include and both units. A folder or include that names a unit
missing from the table is reported too, so a new folder cannot slip past the check. Includes that
name no unit (the standard library, the libraries behind the engine) are not this check's concern.

Exit status: 0 when the tree is clean, 1 when something was reported, 2 on a usage error.
"""

import os
import re
import sys

# The layer order, lowest first. Each layer lists its units by tier, lowest tier first; units of one
# tier are peers and may not include each other. A layer with a single unit names its top folder.
LAYERS = [
    ("engine", [
        ["engine/math"],
        ["engine/core"],
        ["engine/signals"],
        ["engine/content"],
        ["engine/routines", "engine/tween", "engine/spline", "engine/anim", "engine/audio",
         "engine/input", "engine/physics", "engine/services"],
        ["engine/navmesh", "engine/render"],
        ["engine/ui", "engine/vcam"],
        ["engine/loop"],
    ]),
    ("studio framework", [
        ["brisk/patterns", "brisk/helpers", "brisk/tasks"],
        ["brisk/time", "brisk/pools"],
        ["brisk/engines"],
    ]),
    ("publisher framework", [
        ["tarvo-tools/core"],
        ["tarvo-tools/camera", "tarvo-tools/touch-input", "tarvo-tools/render-settings", "tarvo-tools/audio"],
        ["tarvo-tools/menus"],
        ["tarvo-tools/quill-manager"],
    ]),
    ("SDK", [["sdk"]]),
    ("game", [
        ["saves", "track"],
        ["convoys"],
        ["gameplay-utils"],
        ["game"],
        ["menus"],
        ["levels"],
    ]),
    ("app", [["app"]]),
]

# Top folders split into one unit per sub-folder.
SPLIT = {"engine", "brisk", "tarvo-tools"}
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def build_table():
    """unit -> (layer index, tier index, layer name)."""
    table = {}
    for layer_index, (layer_name, tiers) in enumerate(LAYERS):
        for tier_index, units in enumerate(tiers):
            for unit in units:
                table[unit] = (layer_index, tier_index, layer_name)
    return table


TABLE = build_table()
TOPS = {unit.split("/")[0] for unit in TABLE}


def unit_of(path):
    """The unit a root-relative path ("engine/core/Object.h") belongs to, None for a path outside
    every known top folder, or the would-be unit name (not in TABLE) for an unknown sub-folder."""
    parts = path.split("/")
    if parts[0] not in TOPS:
        return None
    if parts[0] in SPLIT:
        return "/".join(parts[:2]) if len(parts) > 2 else parts[0]
    return parts[0]


def may_include(source, target):
    if source == target:
        return True
    source_layer, source_tier, _ = TABLE[source]
    target_layer, target_tier, _ = TABLE[target]
    if target_layer != source_layer:
        return target_layer < source_layer
    return target_tier < source_tier


def describe(unit):
    layer, tier, name = TABLE[unit]
    return f"{unit} ({name}, tier {tier + 1})"


def includes(path):
    """(line number, quote, include) for every include outside block comments."""
    in_comment = False
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            if in_comment:
                end = line.find("*/")
                if end < 0:
                    continue
                line = line[end + 2:]
                in_comment = False
            start = line.find("/*")
            if start >= 0 and line.find("*/", start) < 0 and not line.lstrip().startswith("#"):
                in_comment = True
                line = line[:start]
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def resolve(root, file_dir, quote, name):
    """The root-relative path an include names: a quoted include that exists beside the including
    file is taken from there, everything else from the source root."""
    if quote == '"':
        beside = os.path.normpath(os.path.join(file_dir, name))
        if os.path.isfile(beside):
            relative = os.path.relpath(beside, root)
            if not relative.startswith(".."):
                return relative.replace(os.sep, "/")
    return name


def check(root):
    """Every problem in the tree at `root`, as report lines, in file order."""
    problems = []
    for top in sorted(os.listdir(root)):
        if os.path.isdir(os.path.join(root, top)) and top not in TOPS:
            problems.append(f"{os.path.basename(root)}/{top}/: the folder has no place in the layer table")
    for directory, folders, files in os.walk(root):
        folders.sort()
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, file_name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            shown = f"{os.path.basename(root)}/{relative}"
            source = unit_of(relative)
            if source is None:
                continue  # reported with its folder above, or a file at the root
            if source not in TABLE:
                problems.append(f"{shown}: {source} has no place in the layer table")
                continue
            for number, quote, name in includes(path):
                target = unit_of(resolve(root, directory, quote, name))
                if target is None:
                    continue
                where = f"{shown}:{number}: #include {quote}{name}{'>' if quote == '<' else quote}"
                if target not in TABLE:
                    problems.append(f"{where}: {target} has no place in the layer table")
                elif not may_include(source, target):
                    problems.append(f"{where}: {describe(source)} may not include {describe(target)}")
    return problems


def main(argv):
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    default_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    root = os.path.normpath(argv[1] if len(argv) == 2 else default_root)
    if not os.path.isdir(root):
        print(f"check_layers: {root} is not a folder", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the layer order in {root}")
        return 1
    print(f"check_layers: {root} follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
