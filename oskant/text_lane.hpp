// oskant's run over its lines: text lines scanned, option lines applied and written through or
// dropped. What a line carries into the next is whether a roman run is open.
#pragma once

#include <string_view>

#include "common/line_blocks.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"
#include "oskant/line_scan.hpp"
#include "oskant/scan_setup.hpp"

namespace oskant {

class TextLane {
  public:
    // The run's settings and its messages.
    TextLane(kova::FilterSettings& settings, kova::OutBuffer& err, bool shortcuts);
    TextLane(const TextLane&) = delete;
    TextLane& operator=(const TextLane&) = delete;

    // The whole lines [p, end) of a stretch, counted.
    void lines(const char* p, const char* end, kova::OutBuffer& out);

    // The settings have changed: what the scan takes from them is made again.
    void settingschanged();
    // A line written through unchanged with its line end: an option line passed on, a head line.
    void writethrough(std::string_view line, std::string_view ending, kova::OutBuffer& out) {
        scan_.writethrough(line, ending, setup_, out);
    }

  private:
    void optionline(const kova::Line& line, kova::OutBuffer& out);

    kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    bool shortcuts_;
    ScanSetup setup_;
    LineScan scan_;
};

}  // namespace oskant
