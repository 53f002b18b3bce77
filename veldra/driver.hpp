// veldra's driver: one run of the program as an object, holding its settings, streams and line
// scan, so that the core runs any number of times in one process.
#pragma once

#include <span>
#include <string_view>

#include "line_blocks.hpp"
#include "line_scan.hpp"
#include "scan_setup.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace veldra {

class Veldra {
  public:
    Veldra(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err);
    Veldra(const Veldra&) = delete;
    Veldra& operator=(const Veldra&) = delete;

    // The whole program; returns the exit status. Output is flushed whatever ends it.
    int run(std::span<const std::string_view> args);

    kova::FilterSettings settings;

  private:
    void body(std::span<const std::string_view> args);
    // An option line: applied, then written unchanged or dropped as the mode says.
    void optionline(const kova::Line& line);
    // A line written unchanged, followed by its line end.
    void writeline(std::string_view text, std::string_view ending);
    // The settings may have changed: what the scan takes from them is made again, and the
    // notice written when they have just become ambiguous (unless q is set).
    void settingschanged();

    kova::OutBuffer out_;
    kova::OutBuffer err_;
    kova::LineBlockReader reader_;
    ScanSetup setup_;
    LineScan scan_;
    bool ambiguous_ = false;
};

}  // namespace veldra
