// kovaconv's command line: the direction, the layout, what to do with bad input, where the
// output goes, and the files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovaconv {

struct Settings {
    bool reverse = false;      // UTF-8 to KOVA text
    std::optional<bool> dosv;  // the layout given; otherwise found from each file (PC-98 for
                               // -reverse)
    bool replace = false;      // bad input becomes U+FFFD or "?" instead of stopping the run
    bool guess = false;        // only say which layout each file is in
    std::optional<std::string> output;  // the file to write; standard output otherwise
    std::vector<std::string> files;     // "-" is standard input; none is standard input
};

enum class Action { convert, help, version };

struct CommandLine {
    Action action = Action::convert;
    Settings settings;
};

// A command line that makes no sense, with the message that says why (without the program's
// name and without a newline).
struct UsageError {
    std::string message;
};

// Reads the arguments after the program name. Options and files may come in any order; "--"
// makes every argument after it a file. Help and version end the reading where they stand.
// Throws UsageError.
CommandLine parsecommandline(std::span<const std::string_view> args);

// The help text, for standard output.
std::string_view helptext();

}  // namespace kovaconv
