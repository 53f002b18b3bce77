#include "common/options.hpp"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "common/fatal.hpp"
#include "common/text.hpp"

namespace kova {
namespace {

enum class Param { none, character, string };

// The parameter of an option as its row takes it: a character parameter as its byte, or nothing
// when there is none; a string parameter as the text that strparam reads.
struct Parameter {
    std::optional<char> character;
    std::string_view text;
};

// What an option sets.
using Effect = void (*)(FilterSettings&, const Parameter&, OutBuffer&);

struct OptionRow {
    std::string_view keyword;
    Param param;
    Effect apply;
    bool needscharacter = false;  // without its character the text is no option
};

using S = FilterSettings;

template <bool S::*field, bool value>
void setflag(S& s, const Parameter&, OutBuffer&) {
    s.*field = value;
}

// The flag and the flag that records it for the re-emission.
template <bool S::*field, bool value, bool S::*recorded>
void setrecorded(S& s, const Parameter&, OutBuffer&) {
    s.*field = value;
    s.*recorded = true;
}

template <std::int16_t mode>
void setmode(S& s, const Parameter&, OutBuffer&) {
    s.optmode = mode;
}

template <char S::*field, bool S::*recorded>
void setcharacter(S& s, const Parameter& p, OutBuffer&) {
    s.*field = p.character.value_or(' ');  // the delimiter is a blank when none is given
    s.*recorded = true;
}

template <Mark S::*field, bool S::*recorded>
void setmark(S& s, const Parameter& p, OutBuffer& err, std::string_view label) {
    strparam(s, s.*field, p.text, label, err);
    s.*recorded = true;
}

// The KS marks that kw's programs use with an and kh.
template <bool S::*field>
void setksmarks(S& s, std::string_view on, std::string_view off) {
    s.*field = true;
    s.kson.assign(on);
    s.ksoff.assign(off);
}

// The options in the order setopt tries them: a text is taken for the first keyword it begins
// with, compared without regard to case.
constexpr std::array<OptionRow, 30> options{{
    {"kw", Param::none, setflag<&S::kw, true>},
    {"jh", Param::none, setflag<&S::jh, true>},
    {"an", Param::none,
     [](S& s, const Parameter&, OutBuffer&) { setksmarks<&S::an>(s, "[:", ":]"); }},
    {"kh", Param::none,
     [](S& s, const Parameter&, OutBuffer&) { setksmarks<&S::kh>(s, "{", "}"); }},
    {"capon", Param::none, setrecorded<&S::capon, true, &S::capset>},
    {"capoff", Param::none, setrecorded<&S::capon, false, &S::capset>},
    {"jnew", Param::none, setflag<&S::jnew, true>},
    {"dump", Param::none, setflag<&S::dump, true>},
    {"q", Param::none, setflag<&S::quiet, true>},
    {"jold", Param::none, setflag<&S::jnew, false>},
    {"vtrig", Param::none, setflag<&S::vtrig, true>},
    {"ntrig", Param::none, setflag<&S::vtrig, false>},
    {"vvoice", Param::none, setflag<&S::vvoice, true>},
    {"nvoice", Param::none, setflag<&S::vvoice, false>},
    {"norm", Param::none, setflag<&S::norm, true>},
    {"seox", Param::none, setrecorded<&S::seox, true, &S::seoxset>},
    {"dosv", Param::none, setflag<&S::dosv, true>},
    {"notra", Param::none, setflag<&S::trans, false>},
    {"trans", Param::none, setflag<&S::trans, true>},
    {"inwx", Param::none, setflag<&S::inwx, true>},
    {"outwx", Param::none, setflag<&S::inwx, false>},
    {"optrm", Param::none, setmode<optrm>},
    {"optdft", Param::none, setmode<optdft>},
    {"optthru", Param::none, setmode<optthru>},
    {"delim", Param::character, setcharacter<&S::delim, &S::delimset>},
    {"nath", Param::character, setcharacter<&S::nath, &S::nathset>, true},
    {"wxon", Param::string,
     [](S& s, const Parameter& p, OutBuffer& e) {
         setmark<&S::wxon, &S::wxonset>(s, p, e, "opt wxon");
     }},
    {"wxoff", Param::string,
     [](S& s, const Parameter& p, OutBuffer& e) {
         setmark<&S::wxoff, &S::wxoffset>(s, p, e, "opt wxoff");
     }},
    {"kson", Param::string,
     [](S& s, const Parameter& p, OutBuffer& e) {
         setmark<&S::kson, &S::ksonset>(s, p, e, "opt kson");
     }},
    {"ksoff", Param::string,
     [](S& s, const Parameter& p, OutBuffer& e) {
         setmark<&S::ksoff, &S::ksoffset>(s, p, e, "opt ksoff");
     }},
}};

// The byte of a character parameter, or none: blanks, one "=", blanks, then the byte.
std::optional<char> charparam(std::string_view rest) {
    std::size_t p = skipblank(rest);
    if (p == none) return std::nullopt;
    if (rest[p] == '=') ++p;
    const std::size_t q = skipblank(rest.substr(p));
    if (q == none) return std::nullopt;
    return rest[p + q];
}

// The text handed to strparam: from the first non-blank byte, past one "=".
std::string_view stringparam(std::string_view rest) {
    const std::size_t p = skipblank(rest);
    if (p != none) rest.remove_prefix(p);
    if (!rest.empty() && rest.front() == '=') rest.remove_prefix(1);
    return rest;
}

// The rows of the keywords that begin with each small letter, in the order of the table, ended
// by one past the last row.
struct RowsByLetter {
    std::array<std::array<std::uint8_t, 8>, 26> rows{};
};
constexpr RowsByLetter rowsbyletter() {
    RowsByLetter r;
    for (auto& list : r.rows)
        list.fill(static_cast<std::uint8_t>(options.size()));
    for (std::size_t letter = 0; letter < 26; ++letter) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].keyword.front() != static_cast<char>('a' + letter)) continue;
            if (n + 1 >= r.rows[letter].size()) throw "too many keywords begin with one letter";
            r.rows[letter][n++] = static_cast<std::uint8_t>(i);
        }
    }
    return r;
}
constexpr RowsByLetter RowsOfLetter = rowsbyletter();

// Up to the first eight bytes of a text, the first in the lowest byte, the rest zero: every
// keyword fits, and none holds a zero byte.
constexpr std::size_t packed = 8;
constexpr std::uint64_t pack(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < packed && i < text.size(); ++i)
        word |= std::uint64_t{static_cast<unsigned char>(tolowerascii(text[i]))} << (8 * i);
    return word;
}
constexpr std::array<std::uint64_t, options.size()> packkeywords() {
    std::array<std::uint64_t, options.size()> keys{};
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].keyword.size() >= packed) throw "a keyword too long to pack";
        keys[i] = pack(options[i].keyword);
    }
    return keys;
}
constexpr std::array<std::uint64_t, options.size()> PackedKeywords = packkeywords();

// The row of the option that a text is taken for, or nothing: the first of the table whose
// keyword it begins with, as kwmatch compares them, looked for among those of its first letter
// only and compared as packed words, since option lines are many in some documents.
const OptionRow* optionrow(std::string_view text) {
    if (text.empty()) return nullptr;
    const char first = tolowerascii(text.front());
    if (first < 'a' || first > 'z') return nullptr;
    const std::uint64_t word = pack(text);
    for (const std::uint8_t i : RowsOfLetter.rows[static_cast<std::size_t>(first - 'a')]) {
        if (i == options.size()) break;
        const std::size_t n = options[i].keyword.size();
        const std::uint64_t mask = (std::uint64_t{1} << (8 * n)) - 1;
        if ((word & mask) == PackedKeywords[i]) return &options[i];
    }
    return nullptr;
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

std::string_view optionkeyword(std::string_view text) {
    const OptionRow* row = optionrow(text);
    return row != nullptr ? row->keyword : std::string_view{};
}

bool setopt(FilterSettings& s, std::string_view text, OutBuffer& err, std::string_view* keyword) {
    const OptionRow* row = optionrow(text);
    if (keyword != nullptr) *keyword = row != nullptr ? row->keyword : std::string_view{};
    if (row == nullptr) return false;
    const std::string_view rest = text.substr(row->keyword.size());
    Parameter parameter;
    if (row->param == Param::character) parameter.character = charparam(rest);
    if (row->param == Param::string) parameter.text = stringparam(rest);
    if (row->needscharacter && !parameter.character) return false;
    row->apply(s, parameter, err);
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
