"""Rigs that are not people. Each reads the same poses in its own way."""

from .. import svg
from ..palette import alpha
from ..svg import Point, polar
from .art import NOTHING, OUTLINE, Art, ball, dot, light, limb, patch, reach, rod, shade, solid, stroke
from .heads import eye
from .look import Body, Look
from .poses import Pose

_STANDING_HIP = -71
_TOOTH = "#fff8e6"


def _fallen(pose: Pose) -> float:
    """0 while upright, 1 when flat on the ground."""
    return min(1.0, -pose.roll / 88)


def _wolf_head(look: Look, pose: Pose) -> Art:
    gape = {"fierce": 26, "hurt": 16, "glad": 18}.get(pose.mood, 3)
    jaw = solid("M-6 -2L30 0Q28 9 -2 11Z", light(look.hair, 0.45)) + patch("M20 0L23 -6L26 0Z", _TOOTH)
    ear = solid("M-8 4L-6 -22L9 0Z", look.hair) + patch("M-4 0L-4 -13L3 -1Z", shade(look.skin, 0.4))
    skull = solid("M-26 14L-18 6L-28 0L-17 -6Q-8 -22 12 -14Q18 -6 38 -3Q42 6 34 8L4 9Q-6 20 -26 14Z", look.hair)
    face = dot(38, -1, 4, OUTLINE) + patch("M24 8L27 15L30 8Z", _TOOTH)
    face += eye(look.eyes, "fierce" if pose.mood == "calm" else pose.mood).at((9, -5), 0, 0.9, 0.75)
    return ear.at((4, -14), 8) + jaw.at((4, 7), gape) + skull + ear.at((-8, -13), -14) + face


def wolf(look: Look, pose: Pose) -> Body:
    fallen = _fallen(pose)
    centre = pose.hip[0], min(-19.0, pose.hip[1] * 0.8)
    pitch = (pose.lean - 8) * 0.45 * (1 - fallen)
    haunch, chest = polar(-30, pitch, centre), polar(28, pitch, centre)

    def leg(root: Point, foot: Point, bend: int, depth: float) -> Art:
        target = root[0] + (foot[0] - pose.hip[0]) * 0.62 - 44 * fallen * bend, min(foot[1] * 0.6, 0) - 5
        joint, paw = reach(root, target, 28, bend)
        fur = shade(look.hair, depth)
        return limb(root, joint, paw, fur, 10) + ball(paw[0] + 3, paw[1], 8.5, light(fur, 0.25), 5)

    tail = solid("M4 -6Q-22 -22 -52 -8L-42 -3L-48 4Q-18 16 4 6Z", look.hair)
    trunk = solid(
        "M-44 -6Q-40 -22 -14 -19L2 -22L6 -29L14 -24L22 -32L28 -25Q50 -20 48 2L42 10L42 20L32 18L24 26"
        "Q0 18 -14 12Q-46 22 -44 -6Z",
        look.hair,
    )
    trunk += patch(
        "M-42 -8Q-38 -20 -14 -18L2 -21L6 -27L14 -22L22 -30L28 -23L24 -8L14 -12L6 -2L-4 -10L-16 0Z", shade(look.hair)
    )
    trunk += patch("M46 0L40 9L40 17L31 16L24 23Q20 6 46 0Z", light(look.hair, 0.45))
    head_at = polar(52, pitch - 20 + 30 * fallen, centre)
    art = leg(haunch, pose.far_foot, 1, 0.3) + leg(chest, pose.near_foot, -1, 0.3)
    art += tail.at(polar(-42, pitch + 8, centre), 24 * pose.wind - 14 + 9 * pose.wave())
    art += leg(haunch, pose.near_foot, 1, 0) + leg(chest, pose.far_foot, -1, 0) + trunk.at(centre, pitch)
    art += _wolf_head(look, pose).at(head_at, pitch + pose.nod * 0.5)
    return Body(art, (haunch, head_at, (centre[0], -14)), polar(8, 0, head_at), head_at, polar(42, pitch, head_at), 0)


def slime(look: Look, pose: Pose) -> Body:
    stretch = max(0.3, 1 + (_STANDING_HIP - pose.hip[1]) / 62)
    hop = min(pose.near_foot[1], 0) * 0.7
    peak = pose.lean * 0.6
    jelly = solid(
        f"M-42 -8C-48 -44 {peak - 24:.1f} -62 {peak - 4:.1f} -80C{peak + 12:.1f} -62 48 -48 42 -8"
        "Q40 2 0 2Q-40 2 -42 -8Z",
        look.skin,
    )
    gloss = (
        dot(20 + peak / 2, -52, 6, alpha("#ffffff", 0.7), 4)
        + dot(-20, -16, 5, light(look.skin))
        + dot(-28, -28, 3, light(look.skin))
    )
    mouth = dot(17, -15, 7, shade(look.skin, 0.7), 6) if pose.mood != "calm" else stroke("M11 -17Q17 -12 23 -17")
    face = eye(look.eyes, pose.mood).at((4, -32), 0, 1.4) + eye(look.eyes, pose.mood).at((27, -32), 0, 1.2, 1.4) + mouth
    x = pose.hip[0]
    art = (jelly + gloss + face).at((x, hop), 0, stretch**-0.4, stretch)
    return Body(art, ((x - 20, -14 + hop), (x + 20, -60 * stretch + hop)), (x, -38), (x, -30), (x + 46, -34), 0)


def _flyer(look: Look, pose: Pose, trunk: Art) -> Body:
    fallen = _fallen(pose)
    centre = pose.hip[0], (pose.hip[1] - 26 + 5 * pose.wave()) * (1 - fallen) - 18 * fallen
    wing = solid("M0 4L-4 -20L-16 -50Q-44 -52 -70 -34Q-54 -32 -52 -18Q-38 -22 -32 -6Q-18 -10 0 4Z", look.cloth)
    wing += stroke("M-16 -48L-51 -19M-16 -48L-31 -8", shade(look.cloth, 0.5), 1.5) + rod(
        "M0 2L-4 -20L-16 -50", look.skin, 3
    )
    spread = (0.35 + 0.65 * pose.wave(0.25)) * (1 - fallen) + 0.3 * fallen
    spread = spread if abs(spread) > 0.2 else 0.2
    art = wing.at((6, -6), 10, -0.62, spread) + trunk + wing.at((-8, -4), -8, 1, spread)
    x, y = centre
    core = (x - 8, y - 16), (x + 12, min(y + 50, -14))
    return Body(art.at(centre, pose.lean * 0.7 - 30 * fallen), core, (x + 6, y - 10), centre, (x + 36, y), 0)


def bat(look: Look, pose: Pose) -> Body:
    ears = solid("M-14 -12L-15 -40L0 -20L8 -20L20 -39L20 -8Z", look.skin)
    mood = "fierce" if pose.mood == "calm" else pose.mood
    face = eye(look.eyes, mood).at((3, -4)) + eye(look.eyes, mood).at((17, -4), 0, -0.8, 1) + stroke("M2 8Q10 11 18 7")
    fangs = patch("M4 9L6 16L9 10M12 10L15 15L17 8Z", _TOOTH)
    return _flyer(
        look, pose, rod("M-5 18L-8 28M7 18L6 28", look.skin, 3) + ears + ball(2, 0, 22, look.skin) + face + fangs
    )


def drake(look: Look, pose: Pose) -> Body:
    tail = solid("M4 -8Q-18 4 -32 -10L-28 -16L-44 -20L-42 -2L-37 -5Q-22 18 6 10Z", look.skin)
    belly = ball(0, 8, 18, look.skin, 21) + dot(7, 11, 9, light(look.trim), 14) + ball(-4, 28, 8, look.skin, 5)
    horns = solid("M-2 -34L-16 -52L8 -40M10 -40L6 -56L20 -38Z", look.trim)
    head = solid("M-8 -22C-10 -46 26 -48 30 -28Q44 -26 42 -14Q36 -2 10 -4Q-6 -6 -8 -22Z", look.skin)
    face = (
        eye(look.eyes, pose.mood).at((16, -25), 0, 1.3)
        + dot(36, -21, 1.4, OUTLINE)
        + stroke("M22 -11Q30 -8 37 -12", OUTLINE, 1.4)
    )
    trunk = tail.at((-12, 16), 10 * pose.wave()) + belly + horns + head + face + ball(16, 8, 6, look.skin, 4)
    return _flyer(look, pose, trunk)


def barrel(look: Look, pose: Pose) -> Body:
    """Bursts into staves where a creature would fall."""
    burst = _fallen(pose)
    if burst > 0.6:
        stave = solid("M-28 -5Q0 -10 28 -5L28 3Q0 -2 -28 3Z", look.leather)
        spots = ((-30, -4, 6), (26, -4, -8), (-4, -12, -20), (8, -6, 16))
        art = sum((stave.at((x * burst, y - 150 * (1 - burst)), turn / burst**4) for x, y, turn in spots), NOTHING)
    else:
        art = solid("M-26 -78Q-42 -38 -26 -2Q0 6 26 -2Q42 -38 26 -78Z", look.leather)
        art += stroke("M-10 -74Q-16 -38 -10 0M10 -74Q16 -38 10 0", shade(look.leather, 0.5), 1.5)
        art += rod("M-31 -60Q0 -52 31 -60M-31 -20Q0 -12 31 -20", look.metal, 4) + ball(
            0, -78, 26, light(look.leather), 7
        )
        art = art.at(turn=-7 if pose.mood == "hurt" else 0)
    return Body(art, ((-14, -14), (14, -64)), (0, -40), (0, 0), (0, 0), 0)


def _trap(look: Look, pose: Pose, sprung: Art) -> Body:
    """The frame is raised by the pose's lift afterwards, so the drawing is lowered by as much."""
    plate = solid("M-50 -14L50 -14L62 12L-62 12Z", shade(look.metal, 0.55))
    holes = sum((dot(x, y, 8, OUTLINE, 3) for x, y in _VENTS), NOTHING)
    return Body((plate + holes + sprung).at((0, pose.lift)), (), (0, 0), (-50, pose.lift), (50, 0), 0)


_VENTS = ((-32, -7), (0, -7), (32, -7), (-40, 5), (-13, 5), (13, 5), (40, 5))


def spikes(look: Look, pose: Pose) -> Body:
    spike = solid(f"M-6 0L0 {-8 - pose.lift * 0.62:.1f}L6 0Z", look.metal)
    return _trap(look, pose, sum((spike.at(vent) for vent in _VENTS), NOTHING))


def burner(look: Look, pose: Pose) -> Body:
    fire = svg.vertical(alpha("#e0483e", 0.6), "#f9a23c", "#fff2b0")
    flame = patch("M-7 0C-24 -34 2 -56 0 -100C22 -60 18 -24 7 0Z", fire)
    height = 0.1 + pose.lift / 80
    flames = (
        flame.at(vent, 0, min(1.0, 0.5 + height), height * (1 + 0.2 * pose.wave(i * 0.37)))
        for i, vent in enumerate(_VENTS)
    )
    return _trap(look, pose, sum(flames, NOTHING))
