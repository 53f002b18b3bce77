#include "driver.hpp"

#include <memory>

#include "ambiguity.hpp"
#include "filter_run.hpp"
#include "help.hpp"
#include "option_lines.hpp"
#include "options.hpp"
#include "veldra.hpp"

namespace veldra {
namespace {

// Output is written in large blocks; the buffer also takes the translation of the longest line.
constexpr std::size_t outcapacity =
    std::size_t{128} * 1024 + LineScan::bound(kova::LineBlockReader::linesize);

}  // namespace

Veldra::Veldra(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err)
    : out_(out, outcapacity), err_(err), reader_(in) {}

int Veldra::run(std::span<const std::string_view> args) {
    return kova::runprotected(out_, err_, [&] { body(args); });
}

void Veldra::settingschanged() {
    setup_ = ScanSetup::of(settings);
    const std::optional<std::string_view> reason = ambiguity(settings);
    if (reason && !ambiguous_ && !settings.quiet) {
        err_.put("ambiguous settings: ");
        err_.put(*reason);
        err_.put("\n");
        err_.flush();
    }
    ambiguous_ = reason.has_value();
}

void Veldra::writeline(std::string_view text, std::string_view ending) {
    scan_.untranslated(text, setup_);
    out_.put(text);
    out_.put(ending);
}

void Veldra::optionline(const kova::Line& line) {
    const std::size_t at = kova::optiontext(line.text);
    const std::string_view option = line.text.substr(at);
    const bool echo = kova::applyoptionline(settings, option, kova::veldraown, err_);
    settingschanged();
    if (!echo) return;
    const std::string_view keyword = kova::optionkeyword(option);
    if (keyword == "outwx") scan_.owewxon(true);
    if (keyword == "inwx") scan_.owewxon(false);
    writeline(line.text, line.ending());
}

void Veldra::body(std::span<const std::string_view> args) {
    kova::walkcommandline(settings, args, programinfo, out_, err_);
    settingschanged();
    kova::reemit(settings, kova::veldraheadlines,
                 [this](std::string_view line) { writeline(line, "\n"); });
    for (kova::PaddedText lines; !(lines = reader_.next()).empty();) {
        const char* p = lines.begin();
        while ((p = scan_.run(p, lines.end(), setup_, out_, settings.lineno)) < lines.end()) {
            ++settings.lineno;
            const kova::Line line = kova::lineat(p);
            optionline(line);
            p = line.text.data() + line.text.size() + line.ending().size();
        }
    }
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
