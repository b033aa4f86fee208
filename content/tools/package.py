"""Brings the output folder in line with a listing, touching only what changed."""

import json
from pathlib import Path

from . import cache
from .errors import ContentError

_MANIFEST = ".manifest"


def merge(parts: list[dict]) -> dict:
    """One mapping from several, none of which may name a path of another."""
    merged: dict = {}
    for part in parts:
        if repeated := merged.keys() & part.keys():
            raise ContentError(f"{min(repeated)} is made twice")
        merged.update(part)
    return merged


def sync(out: Path, listing: cache.Listing) -> int:
    """Returns the number of files written or removed. Files of other origin are left alone."""
    manifest = out / _MANIFEST
    previous = json.loads(manifest.read_text()) if manifest.exists() else {}
    stale = previous.keys() - listing.keys()
    changed = [path for path, key in listing.items() if previous.get(path) != key or not (out / path).exists()]
    for path in stale:
        (out / path).unlink(missing_ok=True)
    for path in changed:
        cache.write_atomically(out / path, cache.load(listing[path]))
    if stale or changed:
        cache.write_atomically(manifest, json.dumps(listing, indent=0).encode())
    return len(stale) + len(changed)
