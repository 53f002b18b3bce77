"""KOVA text in Python: the codecs of kovaconv, the filters veldra and oskant, the layout guess.

Importing the package registers two codecs and an error handler:

* ``kova-pc98`` and ``kova-dosv``: Shift-JIS text with KOVA-4 Hangul gaiji in the PC-98 or the
  DOS/V layout, decoded to str with real Hangul and encoded back, as ``kovaconv -pc98`` and
  ``kovaconv -reverse`` convert files (``-dosv`` for the other layout)::

      text = data.decode("kova-pc98")
      data = text.encode("kova-pc98")
      with open("OLD.TXT", encoding="kova-pc98") as f: ...

* ``kovaescape``: an error handler for encoding that writes what kovaconv writes for a
  character without a code, ``<kyang>`` for Hangul without a gaiji, ``<U+00E9>`` for others::

      text.encode("kova-pc98", "kovaescape")   # the bytes of kovaconv -reverse

Besides: ``guess(data)`` for the layout of a text, and ``veldra(data, *options)`` and
``oskant(data, *options)``, the two filters run in-process on bytes.
"""

from typing import NamedTuple

from . import _codecs, _kova

__all__ = ["Result", "guess", "oskant", "veldra"]
__version__ = _kova.__version__

_codecs.register()


class Result(NamedTuple):
    """What a filter gave: its output, its messages and its exit status."""

    output: bytes
    """Its standard output, byte for byte."""
    messages: str
    """Its standard error, decoded from UTF-8 with 'surrogateescape': bytes that are no UTF-8
    (such as Shift-JIS in a mark that a message quotes) come back with
    ``messages.encode('utf-8', 'surrogateescape')``."""
    status: int
    """Its exit status: 0, or 1 after an error, which messages tells of."""


def guess(data):
    """What a text is, as ``kovaconv --guess`` finds it from a file's first bytes.

    data is a bytes-like object; only its first 64 KiB count. Returns ``'pc98'`` or ``'dosv'``
    for KOVA text of that layout, ``'none'`` for text in which no code reads as a gaiji, and
    ``'utf-8'`` or ``'euc-kr'`` for text that is no KOVA text but Korean in that encoding
    (read it with the codec of that name). A text of a few words alone may be guessed wrong.
    """
    return _kova.guess(data)


def veldra(data, *options):
    """Runs veldra on data (KOVA text, bytes-like) with the option words, as on a command line.

    ``veldra(data, '-capon', '-dosv')`` gives the ``Result`` that ``veldra -capon -dosv`` gives
    on data as its standard input: output, messages and status byte for byte. The options are
    str; each is given to the program in UTF-8 (with 'surrogateescape', as sys.argv has them).
    The GIL is released while it runs.
    """
    return Result(*_kova.veldra(data, options))


def oskant(data, *options):
    """Runs oskant on data (WX-Roman, bytes-like) with the option words, as on a command line.

    ``oskant(data, '-dosv')`` gives the ``Result`` that ``oskant -dosv`` gives on data as its
    standard input: output, messages and status byte for byte. The options are str, given to
    the program as veldra's are. The GIL is released while it runs.
    """
    return Result(*_kova.oskant(data, options))
