import pytest

import kovarun


@pytest.fixture(scope="session")
def raw_documents():
    """Generated documents of both layouts as (name, bytes, dosv): every gaiji of the layout,
    kanji, kana and ASCII, some lines with CR LF, and now and then bytes of no character."""
    return [
        (f"document-{seed}{kovarun.layout_option(dosv)}",
         kovarun.document(seed, 60_000, dosv=dosv, crlf=crlf), dosv)
        for dosv in (False, True)
        for seed, crlf in ((1, False), (2, True))
    ]


@pytest.fixture(scope="session")
def kova_texts(raw_documents):
    """KOVA texts of both layouts without bad bytes, as (name, bytes, dosv): the sample letter,
    Korean prose made KOVA text by kovaconv -reverse, and the generated documents through
    kovaconv -replace and back."""
    texts = [("letter", (kovarun.source_dir() / "samples" / "letter.kova").read_bytes(), False)]
    prose = (kovarun.source_dir() / "tests" / "data" / "korean_prose.txt").read_bytes()
    for dosv in (False, True):
        texts.append((f"prose{kovarun.layout_option(dosv)}", _reverse(prose, dosv), dosv))
    for name, data, dosv in raw_documents:
        utf8 = kovarun.kovaconv(kovarun.layout_option(dosv), "-replace", input=data).out
        texts.append((name, _reverse(utf8, dosv), dosv))
    return texts


def _reverse(utf8, dosv):
    made = kovarun.kovaconv("-reverse", kovarun.layout_option(dosv), input=utf8)
    assert made.status == 0, made.err
    return made.out
