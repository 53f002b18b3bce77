// Option lines in the text ("//opt" after any blanks) and the option-line modes that decide
// whether such a line is passed on; the setting re-emission that opens veldra's output.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/settings.hpp"
#include "common/streams.hpp"
#include "common/text.hpp"

namespace kova {

using KeywordList = std::span<const std::string_view>;

// The option lines that each program consumes under optdft. veldra keeps what the program that
// reads its output must also know, "notra" and "trans" among it, and consumes what concerns only
// its own reading and romanising ("dosv" names the layout it reads). oskant is the end of the
// chain for the settings of the roman text.
inline constexpr std::array<std::string_view, 7> veldraown{"dosv",   "vvoice", "nvoice", "norm",
                                                           "optdft", "dump",   "q"};
inline constexpr std::array<std::string_view, 16> oskantown{
    "vvoice", "nvoice", "norm",   "trans", "notra", "optdft", "dump", "q",
    "delim",  "capon",  "capoff", "nath",  "wxon",  "wxoff",  "inwx", "outwx"};

// True when the text begins with a keyword of the list, compared without regard to case.
bool inlist(std::string_view text, KeywordList list);

// Where the option text starts (just after the "//"), or none for a text line.
std::size_t optiontext(std::string_view line);

// What an option line was taken for: the keyword of its option (empty for none), and whether it
// is written on (with conversion off) or dropped, by the mode in force once the line's own
// option has been applied.
struct AppliedLine {
    std::string_view keyword;
    bool echo = false;
};

// Applies an option line.
AppliedLine applyoptionline(FilterSettings& settings, std::string_view optext, KeywordList ownlist,
                            OutBuffer& err);

// A head line for a setting with a parameter: "//keyword param". The parser steps over one "="
// before a parameter, so a parameter that begins with "=" gets one more to read back as given.
std::string paramline(std::string_view keyword, std::string_view param);

using LineWriter = std::function<void(std::string_view)>;

// One line of a program's re-emission: written when its flag is set, which is then cleared when
// the flag only records that the command line gave the setting.
struct HeadLine {
    bool FilterSettings::*flag;
    bool clears;
    std::string (*text)(const FilterSettings&);
};
using HeadLines = std::span<const HeadLine>;

// veldra's and oskant's re-emissions, in the order their lines are written.
extern const std::array<HeadLine, 6> veldraheadlines;
extern const std::array<HeadLine, 8> oskantheadlines;

// Writes the settings that the command line gave as option lines at the head of the output, for
// the next program of a chain; nothing under optrm.
void reemit(FilterSettings& settings, HeadLines lines, const LineWriter& writer);

}  // namespace kova
