/*
 * Splits a stretch of input into text lines, which go to the scan, and option lines, which change
 * the settings. lines() does both and writes output, while skim() applies the option lines alone,
 * which brings a lane to the settings at the stretch's end without scanning it. follow() and
 * takeover() copy settings between lanes; changed settings reach the scan only once
 * settingschanged() has run.
 */
#include "text_lane.hpp"

#include <utility>

#include "option_lines.hpp"

namespace oskant {

// errsink stands before err because err is built on it.
struct TextLane::Own {
    kova::FilterSettings settings;
    kova::StringSink errsink;
    kova::OutBuffer err{errsink};
};

TextLane::TextLane(kova::FilterSettings& settings, kova::OutBuffer& err, bool shortcuts)
    : settings_(settings), err_(err), shortcuts_(shortcuts), scan_(settings, settings.inwx, err) {}

TextLane::TextLane(bool shortcuts)
    : own_(std::make_unique<Own>()),
      settings_(own_->settings),
      err_(own_->err),
      shortcuts_(shortcuts),
      scan_(settings_, settings_.inwx, err_) {}

TextLane::~TextLane() = default;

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
    // Done before the line is echoed and before lines() goes on, since both use setup_.
    settingschanged();
    if (echo) writethrough(line.text, line.ending(), out);
}

void TextLane::follow(const TextLane& lead) {
    settings_ = lead.settings_;
}

void TextLane::skim(const char* from, const char* to) {
    kova::skimlines(from, to, settings_.lineno, [&](const kova::Line& line) {
        kova::applyoptionline(settings_, line.text.substr(kova::optiontext(line.text)),
                              kova::oskantown, err_);
    });
    settingschanged();
}

void TextLane::takeover(const TextLane& helper) {
    settings_ = helper.settings_;
    settingschanged();
}

// The run's own lane has no own_ and gives nothing. The flush moves buffered text into errsink,
// and the exchange empties it, so no message is taken twice.
std::string TextLane::takemessages() {
    if (!own_) return {};
    own_->err.flush();
    return std::exchange(own_->errsink.text, {});
}

}  // namespace oskant
