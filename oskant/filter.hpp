// What is oskant's own in the filter frame: its start values, option lines and head lines, and
// its line scan with what it takes from the settings. What a line carries into the next is
// whether a roman run is open.
#pragma once

#include <string_view>

#include "common/line_blocks.hpp"
#include "common/option_lines.hpp"
#include "common/program_info.hpp"
#include "common/settings.hpp"
#include "common/setup_cache.hpp"
#include "common/streams.hpp"
#include "oskant/line_scan.hpp"
#include "oskant/scan_setup.hpp"

namespace oskant {

class Filter {
  public:
    static const kova::ProgramInfo program;
    static constexpr kova::KeywordList own = kova::oskantown;
    static constexpr kova::HeadLines headlines = kova::oskantheadlines;
    static constexpr std::size_t linebound = oskant::linebound;
    // Capitals are on unless the command line turns them off.
    static void start(kova::FilterSettings& settings) { settings.capon = true; }

    // The run's settings and its messages; shortcuts as runoskant takes them.
    Filter(kova::FilterSettings& settings, kova::OutBuffer& err, bool shortcuts)
        : settings_(settings), shortcuts_(shortcuts), scan_(settings, settings.inwx, err) {}

    // Under silent nothing reaches standard output: the scan runs as it would and its output is
    // dropped, so that it may take its shortcuts.
    void started(kova::OutBuffer& out) const {
        if (!settings_.verbose) out.discard();
    }
    // What the scan takes from the settings is made again when they have changed.
    void settingschanged();
    const char* scan(const char* p, const char* end, kova::OutBuffer& out, long long& lineno) {
        const char* const stop = scan_.run(p, end, *setup_, out, lineno);
        if (source_.watched && scan_.noticed()) settingschanged();
        return stop;
    }
    void passon(const kova::Line& line, std::string_view, kova::OutBuffer& out) {
        writeline(line.text, line.ending(), out);
    }
    // A line written through unchanged with its line end: an option line passed on, a head line.
    void writeline(std::string_view line, std::string_view ending, kova::OutBuffer& out) {
        scan_.writethrough(line, ending, *setup_, out);
    }
    // The line total of debug 1.
    void finish(kova::OutBuffer& err) const;

  private:
    kova::FilterSettings& settings_;
    bool shortcuts_;
    kova::SetupCache<ScanSetup, ScanSetup::Source> setups_;
    const ScanSetup* setup_ = nullptr;
    ScanSetup::Source source_;  // what setup_ was made from
    LineScan scan_;
};

}  // namespace oskant
