// One thread's run over veldra's lines, as kova::ParallelLines takes it: text lines translated,
// option lines applied and written on or dropped. The run's own lane works on the run's settings
// and messages; a helper's on settings of its own, taken before each share, and messages that
// the run takes from it. The state that a line carries into the next is the voicing context,
// and whether the WX-on mark is owed to the next text line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "line_blocks.hpp"
#include "line_scan.hpp"
#include "run_pieces.hpp"
#include "scan_setup.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace veldra {

class TextLane {
  public:
    // The context in the low bits, the owed mark above them.
    using State = std::uint8_t;
    static constexpr State owed = 4;
    static constexpr std::array<State, 6> states{plaincontext,   voicing,
                                                 voicingliquid,  plaincontext | owed,
                                                 voicing | owed, voicingliquid | owed};

    // The run's lane: its settings and its messages.
    TextLane(kova::FilterSettings& settings, kova::OutBuffer& err);
    // A helper's.
    TextLane();
    TextLane(const TextLane&) = delete;
    TextLane& operator=(const TextLane&) = delete;
    ~TextLane();

    [[nodiscard]] State state() const {
        return static_cast<State>(scan_.carried() | (scan_.owed() ? owed : 0));
    }
    void setstate(State s) {
        scan_.carry(s & (owed - 1));
        scan_.owewxon((s & owed) != 0);
    }
    void lines(const char* p, const char* end, kova::OutBuffer& out);
    void follow(const TextLane& lead);
    void skim(const char* from, const char* to);
    void takeover(const TextLane& helper);
    void countlines(long long n) { settings_.lineno += n; }
    std::string takemessages();
    void prepare() {}

    // The settings may have changed: what the scan takes from them is made again, and the
    // notice written when they have just become ambiguous (unless q is set).
    void settingschanged();
    // A line written unchanged, followed by its line end.
    void writeline(std::string_view text, std::string_view ending, kova::OutBuffer& out);

  private:
    void optionline(const kova::Line& line, kova::OutBuffer& out);

    struct Own;
    std::unique_ptr<Own> own_;  // a helper's settings and messages; first, for those below use it
    kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    ScanSetup setup_;
    LineScan scan_;
    bool ambiguous_ = false;
};

}  // namespace veldra
