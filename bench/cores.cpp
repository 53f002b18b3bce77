/*
 * Runs a conversion core in-process on text held in memory. runcore wraps the text in a source and
 * picks the core; output calls it with string sinks and returns what was written. kovaconv is
 * compiled in by a build flag, so ask havecore first.
 */
#include "bench/cores.hpp"

#include <cstdio>
#include <cstdlib>

#include "oskant/oskant.hpp"
#include "veldra/veldra.hpp"
#ifdef KOVA_HAVE_KOVACONV
#include "kovaconv/kovaconv.hpp"
#endif

namespace benchload {

bool havecore(Core core) {
#ifdef KOVA_HAVE_KOVACONV
    (void)core;
    return true;
#else
    return core != Core::kovaconv;
#endif
}

int runcore(Core core, std::span<const std::string_view> args, std::string_view text,
            kova::ByteSink& out, kova::ByteSink& err) {
    kova::MemorySource in(text);
    switch (core) {
        case Core::veldra:
            return veldra::runveldra(args, in, out, err);
        case Core::oskant:
            return oskant::runoskant(args, in, out, err);
        case Core::kovaconv:
#ifdef KOVA_HAVE_KOVACONV
            return kovaconv::runkovaconv(args, in, out, err);
#else
            break;
#endif
    }
    // Reached when kovaconv is asked for in a build without it: the process aborts, so no caller
    // sees a status for this.
    std::fputs("this build has no kovaconv core\n", stderr);
    std::abort();
}

std::string output(Core core, std::span<const std::string_view> args, std::string_view text) {
    kova::StringSink out;
    kova::StringSink err;
    if (runcore(core, args, text, out, err) != 0) {
        std::fprintf(stderr, "benchmark input refused: %s", err.text.c_str());
        std::exit(1);
    }
    return std::move(out.text);
}

}  // namespace benchload
