"""Turns particles.txt into particle systems: a preset and a colour, with any key overridden by an option."""

import posixpath
from pathlib import Path

from . import plist, recipes
from .cache import Files
from .palette import tone

_COLUMNS = ("path", "preset", "colour")

# A pair is a value and its variance.
_PRESETS = {
    "motes": dict(
        texture="dot",
        additive=True,
        maxParticles=50,
        life=(6, 2),
        x=(0, 480),
        y=(0, 300),
        angle=(70, 60),
        speed=(14, 8),
        startSize=(12, 7),
        fadeIn=1.5,
    ),
    "twinkle": dict(
        texture="spark",
        additive=True,
        maxParticles=14,
        life=(1.1, 0.4),
        x=(0, 60),
        y=(0, 40),
        speed=(8, 6),
        startSize=(26, 10),
        endSize=4,
        spin=(0, 90),
        fadeIn=0.25,
    ),
    "burst": dict(
        texture="spark",
        additive=True,
        maxParticles=60,
        emissionRate=400,
        duration=0.2,
        life=(0.8, 0.3),
        angle=(90, 180),
        speed=(170, 90),
        gravityY=-160,
        startSize=(28, 12),
        endSize=4,
        spin=(0, 200),
    ),
    "rise": dict(
        texture="spark",
        additive=True,
        maxParticles=50,
        life=(1.1, 0.3),
        x=(0, 70),
        y=(0, 12),
        speed=(150, 60),
        startSize=(22, 10),
        endSize=6,
        fadeIn=0.15,
    ),
    "embers": dict(
        texture="dot",
        additive=True,
        maxParticles=45,
        life=(4, 1.5),
        x=(0, 480),
        y=(-250, 200),
        angle=(75, 25),
        speed=(55, 25),
        startSize=(11, 5),
        endSize=3,
        fadeIn=0.5,
    ),
    "rain": dict(
        texture="drop",
        maxParticles=140,
        life=(1.1, 0.1),
        x=(0, 520),
        angle=260,
        speed=(850, 120),
        rotation=10,
        startSize=(3, 1),
    ),
    "ripples": dict(
        texture="ripple", maxParticles=16, life=(0.5, 0.1), x=(0, 480), y=(0, 90), startSize=6, endSize=(46, 12)
    ),
    "snow": dict(
        texture="dot", maxParticles=120, life=(9, 1.5), x=(0, 520), angle=(262, 14), speed=(75, 25), startSize=(13, 6)
    ),
}


def _option(text: str) -> float | str | bool:
    try:
        return float(text)
    except ValueError:
        return {"true": True, "false": False}.get(text, text)


def _system(recipe: recipes.Recipe) -> bytes:
    with recipe.blamed():
        colour = tone(recipe["colour"] or "white")
        keys = {"startColor": f"FF{colour.light[1:]}", "endColor": f"00{colour.base[1:]}"}
        for key, value in recipes.choose(_PRESETS, recipe["preset"], "preset").items():
            keys.update(zip((key, f"{key}Variance"), value if isinstance(value, tuple) else (value,)))
        keys.update((key, text if key.endswith("Color") else _option(text)) for key, text in recipe.options.items())
        keys["maxParticles"] = int(keys["maxParticles"])
        keys["texture"] = posixpath.relpath(f"particle/{keys['texture']}.png", posixpath.dirname(recipe["path"]))
        return plist.dumps(keys)


def build(features: list[Path]) -> Files:
    return {recipe["path"]: _system(recipe) for recipe in recipes.read(features, "particles.txt", _COLUMNS)}
