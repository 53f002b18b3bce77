#include <cinttypes>
#include <memory>

#include "bad_input.hpp"
#include "byte_input.hpp"
#include "command_line.hpp"
#include "filter_run.hpp"
#include "kovaconv.hpp"
#include "to_kova.hpp"
#include "to_unicode.hpp"

namespace kovaconv {
namespace {

// The buffers of one run, too large for the stack of a thread.
struct Streams {
    Streams(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err)
        : input(in), out(out), err(err) {}
    ByteInput input;
    kova::OutBuffer out;
    kova::OutBuffer err;
};

}  // namespace

int runkovaconv(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
                kova::ByteSink& err) {
    const auto streams = std::make_unique<Streams>(in, out, err);
    return kova::runprotected(streams->out, streams->err, [&] {
        const Settings s = parsecommandline(args, streams->out, streams->err);
        BadInput bad(s.replace, s.reverse ? "?" : "\xEF\xBF\xBD");
        if (s.reverse) {
            std::make_unique<ToKova>(s.dosv)->convert(streams->input, streams->out, bad);
        } else {
            std::make_unique<ToUnicode>(s.dosv)->convert(streams->input, streams->out, bad);
        }
        const std::uint64_t n = bad.count();
        if (n > 0) {
            streams->err.format("%" PRIu64 " bad byte sequence%s replaced\n", n, n == 1 ? "" : "s");
        }
    });
}

}  // namespace kovaconv
