#!/usr/bin/env python3
"""Makes the page's Hangul font: NanumGothic cut to the Hangul of KS X 1001, as WOFF2.

  make_font.py FONT.ttf COPYRIGHT OUT.woff2 OUT-LICENCE.txt

Keeps the 2,350 syllables of KS X 1001 and its 94 compatibility letters (U+3131 to U+318E),
the glyphs that KOVA text can hold, without hinting. The font is under the SIL Open Font
License, whose Reserved Font Names a modified version may not carry: the subset is renamed
"KOVA Page Hangul". COPYRIGHT is Debian's copyright file of fonts-nanum, whose licence text
goes beside the font with a word on what was changed.
Needs fontTools and, for WOFF2, brotli (Debian: python3-fonttools python3-brotli).
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "KOVA Page Hangul"


def ks_hangul():
    """The Hangul of KS X 1001: its syllables (rows B0 to C8 of EUC-KR) and its letters."""
    syllables = {ord(bytes([row, col]).decode("euc-kr"))
                 for row in range(0xB0, 0xC9) for col in range(0xA1, 0xFF)}
    assert len(syllables) == 2350
    return syllables | set(range(0x3131, 0x318F))


def rename(font):
    """Every name that carried the original's family, now the subset's own."""
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID in (2, 17):
            names.setName("Regular", record.nameID, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 4:
            names.setName(FAMILY, 4, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (3, 6):
            names.setName(FAMILY.replace(" ", "") + "-Regular", record.nameID,
                          record.platformID, record.platEncID, record.langID)
    for record in list(names.names):
        if "nanum" in record.toUnicode().lower() and record.nameID not in (0, 7, 13, 14):
            names.removeNames(nameID=record.nameID)


def licence(copyright_file):
    """The licence text of Debian's copyright file, its continuation dots as blank lines."""
    with open(copyright_file, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("License: OFL"))
    text = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        text.append("" if line.strip() == "." else line[1:])
    return "\n".join(text).rstrip() + "\n"


def write(path, data, mode="wb"):
    tmp = path + ".tmp"
    with open(tmp, mode) as f:
        f.write(data)
    os.replace(tmp, path)


def main(source, copyright_file, out, out_licence):
    # Tables the subset has no use for (the original's hinting sources) are dropped: no news.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    font = TTFont(source)
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    wanted = ks_hangul()
    missing = wanted - set(font.getBestCmap())
    if missing:
        sys.exit("make_font.py: %s lacks %d of the KS Hangul, U+%04X first" % (
            source, len(missing), min(missing)))
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    rename(font)
    font.flavor = "woff2"
    tmp = out + ".tmp"
    font.save(tmp)
    os.replace(tmp, out)
    write(out_licence, (
        "The page's Hangul font, hangul.woff2 (\"%s\"), is NanumGothic of the Nanum fonts,\n"
        "cut to the 2,350 Hangul syllables and 94 letters of KS X 1001, without hinting,\n"
        "and renamed, as the licence below asks of a modified version. It is under the\n"
        "same licence.\n\n" % FAMILY + licence(copyright_file)).encode("utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
