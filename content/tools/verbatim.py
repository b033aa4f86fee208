"""Copies each feature's files/ folder into the package as it stands."""

from pathlib import Path
from xml.parsers import expat

from .cache import Files
from .errors import ContentError


def _check_xml(source: Path, data: bytes) -> None:
    try:
        expat.ParserCreate().Parse(data, True)
    except expat.ExpatError as error:
        raise ContentError(f"{source}:{error.lineno}: {expat.ErrorString(error.code)}") from None


def build(features: list[Path]) -> Files:
    files: Files = {}
    for folder in (feature / "files" for feature in features):
        for source in sorted(path for path in folder.rglob("*") if path.is_file()):
            path = source.relative_to(folder).as_posix()
            if path in files:
                raise ContentError(f"{source}: another feature has {path} too")
            files[path] = source.read_bytes()
            if source.suffix in (".xml", ".plist"):
                _check_xml(source, files[path])
    return files
