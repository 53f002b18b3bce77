#include "python/src/decoding.hpp"

#include <algorithm>
#include <string_view>

#include "common/streams.hpp"
#include "kovaconv/bad_input.hpp"
#include "kovaconv/cp932_map.hpp"
#include "kovaconv/to_unicode.hpp"
#include "python/src/arguments.hpp"
#include "python/src/error_handling.hpp"
#include "python/src/results.hpp"

namespace kovapython {
namespace {

constexpr std::string_view replacementcharacter = "\xEF\xBF\xBD";

const kovaconv::ToUnicode& converter(bool dosv) {
    static const kovaconv::ToUnicode pc98(false);
    static const kovaconv::ToUnicode dosvlayout(true);
    return dosv ? dosvlayout : pc98;
}

// Of the last bytes of the input, which the conversion has not taken (two at the most), those
// that the next input may change: a lead byte at the end awaits its trail byte, and a lead byte
// and a CR at the end await what tells whether the CR ends the line.
std::size_t unfinished(std::string_view rest) {
    const auto lead = [](char b) { return kovaconv::cp932::islead(static_cast<unsigned char>(b)); };
    if (rest.empty()) return 0;
    if (rest.size() == 1) return lead(rest[0]) ? 1 : 0;
    // A lead byte followed by a trail byte is a whole code, by anything else a sequence of one.
    if (lead(rest[0])) return rest[1] == '\r' ? 2 : 0;
    return lead(rest[1]) ? 1 : 0;
}

class Decoding {
  public:
    Decoding(PyObject* data, PyObject* errors, bool dosv)
        : input_(data, "decoding input"),
          text_(input_.bytes()),
          errors_(errors),
          converter_(converter(dosv)),
          encoding_(dosv ? "kova-dosv" : "kova-pc98"),
          gil_(text_.size() >= releasesize) {}

    pybind11::tuple run(bool final) {
        std::size_t consumed = text_.size();
        convert(text_.size(), final);
        if (!final) {
            const std::size_t held = unfinished(text_.substr(std::min(at_, text_.size())));
            convert(text_.size() - held, true);
            consumed = std::max(at_, text_.size() - held);
        }
        out_.flush();
        gil_.take();
        return pybind11::make_tuple(result_.finish(), consumed);
    }

  private:
    // Converts text_[at_, limit), limit being the end of the input where ended.
    void convert(std::size_t limit, bool ended) {
        while (at_ < limit) {
            const std::string_view part = text_.substr(0, limit);
            const kovaconv::Step step = converter_.convertpart(part.substr(at_), ended, out_);
            at_ += step.taken;
            if (step.stop == kovaconv::Stop::none) return;
            refused(part, step.size);
        }
    }

    // The sequence at at_ of size bytes is no character.
    void refused(std::string_view part, std::size_t size) {
        switch (errors_.mode()) {
            case ErrorMode::replace:
                out_.put(replacementcharacter);
                at_ += size;
                return;
            case ErrorMode::ignore:
                at_ += size;
                return;
            default:
                break;
        }
        gil_.take();
        at_ = handle(part, size);
        gil_.release(text_.size() - std::min(at_, text_.size()) >= releasesize);
    }

    // The same for the handlers of Python, with the GIL; returns where to go on, or raises the
    // error under 'strict'.
    std::size_t handle(std::string_view part, std::size_t size) {
        const std::string reason = converter_.describe(part, at_);
        const auto exception = pybind11::reinterpret_steal<pybind11::object>(PyObject_CallFunction(
            PyExc_UnicodeDecodeError, "sOnns", encoding_, inputbytes(),
            static_cast<Py_ssize_t>(at_), static_cast<Py_ssize_t>(at_ + size), reason.c_str()));
        if (!exception) throw pybind11::error_already_set();
        if (errors_.mode() == ErrorMode::strict) {
            PyErr_SetObject(PyExc_UnicodeDecodeError, exception.ptr());
            throw pybind11::error_already_set();
        }
        const ErrorHandling::Answer answer = errors_.call(exception.ptr(), text_.size(), false);
        out_.flush();
        result_.append(answer.replacement.ptr());
        return answer.position;
    }

    // The input as the exceptions hold it, a bytes object, made once where it is not one.
    PyObject* inputbytes() {
        if (PyBytes_CheckExact(input_.object())) return input_.object();
        if (!copy_) {
            copy_ = pybind11::reinterpret_steal<pybind11::object>(
                PyBytes_FromStringAndSize(text_.data(), static_cast<Py_ssize_t>(text_.size())));
            if (!copy_) throw pybind11::error_already_set();
        }
        return copy_.ptr();
    }

    BytesArgument input_;
    pybind11::object copy_;
    std::string_view text_;
    ErrorHandling errors_;
    const kovaconv::ToUnicode& converter_;
    const char* encoding_;
    StrResult result_{text_.size()};  // a byte of KOVA text gives one character at the most
    kova::OutBuffer out_{result_};
    std::size_t at_ = 0;
    GilRelease gil_;
};

}  // namespace

pybind11::tuple decode(PyObject* data, PyObject* errors, bool final, bool dosv) {
    return Decoding(data, errors, dosv).run(final);
}

}  // namespace kovapython
