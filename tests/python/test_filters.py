"""kovafilters.veldra, .oskant and .guess against the programs, and what they refuse."""

import threading
import time

import pytest

import kovafilters
from kovarun import kovaconv, run, source_dir

OPTION_SETS = [
    [],
    ["-capon"],
    ["-dosv"],
    ["-vvoice", "-delim=_"],
    ["//norm", "-nath=#", "-wxon=>>", "-wxoff=<<"],
    ["-optthru", "-seox"],
    ["-notra"],
    ["-bogus"],
    ["-?"],
    ["--version"],
    ["-wxon=" + b"\x81\x40".decode("utf-8", "surrogateescape")],  # a mark in Shift-JIS
    ["-wxon=]", "-wxoff=]"],  # ambiguous settings: a notice
]


def program(name, options, data):
    words = [o.encode("utf-8", "surrogateescape") for o in options]
    return run("KOVA_" + name.upper(), *words, input=data)


def same(result, made):
    return (result.output, result.messages.encode("utf-8", "surrogateescape"), result.status) == (
        made.out, made.err, made.status)


@pytest.mark.parametrize("options", OPTION_SETS, ids=" ".join)
def test_the_filters_give_what_the_programs_give(raw_documents, options):
    for name, data, dosv in raw_documents[1:3]:
        for layout in ([], ["-dosv"]) if dosv else ([],):
            words = options + layout
            result = kovafilters.veldra(data, *words)
            assert same(result, program("veldra", words, data)), (name, words)
            roman = result.output
            back = kovafilters.oskant(roman, *words)
            assert same(back, program("oskant", words, roman)), (name, words)


def test_the_filters_on_every_kind_of_bytes():
    data = bytes(range(256)) * 4 + b"\n//capon\n" + "가나 abc\n".encode("kova-pc98") + b"x" * 9000
    for options in ([], ["-capon"], ["-outwx"]):
        assert same(kovafilters.veldra(data, *options), program("veldra", options, data))
        assert same(kovafilters.oskant(data, *options), program("oskant", options, data))
    result = kovafilters.veldra(data)
    assert result.status == 1 and "line" in result.messages
    assert kovafilters.veldra(memoryview(data)) == kovafilters.veldra(bytearray(data)) == result


def test_guess_gives_what_kovaconv_guess_says(kova_texts):
    texts = [(name, data) for name, data, _ in kova_texts]
    korean = (source_dir() / "tests" / "data" / "korean_prose.txt").read_text(encoding="utf-8")
    texts += [
        ("ascii", b"just ASCII\n" * 100),
        ("kanji", "漢字と仮名の文。\n".encode("cp932") * 50),
        ("empty", b""),
        ("utf-8", korean.encode("utf-8")),
        ("euc-kr", korean.encode("euc-kr")),
        ("late", b"a" * 70000 + korean.encode("utf-8")),
    ]
    for name, data in texts:
        said = kovaconv("--guess", input=data).out.decode()
        assert said == f"-: {kovafilters.guess(data)}\n", name
    assert {kovafilters.guess(d) for _, d in texts} == {"pc98", "dosv", "none", "utf-8", "euc-kr"}


@pytest.mark.parametrize(
    "call,error,words",
    [
        (lambda: kovafilters.veldra("text"), TypeError, "veldra() data must be a bytes-like object, not 'str'"),
        (lambda: kovafilters.oskant(None), TypeError, "oskant() data must be a bytes-like object, not 'NoneType'"),
        (lambda: kovafilters.veldra(b"", b"-capon"), TypeError, "veldra() option 1 must be str, not 'bytes'"),
        (lambda: kovafilters.oskant(b"", "-capon", 3), TypeError, "oskant() option 2 must be str, not 'int'"),
        (lambda: kovafilters.veldra(b"", "-de\0lim"), ValueError, "veldra() option 1 holds a NUL character"),
        (lambda: kovafilters.veldra(b"", "\ud800"), ValueError, "surrogates not allowed"),
        (lambda: kovafilters.guess("text"), TypeError, "guess() data must be a bytes-like object, not 'str'"),
        (lambda: kovafilters.guess(5), TypeError, "guess() data must be a bytes-like object, not 'int'"),
    ],
)
def test_bad_arguments_are_refused_with_a_clear_message(call, error, words):
    with pytest.raises(error) as caught:
        call()
    assert words in str(caught.value)


@pytest.mark.parametrize(
    "convert",
    [
        lambda data: data.decode("kova-pc98", "replace"),
        lambda data: data.decode("kova-pc98", "replace").encode("kova-pc98", "replace"),
        lambda data: kovafilters.veldra(data, "-capon"),
    ],
    ids=["decode", "encode", "veldra"],
)
def test_a_large_conversion_lets_other_threads_run(raw_documents, convert):
    # While the conversion runs on another thread, this one goes on: the longest pause between
    # its steps is far shorter than the conversion, which would hold it up throughout if it
    # kept the GIL.
    data = raw_documents[0][1] * 400
    taken = {}

    def work():
        start = time.perf_counter()
        convert(data)
        taken["time"] = time.perf_counter() - start

    thread = threading.Thread(target=work)
    last = time.perf_counter()
    pause = 0.0
    thread.start()
    while thread.is_alive():
        now = time.perf_counter()
        pause = max(pause, now - last)
        last = now
    thread.join()
    assert taken["time"] > 0.05, "too little work to tell"
    assert pause < taken["time"] / 2, (pause, taken["time"])
