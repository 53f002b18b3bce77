"""The programs built beside the package, run as a user runs them: the oracle of the tests.

Their paths come from the environment, as the CTest registration sets it: KOVA_KOVACONV,
KOVA_VELDRA, KOVA_OSKANT, KOVA_MAKE_DOCUMENT and KOVA_SOURCE_DIR."""

import os
import subprocess
from pathlib import Path
from typing import NamedTuple

import pytest


class Run(NamedTuple):
    out: bytes
    err: bytes
    status: int


def tool(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} is not set (CTest sets it to the program built here)")
    return path


def source_dir():
    return Path(tool("KOVA_SOURCE_DIR"))


def run(variable, *args, input=b""):
    done = subprocess.run([tool(variable), *args], input=input, capture_output=True, check=False)
    return Run(done.stdout, done.stderr, done.returncode)


def kovaconv(*args, input=b""):
    return run("KOVA_KOVACONV", *args, input=input)


def layout_option(dosv):
    return "-dosv" if dosv else "-pc98"


def codec_name(dosv):
    return "kova-dosv" if dosv else "kova-pc98"


def document(seed, size, dosv=False, crlf=False):
    """A generated KOVA document: every gaiji of the layout, kanji, kana, ASCII, blank lines."""
    args = [str(seed), str(size)] + (["dosv"] if dosv else []) + (["crlf"] if crlf else [])
    made = run("KOVA_MAKE_DOCUMENT", *args)
    assert made.status == 0, made.err
    return made.out
