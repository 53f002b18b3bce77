#include "python/src/encoding.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/hangul.hpp"
#include "common/kova.hpp"
#include "common/streams.hpp"
#include "common/utf8.hpp"
#include "kovaconv/bad_input.hpp"
#include "kovaconv/cp932_map.hpp"
#include "kovaconv/to_kova.hpp"
#include "python/src/arguments.hpp"
#include "python/src/error_handling.hpp"
#include "python/src/results.hpp"

namespace kovapython {
namespace {

constexpr char32_t byteordermark = 0xFEFF;

const kovaconv::ToKova& converter(bool dosv) {
    static const kovaconv::ToKova pc98(false);
    static const kovaconv::ToKova dosvlayout(true);
    return dosv ? dosvlayout : pc98;
}

bool issurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The bytes of a character's UTF-8; a surrogate, which a str may hold, takes the three bytes
// that the converter refuses as bad input.
std::size_t utf8size(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The characters whose UTF-8 is s.
std::size_t characters(std::string_view s) {
    std::size_t n = 0;
    for (const char b : s)
        n += (static_cast<unsigned char>(b) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// A str's characters, read where the interpreter keeps them.
class Characters {
  public:
    explicit Characters(PyObject* text) {
        if (!PyUnicode_Check(text)) {
            raise(PyExc_TypeError, "encoding input must be str, not '" + typenameof(text) + "'");
        }
#if PY_VERSION_HEX < 0x030C0000
        if (PyUnicode_READY(text) != 0) throw pybind11::error_already_set();
#endif
        size_ = static_cast<std::size_t>(PyUnicode_GET_LENGTH(text));
        kind_ = PyUnicode_KIND(text);
        data_ = PyUnicode_DATA(text);
        ascii_ = PyUnicode_IS_ASCII(text) != 0;
    }
    [[nodiscard]] std::size_t size() const {
        return size_;
    }
    [[nodiscard]] char32_t operator[](std::size_t i) const {
        return PyUnicode_READ(kind_, data_, static_cast<Py_ssize_t>(i));
    }
    // All of them as UTF-8, where the interpreter holds them so: ASCII text.
    [[nodiscard]] std::string_view ascii() const {
        return ascii_ ? std::string_view(static_cast<const char*>(data_), size_)
                      : std::string_view();
    }
    // The UTF-8 of characters [from, to) at o, which has room for four bytes each.
    char* utf8(std::size_t from, std::size_t to, char* o) const {
        switch (kind_) {
            case PyUnicode_1BYTE_KIND:
                return put(static_cast<const Py_UCS1*>(data_), from, to, o);
            case PyUnicode_2BYTE_KIND:
                return put(static_cast<const Py_UCS2*>(data_), from, to, o);
            default:
                return put(static_cast<const Py_UCS4*>(data_), from, to, o);
        }
    }

  private:
    // Characters of the BMP without a branch on their size, which in Korean text changes from
    // one character to the next: three bytes are written as the form of each size has them,
    // and those of the form count (o has two bytes to spare at the end).
    template <typename Unit>
    static char* put(const Unit* units, std::size_t from, std::size_t to, char* o) {
        for (std::size_t i = from; i < to; ++i) {
            const std::uint32_t c = units[i];
            if (c >= 0x10000) [[unlikely]] {
                o += kova::pututf8(c, o);
                continue;
            }
            const std::size_t size = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            o[0] = static_cast<char>(size == 1 ? c : size == 2 ? 0xC0u | c >> 6 : 0xE0u | c >> 12);
            o[1] = static_cast<char>(size == 2 ? 0x80u | (c & 0x3Fu) : 0x80u | (c >> 6 & 0x3Fu));
            o[2] = static_cast<char>(0x80u | (c & 0x3Fu));
            o += size;
        }
        return o;
    }

    std::size_t size_ = 0;
    int kind_ = 0;
    const void* data_ = nullptr;
    bool ascii_ = false;
};

class Encoding {
  public:
    Encoding(PyObject* text, PyObject* errors, bool dosv)
        : object_(text),
          text_(text),
          errors_(errors),
          converter_(converter(dosv)),
          dosv_(dosv),
          encoding_(dosv ? "kova-dosv" : "kova-pc98"),
          gil_(text_.size() >= releasesize / 4) {}

    pybind11::tuple run(bool start) {
        std::size_t at = start && text_.size() > 0 && text_[0] == byteordermark ? 1 : 0;
        const std::string_view ascii = text_.ascii();
        while (at < text_.size()) {
            std::string_view utf8 = ascii.substr(std::min(at, ascii.size()));
            std::size_t to = text_.size();
            if (ascii.empty()) {
                to = std::min(text_.size(), at + chunk);
                buffer_.resize(4 * chunk + 2);
                const char* const end = text_.utf8(at, to, buffer_.data());
                utf8 = std::string_view(buffer_.data(),
                                        static_cast<std::size_t>(end - buffer_.data()));
            }
            at = convert(utf8, at).value_or(to);
        }
        out_.flush();
        gil_.take();
        return pybind11::make_tuple(result_.finish(), text_.size());
    }

  private:
    // Characters converted from UTF-8 at a time.
    static constexpr std::size_t chunk = std::size_t{16} * 1024;

    // Converts utf8, the UTF-8 of the characters from first on; returns nothing where all are
    // converted, or the character where an error handler sent the conversion.
    std::optional<std::size_t> convert(std::string_view utf8, std::size_t first) {
        const bool escapes = errors_.mode() == ErrorMode::kovaescape;
        std::size_t byte = 0;
        std::size_t character = first;
        while (byte < utf8.size()) {
            const kovaconv::Step step =
                converter_.convertpart(utf8.substr(byte), true, out_, escapes);
            if (step.stop == kovaconv::Stop::none) return std::nullopt;
            character += characters(utf8.substr(byte, step.taken));
            byte += step.taken;
            const std::size_t next = refused(character, step.stop == kovaconv::Stop::bad);
            if (next != character + 1) return next;
            byte += utf8size(text_[character]);
            character = next;
        }
        return std::nullopt;
    }

    // The character at at has no code, or is a surrogate (bad); returns where to go on.
    std::size_t refused(std::size_t at, bool bad) {
        switch (errors_.mode()) {
            case ErrorMode::replace:
                out_.put('?');
                return at + 1;
            case ErrorMode::ignore:
                return at + 1;
            default:
                break;
        }
        gil_.take();
        const std::size_t next = handle(at, bad);
        gil_.release(text_.size() - next >= releasesize / 4);
        return next;
    }

    // The same for the handlers of Python, with the GIL; raises the error under 'strict' (and
    // under 'kovaescape', which has no escape for a surrogate).
    std::size_t handle(std::size_t at, bool bad) {
        const pybind11::object exception = makeexception(at, bad);
        if (errors_.mode() != ErrorMode::handler) {
            PyErr_SetObject(PyExc_UnicodeEncodeError, exception.ptr());
            throw pybind11::error_already_set();
        }
        const ErrorHandling::Answer answer = errors_.call(exception.ptr(), text_.size(), true);
        PyObject* const replacement = answer.replacement.ptr();
        if (PyBytes_Check(replacement)) {
            out_.put(std::string_view(PyBytes_AS_STRING(replacement),
                                      static_cast<std::size_t>(PyBytes_GET_SIZE(replacement))));
        } else if (!putreplacement(replacement)) {
            PyErr_SetObject(PyExc_UnicodeEncodeError, exception.ptr());
            throw pybind11::error_already_set();
        }
        return answer.position;
    }

    // Writes a handler's str, which must have a code for every character; false where it has
    // not.
    bool putreplacement(PyObject* replacement) {
        Py_ssize_t size = 0;
        const char* const utf8 = PyUnicode_AsUTF8AndSize(replacement, &size);
        if (utf8 == nullptr) {
            PyErr_Clear();
            return false;
        }
        const kovaconv::Step step = converter_.convertpart(
            std::string_view(utf8, static_cast<std::size_t>(size)), true, out_, false);
        return step.stop == kovaconv::Stop::none;
    }

    pybind11::object makeexception(std::size_t at, bool bad) const {
        const char32_t c = text_[at];
        const char* const layout = dosv_ ? "DOS/V" : "PC-98";
        std::string reason;
        if (bad) {
            reason = "surrogates not allowed";
        } else if (kova::issyllable(c) || kova::isletterjamo(c)) {
            reason = std::string("Hangul without a ") + layout + " gaiji";
        } else if (c >= 0xE000 && c <= 0xF8FF && kovaconv::cp932::codeof(c) != 0) {
            reason = std::string("private-use character on a ") + layout + " gaiji code";
        } else {
            reason = "character not in CP932";
        }
        auto exception = pybind11::reinterpret_steal<pybind11::object>(PyObject_CallFunction(
            PyExc_UnicodeEncodeError, "sOnns", encoding_, object_, static_cast<Py_ssize_t>(at),
            static_cast<Py_ssize_t>(at + 1), reason.c_str()));
        if (!exception) throw pybind11::error_already_set();
        return exception;
    }

    PyObject* object_;
    Characters text_;
    ErrorHandling errors_;
    const kovaconv::ToKova& converter_;
    bool dosv_;
    const char* encoding_;
    std::string buffer_;  // the UTF-8 of a chunk, unless the text is ASCII
    // Two bytes for a character but an ASCII one, unless escapes are written.
    BytesResult result_{text_.ascii().empty() ? 2 * text_.size() : text_.size()};
    kova::OutBuffer out_{result_};
    GilRelease gil_;
};

}  // namespace

pybind11::tuple encode(PyObject* text, PyObject* errors, bool dosv, bool start) {
    return Encoding(text, errors, dosv).run(start);
}

pybind11::tuple kovaescape(PyObject* exception) {
    if (!PyObject_TypeCheck(exception, reinterpret_cast<PyTypeObject*>(PyExc_UnicodeEncodeError))) {
        raise(PyExc_TypeError,
              "don't know how to handle " + typenameof(exception) + " in error callback");
    }
    Py_ssize_t start = 0;
    Py_ssize_t end = 0;
    const auto object =
        pybind11::reinterpret_steal<pybind11::object>(PyUnicodeEncodeError_GetObject(exception));
    if (!object || PyUnicodeEncodeError_GetStart(exception, &start) != 0 ||
        PyUnicodeEncodeError_GetEnd(exception, &end) != 0) {
        throw pybind11::error_already_set();
    }
    const Characters text(object.ptr());
    std::string escapes;
    std::array<char, 16> one{};
    for (auto i = static_cast<std::size_t>(start); i < static_cast<std::size_t>(end); ++i) {
        // kovaconv has no escape for a surrogate, which no UTF-8 can hold.
        if (issurrogate(text[i])) {
            PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception)), exception);
            throw pybind11::error_already_set();
        }
        escapes.append(one.data(), kovaconv::writeescape(text[i], one.data()));
    }
    return pybind11::make_tuple(pybind11::str(escapes), end);
}

}  // namespace kovapython
