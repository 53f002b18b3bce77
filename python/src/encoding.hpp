// str to KOVA text, the codecs' encoding: kovaconv -reverse's conversion of each layout, with
// Python's protocol for characters that have no code in the layout, and the 'kovaescape'
// handler, which writes kovaconv's escapes for them.
#pragma once

#include <pybind11/pybind11.h>

namespace kovapython {

// Encodes text (a str) in the layout; returns (bytes, characters consumed: all of them). With
// start, the text opens its stream, and a byte order mark at its head is dropped, as kovaconv
// drops the one that opens a file.
pybind11::tuple encode(PyObject* text, PyObject* errors, bool dosv, bool start);

// The 'kovaescape' error handler: for a UnicodeEncodeError, the escapes of its characters
// ("<kyang>", "<U+00E9>") and the position after them.
pybind11::tuple kovaescape(PyObject* exception);

}  // namespace kovapython
