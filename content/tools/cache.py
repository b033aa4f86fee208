"""A content-addressed store shared by every build on the machine.

Entries never change and appear by an atomic rename, so builds may run side by side, and the folder
may be deleted at any time.
"""

import hashlib
import json
import os
import tempfile
from collections.abc import Callable, Iterable
from pathlib import Path

HOME = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "quelmarch"

# Files of the package, by their path in it.
Files = dict[str, bytes]
# The same, each as the digest under which the store keeps it.
Listing = dict[str, str]


def digest(*parts: bytes | str) -> str:
    hasher = hashlib.blake2b(digest_size=16)
    for part in parts:
        data = part.encode() if isinstance(part, str) else part
        hasher.update(len(data).to_bytes(8, "little"))
        hasher.update(data)
    return hasher.hexdigest()


def digest_files(paths: Iterable[Path], root: Path) -> str:
    return digest(*(part for path in paths for part in (str(path.relative_to(root)), path.read_bytes())))


def write_atomically(path: Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=path.parent, prefix=".", delete=False) as file:
        file.write(data)
    os.chmod(file.name, 0o644)
    os.replace(file.name, path)


def _entry(key: str) -> Path:
    return HOME / "content" / key[:2] / key


def load(key: str) -> bytes:
    return _entry(key).read_bytes()


def remember(key: str, make: Callable[[], bytes]) -> bytes:
    """The bytes kept under `key`, made and kept first if there are none."""
    try:
        return load(key)
    except FileNotFoundError:
        data = make()
        write_atomically(_entry(key), data)
        return data


def store(files: Files) -> Listing:
    listing = {}
    for path, data in files.items():
        key = listing[path] = digest(data)
        if not _entry(key).exists():
            write_atomically(_entry(key), data)
    return listing


def remember_files(key: str, make: Callable[[], Files]) -> Listing:
    """The listing of a whole build step, which runs only when `key` is new."""
    return json.loads(remember(key, lambda: json.dumps(store(make())).encode()))
