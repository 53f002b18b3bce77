// Python's protocol for what a codec cannot convert: the errors argument names a handler;
// 'strict', 'replace', 'ignore' and 'kovaescape' are carried out in place, every other name is
// looked up with codecs.lookup_error and called with the exception, as any codec does.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kovapython {

enum class ErrorMode { strict, replace, ignore, kovaescape, handler };

class ErrorHandling {
  public:
    // errors must be a str (TypeError otherwise).
    explicit ErrorHandling(PyObject* errors);

    [[nodiscard]] ErrorMode mode() const { return mode_; }

    // What a handler gave for an exception: the replacement (str, or bytes towards KOVA text)
    // and the position to go on from, within the object's size.
    struct Answer {
        pybind11::object replacement;
        std::size_t position;
    };
    // Calls the handler looked up for errors with exception, whose object has size items, and
    // checks its answer as Python's own codecs do. Needs the GIL.
    Answer call(PyObject* exception, std::size_t size, bool encoding);

  private:
    ErrorMode mode_;
    PyObject* errors_;
    pybind11::object handler_;
};

// The GIL released while a long conversion runs, and taken back whenever Python is called.
class GilRelease {
  public:
    explicit GilRelease(bool release) {
        if (release) released_.emplace();
    }
    void take() { released_.reset(); }
    void release(bool again) {
        if (again && !released_) released_.emplace();
    }

  private:
    std::optional<pybind11::gil_scoped_release> released_;
};

// The size from which a conversion runs without the GIL.
inline constexpr std::size_t releasesize = std::size_t{64} * 1024;

}  // namespace kovapython
