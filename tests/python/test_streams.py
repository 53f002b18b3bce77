"""Incremental decoders and encoders, stream readers and writers, and text files: the same
text as the whole conversion, however the bytes or characters are cut, in constant memory."""

import codecs
import io
import random
import tracemalloc

import pytest

import kovafilters  # noqa: F401  (registers the codecs)
from kovarun import codec_name

CODECS = ["kova-pc98", "kova-dosv"]


def pieces(data, rng, most):
    at = 0
    while at < len(data):
        size = rng.randint(1, most)
        yield data[at : at + size]
        at += size


@pytest.mark.parametrize("errors", ["strict", "replace", "backslashreplace"])
def test_bytes_in_pieces_decode_as_a_whole(kova_texts, raw_documents, errors):
    rng = random.Random(7)
    texts = kova_texts if errors == "strict" else raw_documents
    for name, data, dosv in texts:
        codec = codec_name(dosv)
        for most in (1, 2, 3, 17, 4096):
            decoder = codecs.getincrementaldecoder(codec)(errors)
            text = "".join(decoder.decode(p) for p in pieces(data, rng, most))
            text += decoder.decode(b"", final=True)
            assert text == data.decode(codec, errors), (name, most)


def test_a_decoder_gives_every_character_whose_bytes_are_there():
    # A lead byte waits for its trail byte, a lead byte and a CR for what follows the CR; all
    # else comes out at once, so that a line read from a terminal or a pipe is there whole.
    cases = [
        (b"ab\r", "ab\r", b""),
        (b"ab\x82", "ab", b"\x82"),
        (b"ab\x82\r", "ab", b"\x82\r"),
        (b"ab\x82\xa0\x82", "abあ", b"\x82"),
        (b"\x82\xa0\n", "あ\n", b""),
        (b"\xb1\x82", "\uff71", b"\x82"),
    ]
    for data, text, held in cases:
        decoder = codecs.getincrementaldecoder("kova-pc98")()
        assert decoder.decode(data) == text, data
        assert decoder.getstate() == (held, 0), data
    for tail, message in ((b"\n", "without a trail byte"), (b"x", "followed by 0x0D")):
        decoder = codecs.getincrementaldecoder("kova-pc98")()
        decoder.decode(b"ab\x82\r")
        with pytest.raises(UnicodeDecodeError) as caught:
            decoder.decode(tail, final=True)
        assert message in caught.value.reason
        with pytest.raises(UnicodeDecodeError) as whole:
            (b"ab\x82\r" + tail).decode("kova-pc98")
        assert whole.value.reason == caught.value.reason


def test_a_code_cut_by_the_end_is_an_error_not_lost():
    for errors, want in (("replace", "ab\ufffd"), ("ignore", "ab")):
        decoder = codecs.getincrementaldecoder("kova-pc98")(errors)
        assert decoder.decode(b"ab\x82") + decoder.decode(b"", final=True) == want
        reader = codecs.getreader("kova-pc98")(io.BytesIO(b"ab\x82"), errors)
        assert reader.read() == want
    with pytest.raises(UnicodeDecodeError):
        codecs.getincrementaldecoder("kova-pc98")().decode(b"ab\x82", final=True)
    with pytest.raises(UnicodeDecodeError):
        codecs.getreader("kova-pc98")(io.BytesIO(b"ab\x82")).read()


def test_text_in_pieces_encodes_as_a_whole(kova_texts):
    rng = random.Random(8)
    for name, data, dosv in kova_texts:
        codec = codec_name(dosv)
        text = "\ufeff" + data.decode(codec)
        for most in (1, 5, 4096):
            encoder = codecs.getincrementalencoder(codec)()
            got = b"".join(encoder.encode(p) for p in pieces(text, rng, most))
            assert got + encoder.encode("", final=True) == data, (name, most)


def test_a_byte_order_mark_is_dropped_only_at_the_start():
    encoder = codecs.getincrementalencoder("kova-pc98")("kovaescape")
    assert encoder.encode("") == b""
    assert encoder.getstate() == 1
    assert encoder.encode("\ufeffa") == b"a"
    assert encoder.getstate() == 0
    assert encoder.encode("\ufeffb") == b"<U+FEFF>b"
    encoder.reset()
    assert encoder.encode("\ufeffc") == b"c"
    encoder.setstate(0)
    assert encoder.encode("\ufeffd") == b"<U+FEFF>d"
    stream = io.BytesIO()
    writer = codecs.getwriter("kova-pc98")(stream, "kovaescape")
    writer.write("\ufeff가")
    writer.write("\ufeff가")
    writer.reset()
    writer.write("\ufeff가")
    assert stream.getvalue() == "가".encode("kova-pc98") + b"<U+FEFF>" + "가가".encode("kova-pc98")


def test_stream_reader_and_writer(kova_texts):
    for name, data, dosv in kova_texts:
        codec = codec_name(dosv)
        text = data.decode(codec)
        assert codecs.getreader(codec)(io.BytesIO(data)).read() == text, name
        reader = codecs.getreader(codec)(io.BytesIO(data))
        assert "".join(iter(reader.readline, "")) == text, name
        reader = codecs.getreader(codec)(io.BytesIO(data))
        assert "".join(iter(lambda: reader.read(7), "")) == text, name
        reader = codecs.getreader(codec)(io.BytesIO(data))
        assert "".join(iter(lambda: reader.read(-1, 5), "")) == text, name
        stream = io.BytesIO()
        writer = codecs.getwriter(codec)(stream)
        for line in text.splitlines(keepends=True):
            writer.write(line)
        assert stream.getvalue() == data, name


def test_readline_meets_bad_bytes_as_pythons_own_reader():
    # 0xFF is bad in UTF-8 and in KOVA text; ASCII reads alike in both.
    def outcomes(codec, data, errors):
        reader = codecs.getreader(codec)(io.BytesIO(data), errors)
        got = []
        for _ in range(data.count(b"\n") + 2):
            try:
                got.append(reader.readline())
            except UnicodeDecodeError as e:
                got.append((e.start, e.end))
                break
        return got

    for data in (b"one\ntwo\n\xffthree\n", b"one\n" * 30 + b"\xff\n" + b"x" * 90, b"\xff"):
        for errors in ("strict", "replace", "surrogateescape"):
            assert outcomes("kova-pc98", data, errors) == outcomes("utf-8", data, errors), data


def test_text_files(tmp_path, kova_texts):
    for name, data, dosv in kova_texts:
        codec = codec_name(dosv)
        text = data.decode(codec)
        path = tmp_path / name
        with open(path, "w", encoding=codec, newline="") as f:
            f.write(text)
        assert path.read_bytes() == data, name
        with open(path, encoding=codec) as f:
            assert f.read() == text.replace("\r\n", "\n"), name
        with open(path, encoding=codec, newline="") as f:
            lines = list(f)
            assert "".join(lines) == text, name
            f.seek(0)
            f.readline()
            f.readline()
            mark = f.tell()
            rest = f.read()
            f.seek(mark)
            assert f.read() == rest, name
    path = tmp_path / "appended"
    with open(path, "w", encoding="kova-pc98") as f:
        f.write("\ufeff가\n")
    with open(path, "a", encoding="kova-pc98", errors="kovaescape") as f:
        f.write("\ufeff나\n")
    assert path.read_bytes() == "가\n".encode("kova-pc98") + b"<U+FEFF>" + "나\n".encode("kova-pc98")


def test_files_of_any_size_in_constant_memory(tmp_path, kova_texts):
    _, data, dosv = max(kova_texts, key=lambda t: len(t[1]))
    codec = codec_name(dosv)
    path = tmp_path / "large"
    repeat = (24 << 20) // len(data) + 1
    with open(path, "wb") as f:
        for _ in range(repeat):
            f.write(data)
    tracemalloc.start()
    try:
        lines = characters = 0
        with open(path, encoding=codec, newline="") as f:
            for line in f:
                lines += 1
                characters += len(line)
        read = tracemalloc.get_traced_memory()[1]
        tracemalloc.reset_peak()
        with open(path, encoding=codec) as src, open(tmp_path / "copy", "w", encoding=codec) as dst:
            while chunk := src.read(65536):
                dst.write(chunk)
        copied = tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()
    text = data.decode(codec)
    assert (lines, characters) == (repeat * len(text.splitlines()), repeat * len(text))
    assert read < 1 << 20 and copied < 2 << 20, (read, copied)
    assert (tmp_path / "copy").read_bytes() == data.replace(b"\r\n", b"\n") * repeat
