// What is veldra's own in the filter frame: its option lines and head lines, its line scan with
// what it takes from the settings, and the notice of ambiguous settings. What a line carries into
// the next is the voicing context, and whether the WX-on mark is owed to the next text line.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "common/line_blocks.hpp"
#include "common/option_lines.hpp"
#include "common/program_info.hpp"
#include "common/settings.hpp"
#include "common/setup_cache.hpp"
#include "common/streams.hpp"
#include "veldra/line_scan.hpp"
#include "veldra/scan_setup.hpp"

namespace veldra {

class Filter {
  public:
    static const kova::ProgramInfo program;
    static constexpr kova::KeywordList own = kova::veldraown;
    static constexpr kova::HeadLines headlines = kova::veldraheadlines;
    static constexpr std::size_t linebound = veldra::linebound;
    static void start(kova::FilterSettings&) {}
    void started(kova::OutBuffer&) {}

    // The run's settings and its messages.
    Filter(kova::FilterSettings& settings, kova::OutBuffer& err)
        : settings_(settings), err_(err), scan_(err) {}

    // What the scan takes from the settings is made again when they have changed, and the
    // notice written when they have just become ambiguous (unless q is set).
    void settingschanged();
    const char* scan(const char* p, const char* end, kova::OutBuffer& out, long long& lineno) {
        return scan_.run(p, end, *setup_, out, lineno);
    }
    void passon(const kova::Line& line, std::string_view keyword, kova::OutBuffer& out);
    // A line written unchanged, followed by its line end.
    void writeline(std::string_view text, std::string_view ending, kova::OutBuffer& out);
    void finish(kova::OutBuffer&) {}

  private:
    kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    // The settings that the notice of ambiguous settings reads.
    struct NoticeSource {
        kova::Mark on;
        kova::Mark off;
        char delim = 0;
        char nath = 0;
        bool seox = false;
        friend bool operator==(const NoticeSource&, const NoticeSource&) = default;
    };
    kova::SetupCache<ScanSetup, ScanSetup::Source> setups_;
    // The words of the pieces for each style and written prefix that the settings have named,
    // made once: far fewer settings change them than change a setup.
    const PieceWords& runwords(bool norm, bool capon, char prefix);
    std::array<std::unique_ptr<PieceWords>, stylecount * 256> runwords_;
    kova::SetupCache<std::optional<std::string_view>, NoticeSource> ambiguities_;
    const ScanSetup* setup_ = nullptr;
    ScanSetup::Source source_;  // what setup_ was made from
    LineScan scan_;
    bool ambiguous_ = false;
};

}  // namespace veldra
