// The option parser: one keyword dispatcher for command-line options and option lines, the
// command-line extras (help, silent, debug), the consistency check and the help text.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "common/program_info.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"

namespace kova {

// Applies one option text (without its "-" or "//"). True when a keyword was recognised. With
// keyword given, it is set to the keyword that the text is taken for, as optionkeyword gives it,
// whether or not the option could be applied.
bool setopt(FilterSettings& settings, std::string_view text, OutBuffer& err,
            std::string_view* keyword = nullptr);

// The keyword that setopt takes an option text for, or an empty view when it takes it for none.
std::string_view optionkeyword(std::string_view text);

// Sets a mark from the text after its keyword (blanks and one "=" already passed over).
bool strparam(const FilterSettings& settings, Mark& mark, std::string_view text,
              std::string_view label, OutBuffer& err);

// One command-line option text: help, setopt, "silent", "debug<n>", or a fatal message.
void cmdopt(FilterSettings& settings, std::string_view text, const ProgramInfo& program,
            OutBuffer& err);

// The consistency check of kw, jh, an and kh, once after the command line.
void optcheck(FilterSettings& settings, OutBuffer& err);

// Writes the help list as it stands, to standard error for "?" and to standard output for --help.
void puthelp(HelpList lines, OutBuffer& to);

// Every argument after the program name: "--help" (the help list and its tail) and "--version"
// are answered on standard output, the text of an option ("-opt" or "//opt") goes to option,
// and anything else is refused.
void walkarguments(std::span<const std::string_view> args, const ProgramInfo& program,
                   OutBuffer& out, const std::function<void(std::string_view)>& option);

// The filters' command-line walk: walkarguments with cmdopt, then optcheck.
void walkcommandline(FilterSettings& settings, std::span<const std::string_view> args,
                     const ProgramInfo& program, OutBuffer& out, OutBuffer& err);

}  // namespace kova
