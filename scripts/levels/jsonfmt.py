"""Tidy JSON writer for Convoy content: indent 2, short values kept on one line."""

import json
import os

INLINE_LIMIT = 120
BLOCK_KEYS = {"children", "components", "controlPoints", "keys", "loops", "steps", "materials",
              "parameters", "states", "transitions"}


def _scalar(value):
    return not isinstance(value, (dict, list))


def _compact(value):
    return json.dumps(value, separators=(", ", ": "))


def _inline_ok(value):
    if isinstance(value, dict):
        if any(k in BLOCK_KEYS for k in value):
            return False
        return all(_inline_ok(v) for v in value.values())
    if isinstance(value, list):
        return all(_inline_ok(v) for v in value)
    return True


def dumps(value, indent=0):
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if _scalar(value):
        return json.dumps(value)
    compact = _compact(value)
    if isinstance(value, dict) and "id" in value and "children" not in value and len(compact) + len(pad) <= 250:
        return compact  # a leaf object: one line
    if (len(compact) + len(pad) <= INLINE_LIMIT and _inline_ok(value)) or \
            (isinstance(value, list) and all(_scalar(v) for v in value)):
        return compact
    if isinstance(value, list):
        if not value:
            return "[]"
        return "[\n" + ",\n".join(inner + dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    if not value:
        return "{}"
    pieces = [inner + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(pieces) + "\n" + pad + "}"


def write(root, relpath, value):
    path = os.path.join(root, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(dumps(value) + "\n")
