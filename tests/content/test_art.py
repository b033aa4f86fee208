"""The picture half of the content build."""

import itertools
import plistlib
import random
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock
from xml.etree import ElementTree

CONTENT = Path(__file__).resolve().parents[2] / "content"
THEME_STYLES = CONTENT / "theme/files/style/ui_style.xml"
sys.path.insert(0, str(CONTENT))

from tools import atlas, cache, fonts, kinds, lining, package, pictures, programs, recipes, sounds, verbatim
from tools.cast import effects, figures
from tools.errors import ContentError


def contrast(a: str, b: str) -> float:
    """The ratio of relative luminances that readability guidelines use: 1 to 21; small text wants 4.5."""

    def luminance(colour: str) -> float:
        channels = (c / 255 for c in bytes.fromhex(colour[-6:]))
        r, g, b = (c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b

    dark, light = sorted((luminance(a), luminance(b)))
    return (light + 0.05) / (dark + 0.05)


def overlap(a, b) -> bool:
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def feature(self, name: str, text: str) -> list[Path]:
        path = self.folder / "shop" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        return [self.folder / "shop"]

    def test_pictures_go_to_their_atlas_or_into_the_format_of_their_name(self):
        lines = "qmgui/a.png button\nqmgui/login/b.png medal anvil\nicon/c.jpg fill\nd.jrgb glow\n"
        files = pictures.build(self.feature("pictures.txt", lines))
        self.assertEqual(list(plistlib.loads(files["guiplist/qmgui1.plist"])["frames"]), ["qmgui/a.png"])
        self.assertEqual(list(plistlib.loads(files["guiplist/login.plist"])["frames"]), ["qmgui/login/b.png"])
        for name in ("icon/c.jpg", "d.jrgb", "d.mska"):
            self.assertTrue(files[name].startswith(b"\xff\xd8"), name)
        self.assertIn(b'path="qmgui/a.png" rect="10,10,24,16"', files["nine_patch_params.xml"])

    def test_a_faulty_source_is_named_with_its_line(self):
        cases = [
            (pictures, "pictures.txt", "a.png knob", "unknown kind"),
            (pictures, "pictures.txt", "a.png icon anvill", "near it: anvil"),
            (pictures, "pictures.txt", "a.png glow - mauve", "unknown colour"),
            (pictures, "pictures.txt", "a.png glow - red 0x4", "size"),
            (pictures, "pictures.txt", 'a.png word "open', "quotation"),
            (pictures, "pictures.txt", "a.png glow\na.png ring", "already made"),
            (sounds, "sounds.txt", "a.ogg click 1 volume=3", "volume"),
            (figures, "figures.txt", "imp 60 biped brute hat=red", "unknown option"),
            (figures, "figures.txt", "imp 60 biped brute head=antlers", "unknown head part"),
            (effects, "effects.txt", "1 fizz", "unknown shape"),
            (verbatim, "files/a.xml", "<a></b>", "mismatched tag"),
        ]
        for step, name, text, complaint in cases:
            line = 2 + text.count("\n")
            with self.subTest(text), self.assertRaisesRegex(ContentError, f"{name}:{line}: .*{complaint}"):
                step.build(self.feature(name, "\n" + text))

    def test_a_font_with_lining_figures_maps_only_its_digits_anew(self):
        files = fonts.build(self.feature("fonts.txt", "lined.ttf heading figures=lining\nown.ttf heading\n"))
        lined, own = (lining._Reader(files[name]) for name in ("lined.ttf", "own.ttf"))
        substitutes = own.feature_substitutions(b"lnum")
        before, after = own.character_map(), lined.character_map()
        changed = {code: glyph for code, glyph in after.items() if before[code] != glyph}
        self.assertEqual(changed, {ord(c): substitutes[before[ord(c)]] for c in "0123456789"})
        self.assertEqual(after.keys(), before.keys())
        basic = lined._basic_map(lined.table(b"cmap") + 20)
        self.assertEqual(basic, {code: glyph for code, glyph in after.items() if code < 0xFFFF})
        self.assertEqual(lining._checksum(files["lined.ttf"]), 0xB1B0AFBA)

    def test_packed_sprites_never_touch_and_the_rest_is_handed_back(self):
        rng = random.Random(1)
        sprites = [atlas.Sprite(str(i), rng.randint(1, 300), rng.randint(1, 300), "") for i in range(250)]
        page = atlas.Page()
        rest = page.fill(sprites[:60]) + page.fill(sprites[60:])
        self.assertTrue(rest)
        self.assertCountEqual(rest + [sprite for sprite, _, _ in page.placed], sprites)
        boxes = [(x, y, x + sprite.w + 1, y + sprite.h + 1) for sprite, x, y in page.placed]
        self.assertLessEqual(max(max(box) for box in boxes), atlas.PAGE_SIDE)
        self.assertFalse(any(overlap(a, b) for a, b in itertools.combinations(boxes, 2)))

    def test_only_changed_missing_and_stale_outputs_are_touched(self):
        self.enterContext(mock.patch.object(cache, "HOME", self.folder / "cache"))
        out = self.folder / "out"
        package.sync(out, cache.store({"same": b"1", "changed": b"2", "stale": b"3", "lost": b"4"}))
        (out / "lost").unlink()
        (out / "foreign").write_bytes(b"5")
        listing = cache.store({"same": b"1", "changed": b"6", "lost": b"4"})
        self.assertEqual(package.sync(out, listing), 3)
        self.assertEqual(package.sync(out, listing), 0)
        self.assertEqual(
            {path.name: path.read_bytes() for path in out.glob("[a-z]*")},
            {"same": b"1", "changed": b"6", "lost": b"4", "foreign": b"5"},
        )


class SampleContentTest(unittest.TestCase):
    def test_layouts_use_only_styles_of_the_theme(self):
        styles = {style.tag for style in ElementTree.parse(THEME_STYLES).getroot()}
        for layout in CONTENT.glob("*/files/layout/**/*.xml"):
            self.assertLessEqual(set(re.findall(r'\bstyle="(\w+)"', layout.read_text())), styles, layout)

    def test_what_a_finger_taps_is_44_points_or_more(self):
        styles = {style.tag: style.attrib for style in ElementTree.parse(THEME_STYLES).getroot()}
        # Buttons sound a click; a row lights up when tapped.
        touched = {name for name, style in styles.items() if style.get("sound", "").startswith("click:")} | {"row"}
        small = []
        for layout in sorted(CONTENT.glob("*/files/layout/**/*.xml")):
            for view in ElementTree.parse(layout).getroot().iter():
                attributes = styles.get(view.get("style", ""), {}) | view.attrib
                if view.get("style") in touched or attributes.get("sound", "").startswith("click:"):
                    small += [
                        f"{layout.relative_to(CONTENT)} {view.get('id') or view.get('text')}: {side} {size}"
                        for side in ("width", "height")
                        if (size := attributes.get(side, "")).isdigit() and int(size) < 44
                    ]
        self.assertEqual(small, [])

    def test_the_theme_s_texts_stand_out_on_its_surfaces(self):
        styles = ElementTree.parse(THEME_STYLES).getroot()
        texts = {
            style.tag: style.get("color").removeprefix("color:")
            for style in styles
            if re.fullmatch(r"color:[0-9a-f]{6}", style.get("color", "")) and not style.get("stroke")
        } | {"good": "7fd98a", "bad": "ff7a6b"}
        # The lightest colour that each surface fills with.
        lightest = {"panel": lambda o: o.back.base, "inset": lambda o: o.back.deep}
        surfaces = {}
        for recipe in recipes.read([CONTENT / "theme"], "pictures.txt", pictures._COLUMNS):
            if recipe["path"] in ("qmgui/theme/panel.png", "qmgui/theme/card.png", "qmgui/theme/card_selected.png",
                                  "qmgui/theme/inset.png"):
                kind = kinds.KINDS[recipe["kind"]]
                surfaces[recipe["path"]] = lightest[recipe["kind"]](pictures._order(recipe, kind.colours, kind.size))
        self.assertEqual(len(surfaces), 4)
        faint = [
            f"{name} on {surface}: {ratio:.2f}"
            for (name, text), (surface, fill) in itertools.product(texts.items(), surfaces.items())
            if (ratio := contrast(text, fill)) < 4.5
        ]
        self.assertEqual(faint, [])

    @staticmethod
    def drawn_alpha(recipe: recipes.Recipe) -> tuple[int, int, bytes]:
        """The width, height and opacities (a byte a pixel, rows from the top) of a recipe's picture."""
        png = programs.picture_files("one.png", pictures._draw(recipe).sprite.document())["one.png"]
        grey = subprocess.run(["pngtopnm", "-alpha"], input=png, capture_output=True, check=True).stdout
        # A binary grey map: magic, width, height and depth, then the pixels.
        _, width, height, depth, pixels = grey.split(maxsplit=4)
        assert depth == b"255"
        return int(width), int(height), pixels

    def each_drawn(self, feature: str, prefix: str, count: int):
        """Each picture of the feature whose path starts so, drawn, as (recipe, width, opacities), in its own subtest."""
        chosen = [
            recipe
            for recipe in recipes.read([CONTENT / feature], "pictures.txt", pictures._COLUMNS)
            if recipe["path"].startswith(prefix)
        ]
        self.assertEqual(len(chosen), count)
        for recipe in chosen:
            with self.subTest(recipe["path"]):
                width, _, pixels = self.drawn_alpha(recipe)
                yield recipe, width, pixels

    def test_the_map_s_fog_lets_what_lies_under_it_show_through(self):
        for recipe, _, pixels in self.each_drawn("stage", "qmgui/worldmap/wm_cloud", 7):
            self.assertLessEqual(max(pixels) / 255, float(recipe.options.get("opacity", 0.8)) + 0.02)

    def test_the_dragon_s_wings_reach_no_edge_but_their_shoulder_s(self):
        for recipe, width, pixels in self.each_drawn("login", "qmgui/start/background/huge_dragon_", 2):
            rows = [pixels[i : i + width] for i in range(0, len(pixels), width)]
            # The shoulder lies at the left, behind the body, unless the wing is mirrored.
            far = 0 if "x" in recipe.options.get("flip", "") else -1
            self.assertEqual(max(rows[0]), 0, "the top row")
            self.assertEqual(max(rows[-1]), 0, "the bottom row")
            self.assertEqual(max(row[far] for row in rows), 0, "the far side")

    def test_every_blow_reaches_every_figure_that_stands_before_it(self):
        distance = 90
        targets, blows = {}, {}
        for figure in figures.read(recipes.features()):
            for animation in figures.animations(figure):
                attacks = [cel.attack for cel in animation.cels if cel.attack]
                if animation.id == figure.action_id(1) and 5 in figure.moves and (box := animation.cels[0].hit):
                    targets[figure.name] = (distance - box[2], box[1], distance - box[0], box[3])
                elif attacks and animation.cels[0].hit:
                    blows[animation.id] = attacks
        self.assertTrue(targets and blows)
        misses = [
            (blow, name)
            for (blow, attacks), (name, box) in itertools.product(blows.items(), targets.items())
            if not any(overlap(attack, box) for attack in attacks)
        ]
        self.assertEqual(misses, [])
