/*
 * Hands each stretch to the line runner, which gives back text to scan and option lines to apply.
 * Both share settings_, whose line number the scan also receives. An applied option line reaches
 * later text through setup_.
 */
#include "oskant/text_lane.hpp"

#include "common/option_lines.hpp"

namespace oskant {

// setup_ keeps its default values until settingschanged() is first called.
TextLane::TextLane(kova::FilterSettings& settings, kova::OutBuffer& err, bool shortcuts)
    : settings_(settings), err_(err), shortcuts_(shortcuts), scan_(settings, settings.inwx, err) {}

void TextLane::settingschanged() {
    setup_ = ScanSetup::of(settings_, shortcuts_);
    scan_.settingschanged();
}

void TextLane::lines(const char* p, const char* end, kova::OutBuffer& out) {
    kova::runlines(
        p, end, settings_.lineno,
        [&](const char* from, const char* to) {
            return scan_.run(from, to, setup_, out, settings_.lineno);
        },
        [&](const kova::Line& line) { optionline(line, out); });
}

// An option line: applied, then written through or dropped as the mode says.
void TextLane::optionline(const kova::Line& line, kova::OutBuffer& out) {
    const std::string_view option = line.text.substr(kova::optiontext(line.text));
    const bool echo = kova::applyoptionline(settings_, option, kova::oskantown, err_);
    // Comes before the write-through, which is handed setup_.
    settingschanged();
    if (echo) writethrough(line.text, line.ending(), out);
}

}  // namespace oskant
