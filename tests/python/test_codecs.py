"""The codecs kova-pc98 and kova-dosv against kovaconv, and against Python's own codecs where
the protocol for errors is concerned."""

import codecs
import re

import pytest

import kovafilters  # noqa: F401  (registers the codecs)
from kovarun import codec_name, kovaconv, layout_option

LAYOUTS = [False, True]

# Characters of every rule of the way back: every syllable (most have no gaiji), the letters,
# the old letters (no gaiji), the Private Use Area (some codes are gaiji), characters of CP932
# and its best-fit twins, characters CP932 lacks, tag characters (dropped), beyond the BMP.
EVERY_RULE = (
    "".join(map(chr, range(0xAC00, 0xD7A4)))
    + "".join(map(chr, range(0x3131, 0x318F)))
    + "".join(map(chr, range(0xE000, 0xE800, 7)))
    + "漢字かなカナｶﾅ①￢\\~¥‾¢£¬—‖−〜é€ß\u00a0\U0001f600\U000e0041\ufeff\n"
)


def test_decoding_gives_what_kovaconv_writes(kova_texts, raw_documents):
    for name, data, dosv in kova_texts:
        made = kovaconv(layout_option(dosv), input=data)
        assert made.status == 0, (name, made.err)
        assert data.decode(codec_name(dosv)) == made.out.decode("utf-8"), name
    for name, data, dosv in raw_documents:
        made = kovaconv(layout_option(dosv), "-replace", input=data)
        assert data.decode(codec_name(dosv), "replace") == made.out.decode("utf-8"), name


def test_a_last_line_keeps_its_end(kova_texts):
    # kovaconv ends a last line without a newline with one; a codec gives the characters only.
    _, data, dosv = kova_texts[-1]
    cut = data.rstrip(b"\r\n")
    made = kovaconv(layout_option(dosv), input=cut)
    assert cut.decode(codec_name(dosv)) + "\n" == made.out.decode("utf-8")
    assert b"".decode(codec_name(dosv)) == ""


@pytest.mark.parametrize("dosv", LAYOUTS)
def test_encoding_gives_what_kovaconv_reverse_writes(kova_texts, dosv):
    utf8 = EVERY_RULE.encode("utf-8")
    made = kovaconv("-reverse", layout_option(dosv), input=utf8)
    assert made.status == 0, made.err
    assert EVERY_RULE.encode(codec_name(dosv), "kovaescape") == made.out
    # The text of KOVA documents needs no escape, and goes back as strict encoding.
    for name, data, layout in kova_texts:
        if layout == dosv:
            text = data.decode(codec_name(dosv))
            want = kovaconv("-reverse", layout_option(dosv), input=text.encode("utf-8")).out
            assert text.encode(codec_name(dosv)) == want, name


def test_canonical_text_goes_back_byte_for_byte(kova_texts):
    for name, data, dosv in kova_texts:
        codec = codec_name(dosv)
        assert data.decode(codec).encode(codec) == data, name


# Bad bytes as kovaconv finds them, one of each kind of its messages.
BAD_INPUTS = [
    (b"ab\x80cd\n", False),
    (b"line\nab\xfdcd\n", False),
    (b"ab\x81\n", False),
    (b"ab\x81\r\n", False),
    (b"ab\x81 cd\n", False),
    (b"ab\x81\x7f\n", False),
    (b"\xeb\x9f\xeb\x40\n", True),
    (b"\x82\xa0ab\x81", False),
    (b"\xa0\x81\x81\xfc\xfc\r\n", True),
]


@pytest.mark.parametrize("data,dosv", BAD_INPUTS)
def test_strict_decoding_raises_where_kovaconv_stops(data, dosv):
    made = kovaconv(layout_option(dosv), input=data)
    assert made.status == 1
    line, column, reason = re.fullmatch(
        rb"kovaconv: -: line (\d+), column (\d+): (.*)\n", made.err
    ).groups()
    start = sum(len(l) for l in data.splitlines(keepends=True)[: int(line) - 1]) + int(column) - 1
    with pytest.raises(UnicodeDecodeError) as caught:
        data.decode(codec_name(dosv))
    e = caught.value
    assert (e.encoding, e.object, e.start, e.reason) == (
        codec_name(dosv), data, start, reason.decode())
    assert e.end > e.start
    # kovaconv -replace puts one U+FFFD for each sequence, as the 'replace' handler does.
    replaced = kovaconv(layout_option(dosv), "-replace", input=data + b"\n")
    assert (data + b"\n").decode(codec_name(dosv), "replace") == replaced.out.decode("utf-8")


def _recording(log):
    def handler(e):
        log.append((type(e).__name__, e.start, e.end))
        return ("\ufffd" if isinstance(e, UnicodeDecodeError) else "?", e.end)

    return handler


def test_registered_handlers_see_every_sequence_the_builtin_ones_replace():
    log = []
    codecs.register_error("kovatest.record", _recording(log))
    data = bytes(range(256)) + b"\x81\x7f\x81\n\xeb\x40\xf0\x40\x81"
    for dosv in LAYOUTS:
        codec = codec_name(dosv)
        assert data.decode(codec, "kovatest.record") == data.decode(codec, "replace")
        assert data.decode(codec, "ignore") == data.decode(codec, "replace").replace("\ufffd", "")
    text = EVERY_RULE + "\udc80\ud800x"
    for dosv in LAYOUTS:
        codec = codec_name(dosv)
        log.clear()
        assert text.encode(codec, "kovatest.record") == text.encode(codec, "replace")
        assert text.encode(codec, "ignore") == text.encode(codec, "replace").replace(b"?", b"")
        assert all(end == start + 1 for _, start, end in log)
        refused = {text[start] for _, start, _ in log}
        assert {"é", "\udc80", "\ud800", "\U0001f600", "\ufeff"} <= refused


# Text and bytes that Python's cp932 codec and these encode and decode alike but for the same
# bad characters and bytes: there every handler must give the same result.
SHARED_TEXTS = ["aé bé\udc80c", "é", "\udc80\udcff", "x\U0001f600y"]
SHARED_BYTES = [b"ab\x81 cd", b"ab\x81", b"\x81\x7fz\x81"]
HANDLERS = ["strict", "replace", "ignore", "backslashreplace", "xmlcharrefreplace",
            "namereplace", "surrogateescape", "surrogatepass"]


def _outcome(call):
    try:
        return call()
    except UnicodeError as e:
        return (type(e), e.start, e.end)
    except (TypeError, IndexError) as e:
        return type(e)


@pytest.mark.parametrize("handler", HANDLERS)
def test_handlers_work_as_with_pythons_own_codec(handler):
    for text in SHARED_TEXTS:
        for codec in ("kova-pc98", "kova-dosv"):
            got = _outcome(lambda: text.encode(codec, handler))
            assert got == _outcome(lambda: text.encode("cp932", handler)), (text, codec)
    for data in SHARED_BYTES:
        for codec in ("kova-pc98", "kova-dosv"):
            got = _outcome(lambda: data.decode(codec, handler))
            assert got == _outcome(lambda: data.decode("cp932", handler)), (data, codec)


def test_what_handlers_answer_is_checked_as_by_pythons_own_codec():
    answers = {
        "jump": lambda e: ("<%d>" % e.start, e.end + 1),
        "last": lambda e: ("<%d>" % e.start, -1),
        "outside": lambda e: ("", len(e.object) + 1),
        "notuple": lambda e: "x",
        "badtype": lambda e: (3, e.end),
        "bytes": lambda e: (b"\xfe", e.end),
    }
    for name, answer in answers.items():
        codecs.register_error("kovatest." + name, answer)
    for name in answers:
        handler = "kovatest." + name
        for codec in ("kova-pc98", "kova-dosv"):
            for text in ("abéc", "éab"):
                want = _outcome(lambda: text.encode("cp932", handler))
                assert _outcome(lambda: text.encode(codec, handler)) == want, (name, text)
            for data in (b"ab\x81 c", b"\x81\x7fab"):
                want = _outcome(lambda: data.decode("cp932", handler))
                assert _outcome(lambda: data.decode(codec, handler)) == want, (name, data)


def test_strict_encoding_names_the_character_and_why():
    cases = [
        ("ab뷁", "Hangul without a PC-98 gaiji"),
        ("ab\ue000", "private-use character on a PC-98 gaiji code"),
        ("abé", "character not in CP932"),
        ("ab\udc80", "surrogates not allowed"),
    ]
    for text, reason in cases:
        with pytest.raises(UnicodeEncodeError) as caught:
            text.encode("kova-pc98")
        e = caught.value
        assert (e.encoding, e.object, e.start, e.end, e.reason) == ("kova-pc98", text, 2, 3, reason)


def test_kovaescape_writes_kovaconvs_escapes_for_any_codec():
    escaped = "".join(c for c in EVERY_RULE if _refused(c))
    made = kovaconv("-reverse", input=escaped.encode("utf-8"))
    assert escaped.encode("ascii", "kovaescape") == made.out.rstrip(b"\n")
    with pytest.raises(UnicodeEncodeError):
        "x\udc80".encode("kova-pc98", "kovaescape")
    with pytest.raises(UnicodeEncodeError):
        "x\udc80".encode("ascii", "kovaescape")
    with pytest.raises(TypeError):
        b"\x80".decode("kova-pc98", "kovaescape")


def _refused(c):
    try:
        c.encode("kova-pc98")
        return False
    except UnicodeEncodeError:
        return True


def test_a_byte_order_mark_opens_no_text():
    assert "\ufeffab".encode("kova-pc98") == b"ab"
    with pytest.raises(UnicodeEncodeError):
        "a\ufeff".encode("kova-pc98")
    assert kovaconv("-reverse", input="\ufeffab\n".encode()).out == b"ab\n"


def test_bytes_like_inputs_and_wrong_ones():
    data = "가나다 abc\n".encode("kova-pc98")
    text = data.decode("kova-pc98")
    for form in (bytearray(data), memoryview(data)):
        assert codecs.decode(form, "kova-pc98") == text
    assert codecs.decode(memoryview(b"a-b-c-")[::2], "kova-pc98") == "abc"
    with pytest.raises(TypeError):
        codecs.decode("text", "kova-pc98")
    with pytest.raises(TypeError):
        codecs.encode(b"bytes", "kova-pc98")
    with pytest.raises(TypeError):
        codecs.decode(data, "kova-pc98", 3)


def test_lookup_names():
    for name in ("kova-pc98", "KOVA_PC98", "Kova-Pc98"):
        assert codecs.lookup(name).name == "kova-pc98"
    assert codecs.lookup("kova_dosv").name == "kova-dosv"
    with pytest.raises(LookupError):
        codecs.lookup("kova-pc99")


def test_replacements_of_any_length_and_width():
    # The str grows and widens as the replacements ask: ASCII, then Latin-1 (U+00A7 from
    # 0x8198), then Hangul, then beyond the BMP; the bytes grow past twice the text.
    pieces = [b"ab", b"\x80", b"\x81\x98", b"\x80", "가".encode("kova-pc98"), b"\x80", b"z"]
    data = b"".join(pieces) * 10000
    for replacement in ("", "\u00e9", "x" * 40, "\U0001f600" * 3, "\udcff"):
        codecs.register_error("kovatest.long", lambda e, r=replacement: (r, e.end))
        want = data.decode("kova-pc98", "replace").replace("\ufffd", replacement)
        assert data.decode("kova-pc98", "kovatest.long") == want, replacement
    text = "ab뷁 é" * 5000
    codecs.register_error("kovatest.longbytes", lambda e: (b"<" * 30, e.end))
    want = text.encode("kova-pc98", "replace").replace(b"?", b"<" * 30)
    assert text.encode("kova-pc98", "kovatest.longbytes") == want
