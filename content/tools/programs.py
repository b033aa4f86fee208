"""The outside programs that draw and encode, each behind the cache."""

import os
import subprocess
from collections.abc import Callable, Iterable
from concurrent.futures import ThreadPoolExecutor
from pathlib import PurePosixPath

from . import cache
from .errors import ContentError
from .package import merge

_WORKERS = min(4, os.cpu_count() or 1)
_JPEG = ["pnmtojpeg", "-quality=90", "-sample=1x1,1x1,1x1"]
_SOUND_ENCODERS = {
    ".ogg": ["oggenc", "--quiet", "--quality=4", "--serial=1", "-"],
    ".mp3": ["lame", "--quiet", "-b", "64", "-", "-"],
}


def _run(command: list[str], data: bytes) -> bytes:
    try:
        done = subprocess.run(command, input=data, capture_output=True, check=False)
    except FileNotFoundError:
        raise ContentError(f"{command[0]} is not installed: run scripts/setup") from None
    if done.returncode != 0:
        raise ContentError(f"{command[0]} failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def _pipe(data: bytes, *commands: list[str]) -> bytes:
    def make() -> bytes:
        result = data
        for command in commands:
            result = _run(command, result)
        return result

    return cache.remember(cache.digest(repr(commands), data), make)


def picture_files(path: str, document: str) -> cache.Files:
    """Draws an SVG document into the format that the extension of `path` stands for."""
    png = _pipe(document.encode(), ["rsvg-convert"])
    name = PurePosixPath(path)
    if name.suffix in (".png", ".qmimg"):
        return {path: png}
    files = {path: _pipe(png, ["pngtopnm"], _JPEG)}
    if name.suffix == ".jrgb":
        files[str(name.with_suffix(".mska"))] = _pipe(png, ["pngtopnm", "-alpha"], ["pnmtojpeg", "-quality=90"])
    return files


def sound_file(path: str, wav: bytes) -> cache.Files:
    encoder = _SOUND_ENCODERS.get(PurePosixPath(path).suffix)
    return {path: _pipe(wav, encoder) if encoder else wav}


def in_parallel(jobs: Iterable[Callable[[], cache.Files]]) -> cache.Files:
    with ThreadPoolExecutor(_WORKERS) as pool:
        return merge(list(pool.map(lambda job: job(), jobs)))
