#include "python/src/results.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kovapython {
namespace {

// The GIL taken for a moment by code that may run with it released (or held: then this does
// nothing).
class Gil {
  public:
    Gil() : state_(PyGILState_Ensure()) {}
    ~Gil() { PyGILState_Release(state_); }
    Gil(const Gil&) = delete;
    Gil& operator=(const Gil&) = delete;

  private:
    PyGILState_STATE state_;
};

Py_UCS4 limitof(Py_UCS4 c) {
    return c < 0x80 ? 0x7F : c < 0x100 ? 0xFF : c < 0x10000 ? 0xFFFF : 0x10FFFF;
}

// The character whose UTF-8 begins at p, and its size. The UTF-8 is the converter's, well formed;
// a sequence cut short by end is read as its bytes, one by one.
inline Py_UCS4 readutf8(const unsigned char* p, const unsigned char* end, std::size_t& size) {
    const unsigned b = p[0];
    if (b >= 0xF0 && end - p >= 4) {
        size = 4;
        return (b & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
    }
    if (b >= 0xE0 && end - p >= 3) {
        size = 3;
        return (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    }
    if (b >= 0xC0 && end - p >= 2) {
        size = 2;
        return (b & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    }
    size = 1;
    return b;
}

// The characters whose UTF-8 is [p, end).
std::size_t characters(const unsigned char* p, const unsigned char* end) {
    std::size_t n = 0;
    for (; p < end; ++p)
        n += (*p & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

StrResult::StrResult(std::size_t capacity) {
    reserve(capacity, 0);
}

void StrResult::reserve(std::size_t more, Py_UCS4 widest) {
    if (size_ + more <= capacity_ && widest <= limit_ && str_) return;
    const Gil gil;
    const Py_UCS4 limit = std::max(limit_, limitof(widest));
    std::size_t capacity = capacity_;
    if (size_ + more > capacity) capacity = std::max(size_ + more, capacity + capacity / 2);
    auto made = pybind11::reinterpret_steal<pybind11::object>(
        PyUnicode_New(static_cast<Py_ssize_t>(capacity), limit));
    if (!made) throw pybind11::error_already_set();
    const int kind = PyUnicode_KIND(made.ptr());
    void* const data = PyUnicode_DATA(made.ptr());
    if (kind == kind_) {
        if (size_ > 0) std::memcpy(data, data_, size_ * static_cast<std::size_t>(kind));
    } else {
        for (std::size_t i = 0; i < size_; ++i) {
            PyUnicode_WRITE(kind, data, static_cast<Py_ssize_t>(i),
                            PyUnicode_READ(kind_, data_, static_cast<Py_ssize_t>(i)));
        }
    }
    str_ = std::move(made);
    kind_ = kind;
    data_ = data;
    limit_ = limit;
    capacity_ = capacity;
}

// Decodes characters of at most limit_ from p on; returns where one wider stands, or end. The
// UTF-8 is the converter's, and well formed.
template <typename Unit>
const unsigned char* StrResult::decode(const unsigned char* p, const unsigned char* end) {
    constexpr std::uint64_t highbits = 0x8080808080808080u;
    Unit* const out = static_cast<Unit*>(data_);
    std::size_t n = size_;
    for (;;) {
        // Characters of up to three bytes without a branch on their size, which in Korean text
        // changes from one character to the next: every reading is made and the right one
        // taken. Runs of ASCII go eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            if ((word & highbits) == 0) {
                for (std::size_t i = 0; i < 8; ++i)
                    out[n + i] = static_cast<Unit>(p[i]);
                n += 8;
                p += 8;
                continue;
            }
            const unsigned b0 = p[0];
            const unsigned b1 = p[1] & 0x3Fu;
            const unsigned b2 = p[2] & 0x3Fu;
            const Py_UCS4 two = (b0 & 0x1Fu) << 6 | b1;
            const Py_UCS4 three = (b0 & 0x0Fu) << 12 | b1 << 6 | b2;
            const std::size_t size = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : 3;
            const Py_UCS4 c = size == 1 ? b0 : size == 2 ? two : three;
            if (b0 >= 0xF0 || c > limit_) [[unlikely]]
                break;
            out[n++] = static_cast<Unit>(c);
            p += size;
        }
        if (p == end) break;
        std::size_t size = 1;
        const Py_UCS4 c = readutf8(p, end, size);
        if (c > limit_) break;
        out[n++] = static_cast<Unit>(c);
        p += size;
    }
    size_ = n;
    return p;
}

void StrResult::write(const char* buf, std::size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(buf);
    const unsigned char* const end = p + n;
    // No byte gives more than one character; where the room is short of that, the characters
    // are counted.
    reserve(size_ + n <= capacity_ ? n : characters(p, end), 0);
    for (;;) {
        switch (kind_) {
            case PyUnicode_1BYTE_KIND:
                p = decode<Py_UCS1>(p, end);
                break;
            case PyUnicode_2BYTE_KIND:
                p = decode<Py_UCS2>(p, end);
                break;
            default:
                p = decode<Py_UCS4>(p, end);
                break;
        }
        if (p == end) return;
        // A wider character: decoded again once the str can hold it.
        std::size_t size = 0;
        reserve(characters(p, end), readutf8(p, end, size));
    }
}

void StrResult::append(PyObject* text) {
    const Py_ssize_t length = PyUnicode_GET_LENGTH(text);
    reserve(static_cast<std::size_t>(length), PyUnicode_MAX_CHAR_VALUE(text));
    const int kind = PyUnicode_KIND(text);
    const void* const data = PyUnicode_DATA(text);
    for (Py_ssize_t i = 0; i < length; ++i)
        put(PyUnicode_READ(kind, data, i));
}

pybind11::object StrResult::finish() {
    PyObject* str = str_.release().ptr();
    if (PyUnicode_Resize(&str, static_cast<Py_ssize_t>(size_)) != 0)
        throw pybind11::error_already_set();
    return pybind11::reinterpret_steal<pybind11::object>(str);
}

BytesResult::BytesResult(std::size_t capacity)
    : bytes_(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(capacity))),
      capacity_(capacity) {
    if (bytes_ == nullptr) throw pybind11::error_already_set();
}

void BytesResult::write(const char* buf, std::size_t n) {
    if (size_ + n > capacity_) {
        const Gil gil;
        const std::size_t capacity = std::max(size_ + n, capacity_ + capacity_ / 2);
        if (_PyBytes_Resize(&bytes_, static_cast<Py_ssize_t>(capacity)) != 0) {
            throw pybind11::error_already_set();
        }
        capacity_ = capacity;
    }
    std::memcpy(PyBytes_AS_STRING(bytes_) + size_, buf, n);
    size_ += n;
}

pybind11::object BytesResult::finish() {
    if (_PyBytes_Resize(&bytes_, static_cast<Py_ssize_t>(size_)) != 0) {
        throw pybind11::error_already_set();
    }
    return pybind11::reinterpret_steal<pybind11::object>(std::exchange(bytes_, nullptr));
}

}  // namespace kovapython
