/*
 * Text lines go to the line scan and option lines change the shared settings. The scan reads a
 * setup built from those settings, so settingschanged has to run after each change and before the
 * next line is scanned. The constructor does not build the setup; the caller does so through
 * settingschanged before the first call of lines.
 */
#include "veldra/text_lane.hpp"

#include <optional>

#include "common/option_lines.hpp"
#include "common/options.hpp"
#include "veldra/ambiguity.hpp"

namespace veldra {

TextLane::TextLane(kova::FilterSettings& settings, kova::OutBuffer& err)
    : settings_(settings), err_(err) {}

void TextLane::settingschanged() {
    setup_ = ScanSetup::of(settings_);
    const std::optional<std::string_view> reason = ambiguity(settings_);
    // Only the step from unambiguous to ambiguous is told: two ambiguous option lines in a row
    // give one notice.
    if (reason && !ambiguous_ && !settings_.quiet) {
        err_.put("ambiguous settings: ");
        err_.put(*reason);
        err_.put("\n");
        err_.flush();
    }
    ambiguous_ = reason.has_value();
}

void TextLane::writeline(std::string_view text, std::string_view ending, kova::OutBuffer& out) {
    scan_.untranslated(text, setup_);
    out.put(text);
    out.put(ending);
}

void TextLane::lines(const char* p, const char* end, kova::OutBuffer& out) {
    kova::runlines(
        p, end, settings_.lineno,
        [&](const char* from, const char* to) {
            return scan_.run(from, to, setup_, out, settings_.lineno);
        },
        [&](const kova::Line& line) { optionline(line, out); });
}

// An option line: applied, then written unchanged or dropped as the mode says.
void TextLane::optionline(const kova::Line& line, kova::OutBuffer& out) {
    const std::size_t at = kova::optiontext(line.text);
    const std::string_view option = line.text.substr(at);
    const bool echo = kova::applyoptionline(settings_, option, kova::veldraown, err_);
    // Before the return below, so that a dropped option line still governs the lines after it.
    settingschanged();
    if (!echo) return;
    const std::string_view keyword = kova::optionkeyword(option);
    if (keyword == "outwx") scan_.owewxon(true);
    if (keyword == "inwx") scan_.owewxon(false);
    writeline(line.text, line.ending(), out);
}

}  // namespace veldra
