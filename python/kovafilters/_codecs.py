"""The codecs kova-pc98 and kova-dosv and the error handler kovaescape."""

import codecs

from . import _kova

# The names as codecs.lookup hands them to a search function, and the layouts they stand for.
_LAYOUTS = {"kova_pc98": False, "kova_dosv": True}


def _codec(name, dosv):
    def encode(input, errors="strict"):
        return _kova.encode(input, errors, dosv, True)

    def decode(input, errors="strict"):
        return _kova.decode(input, errors, True, dosv)

    class IncrementalEncoder(codecs.IncrementalEncoder):
        """Encodes text given in pieces; a byte order mark that opens it is dropped."""

        def __init__(self, errors="strict"):
            super().__init__(errors)
            self._start = True

        def encode(self, input, final=False):
            data, _ = _kova.encode(input, self.errors, dosv, self._start)
            if input:
                self._start = False
            return data

        def reset(self):
            self._start = True

        # 1 before the first character, 0 after it, as TextIOWrapper expects of an encoder
        # that treats the start of a stream apart (it sets 0 when it appends to a file).
        def getstate(self):
            return int(self._start)

        def setstate(self, state):
            self._start = bool(state)

    class IncrementalDecoder(codecs.BufferedIncrementalDecoder):
        """Decodes bytes given in pieces; a code cut between two pieces waits for the rest."""

        def _buffer_decode(self, input, errors, final):
            return _kova.decode(input, errors, final, dosv)

    class StreamWriter(codecs.StreamWriter):
        def __init__(self, stream, errors="strict"):
            super().__init__(stream, errors)
            self._start = True

        def encode(self, input, errors="strict"):
            data, consumed = _kova.encode(input, errors, dosv, self._start)
            if input:
                self._start = False
            return data, consumed

        def reset(self):
            super().reset()
            self._start = True

    class StreamReader(codecs.StreamReader):
        def decode(self, input, errors="strict"):
            return _kova.decode(input, errors, False, dosv)

        def read(self, size=-1, chars=-1, firstline=False):
            # As codecs.StreamReader.read, except that the bytes that wait for the rest of a
            # code are decoded at the end of the stream: a code cut short by the end of a file
            # is an error there (or its replacement), never dropped without a word.
            if self.linebuffer:
                self.charbuffer = "".join(self.linebuffer)
                self.linebuffer = None
            if chars < 0:
                chars = size
            while chars < 0 or len(self.charbuffer) < chars:
                newdata = self.stream.read() if size < 0 else self.stream.read(size)
                data = self.bytebuffer + newdata
                if not data:
                    break
                try:
                    newchars, used = _kova.decode(data, self.errors, not newdata, dosv)
                except UnicodeDecodeError as exc:
                    if not firstline:
                        raise
                    # The lines before the bad bytes come first; the error, with the next read.
                    newchars, used = _kova.decode(data[: exc.start], self.errors, True, dosv)
                    if len(newchars.splitlines(keepends=True)) <= 1:
                        raise
                self.bytebuffer = data[used:]
                self.charbuffer += newchars
                if not newdata:
                    break
            if chars < 0:
                text, self.charbuffer = self.charbuffer, ""
            else:
                text, self.charbuffer = self.charbuffer[:chars], self.charbuffer[chars:]
            return text

    return codecs.CodecInfo(
        name=name,
        encode=encode,
        decode=decode,
        incrementalencoder=IncrementalEncoder,
        incrementaldecoder=IncrementalDecoder,
        streamwriter=StreamWriter,
        streamreader=StreamReader,
    )


_INFOS = {normal: _codec(normal.replace("_", "-"), dosv) for normal, dosv in _LAYOUTS.items()}


def search(name):
    """The codec search function: kova-pc98 and kova-dosv, in any case, with '-' or '_'."""
    return _INFOS.get(name.lower().replace("-", "_").replace(" ", "_"))


def register():
    codecs.register(search)
    codecs.register_error("kovaescape", _kova.kovaescape)
