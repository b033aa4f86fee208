"""The typefaces of the game, with just enough TrueType reading to measure a text."""

import struct
from dataclasses import dataclass
from functools import cached_property
from pathlib import Path

from . import svg
from .errors import ContentError
from .palette import INK, Tone, alpha

_FOLDER = Path("/usr/share/fonts/truetype")


@dataclass(frozen=True)
class Typeface:
    family: str
    weight: int
    file: str

    @cached_property
    def data(self) -> bytes:
        try:
            return (_FOLDER / self.file).read_bytes()
        except FileNotFoundError:
            raise ContentError(f"the font {self.file} is missing: run scripts/setup") from None

    def _word(self, offset: int) -> int:
        return struct.unpack_from(">H", self.data, offset)[0]

    @cached_property
    def _tables(self) -> dict[bytes, int]:
        return dict(struct.unpack_from(">4s4xI", self.data, 12 + 16 * i) for i in range(self._word(4)))

    @cached_property
    def _character_map(self) -> int:
        """The offset of the segmented (format 4) map, which covers the basic plane."""
        cmap = self._tables[b"cmap"]
        maps = (cmap + struct.unpack_from(">I", self.data, cmap + 8 + 8 * i)[0] for i in range(self._word(cmap + 2)))
        return next(offset for offset in maps if self._word(offset) == 4)

    def _glyph(self, code: int) -> int:
        span = self._word(self._character_map + 6)
        ends = self._character_map + 14
        end = next(offset for offset in range(ends, ends + span, 2) if self._word(offset) >= code)
        start, delta, indirect = (self._word(end + 2 + span * column) for column in (1, 2, 3))
        if code < start:
            return 0
        glyph = self._word(end + 2 + 3 * span + indirect + 2 * (code - start)) if indirect else code
        return (glyph + delta) & 0xFFFF

    def measure(self, text: str, size: float) -> float:
        last_metric = self._word(self._tables[b"hhea"] + 34) - 1
        units = sum(self._word(self._tables[b"hmtx"] + 4 * min(self._glyph(ord(c)), last_metric)) for c in text)
        return units * size / self._word(self._tables[b"head"] + 18)

    def emboss(self, text: str, x: float, baseline: float, size: float, tone: Tone, anchor: str = "middle") -> str:
        """Lettering with a gradient face, a dark outline and a shadow."""
        outline = outline_width(size)
        font = (self.family, self.weight, size)
        shade = alpha(INK, 0.5)
        face = svg.vertical((0.25, tone.light), (0.8, tone.base))
        return (
            svg.text(text, x, baseline + outline / 2, *font, shade, shade, outline, anchor)
            + svg.text(text, x, baseline, *font, INK, INK, outline, anchor)
            + svg.text(text, x, baseline, *font, face, anchor=anchor)
        )


def outline_width(size: float) -> float:
    return 1.5 + size * 0.07


FACES = {
    "body": Typeface("Lato", 700, "lato/Lato-Bold.ttf"),
    "regular": Typeface("Lato", 400, "lato/Lato-Regular.ttf"),
    "heavy": Typeface("Lato", 900, "lato/Lato-Black.ttf"),
    "heading": Typeface("Vollkorn", 700, "vollkorn/Vollkorn-Bold.ttf"),
}
