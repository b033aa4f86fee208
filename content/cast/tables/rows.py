"""The rows of every feature's figures.txt, effects.txt and scenes.txt."""

from tools import recipes, scenes
from tools.cast import effects, figures


def action():
    yield from figures.action_rows(recipes.features())


def weapon():
    yield from figures.weapon_rows(recipes.features())


def effect():
    yield from effects.rows(recipes.features())


def res_scene():
    yield from scenes.rows(recipes.features())
