// The programs' cores on bytes in memory: veldra and oskant with their option words, and the
// layout guess that kovaconv --guess prints.
#pragma once

#include <pybind11/pybind11.h>

namespace kovapython {

// Runs the program ("veldra" or "oskant") on data with the option words; returns (output as
// bytes, standard error as str, exit status). The messages are decoded from UTF-8 with
// 'surrogateescape', so that any byte of them can be had back.
pybind11::tuple runfilter(const char* program, PyObject* data, PyObject* options);

// What data is, as kovaconv --guess names it: "pc98", "dosv", "none" (no gaiji), "utf-8" or
// "euc-kr".
pybind11::str guess(PyObject* data);

}  // namespace kovapython
