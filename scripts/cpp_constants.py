"""Reads constants from the game's C++ headers, so that a content generator and the code that
relies on the same number or name share one source: the header.
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _text(header):
    with open(os.path.join(ROOT, "src", header)) as f:
        return f.read()


def numbers(header, name):
    """The numbers that initialise constant `name` in src/<header>, as a list:
    `kMax = 10;` gives [10], `kMuzzle{0.55f, 0.05f}` gives [0.55, 0.05]."""
    m = re.search(r"\b" + re.escape(name) + r"\s*(?:=\s*([^;{]+);|\{([^}]*)\})", _text(header))
    if not m:
        raise SystemExit(f"src/{header}: no constant {name}")
    out = []
    for v in re.findall(r"-?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?", m.group(1) or m.group(2)):
        out.append(float(v) if any(c in v for c in ".eE") else int(v))
    if not out:
        raise SystemExit(f"src/{header}: {name} holds no numbers")
    return out


def number(header, name):
    """The one number that initialises constant `name` in src/<header>."""
    values = numbers(header, name)
    if len(values) != 1:
        raise SystemExit(f"src/{header}: {name} holds {len(values)} numbers, not one")
    return values[0]


def string(header, name):
    """The string literal that initialises constant `name` in src/<header>."""
    m = re.search(r"\b" + re.escape(name) + r'\s*=\s*"([^"]*)"', _text(header))
    if not m:
        raise SystemExit(f"src/{header}: no string constant {name}")
    return m.group(1)


def content_dir(argv, description):
    """The content folder a generator writes into: the repository's own, or --content DIR."""
    import argparse
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--content", default=os.path.join(ROOT, "content"),
                        help="content folder to write into (default: the repository's)")
    return parser.parse_args(argv).content
