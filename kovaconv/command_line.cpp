/*
 * Turns the arguments into a CommandLine, or throws UsageError with the reason. One pass from left
 * to right sorts each argument into a file, a long option or a single-dash word; both option forms
 * end as an Option value, which one switch applies to the settings. Long names may be cut short,
 * while single-dash words must be complete but may run on. A later layout or output replaces an
 * earlier one, and help or version ends the pass at once.
 */
#include "kovaconv/command_line.hpp"

#include <array>
#include <vector>

#include "common/text.hpp"

namespace kovaconv {
namespace {

// Written by hand, not built from the tables below: a change to an option there has to be made
// here too.
constexpr std::string_view help =
    "Usage: kovaconv [OPTION]... [FILE]...\n"
    "Convert KOVA text (Shift-JIS with KOVA-4 Hangul gaiji) to UTF-8 with Hangul, or UTF-8\n"
    "back to KOVA text. Each FILE in turn, \"-\" for standard input; none: standard input.\n"
    "\n"
    "  -reverse, --reverse    UTF-8 to KOVA text (default: KOVA text to UTF-8)\n"
    "  -pc98, --pc98          gaiji in the PC-98 layout\n"
    "  -dosv, --dosv          gaiji in the DOS/V layout\n"
    "                         (default: found from each file; PC-98 with -reverse)\n"
    "  -replace, --replace    bad input becomes U+FFFD ('?' with -reverse) and the run goes on\n"
    "  -o, --output=FILE      write to FILE instead of standard output (\"-\": standard output);\n"
    "                         FILE is replaced only when all went well, and may be an input\n"
    "  -guess, --guess        only print what each FILE is: pc98, dosv, none (no gaiji),\n"
    "                         utf-8 or euc-kr\n"
    "  -?, --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Without -pc98 or -dosv, a FILE that is UTF-8 or EUC-KR text is not converted. No FILE is\n"
    "read that is the file standard output writes.\n"
    "\n"
    "Single-dash options may also be written //reverse, //dosv, ...; they match by prefix and\n"
    "in any case (-dosvkova is -dosv).\n";

enum class Option { reverse, pc98, dosv, replace, output, guess, help, version };

// Names stand without dashes, which are cut off before either table is searched.
struct LongOption {
    std::string_view name;
    Option option;
};

constexpr std::array<LongOption, 8> longoptions{{
    {"reverse", Option::reverse},
    {"pc98", Option::pc98},
    {"dosv", Option::dosv},
    {"replace", Option::replace},
    {"output", Option::output},
    {"guess", Option::guess},
    {"help", Option::help},
    {"version", Option::version},
}};

// The words of the single-dash form, matched as the KOVA filters match theirs: the argument
// begins with the word, in any case.
constexpr std::array<LongOption, 5> words{{
    {"reverse", Option::reverse},
    {"pc98", Option::pc98},
    {"dosv", Option::dosv},
    {"replace", Option::replace},
    {"guess", Option::guess},
}};

[[noreturn]] void usage(std::string message) {
    throw UsageError{std::move(message)};
}

// The option a long name stands for: the whole name, or the beginning of only one.
Option longoption(std::string_view name) {
    const std::string shown = "--" + std::string(name);
    std::vector<const LongOption*> matches;
    for (const LongOption& o : longoptions) {
        // An exact name wins at once, even if it also began a longer one.
        if (o.name == name) return o.option;
        // "--rev" finds only reverse, while "--re" finds reverse and replace and is ambiguous. An
        // empty name, as in "--=x", would begin every entry; kept out here, it ends as unknown.
        if (!name.empty() && o.name.starts_with(name)) matches.push_back(&o);
    }
    if (matches.size() == 1) return matches.front()->option;
    if (matches.empty()) usage("unknown option '" + shown + "'");
    std::string names;
    for (const LongOption* o : matches)
        names += (names.empty() ? "--" : ", --") + std::string(o->name);
    usage("option '" + shown + "' is ambiguous (" + names + ")");
}

}  // namespace

std::string_view helptext() {
    return help;
}

// The result holds its own copies of the file names. A mistake counts only if it stands before
// help: "-? -x" gives help, "-x -?" throws.
CommandLine parsecommandline(std::span<const std::string_view> args) {
    CommandLine line;
    Settings& s = line.settings;
    bool filesonly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // One leading slash still makes a file, but two begin an option, so a file named that way
        // has to follow "--".
        if (filesonly || arg == "-" || (!arg.starts_with('-') && !arg.starts_with("//"))) {
            s.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            filesonly = true;
            continue;
        }
        Option option{};
        std::optional<std::string_view> value;  // joined to a long option by "="
        if (arg.starts_with("--")) {
            std::string_view name = arg.substr(2);
            // Split at the first "=", so "--output=a=b" names the file a=b.
            const std::size_t equals = name.find('=');
            if (equals != std::string_view::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            option = longoption(name);
            // An empty value counts as given, so "--guess=" is refused too.
            if (value && option != Option::output) {
                usage("option '--" + std::string(name) + "' takes no value");
            }
        } else {
            const std::string_view text = arg.substr(arg.starts_with("//") ? 2 : 1);
            if (text.empty()) continue;  // "//" alone, as in the filters
            if (text.front() == '?') {
                line.action = Action::help;
                return line;
            }
            // -o takes its file as the next argument only: a value joined to it would make a
            // file of a misspelt option (-optthru, -output=x).
            if (arg == "-o") {
                option = Option::output;
            } else {
                const LongOption* word = nullptr;
                // The last match would win, but no word here begins another, so at most one can
                // match. A new word has to keep to that, or the order of the table starts to
                // matter.
                for (const LongOption& w : words) {
                    if (kova::kwmatch(w.name, text, false) != 0) word = &w;
                }
                if (word == nullptr) usage("unknown option '" + std::string(arg) + "'");
                option = word->option;
            }
        }
        switch (option) {
            case Option::reverse:
                s.reverse = true;
                break;
            case Option::pc98:
                // False is a layout given, unlike the unset value, which leaves it to be found
                // from each file.
                s.dosv = false;
                break;
            case Option::dosv:
                s.dosv = true;
                break;
            case Option::replace:
                s.replace = true;
                break;
            case Option::guess:
                s.guess = true;
                break;
            case Option::output:
                if (!value) {
                    if (i + 1 == args.size()) {
                        usage("option '" + std::string(arg) + "' needs a file name");
                    }
                    // The next argument is taken whatever it looks like, so "-o -pc98" writes to a
                    // file named -pc98. Moving i past it keeps it from being read again as an
                    // option.
                    value = args[++i];
                }
                // Catches both "--output=" and an empty argument after -o. The message cuts the
                // option at "=", so the first is named as --output.
                if (value->empty()) {
                    usage("option '" + std::string(arg.substr(0, arg.find('='))) +
                          "' needs a file name");
                }
                // "-" is standard output, as it is standard input among the files.
                if (*value == "-") {
                    // This also undoes an earlier file: "-o a -o -" ends on standard output.
                    s.output.reset();
                } else {
                    s.output = std::string(*value);
                }
                break;
            case Option::help:
                line.action = Action::help;
                return line;
            case Option::version:
                line.action = Action::version;
                return line;
        }
    }
    return line;
}

}  // namespace kovaconv
