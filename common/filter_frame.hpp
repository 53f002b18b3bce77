// The frame that veldra and oskant share: one run of a filter over its streams. It walks the
// command line, writes the head lines, reads the input in stretches of whole lines and hands
// their text lines to the program's scan and their option lines to the rules of option lines,
// and ends the run. The program gives only what is its own, as a class Filter with:
//
//   static const ProgramInfo program;      its name and help
//   static constexpr KeywordList own;      the option lines that it consumes under optdft
//   static constexpr HeadLines headlines;  the settings that it writes at the head of its output
//   static constexpr std::size_t linebound;   the most bytes its scan writes for the longest line
//   static void start(FilterSettings&);    its start values, before the command line
//   Filter(FilterSettings&, OutBuffer& err, ...);
//   void started(OutBuffer& out);          after the command line, before anything is written
//   void settingschanged();                after the command line and after every option line
//   const char* scan(const char* p, const char* end, OutBuffer& out, long long& lineno);
//       the text lines from p on, in a stretch of whole lines that ends at end, each counted;
//       returns where the first option line begins, or end
//   void passon(const Line& line, std::string_view keyword, OutBuffer& out);
//       an option line that the mode writes on, with the keyword of its option (empty for none)
//   void writeline(std::string_view text, std::string_view ending, OutBuffer& out);
//       a head line, written unchanged
//   void finish(OutBuffer& err);           the end of input
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "common/fatal.hpp"
#include "common/filter_run.hpp"
#include "common/line_blocks.hpp"
#include "common/option_lines.hpp"
#include "common/options.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"

namespace kova {

template <typename Filter>
class FilterFrame {
  public:
    template <typename... Extra>
    FilterFrame(ByteSource& in, ByteSink& out, ByteSink& err, Extra&&... extra)
        : in_(in),
          sink_(out),
          out_(out, outcapacity(Filter::linebound)),
          err_(err),
          reader_(in),
          filter_(settings_, err_, std::forward<Extra>(extra)...) {}
    FilterFrame(const FilterFrame&) = delete;
    FilterFrame& operator=(const FilterFrame&) = delete;

    // The whole program; returns the exit status. Output is flushed whatever ends it.
    int run(std::span<const std::string_view> args) {
        return runprotected(out_, err_, [&] { body(args); });
    }

  private:
    void body(std::span<const std::string_view> args) {
        Filter::start(settings_);
        walkcommandline(settings_, args, Filter::program, out_, err_);
        // Input that is the file the output goes to would be read as it grows, or destroyed.
        if (samefile(in_, sink_)) fatal(1, "input file is output file\n");
        filter_.started(out_);
        filter_.settingschanged();
        reemit(settings_, Filter::headlines,
               [this](std::string_view line) { filter_.writeline(line, "\n", out_); });
        for (PaddedText lines; !(lines = reader_.next()).empty();)
            stretch(lines.begin(), lines.end());
        filter_.finish(err_);
    }

    // The lines [p, end) of a stretch.
    void stretch(const char* p, const char* end) {
        while ((p = filter_.scan(p, end, out_, settings_.lineno)) < end) {
            ++settings_.lineno;
            const Line line = lineat(p);
            optionline(line);
            p = line.text.data() + line.text.size() + line.ending().size();
        }
    }

    // An option line: applied, then written on or dropped as the mode says.
    void optionline(const Line& line) {
        const std::string_view option = line.text.substr(optiontext(line.text));
        const AppliedLine applied = applyoptionline(settings_, option, Filter::own, err_);
        filter_.settingschanged();
        if (applied.echo) filter_.passon(line, applied.keyword, out_);
    }

    const ByteSource& in_;
    const ByteSink& sink_;
    FilterSettings settings_;
    OutBuffer out_;
    OutBuffer err_;
    LineBlockReader reader_;
    Filter filter_;
};

// Runs a filter: the frame lives on the heap, not on the caller's stack, for its buffers are
// large. extra goes to the Filter's constructor.
template <typename Filter, typename... Extra>
int runfilter(std::span<const std::string_view> args, ByteSource& in, ByteSink& out, ByteSink& err,
              Extra... extra) {
    return runallocating(err, [&] {
        const auto frame = std::make_unique<FilterFrame<Filter>>(in, out, err, extra...);
        return frame->run(args);
    });
}

}  // namespace kova
