// What the filters tell of themselves: their name and edition for --version, and their help
// lists, whose head and tail the two programs share. The edition is written here once; the help,
// --version of all three programs and, through the build, the manual pages take it from here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The edition as a string literal, for the lines built from it below and for the build, which
// reads it from this line.
#define KOVA_EDITION "1.41"

namespace kova {

inline constexpr std::string_view edition = KOVA_EDITION;

using HelpList = std::span<const std::string_view>;

struct ProgramInfo {
    std::string_view name;  // as --version prints it
    HelpList help;
    std::string_view edition = kova::edition;
    // What --help writes after the help list (the line on --help and --version); "?" leaves it
    // out.
    std::string_view helptail = "      --help, --version  this help, or the edition, and exit.\n";
};

// The lines of both filters' help lists after the title and before the program's own options:
// the edition, the credits, and the options that both take alike. The title and the edition
// make one output line.
inline constexpr std::array<std::string_view, 9> helphead{
    "ed " KOVA_EDITION ", 1996/6",
    "\n",
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n",
    "          WX-Roman after the roman translation table that comes with the set.\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "\n",
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n",
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n",
};

// A filter's help list: its title, the shared head, then its own lines.
template <std::size_t N>
consteval std::array<std::string_view, 1 + helphead.size() + N> helplist(
    std::string_view title, const std::array<std::string_view, N>& own) {
    std::array<std::string_view, 1 + helphead.size() + N> lines{};
    std::size_t at = 0;
    lines[at++] = title;
    for (const std::string_view line : helphead)
        lines[at++] = line;
    for (const std::string_view line : own)
        lines[at++] = line;
    return lines;
}

}  // namespace kova
