#include "veldra/driver.hpp"

#include <memory>

#include "common/filter_run.hpp"
#include "common/line_blocks.hpp"
#include "common/option_lines.hpp"
#include "common/options.hpp"
#include "veldra/help.hpp"
#include "veldra/veldra.hpp"

namespace veldra {
namespace {

// Output is written in large blocks; the buffer also takes the translation of the longest line.
constexpr std::size_t outcapacity =
    std::size_t{128} * 1024 + LineScan::bound(kova::LineBlockReader::linesize);

}  // namespace

Veldra::Veldra(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err)
    : out_(out, outcapacity), err_(err), reader_(in), lane_(settings, err_) {}

int Veldra::run(std::span<const std::string_view> args) {
    return kova::runprotected(out_, err_, [&] { body(args); });
}

void Veldra::body(std::span<const std::string_view> args) {
    kova::walkcommandline(settings, args, programinfo, out_, err_);
    lane_.settingschanged();
    kova::reemit(settings, kova::veldraheadlines,
                 [this](std::string_view line) { lane_.writeline(line, "\n", out_); });
    for (kova::PaddedText lines; !(lines = reader_.next()).empty();)
        lane_.lines(lines.begin(), lines.end(), out_);
}

int runveldra(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    // The buffers are large; the program lives on the heap, not on the caller's stack.
    return kova::runallocating(err, [&] {
        const auto program = std::make_unique<Veldra>(in, out, err);
        return program->run(args);
    });
}

}  // namespace veldra
