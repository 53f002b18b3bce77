// The objects that the conversions return, written in place as the conversion goes: no copy of
// the output is made, and only the pages written are touched. Both are sinks under an
// OutBuffer, which hands them whole characters; they may be written while the GIL is released,
// and take it back for the moment where the object must be made anew.
#pragma once

#include <Python.h>
#include <pybind11/pybind11.h>

#include <cstddef>

#include "common/streams.hpp"

namespace kovapython {

// A str from UTF-8, in the narrowest kind of str that holds its characters.
class StrResult final : public kova::ByteSink {
  public:
    // Room for capacity characters at first (as many as KOVA text has bytes: no byte gives two);
    // needs the GIL.
    explicit StrResult(std::size_t capacity);
    void write(const char* buf, std::size_t n) override;
    // Appends the characters of a str, which may be any; needs the GIL.
    void append(PyObject* text);
    // The str; needs the GIL.
    pybind11::object finish();

  private:
    // Room for more characters, in a kind that holds widest.
    void reserve(std::size_t more, Py_UCS4 widest);
    void put(Py_UCS4 c) {
        PyUnicode_WRITE(kind_, data_, static_cast<Py_ssize_t>(size_), c);
        ++size_;
    }
    template <typename Unit>
    const unsigned char* decode(const unsigned char* p, const unsigned char* end);

    pybind11::object str_;
    int kind_ = PyUnicode_1BYTE_KIND;
    void* data_ = nullptr;
    Py_UCS4 limit_ = 0x7F;  // the widest character the str can hold
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A bytes object.
class BytesResult final : public kova::ByteSink {
  public:
    // Room for capacity bytes at first; needs the GIL, and so does destroying it unfinished.
    explicit BytesResult(std::size_t capacity);
    ~BytesResult() override { Py_XDECREF(bytes_); }
    BytesResult(const BytesResult&) = delete;
    BytesResult& operator=(const BytesResult&) = delete;
    void write(const char* buf, std::size_t n) override;
    // The bytes; needs the GIL.
    pybind11::object finish();

  private:
    PyObject* bytes_;  // owned; released by finish or the destructor
    std::size_t size_ = 0;
    std::size_t capacity_;
};

}  // namespace kovapython
