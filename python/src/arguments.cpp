/*
 * Turns Python arguments into bytes and strings that C++ can read. A failure leaves through one
 * path: a Python error is set, then thrown as error_already_set. All of it uses the C API, so the
 * GIL must be held.
 */
#include "python/src/arguments.hpp"

#include <pybind11/pybind11.h>

namespace kovapython {

void raise(PyObject* type, const std::string& message) {
    // Set first, because error_already_set takes up the pending error when constructed.
    PyErr_SetString(type, message.c_str());
    throw pybind11::error_already_set();
}

std::string typenameof(PyObject* object) {
    return Py_TYPE(object)->tp_name;
}

BytesArgument::BytesArgument(PyObject* object, const char* what) : object_(object) {
    if (PyUnicode_Check(object) || !PyObject_CheckBuffer(object)) {
        raise(PyExc_TypeError,
              std::string(what) + " must be a bytes-like object, not '" + typenameof(object) + "'");
    }
    if (PyObject_GetBuffer(object, &view_, PyBUF_SIMPLE) == 0) return;
    // A buffer that is not contiguous (a memoryview with steps) is read through a copy.
    PyErr_Clear();
    copy_ = pybind11::reinterpret_steal<pybind11::object>(PyBytes_FromObject(object));
    if (!copy_ || PyObject_GetBuffer(copy_.ptr(), &view_, PyBUF_SIMPLE) != 0) {
        // The destructor does not run after this throw, but a failed request leaves no view to
        // release.
        throw pybind11::error_already_set();
    }
}

std::vector<std::string> optionwords(PyObject* options, const char* function) {
    // A list or tuple comes back itself, another iterable as a new list; items keeps the borrowed
    // elements below alive.
    pybind11::object items = pybind11::reinterpret_steal<pybind11::object>(
        PySequence_Fast(options, "options must be a sequence of str"));
    if (!items) throw pybind11::error_already_set();
    const Py_ssize_t count = PySequence_Fast_GET_SIZE(items.ptr());
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* const option = PySequence_Fast_GET_ITEM(items.ptr(), i);
        const std::string which =
            std::string(function) + "() option " + std::to_string(i + 1) + " ";
        if (!PyUnicode_Check(option)) {
            raise(PyExc_TypeError, which + "must be str, not '" + typenameof(option) + "'");
        }
        // A surrogate from U+DC80 to U+DCFF becomes its raw byte, so U+DCFF gives 0xFF; other
        // surrogates fail here.
        const pybind11::object encoded = pybind11::reinterpret_steal<pybind11::object>(
            PyUnicode_AsEncodedString(option, "utf-8", "surrogateescape"));
        if (!encoded) throw pybind11::error_already_set();
        // The explicit size carries an inner NUL into the check below: "a", NUL, "b" stays three
        // bytes.
        std::string word(PyBytes_AS_STRING(encoded.ptr()),
                         static_cast<std::size_t>(PyBytes_GET_SIZE(encoded.ptr())));
        if (word.find('\0') != std::string::npos) {
            raise(PyExc_ValueError, which + "holds a NUL character, which no command line can");
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace kovapython
