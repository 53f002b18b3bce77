#include "oskant/oskant.hpp"

#include <memory>

#include "common/filter_run.hpp"
#include "common/line_blocks.hpp"
#include "common/option_lines.hpp"
#include "common/options.hpp"
#include "common/settings.hpp"
#include "oskant/help_text.hpp"
#include "oskant/text_lane.hpp"

namespace oskant {
namespace {

const kova::ProgramInfo Program{"oskant", "1.41", HelpLines, HelpTail};

// Output is written in large blocks; the buffer also takes the output of the longest line.
constexpr std::size_t outcapacity =
    std::size_t{128} * 1024 + LineScan::bound(kova::LineBlockReader::linesize);

// One run of the filter: its settings, its streams and its lane.
class Oskant {
  public:
    Oskant(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err, bool shortcuts)
        : out_(out, outcapacity), err_(err), reader_(in), lane_(settings_, err_, shortcuts) {}
    Oskant(const Oskant&) = delete;
    Oskant& operator=(const Oskant&) = delete;

    int run(std::span<const std::string_view> args) {
        return kova::runprotected(out_, err_, [&] { body(args); });
    }

  private:
    void body(std::span<const std::string_view> args) {
        settings_.capon = true;  // capitals are on unless the command line turns them off
        kova::walkcommandline(settings_, args, Program, out_, err_);
        lane_.settingschanged();
        kova::reemit(settings_, kova::oskantheadlines,
                     [this](std::string_view line) { lane_.writethrough(line, "\n", out_); });
        for (kova::PaddedText lines; !(lines = reader_.next()).empty();)
            lane_.lines(lines.begin(), lines.end(), out_);
        if (settings_.debug(1)) err_.format("total #%05lld lines\n", settings_.lineno);
    }

    kova::FilterSettings settings_;
    kova::OutBuffer out_;
    kova::OutBuffer err_;
    kova::LineBlockReader reader_;
    TextLane lane_;
};

}  // namespace

int runoskant(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    return runoskant(args, in, out, err, true);
}

int runoskant(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err, bool shortcuts) {
    // The buffers are large; the program lives on the heap, not on the caller's stack.
    return kova::runallocating(err, [&] {
        const auto program = std::make_unique<Oskant>(in, out, err, shortcuts);
        return program->run(args);
    });
}

}  // namespace oskant
