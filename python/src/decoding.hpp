// KOVA text to str, the codecs' decoding: kovaconv's conversion of each layout, with Python's
// protocol for bytes that are no character.
#pragma once

#include <pybind11/pybind11.h>

namespace kovapython {

// Decodes data (bytes-like) in the layout; returns (str, bytes consumed). Unless final, the
// bytes that may begin a character with the next input are left: a lead byte at the end, or a
// lead byte and a CR (which a LF after them would make a line end).
pybind11::tuple decode(PyObject* data, PyObject* errors, bool final, bool dosv);

}  // namespace kovapython
