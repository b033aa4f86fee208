"""The rows of every feature's sounds.txt."""

from tools import recipes, sounds


def res_sound():
    yield from sounds.rows(recipes.features())
