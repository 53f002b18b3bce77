/*
 * Turns a codec's errors argument into a mode and, for names not carried out in place, runs the
 * handler registered under that name. The constructor only sorts the name, so an unknown one
 * raises nothing until call looks it up. call keeps the handler it finds for later calls and
 * checks each answer before its position is handed on.
 */
#include "python/src/error_handling.hpp"

#include <string_view>

#include "python/src/arguments.hpp"

namespace kovapython {

// errors is borrowed, not owned: the caller must keep the str alive as long as this object, since
// call reads the name again.
ErrorHandling::ErrorHandling(PyObject* errors) : errors_(errors) {
    if (!PyUnicode_Check(errors)) {
        raise(PyExc_TypeError, "errors must be str, not '" + typenameof(errors) + "'");
    }
    Py_ssize_t size = 0;
    const char* const name = PyUnicode_AsUTF8AndSize(errors, &size);
    if (name == nullptr) throw pybind11::error_already_set();
    const std::string_view n(name, static_cast<std::size_t>(size));
    mode_ = n == "strict"       ? ErrorMode::strict
            : n == "replace"    ? ErrorMode::replace
            : n == "ignore"     ? ErrorMode::ignore
            : n == "kovaescape" ? ErrorMode::kovaescape
                                : ErrorMode::handler;
}

ErrorHandling::Answer ErrorHandling::call(PyObject* exception, std::size_t size, bool encoding) {
    if (!handler_) {
        PyObject* const found = PyCodec_LookupError(PyUnicode_AsUTF8(errors_));
        if (found == nullptr) throw pybind11::error_already_set();
        handler_ = pybind11::reinterpret_steal<pybind11::object>(found);
    }
    const auto result = pybind11::reinterpret_steal<pybind11::object>(
        PyObject_CallOneArg(handler_.ptr(), exception));
    if (!result) throw pybind11::error_already_set();
    PyObject* const r = result.ptr();
    PyObject* const replacement =
        PyTuple_Check(r) && PyTuple_GET_SIZE(r) == 2 ? PyTuple_GET_ITEM(r, 0) : nullptr;
    const bool usable =
        replacement != nullptr &&
        (PyUnicode_Check(replacement) || (encoding && PyBytes_Check(replacement))) &&
        PyLong_Check(PyTuple_GET_ITEM(r, 1));
    if (!usable) {
        raise(PyExc_TypeError, encoding
                                   ? "encoding error handler must return (str/bytes, int) tuple"
                                   : "decoding error handler must return (str, int) tuple");
    }
    Py_ssize_t position = PyLong_AsSsize_t(PyTuple_GET_ITEM(r, 1));
    if (position == -1 && PyErr_Occurred()) throw pybind11::error_already_set();
    const auto n = static_cast<Py_ssize_t>(size);
    // A negative position counts from the end: with 5 items, -1 becomes 4, while -6 becomes -1 and
    // is refused. 5 itself is allowed and means the end.
    if (position < 0) position += n;
    if (position < 0 || position > n) {
        raise(PyExc_IndexError,
              "position " + std::to_string(position) + " from error handler out of bounds");
    }
    // The replacement belongs to the result tuple, so the answer takes its own reference.
    return {pybind11::reinterpret_borrow<pybind11::object>(replacement),
            static_cast<std::size_t>(position)};
}

}  // namespace kovapython
