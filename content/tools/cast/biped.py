"""The two-legged rig: heroes, townsfolk, goblins, skeletons and ogres."""

from ..recipes import choose
from ..svg import Point, polar
from . import heads
from .art import NOTHING, Art, ball, heading, light, limb, patch, reach, rod, shade, solid, stroke, through
from .look import Body, Look
from .poses import Pose

_LEG_BONE = 36
_ARM_BONE = 27
_ANKLE = 7
_SHOULDER = 44
_HEAD = 75
_TRUNK = "M-14 3C-13 -14 -21 -30 -18 -46Q-10 -56 0 -55Q12 -56 18 -46C23 -32 13 -14 14 3Z"


def _tunic(look: Look) -> Art:
    collar = patch("M-3 -54L5 -40L12 -53Z", look.skin) + stroke("M-4 -53L5 -39L13 -52M5 -39L4 -8", look.trim, 2)
    return solid(_TRUNK, look.cloth) + collar


def _coat(look: Look) -> Art:
    shirt = patch("M-3 -54L13 -53Q17 -34 10 -22L1 -22Z", "#f4efe4") + solid("M-6 -24L14 -24L13 -4L-6 -4Z", look.leather)
    lapels = stroke("M-4 -53L0 -26L-6 -6", look.trim, 2.2) + stroke("M3 -20L9 -16L3 -12", look.trim, 1.2)
    return solid(_TRUNK, look.cloth) + shirt + lapels


def _plate(look: Look) -> Art:
    breast = solid("M-18 -46Q0 -57 18 -46C25 -32 17 -20 13 -15Q0 -10 -14 -16C-17 -24 -21 -34 -18 -46Z", look.metal)
    crest = solid("M6 -43L12 -34L6 -22L0 -34Z", look.trim) + stroke("M14 -44Q18 -37 17 -31", light(look.metal, 0.7), 2)
    return solid(_TRUNK, look.cloth) + breast + crest


def _bare(look: Look) -> Art:
    muscles = stroke("M-8 -33Q0 -28 5 -34Q11 -28 17 -34M5 -30L4 -14", shade(look.skin, 0.5), 1.4)
    return solid(_TRUNK, look.skin) + muscles


def _ribs(look: Look) -> Art:
    ribs = "M-14 -46Q2 -40 16 -46M-14 -36Q2 -30 16 -36M-10 -26Q2 -21 13 -26"
    return rod("M0 -56L-1 0", look.skin, 5) + rod(ribs, look.skin, 4)


# What each piece of clothing draws on the trunk; those that draw nothing there change the limbs or the hem.
_WEAR = {
    "tunic": _tunic,
    "coat": _coat,
    "robe": _tunic,
    "plate": _plate,
    "bare": _bare,
    "ribs": _ribs,
    "strap": lambda look: rod("M-13 -49L13 -12", look.leather, 4.5) + ball(1, -29, 3.4, look.trim),
    "apron": lambda look: solid("M-4 -42L15 -42L17 34L-8 34Z", look.leather),
    "scarf": lambda look: solid("M-15 -57Q2 -52 16 -57Q19 -46 6 -41Q-12 -42 -15 -57Z", look.cape or look.trim),
    "pauldrons": lambda _: NOTHING,
}


class _Biped:
    def __init__(self, look: Look, pose: Pose):
        self.look, self.pose = look, pose
        self.wear = look.wear.split("+")
        self.girth = 0.45 if "ribs" in self.wear else look.bulk
        self.armoured = "plate" in self.wear
        self.legs = [self._leg_joints(foot, side) for foot, side in ((pose.near_foot, -1), (pose.far_foot, 1))]
        self.arms = [self._arm_joints(arm, side) for arm, side in ((pose.near_arm, -1), (pose.far_arm, 1))]

    def on_spine(self, height: float, forward: float = 0) -> Point:
        return polar(forward, self.pose.lean, polar(height, self.pose.lean - 90, self.pose.hip))

    def _leg_joints(self, foot: Point, side: int) -> tuple[Point, Point, Point]:
        root = self.on_spine(0, 5 * side * self.look.bulk)
        return root, *reach(root, (foot[0], foot[1] - _ANKLE), _LEG_BONE, -1)

    def _arm_joints(self, arm: Point, side: int) -> tuple[Point, Point, Point]:
        root = self.on_spine(_SHOULDER, 11 * side * self.look.bulk)
        return root, *reach(root, polar(arm[1], arm[0], root), _ARM_BONE, 1)

    def _gear(self) -> str:
        return self.look.metal if self.armoured else self.look.leather

    def _leg(self, joints, depth: float) -> Art:
        hip, knee, ankle = joints
        gear, shin = shade(self._gear(), depth), heading(knee, ankle) - 90
        planted = abs(ankle[1] + _ANKLE) < 2
        foot = solid("M-7 -5L6 -5Q9 0 16 1Q20 4 18 7L-8 7Z", gear).at(
            ankle, 0 if planted else shin * 0.8, max(self.girth, 1), 1
        )
        boot = solid("M-8.5 6L8.5 6L6.5 35L-6.5 35Z", gear) + solid("M-10 2L10 0L9.5 10L-9.5 11Z", light(gear, 0.2))
        leg = limb(hip, knee, polar(_LEG_BONE / 3, shin + 90, knee), shade(self.look.legs, depth), 15 * self.girth)
        return leg + boot.at(knee, shin, max(self.girth, 0.7), 1) + foot

    def _arm(self, joints, depth: float) -> Art:
        shoulder, elbow, hand = joints
        look = self.look
        sleeve = look.skin if {"bare", "ribs"} & set(self.wear) else look.cloth
        bracer = solid("M-7.5 6L7.5 6L5.5 22L-5.5 22Z", shade(self._gear(), depth)) + stroke("M-6 8.5L6 8.5", look.trim)
        art = limb(*joints, shade(sleeve, depth), 11.5 * self.girth)
        art += bracer.at(elbow, heading(elbow, hand) - 90, max(self.girth, 0.7), 1)
        art += ball(*hand, 6.6 * max(self.girth, 0.9) ** 0.6, shade(look.skin, depth))
        if "pauldrons" in self.wear:
            pad = solid("M-14 8C-16 -14 16 -14 14 8Q0 3 -14 8Z", shade(look.metal, depth))
            pad += stroke("M-12 5Q0 0 12 5", look.trim, 2.4)
            art += pad.at(shoulder, self.pose.lean + (heading(shoulder, elbow) % 360 - 110) * 0.15, look.bulk**0.7)
        return art

    def _hem(self) -> Art:
        """The skirt of a tunic or robe, which follows the legs."""
        share = 1.75 if "robe" in self.wear else 0.62
        width = 14 * self.look.bulk

        def edge(joints, side: int) -> Point:
            start, end = joints[:2] if share < 1 else joints[1:]
            x, y = (a + (b - a) * (share % 1) for a, b in zip(start, end))
            return x + side * (width - 2), y

        back, front = sorted(self.legs, key=lambda joints: joints[1][0] + joints[2][0])
        corners = edge(back, -1), edge(front, 1)
        knee = [(front[1][0] + width - 3, front[1][1] - 4)] if share > 1 else []
        outline = through(self.on_spine(6, -width), *corners, *knee, self.on_spine(6, width)) + "Z"
        return solid(outline, self.look.cloth) + stroke(through(*corners), self.look.trim, 2.4).at((0, -2.4))

    def _cloak(self, colour: str, height: float, length: float) -> Art:
        pose = self.pose
        ripple = 5 * pose.wave(0.2)
        cloth = solid(
            f"M10 0L-9 0Q-22 {length * 0.4} {-26 + ripple:.1f} {length - 4}L-12 {length - 7}"
            f"L{-3 + ripple:.1f} {length + 2}L6 {length - 7}L18 {length - 2}Q{14 - ripple:.1f} {length * 0.5} 10 0Z",
            shade(colour, 0.15),
        )
        return cloth.at(self.on_spine(height, -6), 8 + 48 * pose.wind + 3 * pose.wave(), self.look.bulk, 1)

    def _trunk(self) -> Art:
        look = self.look
        clothes = sum((choose(_WEAR, name, "clothing")(look) for name in self.wear), NOTHING)
        belt = solid("M-15 -9L15 -9L15.5 0L-15.5 0Z", shade(look.leather)) + solid("M2 -10L11 -10L11 1L2 1Z", look.trim)
        return (clothes + belt).at(self.pose.hip, self.pose.lean, look.bulk, 1)

    def _shield(self) -> Art:
        look = self.look
        if not look.shield:
            return NOTHING
        outline = "M0 -36Q12 -29 23 -30C26 4 16 28 0 40C-16 28 -26 4 -23 -30Q-12 -29 0 -36Z"
        face = solid(outline, look.trim) + solid(outline, look.shield).at(scale=0.8)
        device = patch("M0 -20L4 -5L14 -2L4 2L0 22L-4 2L-14 -2L-4 -5Z", light(look.trim))
        return (face + device).at(self.arms[1][2], self.pose.lean * 0.3, 0.9, 1)

    def body(self) -> Body:
        look, pose = self.look, self.pose
        head_at = self.on_spine(_HEAD + 20 * (look.head_scale - 1), 3)
        behind, head = (art.at(head_at, pose.lean + pose.nod, look.head_scale) for art in heads.draw(look, pose))
        art = self._cloak(look.cape, 52, 92) if look.cape else NOTHING
        art += self._cloak(look.cloth, 10, 52) if "coat" in self.wear else NOTHING
        art += behind + self._arm(self.arms[1], 0.25) + self._leg(self.legs[1], 0.25) + self._leg(self.legs[0], 0)
        art += self._hem() + self._trunk() + head + self._shield() + self._arm(self.arms[0], 0)
        ankles = [joints[2] for joints in self.legs]
        hands = [joints[2] for joints in self.arms]
        core = (head_at, pose.hip, *(((x + pose.hip[0]) / 2, y) for x, y in ankles))
        return Body(art, core, head_at, hands[0], max(hands + ankles))


def draw(look: Look, pose: Pose) -> Body:
    return _Biped(look, pose).body()
