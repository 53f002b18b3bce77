#include "command_line.hpp"

#include <array>
#include <string>

#include "fatal.hpp"
#include "options.hpp"
#include "text.hpp"

namespace kovaconv {
namespace {

constexpr std::array<std::string_view, 12> helplines{
    "KOVACONV .. KOVA-IV Hangul Gaiji <-> Unicode (UTF-8) converter - ",
    "ed 1.41\n",
    "\n",
    "usage: kovaconv [options] < input > output\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "      --version          show the version and exit.\n",
    "\n",
    "      //reverse          UTF-8 to KOVA-IV Gaiji text     (default Gaiji text to UTF-8)\n",
    "      //dosvkova         DOS/V-ver KOVA-IV Gaiji         (default 98-ver KOVA-IV)\n",
    "      //replace          bad input becomes U+FFFD or '?' (default bad input stops)\n",
    "\n",
};

constexpr kova::ProgramInfo programinfo{"kovaconv", "1.41", helplines};

[[noreturn]] void help(kova::OutBuffer& err) {
    kova::puthelp(programinfo.help, err);
    throw kova::ProgramExit{0, {}};
}

// One option text after its "-" or "//". Keywords match by prefix and without regard to case,
// as in the filters ("-dosvkova" is -dosv).
void option(Settings& s, std::string_view text, kova::OutBuffer& err) {
    if (text.empty()) return;
    if (text.front() == '?') help(err);
    if (kova::kwmatch("dosv", text, false) != 0) {
        s.dosv = true;
    } else if (kova::kwmatch("reverse", text, false) != 0) {
        s.reverse = true;
    } else if (kova::kwmatch("replace", text, false) != 0) {
        s.replace = true;
    } else {
        const std::string shown{text};
        kova::fatal(1, "unknown or illegal option \"%s\"\n", shown.c_str());
    }
}

}  // namespace

Settings parsecommandline(std::span<const std::string_view> args, kova::OutBuffer& out,
                          kova::OutBuffer& err) {
    Settings s;
    kova::walkarguments(args, programinfo, out,
                        [&](std::string_view text) { option(s, text, err); });
    return s;
}

}  // namespace kovaconv
