"""The table half of the content build."""

import csv
import re
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "content"))

from tools import tables
from tools.errors import ContentError


def build(sources: dict[str, str]) -> dict[str, str]:
    with tempfile.TemporaryDirectory() as folder:
        for name, text in sources.items():
            path = Path(folder, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return {name: data.decode() for name, data in tables.files(sorted(Path(folder).iterdir())).items()}


class TablesTest(unittest.TestCase):
    def test_sources_of_several_features_become_the_games_files(self):
        built = build({
            "a/texts.csv": '\ufefftable,id,text\n# A comment\n\ntip,1,"Sold, for %d"\nclient,1,^up\n',
            "a/tables/effect.csv": "resource,id,binding\nfire,9,BreaksOff\n",
            "b/tables/effect.csv": "id,animId\n2,\n",
            "b/tables/series.py": "def action():\n yield {'id': 1}\n"
                                  "def addition_attribute():\n yield {'id': 1, 'bands': [{}, {'max': 7}]}\n",
        })
        self.assertEqual(built, {
            "csv/sys_tips_text.csv": "1,^Sold, for %d^\n",
            "csv/client_str.csv": "1,^^up^\n",
            "csv/effect.csv": "2,0,0,0,,0\n9,0,0,2,fire,0\n",
            "csv/action.csv": "1,0,,0,0\n",
            "csv/addition_attribute.csv": "1,0,0,0,0,0,7,0,0,0,0\n",
        })

    def test_a_bad_row_is_reported_with_its_place(self):
        cases = [
            ("tables/bottle.csv", "id,diamondPrice\n1,2\n2,1.5\n", r"bottle.csv:3: diamondPrice: '1.5' is not"),
            ("tables/bottle.csv", "id\n2147483648\n", r"bottle.csv:2: id: .* is not a 32-bit int"),
            ("tables/bottle.csv", "id,diamondPrice\n1\n", r"bottle.csv:2: 1 cells under a header of 2"),
            ("tables/bottle.csv", "id,diamondPrize\n1,2\n", r"bottle.csv:2: .*did you mean diamondPrice"),
            ("tables/bottle.csv", "diamondPrice\n1\n", r"bottle.csv:2: the row has no id"),
            ("tables/equip_set.csv", "id\n1\n", r"equip_set.csv:2: there is no table .*Equip_set"),
            ("tables/item.csv", "id,iconId\n1,5\n", r"item.csv:2: iconId: res_item has no row 5"),
            ("texts.csv", "table,id,text\ntip,1,a\ntip,1,a\n", r"texts.csv:3: .* already at .*texts.csv:2"),
            ("texts.csv", 'table,id,text\ntip,1,"a^,b"\n', r"texts.csv:2: text: "),
            ("texts.csv", 'table,id,text\ntip,1,"open\n', r"texts.csv:2: "),
            ("tables/x.py", "def bottle():\n yield {'id': 1}\n yield {'id': 1}\n", r"x.py:3: bottle 1 is already"),
            ("tables/x.py", "def bottle():\n yield 1 / 0\n", r"x.py:2: ZeroDivisionError"),
            ("tables/x.py", "\ndef bottle():\n return []\n", r"x.py:2: bottle must yield"),
        ]
        for name, text, message in cases:
            with self.subTest(message), self.assertRaisesRegex(ContentError, message):
                build({f"a/{name}": text})

    def test_the_sample_texts_write_a_level_one_way(self):
        """As "Lv 12": not "Level 12", "Lv.12" or "lv:12", nor a bare "Level" that the game puts before a number."""
        content = Path(__file__).resolve().parents[2] / "content"
        other_forms = re.compile(r"^Level$|\bLevel %d|\b[Ll]v[.:]|\blv\b")
        texts = [
            f"{path.parent.name}: {row['text']}"
            for path in sorted(content.glob("*/texts.csv"))
            for row in csv.DictReader(path.read_text(encoding="utf-8-sig").splitlines())
            if row.get("text") and other_forms.search(row["text"])
        ]
        self.assertEqual(texts, [])


if __name__ == "__main__":
    unittest.main()
