"""The columns of each data table, read from the record definitions in Classes/data."""
import re
from dataclasses import dataclass, field, replace
from pathlib import Path

from .errors import ContentError

CLASSES = Path(__file__).resolve().parents[2] / "Classes"

_TABLE = re.compile(r"^\s+TABLE\((\w+), (\w+), (\d+)\)", re.M)
_STRUCT = re.compile(r"^struct (\w+)(?: : (\w+))? \{(?:\};|(.*?)^\};)", re.M | re.S)
_ENUM = re.compile(r"^enum (?:class )?(\w+)[^{;]*\{(.*?)\}", re.M | re.S)
_MEMBER = re.compile(r"^    (?:std::array<(\S+), (\d+)>|(\S+))\s+(\w+)(?: = 0|\{\})?;", re.M)
_ROW_ID = re.compile(r"RowId<(\w+)>")

# The kind and the default of each type that is one column.
_SIMPLE_TYPES = {"int": ("int", "0"), "float": ("float", "0"), "std::string": ("text", ""), "OptionalText": ("text", "0")}


@dataclass(frozen=True)
class Column:
    name: str  # As in C++: "sellPrice", "attributes.hp", "materials[0].id".
    kind: str  # "int", "float" or "text".
    default: str = "0"
    refers_to: str | None = None  # The table whose ids it holds.
    enumerators: dict[str, int] = field(default_factory=dict)


def _enumerators(body: str) -> dict[str, int]:
    values, value = {}, -1
    for name, given in re.findall(r"(\w+)(?: = (-?\w+))?", body):
        value = int(given, 0) if given else value + 1
        values[name] = value
    return values


class _Definitions:
    def __init__(self, source: str):
        self.tables = _TABLE.findall(source)
        self._table_of = {record: name for record, name, _ in self.tables}
        self._structs = {name: (base, body) for name, base, body in _STRUCT.findall(source)}
        self._enums = dict(_ENUM.findall(source))

    def columns_of_struct(self, struct: str) -> list[Column]:
        base, body = self._structs[struct]
        columns = self.columns_of_struct(base) if base else []
        for element_type, count, plain_type, name in _MEMBER.findall(body):
            for member in [f"{name}[{i}]" for i in range(int(count))] if count else [name]:
                columns += self._columns_of_member(element_type or plain_type, member)
        return columns

    def _columns_of_member(self, type_name: str, name: str) -> list[Column]:
        if type_name in _SIMPLE_TYPES:
            return [Column(name, *_SIMPLE_TYPES[type_name])]
        if row_id := _ROW_ID.fullmatch(type_name):
            return [Column(name, "int", refers_to=self._table_of[row_id[1]])]
        if type_name in self._enums:
            return [Column(name, "int", enumerators=_enumerators(self._enums[type_name]))]
        if type_name in self._structs:
            return [replace(column, name=f"{name}.{column.name}") for column in self.columns_of_struct(type_name)]
        raise ContentError(f"Classes/data/records: the type {type_name} of {name} is not one that a column can have")


def read_tables() -> dict[str, list[Column]]:
    """The columns of every table in file order, by the table's name."""
    headers = [*sorted((CLASSES / "data").rglob("*.h")), CLASSES / "net/Codes.h"]
    source = "\n".join(header.read_text(encoding="utf-8") for header in headers)
    definitions = _Definitions(re.sub(r"//.*", "", source))
    tables = {}
    for record, name, count in definitions.tables:
        tables[name] = definitions.columns_of_struct(record)
        if len(tables[name]) != int(count):
            raise ContentError(f"Classes/data/TableList.h: {record} has {len(tables[name])} columns, not {count}")
    return tables
