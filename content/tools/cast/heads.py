"""Heads, built from parts around (0, 0) with a radius of about 24."""

from ..recipes import choose
from .art import NOTHING, OUTLINE, Art, ball, dot, light, patch, rod, shade, solid, stroke
from .look import Look
from .poses import Pose

_SKULL = "M-22 -6C-23 -31 24 -32 24 -6C25 6 23 16 13 22C5 26 -9 23 -16 15C-20 10 -22 2 -22 -6Z"
_MOUTHS = {
    "calm": stroke("M9 15Q12.5 16.8 16 14.6", OUTLINE, 1.4),
    "fierce": patch("M7 13.5L17 13Q16 19.5 12 19.5Q8 19 7 13.5Z", "#5a1c24")
    + stroke("M9 14.4L15.5 14", "#ffffff", 1.6),
    "glad": patch("M7 13L18 12.5Q17 20 12.5 20Q8 20 7 13Z", "#8a2c34"),
    "hurt": dot(12, 16.5, 3.2, "#5a1c24", 3.8),
    "out": stroke("M8 17Q11 14 13 16Q15 18 17 15", OUTLINE, 1.4),
}
_SHUT_EYES = {"hurt": "M-3.5 -3L3 0.5L-3.5 4", "out": "M-3 -2.5L3 4M3 -2.5L-3 4", "glad": "M-4 2Q0 -4 4 2"}


def eye(colour: str, mood: str) -> Art:
    if mood in _SHUT_EYES:
        return stroke(_SHUT_EYES[mood])
    ball_ = dot(0, 1, 4.4, "#ffffff", 5.2) + dot(1.1, 1, 3.1, colour, 4.7) + dot(1.4, 1, 1.7, OUTLINE, 2.9)
    lid = "M-5 -5.2L4.8 -2" if mood == "fierce" else "M-5 -2.4Q0 -6 4.6 -3.2"
    return ball_ + dot(0.3, -1.2, 1.2, "#ffffff") + stroke(lid, OUTLINE, 2.2)


def _face(look: Look, pose: Pose) -> Art:
    eyes = eye(look.eyes, pose.mood).at((3, 3)) + eye(look.eyes, pose.mood).at((18.5, 3), 0, 0.78, 1)
    nose = stroke("M12.5 8L14 10.5L12 11", shade(look.skin, 0.4), 1.2)
    return solid(_SKULL, look.skin) + ball(-15, 6, 4, look.skin, 5.5) + eyes + nose + _MOUTHS[pose.mood]


def _streaming(art: Art, root, pose: Pose) -> Art:
    """Something that hangs from `root`, blown back by the wind."""
    return art.at(root, 8 + 52 * pose.wind + 7 * pose.wave())


def _short(look: Look, _: Pose):
    hair = "M-20 12C-34 -8 -24 -33 2 -32C20 -32 30 -20 26 -5L19 -13L14 -7L7 -14L-1 -7L-6 -10L-10 3L-18 0Z"
    return NOTHING, solid(hair, look.hair) + stroke("M-8 -24Q4 -29 15 -23", light(look.hair), 2.5)


def _spiky(look: Look, pose: Pose):
    hair = (
        "M-19 14L-31 8L-26 1L-39 -8L-28 -13L-37 -28L-21 -27L-22 -43L-7 -33L2 -47L9 -33L24 -39L22 -27L34 -21L26 -15"
        "L28 -4L19 -11L13 -4L8 -12L-2 -5L-6 -10L-10 4L-18 0Z"
    )
    tails = solid("M0 0Q-8 14 -4 34L2 27L8 32Q2 16 4 0Z", look.trim)
    band = solid("M-27 -12Q0 -25 26 -18L26 -12Q0 -18 -26 -5Z", look.trim)
    shine = stroke("M-14 -26L-8 -24M0 -34L3 -27M14 -30L13 -25", light(look.hair, 0.4), 2.2)
    return _streaming(tails, (-28, -9), pose), solid(hair, look.hair) + shine + band


def _ponytail(look: Look, pose: Pose):
    tail = solid("M4 -4C-20 -10 -22 18 -14 34C-10 44 -14 54 -18 60C4 56 12 36 8 20C6 12 10 4 4 -4Z", look.hair)
    fringe = (
        "M-19 14C-34 -8 -24 -33 2 -32C22 -32 32 -18 27 4L22 -9Q14 -8 11 -15Q4 -5 -6 -6Q-5 10 -9 22Q-14 10 -13 0"
        "L-18 1Z"
    )
    return _streaming(tail, (-25, -14), pose), solid(fringe, look.hair)


def _bun(look: Look, pose: Pose):
    return ball(-19, -27, 12, look.hair), _ponytail(look, pose)[1] + rod("M-26 -17L-9 -31", look.trim, 2)


def _tricorn(look: Look, pose: Pose):
    plume = solid("M0 0C-8 -20 -28 -24 -42 -14C-30 -14 -26 -8 -28 -4C-18 -8 -8 2 0 0Z", "#f4efe4")
    crown = solid("M-19 -24C-18 -50 18 -50 20 -24Z", shade(look.cloth, 0.45))
    brim = solid("M-38 -24Q-22 -42 -4 -28Q16 -44 39 -27Q24 -14 2 -17Q-20 -10 -38 -24Z", shade(look.cloth, 0.3))
    edge = stroke("M-34 -25Q-21 -38 -4 -25Q16 -40 35 -27", look.trim, 2.2)
    return NOTHING, plume.at((-10, -34), 14 - 14 * pose.wind + 4 * pose.wave()) + crown + brim + edge


def _helm(look: Look, _: Pose):
    dome = "M-24 18C-34 -10 -24 -35 1 -35C20 -35 29 -22 28 -6L-4 -6L-5 10L2 23Q-14 26 -24 18Z"
    brow = solid("M-27 -11Q2 -18 29 -12L29 -5L14 -6L11.5 3L9 -6Q-8 -8 -27 -3Z", look.trim)
    shine = stroke("M4 -29Q16 -28 21 -19", light(look.metal, 0.7), 3)
    return NOTHING, solid(dome, look.metal) + shine + brow + dot(-14, 8, 2, shade(look.metal, 0.6))


def _plume(look: Look, pose: Pose):
    crest = solid(
        "M8 2C8 -22 -24 -26 -40 -4Q-46 8 -44 22Q-36 14 -34 8Q-32 14 -28 16Q-24 0 -8 4Z", look.cape or look.cloth
    )
    return crest.at((-2, -33), 16 * pose.wind + 4 * pose.wave()), NOTHING


def _horns(_: Look, __: Pose):
    horn = solid("M0 6Q-26 4 -24 -30Q-14 -10 4 -8Z", "#efe4c8")
    return horn.at((18, -22), 0, -0.9, 0.9), horn.at((-17, -19))


def _hood(look: Look, _: Pose):
    cloth = "M-22 26C-34 10 -30 -12 -40 -28C-20 -42 22 -40 31 -8Q30 4 26 10Q24 -12 12 -15Q-10 -10 -8 12Q-4 22 8 27Z"
    return NOTHING, solid(cloth, look.cloth) + stroke("M26 6Q23 -14 12 -17Q-12 -12 -10 12Q-6 22 3 25", look.trim, 2)


def _pointed_hat(look: Look, _: Pose):
    cone = solid("M-20 -20Q-14 -48 -30 -62Q6 -66 20 -22Z", look.cloth) + rod("M-18 -25Q0 -22 18 -27", look.trim, 3)
    return NOTHING, cone + solid("M-38 -12Q-4 -30 38 -19Q4 -6 -38 -12Z", look.cloth)


def _cap(look: Look, _: Pose):
    return NOTHING, solid("M-27 -10C-38 -40 22 -46 26 -20L38 -13Q4 -18 -27 -10Z", look.cloth) + ball(
        14, -24, 3.5, look.trim
    )


def _crown(look: Look, _: Pose):
    return NOTHING, solid("M-19 -22L-24 -44L-10 -34L0 -50L10 -34L23 -44L19 -22Q0 -27 -19 -22Z", look.trim)


def _beard(look: Look, _: Pose):
    beard = solid("M-12 6Q-4 16 6 12Q13 9 24 11Q28 28 12 46Q-14 34 -12 6Z", look.hair)
    return NOTHING, beard + stroke("M8 18Q13 20 18 17", OUTLINE, 1.5) + stroke("M-2 -5L8 -4M15 -4L23 -5", look.hair, 3)


def _ears(look: Look, pose: Pose):
    ear = solid("M2 -7Q-14 -10 -30 -20Q-24 8 0 8Z", look.skin) + patch(
        "M-3 -2L-22 -12Q-16 2 -3 3Z", shade(look.skin, 0.4)
    )
    nose = solid("M12 4Q26 6 30 13Q20 15 12 11", look.skin)
    return ear.at((20, -2), 0, -0.6, 0.8), ear.at((-15, 3), 4 * pose.wave()) + nose


def _tusks(_: Look, __: Pose):
    tusk = solid("M-2.5 0L0 -10L3 0Z", "#fff8e6")
    return NOTHING, tusk.at((4, 20), -10) + tusk.at((20, 18), 12)


def _bone(look: Look, pose: Pose):
    glow = NOTHING if pose.mood == "out" else dot(4, 2, 2.4, look.eyes) + dot(19, 2, 2, look.eyes)
    sockets = dot(3, 2, 7, OUTLINE, 7.5) + dot(18.5, 2, 4.6, OUTLINE, 7) + patch("M12 8L9 13L15 13Z", OUTLINE)
    teeth = solid("M-2 15L21 15L19 26L0 26Z", look.skin) + stroke("M4 17L4 25M10 17L10 25M15 17L15 25", OUTLINE, 1.3)
    return NOTHING, solid(_SKULL, look.skin) + sockets + teeth + glow + stroke("M-4 -23L0 -15L-5 -11", OUTLINE, 1.2)


# Each gives what lies behind the face and what lies over it.
_PARTS = {
    "short": _short,
    "spiky": _spiky,
    "ponytail": _ponytail,
    "bun": _bun,
    "tricorn": _tricorn,
    "helm": _helm,
    "plume": _plume,
    "horns": _horns,
    "hood": _hood,
    "hat": _pointed_hat,
    "cap": _cap,
    "crown": _crown,
    "beard": _beard,
    "ears": _ears,
    "tusks": _tusks,
    "bone": _bone,
}


def draw(look: Look, pose: Pose) -> tuple[Art, Art]:
    """What hangs behind the body, and the head itself."""
    parts = [choose(_PARTS, name, "head part")(look, pose) for name in look.head.split("+")]
    return sum((back for back, _ in parts), NOTHING), sum((front for _, front in parts), _face(look, pose))
