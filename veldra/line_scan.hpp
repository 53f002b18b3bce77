// veldra's line scan: the text lines of a stretch of input, each cut into its pieces and written
// in one pass. Runs of gaiji are joined from the run pieces of their slots; ASCII text is
// written bare or framed as soon as the piece after it is known; everything else goes out as it
// stands. The scan stops at an option line, which is the driver's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/line_blocks.hpp"
#include "common/padded_text.hpp"
#include "common/streams.hpp"
#include "veldra/scan_setup.hpp"
#include "veldra/text_rules.hpp"
#include "veldra/wrong_text.hpp"

namespace veldra {

class LineScan {
  public:
    // Notices of wrong text go to err.
    explicit LineScan(kova::OutBuffer& err) : wrong_(err) {}

    // Under the quiet setting no notice of wrong text is written.
    void setquiet(bool quiet) { wrong_.setquiet(quiet); }

    // The most bytes that the translation of a line of size bytes takes, with the bytes that
    // the scan writes past its end and then overwrites.
    static constexpr std::size_t bound(std::size_t size) {
        return framedbound(size) + kova::Mark::maxsize + 64;
    }

    // Writes the text lines from p on, in a stretch of whole lines that ends at end, translated
    // (or unchanged under notra), counting each in lineno; returns where the first option line
    // begins, or end. out is given room for bound(size) bytes before each line.
    const char* run(const char* p, const char* end, const ScanSetup& s, kova::OutBuffer& out,
                    long long& lineno);

    // A line written unchanged (an option line passed on, a head line) is one plain piece: it
    // breaks the voicing as any piece does.
    void untranslated(std::string_view line, const ScanSetup& s) {
        if (breaksvoicing(line, s.vvoice)) carried_ = plaincontext;
    }

    // After a line "//outwx" goes out, the WX-on mark opens the next line translated, unless a
    // line "//inwx" goes out first.
    void owewxon(bool owed) { owedwxon_ = owed; }

  private:
    std::uint8_t carried_ = plaincontext;  // the last run's last jamo, until a context break
    bool owedwxon_ = false;
    WrongText wrong_;
};

// The most bytes that the scan writes for the longest line that the filters take.
inline constexpr std::size_t linebound = LineScan::bound(kova::LineBlockReader::linesize);

}  // namespace veldra
