"""Turns the features' table sources and texts into the game's headerless CSV files. See docs/tables.md."""

import csv
import difflib
import inspect
import math
import re
import runpy
import traceback
from collections.abc import Iterator
from dataclasses import dataclass
from pathlib import Path

from .errors import ContentError
from .records import Column, read_tables

_TEXT_TABLES = {"client": "client_str", "tip": "sys_tips_text"}
_TEXTS_HEADER = ["table", "id", "text"]
_INT = re.compile(r"[-+]?[0-9]+")
_FLOAT = re.compile(r"[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?")
_INT_RANGE = range(-(2**31), 2**31)


@dataclass(frozen=True)
class SourceRow:
    place: str  # "file:line"
    table: str
    cells: dict[str, str]


def _fail(place: str, message: str) -> ContentError:
    return ContentError(f"{place}: {message}")


def _unknown(what: str, name: str, known) -> str:
    guesses = difflib.get_close_matches(name, known, n=3)
    return f"there is no {what} '{name}'" + (f" (did you mean {' or '.join(guesses)}?)" if guesses else "")


def _csv_lines(path: Path) -> Iterator[tuple[str, list[str]]]:
    """The place and cells of each line that is neither blank nor a comment."""
    for number, raw in enumerate(path.read_bytes().splitlines(), 1):
        place = f"{path}:{number}"
        try:
            line = raw.decode("utf-8-sig")
            if line.strip() and not line.startswith("#"):
                yield place, next(csv.reader([line], strict=True))
        except (UnicodeDecodeError, csv.Error) as error:
            raise _fail(place, str(error)) from None


def _csv_records(path: Path) -> Iterator[tuple[str, dict[str, str]]]:
    lines = _csv_lines(path)
    place, header = next(lines, ("", []))
    header = [name.strip() for name in header]
    if len(set(header)) != len(header):
        raise _fail(place, "the header names a column twice")
    for place, cells in lines:
        if len(cells) != len(header):
            raise _fail(place, f'{len(cells)} cells under a header of {len(header)} (put a text with commas in "")')
        yield place, dict(zip(header, cells))


def _text_rows(path: Path) -> Iterator[SourceRow]:
    for place, cells in _csv_records(path):
        if list(cells) != _TEXTS_HEADER:
            raise _fail(place, f"the header must be {','.join(_TEXTS_HEADER)}")
        table = _TEXT_TABLES.get(cells.pop("table"))
        if not table:
            raise _fail(place, f"the table must be {' or '.join(_TEXT_TABLES)}")
        yield SourceRow(place, table, cells)


def _flatten(value, name: str = "") -> Iterator[tuple[str, str]]:
    if isinstance(value, dict):
        for member, inner in value.items():
            yield from _flatten(inner, f"{name}.{member}" if name else member)
    elif isinstance(value, (list, tuple)):
        for index, inner in enumerate(value):
            yield from _flatten(inner, f"{name}[{index}]")
    else:
        yield name, str(int(value) if isinstance(value, bool) else value)


def _formula_rows(path: Path) -> Iterator[SourceRow]:
    """Each public generator of the file is named after a table and yields its rows."""
    try:
        definitions = runpy.run_path(str(path))
        for table, function in definitions.items():
            if table.startswith("_") or not inspect.isfunction(function) or function.__code__.co_filename != str(path):
                continue
            if not inspect.isgeneratorfunction(function):
                raise _fail(f"{path}:{function.__code__.co_firstlineno}", f"{table} must yield rows, or start with _")
            rows = function()
            for row in rows:
                yield SourceRow(f"{path}:{rows.gi_frame.f_lineno}", table, dict(_flatten(row)))
    except ContentError:
        raise
    except Exception as error:
        lines = [frame.lineno for frame in traceback.extract_tb(error.__traceback__) if frame.filename == str(path)]
        raise _fail(f"{path}:{lines[-1] if lines else getattr(error, 'lineno', 1)}", repr(error)) from None


def _source_rows(feature: Path) -> Iterator[SourceRow]:
    if (feature / "texts.csv").exists():
        yield from _text_rows(feature / "texts.csv")
    for path in sorted(feature.glob("tables/*.csv")):
        yield from (SourceRow(place, path.stem, cells) for place, cells in _csv_records(path))
    for path in sorted(feature.glob("tables/*.py")):
        yield from _formula_rows(path)


def _text_field(text: str) -> str:
    if any(c in text for c in "\0\r\n") or "^," in text:
        raise ValueError("a text can hold no line break, no NUL and no '^,'")
    return f"^{text}^" if "," in text or text.startswith("^") else text


def _field(column: Column, cell: str) -> str:
    """The cell as the game's file holds it. Raises ValueError for one that the game would not read back."""
    if column.kind == "text":
        return _text_field(cell or column.default)
    cell = cell.strip() or column.default
    if cell in column.enumerators:
        return str(column.enumerators[cell])
    if column.kind == "int" and _INT.fullmatch(cell) and int(cell) in _INT_RANGE:
        return str(int(cell))
    if column.kind == "float" and _FLOAT.fullmatch(cell) and math.isfinite(float(cell)):
        return cell
    raise ValueError(f"'{cell}' is not {' or '.join([f'a 32-bit {column.kind}', *column.enumerators])}")


class _Table:
    def __init__(self, name: str, columns: list[Column]):
        self.name = name
        self.columns = columns
        self.rows: dict[int, tuple[str, list[str]]] = {}
        self._positions = {column.name: position for position, column in enumerate(columns)}
        self._defaults = [column.default for column in columns]

    def add(self, row: SourceRow) -> None:
        fields = self._defaults.copy()
        for name, cell in row.cells.items():
            if name not in self._positions:
                raise _fail(row.place, _unknown(f"{self.name} column", name, self._positions))
            position = self._positions[name]
            try:
                fields[position] = _field(self.columns[position], cell)
            except ValueError as error:
                raise _fail(row.place, f"{name}: {error}") from None
        if not row.cells.get("id", "").strip():
            raise _fail(row.place, "the row has no id")
        row_id = int(fields[0])
        if row_id in self.rows:
            raise _fail(row.place, f"{self.name} {row_id} is already at {self.rows[row_id][0]}")
        self.rows[row_id] = row.place, fields

    def check_references(self, tables: dict[str, "_Table"]) -> None:
        for position, column in enumerate(self.columns):
            if not column.refers_to:
                continue
            for place, fields in self.rows.values():
                target = int(fields[position])
                if target != 0 and target not in tables[column.refers_to].rows:
                    raise _fail(place, f"{column.name}: {column.refers_to} has no row {target}")

    def contents(self) -> bytes:
        return "".join(",".join(self.rows[row_id][1]) + "\n" for row_id in sorted(self.rows)).encode()


def files(features: list[Path]) -> dict[str, bytes]:
    """The bytes of "csv/<table>.csv" for every table that has rows."""
    tables = {name: _Table(name, columns) for name, columns in read_tables().items()}
    for feature in features:
        for row in _source_rows(feature):
            if row.table not in tables:
                raise _fail(row.place, _unknown("table", row.table, tables))
            tables[row.table].add(row)
    for table in tables.values():
        table.check_references(tables)
    return {f"csv/{table.name}.csv": table.contents() for table in tables.values() if table.rows}
