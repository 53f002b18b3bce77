// One thread's run over oskant's lines, as kova::ParallelLines takes it: text lines scanned,
// option lines applied and written through or dropped. The run's own lane works on the run's
// settings and messages; a helper's on settings of its own, taken before each share, and
// messages that the run takes from it. The state that a line carries into the next is whether a
// roman run is open.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "line_blocks.hpp"
#include "line_scan.hpp"
#include "scan_setup.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace oskant {

class TextLane {
  public:
    using State = bool;
    static constexpr std::array<State, 2> states{true, false};

    // The run's lane: its settings and its messages.
    TextLane(kova::FilterSettings& settings, kova::OutBuffer& err, bool shortcuts);
    // A helper's.
    explicit TextLane(bool shortcuts);
    TextLane(const TextLane&) = delete;
    TextLane& operator=(const TextLane&) = delete;
    ~TextLane();

    [[nodiscard]] State state() const { return settings_.inwx; }
    void setstate(State s) { settings_.inwx = s; }
    void lines(const char* p, const char* end, kova::OutBuffer& out);
    void follow(const TextLane& lead);
    void skim(const char* from, const char* to);
    void takeover(const TextLane& helper);
    void countlines(long long n) { settings_.lineno += n; }
    std::string takemessages();
    void prepare() { scan_.prepare(); }

    // The settings have changed: what the scan takes from them is made again.
    void settingschanged();
    // A line written through unchanged with its line end: an option line passed on, a head line.
    void writethrough(std::string_view line, std::string_view ending, kova::OutBuffer& out) {
        scan_.writethrough(line, ending, setup_, out);
    }

  private:
    void optionline(const kova::Line& line, kova::OutBuffer& out);

    struct Own;
    std::unique_ptr<Own> own_;  // a helper's settings and messages; first, for those below use it
    kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    bool shortcuts_;
    ScanSetup setup_;
    LineScan scan_;
};

}  // namespace oskant
