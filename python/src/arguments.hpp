// What the module's functions take from Python, checked: bytes-like data held for the length of
// a call (the GIL may be released meanwhile, and a bytearray cannot be resized while held), and
// option words as the programs would get them on a command line.
#pragma once

#include <Python.h>
#include <pybind11/pybind11.h>

#include <string>
#include <string_view>
#include <vector>

namespace kovapython {

// Raised as a Python exception of the type given, with the message given.
[[noreturn]] void raise(PyObject* type, const std::string& message);

// The name of an object's type, for messages.
std::string typenameof(PyObject* object);

class BytesArgument {
  public:
    // what names the argument in messages ("data"); a str, or anything without the buffer
    // protocol, raises TypeError.
    BytesArgument(PyObject* object, const char* what);
    ~BytesArgument() {
        if (view_.obj != nullptr) PyBuffer_Release(&view_);
    }
    BytesArgument(const BytesArgument&) = delete;
    BytesArgument& operator=(const BytesArgument&) = delete;

    [[nodiscard]] std::string_view bytes() const {
        return {static_cast<const char*>(view_.buf), static_cast<std::size_t>(view_.len)};
    }
    [[nodiscard]] PyObject* object() const { return object_; }

  private:
    PyObject* object_;
    pybind11::object copy_;
    Py_buffer view_{};
};

// The words of a command line, from a sequence of str: each in UTF-8, with 'surrogateescape'
// for bytes that are no UTF-8 (as the interpreter's own sys.argv), and no NUL in any. Raises
// TypeError or ValueError naming function.
std::vector<std::string> optionwords(PyObject* options, const char* function);

}  // namespace kovapython
