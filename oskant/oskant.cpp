#include "oskant.hpp"

#include <memory>

#include "filter_run.hpp"
#include "help_text.hpp"
#include "line_blocks.hpp"
#include "line_scan.hpp"
#include "option_lines.hpp"
#include "options.hpp"
#include "scan_setup.hpp"
#include "settings.hpp"

namespace oskant {
namespace {

const kova::ProgramInfo Program{"oskant", "1.41", HelpLines, HelpTail};

// Output is written in large blocks; the buffer also takes the output of the longest line.
constexpr std::size_t outcapacity =
    std::size_t{128} * 1024 + LineScan::bound(kova::LineBlockReader::linesize);

// One run of the filter: its settings, its streams and its scan state.
class Oskant {
  public:
    Oskant(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err, bool shortcuts)
        : out_(out, outcapacity),
          err_(err),
          reader_(in),
          scan_(settings_, settings_.inwx, err_),
          shortcuts_(shortcuts) {}
    Oskant(const Oskant&) = delete;
    Oskant& operator=(const Oskant&) = delete;

    int run(std::span<const std::string_view> args) {
        return kova::runprotected(out_, err_, [&] { body(args); });
    }

  private:
    void body(std::span<const std::string_view> args) {
        settings_.capon = true;  // capitals are on unless the command line turns them off
        kova::walkcommandline(settings_, args, Program, out_, err_);
        settingschanged();
        kova::reemit(settings_, kova::oskantheadlines, [this](std::string_view line) {
            scan_.writethrough(line, "\n", setup_, out_);
        });
        for (kova::PaddedText lines; !(lines = reader_.next()).empty();) {
            const char* p = lines.begin();
            while ((p = scan_.run(p, lines.end(), setup_, out_, settings_.lineno)) < lines.end()) {
                ++settings_.lineno;
                const kova::Line line = kova::lineat(p);
                optionline(line);
                p = line.text.data() + line.text.size() + line.ending().size();
            }
        }
        if (settings_.debug(1)) err_.format("total #%05lld lines\n", settings_.lineno);
    }

    // An option line: applied, then written through or dropped as the mode says.
    void optionline(const kova::Line& line) {
        const std::string_view option = line.text.substr(kova::optiontext(line.text));
        const bool echo = kova::applyoptionline(settings_, option, kova::oskantown, err_);
        settingschanged();
        if (echo) scan_.writethrough(line.text, line.ending(), setup_, out_);
    }

    void settingschanged() {
        setup_ = ScanSetup::of(settings_, shortcuts_);
        scan_.settingschanged();
    }

    kova::FilterSettings settings_;
    kova::OutBuffer out_;
    kova::OutBuffer err_;
    kova::LineBlockReader reader_;
    ScanSetup setup_;
    LineScan scan_;
    bool shortcuts_;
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
