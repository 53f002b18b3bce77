#include "options.hpp"

#include <array>
#include <climits>

#include "fatal.hpp"
#include "text.hpp"

namespace kova {
namespace {

enum class Param { none, character, string };

struct Keyword {
    std::string_view word;
    Param param;
};

// The keyword table in the order setopt tries it; the index is the dispatch below.
constexpr std::array<Keyword, 30> keywords{{
    {"kw", Param::none},         {"jh", Param::none},        {"an", Param::none},
    {"kh", Param::none},         {"capon", Param::none},     {"capoff", Param::none},
    {"jnew", Param::none},       {"dump", Param::none},      {"q", Param::none},
    {"jold", Param::none},       {"vtrig", Param::none},     {"ntrig", Param::none},
    {"vvoice", Param::none},     {"nvoice", Param::none},    {"norm", Param::none},
    {"seox", Param::none},       {"dosv", Param::none},      {"notra", Param::none},
    {"trans", Param::none},      {"inwx", Param::none},      {"outwx", Param::none},
    {"optrm", Param::none},      {"optdft", Param::none},    {"optthru", Param::none},
    {"delim", Param::character}, {"nath", Param::character}, {"wxon", Param::string},
    {"wxoff", Param::string},    {"kson", Param::string},    {"ksoff", Param::string},
}};

// The byte of a character parameter, or none: blanks, one "=", blanks, then the byte.
std::size_t charparam(std::string_view rest) {
    std::size_t p = skipblank(rest);
    if (p == none) return none;
    if (rest[p] == '=') ++p;
    const std::size_t q = skipblank(rest.substr(p));
    return q == none ? none : p + q;
}

// The text handed to strparam: from the first non-blank byte, past one "=".
std::string_view stringparam(std::string_view rest) {
    const std::size_t p = skipblank(rest);
    if (p != none) rest.remove_prefix(p);
    if (!rest.empty() && rest.front() == '=') rest.remove_prefix(1);
    return rest;
}

}  // namespace

bool strparam(const FilterSettings& settings, Mark& mark, std::string_view text,
              std::string_view label, OutBuffer& err) {
    const std::size_t p = skipblank(text);
    if (p == none) {
        mark.assign({});
    } else {
        const std::string_view token = text.substr(p, toklen(text.substr(p)));
        if (token.size() > Mark::maxsize) {
            const std::string l{label};
            const std::string t{text};
            fatal(1, "line #%05lld, parameter too long: \"//%s %s.. \"\n", settings.lineno,
                  l.c_str(), t.c_str());
        }
        mark.assign(token);
    }
    if (settings.debug(3)) {
        const std::string l{label};
        const std::string m{mark.view()};
        err.format("debug3: //%s: %s\n", l.c_str(), m.c_str());
    }
    return true;
}

namespace {

// The row of the keyword table that an option text matches, or the table's size for none.
std::size_t keywordrow(std::string_view text) {
    std::size_t row = 0;
    while (row < keywords.size() && kwmatch(keywords[row].word, text, false) == 0)
        ++row;
    return row;
}

}  // namespace

std::string_view optionkeyword(std::string_view text) {
    const std::size_t row = keywordrow(text);
    return row < keywords.size() ? keywords[row].word : std::string_view{};
}

bool setopt(FilterSettings& s, std::string_view text, OutBuffer& err) {
    const std::size_t row = keywordrow(text);
    if (row == keywords.size()) return false;
    const std::string_view rest = text.substr(keywords[row].word.size());
    switch (row) {
        case 0:
            s.kw = true;
            break;
        case 1:
            s.jh = true;
            break;
        case 2:
            s.an = true;
            s.kson.assign("[:");
            s.ksoff.assign(":]");
            break;
        case 3:
            s.kh = true;
            s.kson.assign("{");
            s.ksoff.assign("}");
            break;
        case 4:
            s.capon = true;
            s.capset = true;
            break;
        case 5:
            s.capon = false;
            s.capset = true;
            break;
        case 6:
            s.jnew = true;
            break;
        case 7:
            s.dump = true;
            break;
        case 8:
            s.quiet = true;
            break;
        case 9:
            s.jnew = false;
            break;
        case 10:
            s.vtrig = true;
            break;
        case 11:
            s.vtrig = false;
            break;
        case 12:
            s.vvoice = true;
            break;
        case 13:
            s.vvoice = false;
            break;
        case 14:
            s.norm = true;
            break;
        case 15:
            s.seox = true;
            s.seoxset = true;
            break;
        case 16:
            s.dosv = true;
            break;
        case 17:
            s.trans = false;
            break;
        case 18:
            s.trans = true;
            break;
        case 19:
            s.inwx = true;
            break;
        case 20:
            s.inwx = false;
            break;
        case 21:
            s.optmode = optrm;
            break;
        case 22:
            s.optmode = optdft;
            break;
        case 23:
            s.optmode = optthru;
            break;
        case 24: {
            const std::size_t p = charparam(rest);
            s.delim = p == none ? ' ' : rest[p];
            s.delimset = true;
            break;
        }
        case 25: {
            const std::size_t p = charparam(rest);
            if (p == none) return false;
            s.nath = rest[p];
            s.nathset = true;
            break;
        }
        case 26:
            strparam(s, s.wxon, stringparam(rest), "opt wxon", err);
            s.wxonset = true;
            break;
        case 27:
            strparam(s, s.wxoff, stringparam(rest), "opt wxoff", err);
            s.wxoffset = true;
            break;
        case 28:
            strparam(s, s.kson, stringparam(rest), "opt kson", err);
            s.ksonset = true;
            break;
        default:
            strparam(s, s.ksoff, stringparam(rest), "opt ksoff", err);
            s.ksoffset = true;
            break;
    }
    return true;
}

void puthelp(HelpList lines, OutBuffer& to) {
    for (std::string_view line : lines)
        to.put(line);
}

void cmdopt(FilterSettings& settings, std::string_view text, const ProgramInfo& program,
            OutBuffer& err) {
    if (text.empty()) return;
    if (text.front() == '?') {
        // The help is what the run was asked for: when it cannot be written, the run failed.
        puthelp(program.help, err);
        err.flush();
        throw ProgramExit{err.failed() ? 1 : 0, {}};
    }
    if (setopt(settings, text, err)) return;
    if (text == "silent") {
        settings.verbose = false;
        return;
    }
    const std::string shown{text};
    if (text.starts_with("debug")) {
        // Blanks, one sign, then digits; no digits read as 0. Any size is read without wrapping.
        std::string_view num = text.substr(5);
        while (!num.empty() && isblank(static_cast<unsigned char>(num.front())))
            num.remove_prefix(1);
        bool negative = false;
        if (!num.empty() && (num.front() == '+' || num.front() == '-')) {
            negative = num.front() == '-';
            num.remove_prefix(1);
        }
        long long n = 0;
        for (char c : num) {
            if (c < '0' || c > '9') break;
            n = n > (LLONG_MAX - 9) / 10 ? LLONG_MAX : n * 10 + (c - '0');
        }
        if (!negative && n >= 1 && n <= 5) {
            settings.debugflags[static_cast<std::size_t>(n - 1)] = true;
            return;
        }
        fatal(1, "-%s opt out of range\n", shown.c_str());
    }
    fatal(1, "unknown or illegal option \"%s\"\n", shown.c_str());
}

void optcheck(FilterSettings& s, OutBuffer& err) {
    if (s.kw && s.jh) fatal(1, "PRUMEL/DANWIT: cannot accept both //kw AND //jh\n");
    if (s.an && !s.kw && !s.jh) {
        s.kw = true;
        if (!s.quiet) err.put("PRUMEL/DANWIT: //kw is auto-set for //an\n");
    } else if (s.kh && !s.kw && !s.jh) {
        s.jh = true;
        if (!s.quiet) err.put("PRUMEL/DANWIT: //jh is auto-set for //kh \n");
    }
}

void walkarguments(std::span<const std::string_view> args, const ProgramInfo& program,
                   OutBuffer& out, const std::function<void(std::string_view)>& option) {
    for (std::string_view arg : args) {
        if (arg == "--help") {
            // Unlike "?", on standard output, so that it can be paged; a write error shows
            // when the run flushes it.
            puthelp(program.help, out);
            out.put(program.helptail);
            throw ProgramExit{0, {}};
        }
        if (arg == "--version") {
            out.put(program.name);
            out.put(' ');
            out.put(program.edition);
            out.put('\n');
            throw ProgramExit{0, {}};
        }
        if (arg.starts_with("-")) {
            option(arg.substr(1));
        } else if (arg.starts_with("//")) {
            option(arg.substr(2));
        } else {
            fatal(1, "no <filename> accepted\n");
        }
    }
}

void walkcommandline(FilterSettings& settings, std::span<const std::string_view> args,
                     const ProgramInfo& program, OutBuffer& out, OutBuffer& err) {
    walkarguments(args, program, out,
                  [&](std::string_view text) { cmdopt(settings, text, program, err); });
    optcheck(settings, err);
}

}  // namespace kova
