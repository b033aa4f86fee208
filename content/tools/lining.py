"""Gives a TrueType font lining figures by default.

The game's text engine maps characters to glyphs through the character map alone and applies no OpenType features,
so a face whose plain digits are old-style (a "1" as tall as an "x", a "0" like an "o") would show names and numbers
such as "GUEST1001" as if they were letters. Here the character map is rewritten so that each character that the
face's `lnum` feature substitutes points at its lining glyph; nothing else in the font changes.
"""

import struct

from .errors import ContentError

_HEADER = ">IHHHH"
_RECORD = ">4sIII"
_CHECKSUM_MAGIC = 0xB1B0AFBA
_EXTENSION_LOOKUP = 7
_SINGLE_LOOKUP = 1


class _Reader:
    def __init__(self, data: bytes):
        self.data = data
        count = self.word(4)
        records = (struct.unpack_from(_RECORD, data, 12 + 16 * i) for i in range(count))
        self.tables = {tag: (offset, length) for tag, _, offset, length in records}

    def word(self, offset: int) -> int:
        return struct.unpack_from(">H", self.data, offset)[0]

    def long(self, offset: int) -> int:
        return struct.unpack_from(">I", self.data, offset)[0]

    def table(self, tag: bytes) -> int:
        try:
            return self.tables[tag][0]
        except KeyError:
            raise ContentError(f"the font has no {tag.decode()} table") from None

    def coverage(self, offset: int) -> list[int]:
        if self.word(offset) == 1:
            return [self.word(offset + 4 + 2 * i) for i in range(self.word(offset + 2))]
        glyphs = []
        for i in range(self.word(offset + 2)):
            start, end = self.word(offset + 4 + 6 * i), self.word(offset + 6 + 6 * i)
            glyphs += range(start, end + 1)
        return glyphs

    def single_substitutions(self, offset: int) -> dict[int, int]:
        covered = self.coverage(offset + self.word(offset + 2))
        if self.word(offset) == 1:
            delta = struct.unpack_from(">h", self.data, offset + 4)[0]
            return {glyph: (glyph + delta) & 0xFFFF for glyph in covered}
        return {glyph: self.word(offset + 6 + 2 * i) for i, glyph in enumerate(covered)}

    def feature_substitutions(self, feature: bytes) -> dict[int, int]:
        gsub = self.table(b"GSUB")
        features, lookups = gsub + self.word(gsub + 6), gsub + self.word(gsub + 8)
        tags = {self.data[features + 2 + 6 * i : features + 6 + 6 * i]: i for i in range(self.word(features))}
        if feature not in tags:
            raise ContentError(f"the font has no {feature.decode()} feature")
        table = features + self.word(features + 6 + 6 * tags[feature])
        substitutions: dict[int, int] = {}
        for index in (self.word(table + 4 + 2 * i) for i in range(self.word(table + 2))):
            lookup = lookups + self.word(lookups + 2 + 2 * index)
            kind = self.word(lookup)
            for sub in (lookup + self.word(lookup + 6 + 2 * i) for i in range(self.word(lookup + 4))):
                if kind == _EXTENSION_LOOKUP:
                    kind, sub = self.word(sub + 2), sub + self.long(sub + 4)
                if kind != _SINGLE_LOOKUP:
                    raise ContentError(f"the {feature.decode()} feature is not a plain substitution")
                substitutions.update(self.single_substitutions(sub))
        return substitutions

    def character_map(self) -> dict[int, int]:
        """Every character of the font's Unicode maps, with its glyph."""
        cmap = self.table(b"cmap")
        subtables = [cmap + self.long(cmap + 8 + 8 * i) for i in range(self.word(cmap + 2))]
        full = [offset for offset in subtables if self.word(offset) == 12]
        if full:
            groups = full[0] + 16
            mapping = {}
            for i in range(self.long(full[0] + 12)):
                start, end, glyph = struct.unpack_from(">III", self.data, groups + 12 * i)
                mapping.update((code, glyph + code - start) for code in range(start, end + 1))
            return mapping
        basic = next((offset for offset in subtables if self.word(offset) == 4), None)
        if basic is None:
            raise ContentError("the font has no Unicode character map")
        return self._basic_map(basic)

    def _basic_map(self, offset: int) -> dict[int, int]:
        span = self.word(offset + 6)
        mapping = {}
        for segment in range(span // 2):
            end_at = offset + 14 + 2 * segment
            end, start = self.word(end_at), self.word(end_at + 2 + span)
            delta, indirect = self.word(end_at + 2 + 2 * span), self.word(end_at + 2 + 3 * span)
            for code in range(start, min(end, 0xFFFE) + 1):
                if indirect:
                    # In the glyph array, 0 stays "no glyph" whatever the delta.
                    listed = self.word(end_at + 2 + 3 * span + indirect + 2 * (code - start))
                    glyph = (listed + delta) & 0xFFFF if listed else 0
                else:
                    glyph = (code + delta) & 0xFFFF
                if glyph:
                    mapping[code] = glyph
        return mapping


def _segments(mapping: dict[int, int]) -> list[tuple[int, int, int]]:
    """Runs of consecutive characters with consecutive glyphs: (first, last, first glyph)."""
    runs: list[tuple[int, int, int]] = []
    for code in sorted(mapping):
        if runs and runs[-1][1] == code - 1 and runs[-1][2] + code - runs[-1][0] == mapping[code]:
            runs[-1] = (runs[-1][0], code, runs[-1][2])
        else:
            runs.append((code, code, mapping[code]))
    return runs


def _basic_subtable(mapping: dict[int, int]) -> bytes:
    # The last segment, which the format requires, maps 0xFFFF to no glyph.
    runs = _segments({code: glyph for code, glyph in mapping.items() if code < 0xFFFF}) + [(0xFFFF, 0xFFFF, 0)]
    count = len(runs)
    power = 1 << (count.bit_length() - 1)
    ends = struct.pack(f">{count}H", *(last for _, last, _ in runs))
    starts = struct.pack(f">{count}H", *(first for first, _, _ in runs))
    deltas = struct.pack(f">{count}H", *((glyph - first) & 0xFFFF for first, _, glyph in runs))
    body = ends + b"\0\0" + starts + deltas + bytes(2 * count)
    header = struct.pack(">7H", 4, 14 + len(body), 0, 2 * count, 2 * power, power.bit_length() - 1, 2 * (count - power))
    return header + body


def _full_subtable(mapping: dict[int, int]) -> bytes:
    runs = _segments(mapping)
    groups = b"".join(struct.pack(">III", *run) for run in runs)
    return struct.pack(">HHIII", 12, 0, 16 + len(groups), 0, len(runs)) + groups


def _character_map_table(mapping: dict[int, int]) -> bytes:
    basic, full = _basic_subtable(mapping), _full_subtable(mapping)
    header = struct.pack(">HH", 0, 2) + struct.pack(">HHI", 3, 1, 20) + struct.pack(">HHI", 3, 10, 20 + len(basic))
    return header + basic + full


def _checksum(data: bytes) -> int:
    padded = data + bytes(-len(data) % 4)
    return sum(struct.unpack(f">{len(padded) // 4}I", padded)) & 0xFFFFFFFF


def _assemble(tables: dict[bytes, bytes], version: int) -> bytes:
    """A font file of these tables, with its checksums."""
    count = len(tables)
    power = 1 << (count.bit_length() - 1)
    offset = 12 + 16 * count
    directory, body = b"", b""
    for tag in sorted(tables):
        data = tables[tag]
        directory += struct.pack(_RECORD, tag, _checksum(data), offset + len(body), len(data))
        body += data + bytes(-len(data) % 4)
    header = struct.pack(_HEADER, version, count, 16 * power, power.bit_length() - 1, 16 * (count - power))
    return header + directory + body


def with_lining_figures(font: bytes) -> bytes:
    reader = _Reader(font)
    lining = reader.feature_substitutions(b"lnum")
    mapping = {code: lining.get(glyph, glyph) for code, glyph in reader.character_map().items()}
    tables = {tag: font[offset : offset + length] for tag, (offset, length) in reader.tables.items()}
    # A signature would no longer match the changed font.
    tables.pop(b"DSIG", None)
    tables[b"cmap"] = _character_map_table(mapping)
    head = bytearray(tables[b"head"])
    head[8:12] = bytes(4)
    tables[b"head"] = bytes(head)
    assembled = bytearray(_assemble(tables, reader.long(0)))
    head_at = _Reader(bytes(assembled)).table(b"head")
    struct.pack_into(">I", assembled, head_at + 8, (_CHECKSUM_MAGIC - _checksum(bytes(assembled))) & 0xFFFFFFFF)
    return bytes(assembled)
