#!/usr/bin/env python3
"""Fails when a content file names the same key twice in one object.

The game's JSON reader keeps the last of two equal keys without a word, so a second "explosion"
on a component silently replaces the first; this check names the file and the keys instead.
Usage: check_unique_keys.py ASSETS_FOLDER
"""
import json
import pathlib
import sys


class DuplicateKeys(ValueError):
    pass


def unique_object(pairs):
    seen, repeated = set(), []
    for key, _ in pairs:
        if key in seen and key not in repeated:
            repeated.append(key)
        seen.add(key)
    if repeated:
        raise DuplicateKeys(", ".join(f'"{k}"' for k in repeated))
    return dict(pairs)


def main(folder):
    faults = 0
    for path in sorted(pathlib.Path(folder).rglob("*.json")):
        try:
            json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=unique_object)
        except DuplicateKeys as keys:
            print(f"{path}: the same key twice in one object: {keys}")
            faults += 1
        except ValueError:
            pass  # unreadable files are the loader's to report, with their line
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    sys.exit(main(sys.argv[1]))
