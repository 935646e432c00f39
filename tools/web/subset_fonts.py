#!/usr/bin/env python3
"""Subsets the game's fonts to the characters its texts can show, for the browser build.

The characters are every printable ASCII character (numbers, number formats, typed names)
plus every other character found in the text sources: the assets (locale texts, bot names,
country names) and the C++ sources whose string literals the screens show (labels, consent
texts). Each font keeps its kerning and drops its hinting, which the renderer does not use.

    subset_fonts.py --fonts-list app/web/fonts.txt --source-root . --text assets game engine \
        --out build/web/fonts
"""

import argparse
import pathlib
import re
import sys

from fontTools import subset

TEXT_SUFFIXES = {".json", ".txt", ".cpp", ".h"}
# What a label may fall back to, beside the characters found.
ALWAYS = {0xFFFD, 0x2026}


# Characters the C++ sources spell as escapes: UTF-8 bytes ("\xE2\x96\xB6") and code points.
BYTE_ESCAPES = re.compile(r"(?:\\x[0-9A-Fa-f]{2})+")
CODE_ESCAPES = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def escaped_characters(text):
    found = set()
    for run in BYTE_ESCAPES.findall(text):
        found.update(bytes.fromhex(run.replace("\\x", "")).decode("utf-8", errors="ignore"))
    for short, long in CODE_ESCAPES.findall(text):
        found.add(chr(int(short or long, 16)))
    return found


def characters(roots):
    found = set(range(0x20, 0x7F)) | ALWAYS
    for root in roots:
        paths = [root] if root.is_file() else sorted(root.rglob("*"))
        for path in paths:
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                text = path.read_text(encoding="utf-8", errors="ignore")
                if path.suffix in (".cpp", ".h"):
                    text += "".join(escaped_characters(text))
                found.update(ord(c) for c in text if ord(c) >= 0xA0)
    return found


def font_paths(list_file, source_root):
    """(path, optional) for each line; a line starting with '?' names a font that may be absent."""
    paths = []
    for line in list_file.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        optional = line.startswith("?")
        path = pathlib.Path(line.lstrip("?").strip())
        paths.append((path if path.is_absolute() else source_root / path, optional))
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fonts-list", type=pathlib.Path, required=True,
                        help="one font file a line, absolute or relative to the source root")
    parser.add_argument("--source-root", type=pathlib.Path, required=True)
    parser.add_argument("--text", type=pathlib.Path, nargs="+", required=True,
                        help="files or folders (relative to the source root) whose characters are kept")
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    codepoints = characters([args.source_root / t for t in args.text])
    args.out.mkdir(parents=True, exist_ok=True)
    # The folder holds exactly the listed fonts: one taken off the list leaves the page too.
    for old in args.out.iterdir():
        if old.is_file():
            old.unlink()
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.drop_tables += ["FFTM"]
    for path, optional in font_paths(args.fonts_list, args.source_root):
        if not path.is_file():
            if optional:
                print(f"subset_fonts: {path} is not installed; the page goes without it", file=sys.stderr)
                continue
            print(f"subset_fonts: {path} is missing (see {args.fonts_list})", file=sys.stderr)
            return 1
        # A collection gives its first face, saved under the collection's name (the renderer
        # finds fonts by file name and reads face 0).
        options.font_number = 0 if path.suffix.lower() in (".ttc", ".otc") else -1
        font = subset.load_font(str(path), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=codepoints)
        subsetter.subset(font)
        target = args.out / path.name
        subset.save_font(font, str(target), options)
        print(f"subset_fonts: {path.name}: {path.stat().st_size // 1024} kB -> {target.stat().st_size // 1024} kB, "
              f"{len(codepoints)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
