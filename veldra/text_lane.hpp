// veldra's run over its lines: text lines translated, option lines applied and written on or
// dropped. What a line carries into the next is the voicing context, and whether the WX-on mark
// is owed to the next text line.
#pragma once

#include <string_view>

#include "common/line_blocks.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"
#include "veldra/line_scan.hpp"
#include "veldra/run_pieces.hpp"
#include "veldra/scan_setup.hpp"

namespace veldra {

class TextLane {
  public:
    // The run's settings and its messages.
    TextLane(kova::FilterSettings& settings, kova::OutBuffer& err);
    TextLane(const TextLane&) = delete;
    TextLane& operator=(const TextLane&) = delete;

    // The whole lines [p, end) of a stretch, counted.
    void lines(const char* p, const char* end, kova::OutBuffer& out);

    // The settings may have changed: what the scan takes from them is made again, and the
    // notice written when they have just become ambiguous (unless q is set).
    void settingschanged();
    // A line written unchanged, followed by its line end.
    void writeline(std::string_view text, std::string_view ending, kova::OutBuffer& out);

  private:
    void optionline(const kova::Line& line, kova::OutBuffer& out);

    kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    ScanSetup setup_;
    LineScan scan_;
    bool ambiguous_ = false;
};

}  // namespace veldra
