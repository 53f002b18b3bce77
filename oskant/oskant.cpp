#include "oskant.hpp"

#include <array>
#include <memory>
#include <string>

#include "filter_run.hpp"
#include "help_text.hpp"
#include "line_input.hpp"
#include "line_scan.hpp"
#include "option_lines.hpp"
#include "options.hpp"
#include "piece_emitter.hpp"
#include "settings.hpp"
#include "text.hpp"

namespace oskant {
namespace {

const kova::ProgramInfo Program{"oskant", "1.41", HelpLines, HelpTail};

// One run of the filter: its settings, its writer and its scan state.
class Oskant {
  public:
    Oskant(kova::OutBuffer& out, kova::OutBuffer& err, bool shortcuts)
        : out_(out),
          err_(err),
          emitter_(settings_, out, err),
          scanner_(settings_, emitter_, err, shortcuts) {}

    void run(std::span<const std::string_view> args, kova::ByteSource& in) {
        settings_.capon = true;  // capitals are on unless the command line turns them off
        kova::walkcommandline(settings_, args, Program, out_, err_);
        scanner_.settingschanged();
        kova::reemit(settings_, kova::oskantheadlines,
                     [this](std::string_view line) { writehead(line); });
        auto reader = std::make_unique<kova::LineReader>(in);
        for (;;) {
            ++settings_.lineno;
            const std::string_view raw = reader->getln(settings_.lineno);
            if (raw.empty()) break;
            const kova::Line line = kova::chopnl(raw);
            const std::size_t optext = kova::optiontext(line.text);
            if (optext == kova::none) {
                scanner_.scanline(line.text, settings_.trans, line.ending());
            } else {
                const bool echo = kova::applyoptionline(settings_, line.text.substr(optext),
                                                        kova::oskantown, err_);
                scanner_.settingschanged();
                if (echo) scanner_.scanline(line.text, false, line.ending());
            }
        }
        scanner_.endinput();
        if (settings_.debug(1)) err_.format("total #%05lld lines\n", settings_.lineno - 1);
    }

  private:
    // Head lines go out unchanged through the line writer.
    void writehead(std::string_view line) { scanner_.scanline(line, false); }

    kova::FilterSettings settings_;
    kova::OutBuffer& out_;
    kova::OutBuffer& err_;
    PieceEmitter emitter_;
    LineScanner scanner_;
};

}  // namespace

int runoskant(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    return runoskant(args, in, out, err, true);
}

int runoskant(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err, bool shortcuts) {
    return kova::runallocating(err, [&] {
        auto outbuf = std::make_unique<kova::OutBuffer>(out);
        auto errbuf = std::make_unique<kova::OutBuffer>(err);
        return kova::runprotected(*outbuf, *errbuf, [&] {
            auto program = std::make_unique<Oskant>(*outbuf, *errbuf, shortcuts);
            program->run(args, in);
        });
    });
}

}  // namespace oskant
