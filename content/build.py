#!/usr/bin/env python3
"""Builds the sample content from its sources. See docs/content.md."""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from tools import cache, fonts, icons, package, particles, pictures, recipes, scenes, sounds, tables, verbatim
from tools.cast import effects, figures
from tools.errors import ContentError

ROOT = Path(__file__).resolve().parent

# Each step, with the sources that it reads besides the tools themselves.
STEPS = (
    (pictures.build, ("*/pictures.txt", "*/*.svg", "*/figures.txt")),
    (fonts.build, ("*/fonts.txt",)),
    (particles.build, ("*/particles.txt",)),
    (sounds.build, ("*/sounds.txt",)),
    (figures.build, ("*/figures.txt",)),
    (effects.build, ("*/effects.txt",)),
    (scenes.build, ("*/scenes.txt",)),
    (tables.files, ("*/tables/*.*", "*/texts.csv", "*/*.txt", "../Classes/data/**/*.h")),
)


def fingerprint(*patterns: str) -> str:
    return cache.digest_files((path for pattern in patterns for path in sorted(ROOT.glob(pattern))), ROOT.parent)


def build(out: Path) -> None:
    features = recipes.features()
    tools = fingerprint("build.py", "tools/**/*.py")
    listings = [cache.store(verbatim.build(features))]
    for step, sources in STEPS:
        key = cache.digest(tools, step.__module__, fingerprint(*sources))
        listings.append(cache.remember_files(key, lambda step=step: step(features)))
    package.sync(out, package.merge(listings))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    job = parser.add_mutually_exclusive_group(required=True)
    job.add_argument("--out", type=Path, metavar="DIR", help="build the content into this folder")
    job.add_argument("--icons", nargs="+", metavar="WORD", help="list the icons whose names hold each word")
    job.add_argument("--sheet", nargs=2, metavar=("FEATURE", "PNG"), help="draw a feature's pictures side by side")
    job.add_argument("--blows", action="store_true", help="list the timing of every figure's blows")
    arguments = parser.parse_args()
    try:
        if arguments.out:
            build(arguments.out)
        elif arguments.sheet:
            Path(arguments.sheet[1]).write_bytes(pictures.contact_sheet(ROOT / arguments.sheet[0]))
        elif arguments.blows:
            print(*(line for figure in figures.read(recipes.features()) for line in figures.describe(figure)), sep="\n")
        else:
            for word in arguments.icons:
                print(f"{word}:", *icons.search(word))
    except ContentError as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
