"""Builds the sample content into the formats that the game loads."""
import argparse
from pathlib import Path

parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--out", type=Path, required=True)
parser.parse_args().out.mkdir(parents=True, exist_ok=True)
