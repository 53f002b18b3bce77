#include <memory>

#include "command_line.hpp"
#include "filter_run.hpp"
#include "kovaconv.hpp"
#include "line_input.hpp"
#include "to_kova.hpp"
#include "to_unicode.hpp"

namespace kovaconv {
namespace {

// Reads every line, converts it and ends it as the input line ended; a last line without a
// newline gets one.
template <typename Converter>
void convertall(Converter& converter, kova::LineReader& reader, kova::OutBuffer& out,
                kova::OutBuffer& err) {
    for (long long lineno = 1;; ++lineno) {
        const std::string_view raw = reader.getln(lineno);
        if (raw.empty()) break;
        const kova::Line line = kova::chopnl(raw);
        converter.convertline(line.text, lineno);
        out.put(line.ending());
    }
    const long long n = converter.replaced();
    if (n > 0) err.format("%lld bad byte sequence%s replaced\n", n, n == 1 ? "" : "s");
}

// The buffers of one run, too large for the stack of a thread.
struct Streams {
    Streams(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err)
        : reader(in), out(out), err(err) {}
    kova::LineReader reader;
    kova::OutBuffer out;
    kova::OutBuffer err;
};

}  // namespace

int runkovaconv(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
                kova::ByteSink& err) {
    const auto streams = std::make_unique<Streams>(in, out, err);
    return kova::runprotected(streams->out, streams->err, [&] {
        const Settings s = parsecommandline(args, streams->out, streams->err);
        if (s.reverse) {
            const auto converter = std::make_unique<ToKova>(s.dosv, s.replace, streams->out);
            convertall(*converter, streams->reader, streams->out, streams->err);
        } else {
            const auto converter = std::make_unique<ToUnicode>(s.dosv, s.replace, streams->out);
            convertall(*converter, streams->reader, streams->out, streams->err);
        }
    });
}

}  // namespace kovaconv
