/*
 * Runs veldra, oskant and the layout guess on bytes in memory and gives their results as Python
 * objects. runfilter first takes data and options from Python, then runs the core with the GIL
 * released, and builds the returned tuple once the GIL is held again.
 */
#include "python/src/filters.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "common/filter_run.hpp"
#include "common/streams.hpp"
#include "kovaconv/layout_guess.hpp"
#include "oskant/oskant.hpp"
#include "python/src/arguments.hpp"
#include "python/src/error_handling.hpp"
#include "veldra/veldra.hpp"

namespace kovapython {

pybind11::tuple runfilter(const char* program, PyObject* data, PyObject* options) {
    const BytesArgument input(data, (std::string(program) + "() data").c_str());
    const std::vector<std::string> words = optionwords(options, program);
    // The views point into words, which must stay unchanged until the run is over.
    const std::vector<std::string_view> args(words.begin(), words.end());
    // Any other name runs oskant.
    const bool isveldra = std::string_view(program) == "veldra";
    kova::MemorySource in(input.bytes());
    kova::StringSink out;
    kova::StringSink err;
    int status = 0;
    {
        // Nothing in this block may touch a Python object; its closing brace takes the GIL back
        // before the results are made.
        const pybind11::gil_scoped_release released;
        status = kova::runallocating(err, [&] {
            return isveldra ? veldra::runveldra(args, in, out, err)
                            : oskant::runoskant(args, in, out, err);
        });
    }
    const auto output = pybind11::reinterpret_steal<pybind11::object>(
        PyBytes_FromStringAndSize(out.text.data(), static_cast<Py_ssize_t>(out.text.size())));
    const auto messages = pybind11::reinterpret_steal<pybind11::object>(PyUnicode_DecodeUTF8(
        err.text.data(), static_cast<Py_ssize_t>(err.text.size()), "surrogateescape"));
    if (!output || !messages) throw pybind11::error_already_set();
    return pybind11::make_tuple(output, messages, status);
}

pybind11::str guess(PyObject* data) {
    const BytesArgument input(data, "guess() data");
    const std::string_view name = kovaconv::kindname(kovaconv::guesskind(input.bytes()));
    return {name.data(), name.size()};
}

}  // namespace kovapython
