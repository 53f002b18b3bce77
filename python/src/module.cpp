// kovafilters._kova: the conversion cores of kovaconv, veldra and oskant for the package's
// codecs and functions, which give them their Python form.
#include <pybind11/pybind11.h>

#include "python/src/decoding.hpp"
#include "python/src/encoding.hpp"
#include "python/src/filters.hpp"

namespace {

// Handles take Python objects of any type and convert nothing, so a wrong type is refused by the
// function called and not by the binding.
pybind11::tuple decode(pybind11::handle data, pybind11::handle errors, bool final, bool dosv) {
    return kovapython::decode(data.ptr(), errors.ptr(), final, dosv);
}
pybind11::tuple encode(pybind11::handle text, pybind11::handle errors, bool dosv, bool start) {
    return kovapython::encode(text.ptr(), errors.ptr(), dosv, start);
}

}  // namespace

// The name must match that of the built extension, because Python's import looks for the function
// PyInit__kova that this macro defines.
PYBIND11_MODULE(_kova, m) {
    namespace py = pybind11;
    m.doc() = "The conversion cores behind kovafilters; use the package, not this module.";
    m.attr("__version__") = KOVA_VERSION;
    // The py::arg names let Python callers pass keywords, so renaming one changes the interface.
    // None has a default: all four must be given.
    m.def("decode", &decode, py::arg("data"), py::arg("errors"), py::arg("final"), py::arg("dosv"),
          "decode(data, errors, final, dosv) -> (str, int)\n\n"
          "KOVA text to str in the PC-98 layout, or the DOS/V layout with dosv; returns the\n"
          "text and the bytes consumed. Unless final, bytes that may begin a character with\n"
          "the next input are left.");
    m.def("encode", &encode, py::arg("text"), py::arg("errors"), py::arg("dosv"), py::arg("start"),
          "encode(text, errors, dosv, start) -> (bytes, int)\n\n"
          "str to KOVA text; with start, a byte order mark that opens text is dropped.");
    // The pair returned, a replacement and a position, is the form that codecs.register_error asks
    // of a handler.
    m.def(
        "kovaescape", [](py::handle exception) { return kovapython::kovaescape(exception.ptr()); },
        py::arg("exception"),
        "kovaescape(exception) -> (str, int)\n\n"
        "The error handler 'kovaescape': kovaconv's escapes for the characters of a\n"
        "UnicodeEncodeError, \"<kyang>\" for Hangul, \"<U+XXXX>\" for anything else.");
    m.def(
        "guess", [](py::handle data) { return kovapython::guess(data.ptr()); }, py::arg("data"),
        "guess(data) -> str\n\nThe kind of KOVA text data is, as kovaconv --guess says.");
    // runfilter picks the core by comparing this name, so it must be spelled exactly so. A nonzero
    // exit status comes back as the tuple's last item and is not raised as an exception.
    m.def(
        "veldra",
        [](py::handle data, py::handle options) {
            return kovapython::runfilter("veldra", data.ptr(), options.ptr());
        },
        py::arg("data"), py::arg("options"),
        "veldra(data, options) -> (bytes, str, int)\n\nveldra on data with the option words.");
    // The name also appears in messages about the arguments, as in "oskant() data".
    m.def(
        "oskant",
        [](py::handle data, py::handle options) {
            return kovapython::runfilter("oskant", data.ptr(), options.ptr());
        },
        py::arg("data"), py::arg("options"),
        "oskant(data, options) -> (bytes, str, int)\n\noskant on data with the option words.");
}
