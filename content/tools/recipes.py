"""Reads recipe files: one thing to a line, in columns, with `name=value` options behind them."""

import shlex
from collections.abc import Iterator
from contextlib import contextmanager
from dataclasses import dataclass
from pathlib import Path

from .errors import ContentError


@dataclass(frozen=True)
class Recipe:
    source: Path
    line: int
    columns: dict[str, str]
    options: dict[str, str]

    def __getitem__(self, column: str) -> str:
        """A column's text; empty where the line has "-" or ends early."""
        return self.columns.get(column, "")

    @contextmanager
    def blamed(self) -> Iterator[None]:
        """Turns a ValueError raised inside into an error that names this line."""
        try:
            yield
        except ValueError as error:
            raise ContentError(f"{self.source}:{self.line}: {error}") from None


def features() -> list[Path]:
    """The folders beside the tools."""
    tools = Path(__file__).resolve().parent
    return sorted(path for path in tools.parent.iterdir() if path.is_dir() and path != tools)


def choose(table: dict, name: str, what: str):
    if name not in table:
        raise ValueError(f"unknown {what} '{name}'; there are: {', '.join(table)}")
    return table[name]


def _parse(source: Path, number: int, line: str, columns: tuple[str, ...]) -> Recipe:
    recipe = Recipe(source, number, {}, {})
    with recipe.blamed():
        values = []
        for word in shlex.split(line, comments=True):
            name, equals, value = word.partition("=")
            if equals and name.isidentifier():
                recipe.options[name] = value
            else:
                values.append("" if word == "-" else word)
        if len(values) > len(columns):
            raise ValueError(f"too many columns; expected {' '.join(columns)}")
        recipe.columns.update(zip(columns, values))
    return recipe


def read(features: list[Path], name: str, columns: tuple[str, ...]) -> list[Recipe]:
    """The lines of the file `name` of every feature. The first column must be unique."""
    recipes: dict[str, Recipe] = {}
    for source in (feature / name for feature in features):
        lines = source.read_text(encoding="utf-8").splitlines() if source.exists() else []
        for number, line in enumerate(lines, 1):
            recipe = _parse(source, number, line, columns)
            if not recipe.columns:
                continue
            key = recipe[columns[0]]
            if (first := recipes.setdefault(key, recipe)) is not recipe:
                raise ContentError(f"{source}:{number}: {key} is already made by {first.source}:{first.line}")
    return list(recipes.values())
