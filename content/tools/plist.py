"""Property lists, for atlases and particle systems."""

import plistlib
import re


def dumps(values: dict) -> bytes:
    """Without the document type, which names an outside entity."""
    return re.sub(rb"<!DOCTYPE[^>]*>\n", b"", plistlib.dumps(values))
