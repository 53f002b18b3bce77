// oskant as its rules say, in the order they are told: the byte classes and string routines, the
// settings, the option parser and help, option lines and the head lines, line input, the line
// scan, the roman syllable parser and the gaiji output. Every text is a std::string or a view of
// one; nothing is fixed in size and nothing is made fast, except the one memo of the parser's
// look-ahead that keeps long words from taking exponential time.
#include "tests/reference/oskant_reference.hpp"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "common/hangul.hpp"
#include "common/jamo.hpp"
#include "common/kova.hpp"
#include "common/ks_syllables.hpp"
#include "common/program_info.hpp"
#include "tests/reference/reference_settings.hpp"

namespace reference {
namespace {

// ---------------------------------------------------------------------------------------------
// Bytes and strings

bool islead(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool iscapital(unsigned char b) {
    return b >= 'A' && b <= 'Z';
}
bool issmall(unsigned char b) {
    return b >= 'a' && b <= 'z';
}
bool isletter(unsigned char b) {
    return iscapital(b) || issmall(b);
}
bool isblank(unsigned char b) {
    return b == ' ' || b == '\t';
}

unsigned char byteat(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Where the first byte that is neither space nor tab stands, or nothing when there is none.
std::optional<std::size_t> skipblank(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isblank(byteat(s, i))) return i;
    }
    return std::nullopt;
}

// The bytes before the first space, tab or end.
std::size_t toklen(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && !isblank(byteat(s, n)))
        ++n;
    return n;
}

// The length of keyword when text begins with it, else 0: every byte of the text, as far as
// the keyword goes, equals the keyword's byte once a capital among them is made small; with
// firstonly set, only the first byte is made small.
std::size_t kwmatch(std::string_view keyword, std::string_view text, bool firstonly) {
    if (keyword.empty() || text.size() < keyword.size()) return 0;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = text[i];
        if ((i == 0 || !firstonly) && iscapital(static_cast<unsigned char>(c))) {
            c = static_cast<char>(c + 32);
        }
        if (c != keyword[i]) return 0;
    }
    return keyword.size();
}

// The end of a run before the end of input: a fatal message (status 1) or the help (status 0).
struct Stop {
    int status;
    std::string message;
};

[[noreturn]] void fatal(std::string message) {
    throw Stop{1, std::move(message)};
}

std::string zeropadded(long long n) {
    char text[32];
    std::snprintf(text, sizeof text, "%05lld", n);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Help

const std::vector<std::string> HelpLines{
    "OSKANT .. WX-Roman ZOLT-KOVA Hangul Gaiji translator - ",
    "ed " KOVA_EDITION ", 1996/6",
    "\n",
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n",
    "          WX-Roman after the roman translation table that comes with the set.\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "\n",
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n",
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n",
    "      //delim[=]<D>      take <D> as roman delimiter.     default '-'\n",
    "      //capon            take UpperCase as delimitor.     default-set\n",
    "      //capoff           ignore case.                     default\n",
    "      //nath[=]<C>       take <C> as nathsori prefix.     default '*'\n",
    "\n",
    "      //optthru          //option passed thru to output.  default\n",
    "      //optrm            //option removed from output\n",
    "      //dosvkova         generate DOS/V-ver KOVA-IV Gaiji\n",
    "                            (default 98-ver KOVA-IV)\n",
};

const std::string HelpTail = "      --help, --version  this help, or the edition, and exit.\n";

std::string helptext() {
    std::string text;
    for (const std::string& line : HelpLines)
        text += line;
    return text;
}

// ---------------------------------------------------------------------------------------------
// The KS syllable list and the inverse of the slot table

std::string romanofsyllable(char32_t syllable) {
    const auto n = static_cast<std::size_t>(syllable - 0xAC00);
    std::string r{kova::InitialSpellings[n / (21 * 28)]};
    r += kova::VowelSpellings[n / 28 % 21];
    r += kova::FinalSpellings[n % 28];
    return r;
}

kova::GaijiCode codeofslot(std::size_t slot) {
    return static_cast<kova::GaijiCode>(((0xF0 + slot / 192) << 8) | (0x40 + slot % 192));
}

struct CodeEntry {
    kova::GaijiCode code;
    std::string spelling;
};

struct GaijiTables {
    std::vector<std::string> ks;          // spelling by KS index
    std::vector<kova::GaijiCode> kscode;  // gaiji by KS index, 0 for none
    std::vector<CodeEntry> extra;         // syllable slots that hold no KS syllable
    std::vector<CodeEntry> letters;       // letter slots
    // The codes of the letter and syllable slots as each layout writes them: PC-98, DOS/V.
    std::array<std::set<kova::GaijiCode>, 2> written;
};

kova::GaijiCode topc98(kova::GaijiCode code);

GaijiTables maketables() {
    GaijiTables t;
    for (const char32_t syllable : kova::KsSyllables)
        t.ks.push_back(romanofsyllable(syllable));
    const std::set<std::string> isks(t.ks.begin(), t.ks.end());
    std::map<std::string, kova::GaijiCode> syllableslot;
    for (std::size_t slot = 0; slot < kova::SlotTable.size(); ++slot) {
        const kova::SlotEntry& e = kova::SlotTable[slot];
        const std::string roman{e.roman.view()};
        if (roman.starts_with("-")) continue;  // empty
        const kova::GaijiCode code = codeofslot(slot);
        t.written[0].insert(topc98(code));
        t.written[1].insert(code);
        if (e.jamo != 0) {
            t.letters.push_back({code, roman});
        } else if (isks.count(roman) != 0) {
            syllableslot.emplace(roman, code);
        } else {
            t.extra.push_back({code, roman});
        }
    }
    for (const std::string& spelling : t.ks) {
        const auto found = syllableslot.find(spelling);
        t.kscode.push_back(found == syllableslot.end() ? 0 : found->second);
    }
    return t;
}

const GaijiTables& tables() {
    static const GaijiTables t = maketables();
    return t;
}

// Where the search of the KS list starts for a spelling: its initial's group.
std::size_t ksgroupstart(std::string_view spelling) {
    if (spelling.starts_with("kh")) return 1890;
    if (spelling.starts_with("th")) return 1997;
    if (spelling.starts_with("ph")) return 2103;
    const char first = spelling.empty() ? '\0' : spelling[0];
    switch (first) {
        case 'k':
            return 0;
        case 'n':
            return 291;
        case 't':
            return 432;
        case 'r':
            return 646;
        case 'm':
            return 773;
        case 'p':
            return 902;
        case 's':
            return 1104;
        case 'j':
            return 1561;
        case 'c':
            return 1778;
        case 'h':
            return 2208;
        default:
            return 1353;
    }
}

int ksindex(std::string_view spelling) {
    const std::vector<std::string>& ks = tables().ks;
    for (std::size_t i = ksgroupstart(spelling); i < ks.size(); ++i) {
        if (ks[i] == spelling) return static_cast<int>(i);
    }
    return -1;
}

kova::GaijiCode findin(const std::vector<CodeEntry>& table, std::string_view spelling) {
    for (const CodeEntry& e : table) {
        if (e.spelling == spelling) return e.code;
    }
    return 0;
}

kova::GaijiCode topc98(kova::GaijiCode code) {
    const unsigned trail = code & 0xFFu;
    if (trail <= 0x7E) return static_cast<kova::GaijiCode>(code - 0x04A1);
    if (trail >= 0x80 && trail <= 0x9E) return static_cast<kova::GaijiCode>(code - 0x04A2);
    if (trail >= 0x9F && trail <= 0xDD) return static_cast<kova::GaijiCode>(code - 0x045F);
    return static_cast<kova::GaijiCode>(code - 0x045E);
}

// The high byte and the low byte; nothing when the high byte is 0.
std::string codestr(kova::GaijiCode code) {
    const char high = static_cast<char>(code >> 8);
    if (high == '\0') return {};
    return {high, static_cast<char>(code & 0xFF)};
}

// ---------------------------------------------------------------------------------------------
// Options

enum class Param { none, character, string };

struct OptionRow {
    const char* keyword;
    Param param;
    void (*effect)(Settings&);  // for the options without a parameter
    std::string Settings::*mark = nullptr;
    bool Settings::*markset = nullptr;
    const char* label = nullptr;
};

// The keywords in the order they are tried.
const std::vector<OptionRow> OptionTable{
    {"kw", Param::none, [](Settings& s) { s.kw = true; }},
    {"jh", Param::none, [](Settings& s) { s.jh = true; }},
    {"an", Param::none,
     [](Settings& s) {
         s.an = true;
         s.kson = "[:";
         s.ksoff = ":]";
     }},
    {"kh", Param::none,
     [](Settings& s) {
         s.kh = true;
         s.kson = "{";
         s.ksoff = "}";
     }},
    {"capon", Param::none,
     [](Settings& s) {
         s.capon = true;
         s.capset = true;
     }},
    {"capoff", Param::none,
     [](Settings& s) {
         s.capon = false;
         s.capset = true;
     }},
    {"jnew", Param::none, [](Settings& s) { s.jnew = true; }},
    {"dump", Param::none, [](Settings& s) { s.dump = true; }},
    {"q", Param::none, [](Settings& s) { s.quiet = true; }},
    {"jold", Param::none, [](Settings& s) { s.jnew = false; }},
    {"vtrig", Param::none, [](Settings& s) { s.vtrig = true; }},
    {"ntrig", Param::none, [](Settings& s) { s.vtrig = false; }},
    {"vvoice", Param::none, [](Settings& s) { s.vvoice = true; }},
    {"nvoice", Param::none, [](Settings& s) { s.vvoice = false; }},
    {"norm", Param::none, [](Settings& s) { s.norm = true; }},
    {"seox", Param::none,
     [](Settings& s) {
         s.seox = true;
         s.seoxset = true;
     }},
    {"dosv", Param::none, [](Settings& s) { s.dosv = true; }},
    {"notra", Param::none, [](Settings& s) { s.trans = false; }},
    {"trans", Param::none, [](Settings& s) { s.trans = true; }},
    {"inwx", Param::none, [](Settings& s) { s.inwx = true; }},
    {"outwx", Param::none, [](Settings& s) { s.inwx = false; }},
    {"optrm", Param::none, [](Settings& s) { s.optmode = 0; }},
    {"optdft", Param::none, [](Settings& s) { s.optmode = 1; }},
    {"optthru", Param::none, [](Settings& s) { s.optmode = 2; }},
    {"delim", Param::character, nullptr},
    {"nath", Param::character, nullptr},
    {"wxon", Param::string, nullptr, &Settings::wxon, &Settings::wxonset, "opt wxon"},
    {"wxoff", Param::string, nullptr, &Settings::wxoff, &Settings::wxoffset, "opt wxoff"},
    {"kson", Param::string, nullptr, &Settings::kson, &Settings::ksonset, "opt kson"},
    {"ksoff", Param::string, nullptr, &Settings::ksoff, &Settings::ksoffset, "opt ksoff"},
};

// The option lines that oskant consumes under optdft: its own, then those of both programs.
const std::vector<std::string> OskantOwn{"delim", "capon", "capoff", "nath",
                                         "wxon",  "wxoff", "inwx",   "outwx"};
const std::vector<std::string> CommonOpts{"vvoice", "nvoice", "norm", "trans",
                                          "notra",  "optdft", "dump", "q"};

bool inlist(std::string_view text, const std::vector<std::string>& list) {
    for (const std::string& keyword : list) {
        if (kwmatch(keyword, text, false) != 0) return true;
    }
    return false;
}

bool ownopt(std::string_view text) {
    return inlist(text, OskantOwn) || inlist(text, CommonOpts);
}

// The byte of a character parameter: blanks, one "=", blanks, then the byte; or nothing.
std::optional<char> charparam(std::string_view rest) {
    const std::optional<std::size_t> p = skipblank(rest);
    if (!p) return std::nullopt;
    std::string_view after = rest.substr(*p);
    if (after.starts_with("=")) after.remove_prefix(1);
    const std::optional<std::size_t> q = skipblank(after);
    if (!q) return std::nullopt;
    return after[*q];
}

class Oskant {
  public:
    Run run(const std::vector<std::string>& args, std::string_view input);

  private:
    // Options
    bool setopt(std::string_view text);
    void strparam(std::string& mark, std::string_view text, const char* label);
    void cmdopt(std::string_view text);
    void optcheck();
    void walkcommandline(const std::vector<std::string>& args);
    void reemit();

    // Lines
    void mainloop(std::string_view input);
    void optionline(std::string_view line, std::size_t optext, std::string_view ending);

    // The line scan
    void scanline(std::string_view line, bool translate, std::string_view ending);
    bool markat(std::size_t p, const std::string& mark) const;
    bool passescapitals(std::size_t p);

    // The parser
    struct Match {
        std::string form;
        std::size_t length;
    };
    struct Syllable {
        std::string spelling;
        std::size_t length;
    };
    std::string_view textat(std::size_t p) const {
        return p < line_.size() ? line_.substr(p) : std::string_view{};
    }
    std::optional<Match> findspelling(std::string_view text, const kova::JamoEntry* table) const;
    bool isbreak(std::size_t p, bool atisletter) const;
    std::size_t letterrun(std::size_t p) const;
    std::size_t capcount(std::size_t p) const;
    std::optional<Match> nathletter(std::size_t p) const;
    std::optional<Syllable> wxsyllable(std::size_t p, long long rest, bool requireinitial);
    std::optional<Syllable> parse(std::size_t p, long long rest, bool requireinitial);
    bool lookahead(std::size_t p, long long rest, bool requireinitial);

    // The output
    void emitpiece(std::optional<std::string_view> text, bool isroman, bool hasvowel,
                   bool translate);
    void writepiece(bool isroman, std::optional<std::string_view> text, int ks, bool hasvowel,
                    bool translate);
    void writegaiji(kova::GaijiCode code);

    Settings s_;
    std::string out_;
    std::string err_;

    bool gaijinoticed_ = false;
    void noticegaiji(unsigned char lead, unsigned char trail);

    std::string_view line_;  // the line being scanned
    // The parser's results on this line by position, without and with requireInitial, outside
    // debug 5; they are known for every position from memofrom_ to the line's end.
    std::vector<std::array<std::optional<Syllable>, 2>> memo_;
    std::size_t memofrom_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The option parser

void Oskant::strparam(std::string& mark, std::string_view text, const char* label) {
    const std::optional<std::size_t> p = skipblank(text);
    if (!p) {
        mark.clear();
    } else {
        const std::size_t n = toklen(text.substr(*p));
        if (n >= 20) {
            fatal("line #" + zeropadded(s_.lineno) + ", parameter too long: \"//" + label + " " +
                  std::string{text} + ".. \"\n");
        }
        mark = text.substr(*p, n);
    }
    if (s_.debug[3]) err_ += "debug3: //" + std::string{label} + ": " + mark + "\n";
}

bool Oskant::setopt(std::string_view text) {
    for (const OptionRow& row : OptionTable) {
        const std::size_t n = kwmatch(row.keyword, text, false);
        if (n == 0) continue;
        std::string_view rest = text.substr(n);
        switch (row.param) {
            case Param::none:
                row.effect(s_);
                return true;
            case Param::character: {
                const std::optional<char> c = charparam(rest);
                if (std::string_view{row.keyword} == "delim") {
                    s_.delim = c ? *c : ' ';
                    s_.delimset = true;
                    return true;
                }
                if (!c) return false;
                s_.nath = *c;
                s_.nathset = true;
                return true;
            }
            case Param::string:
                if (const std::optional<std::size_t> p = skipblank(rest)) rest.remove_prefix(*p);
                if (rest.starts_with("=")) rest.remove_prefix(1);
                strparam(s_.*row.mark, rest, row.label);
                s_.*row.markset = true;
                return true;
        }
    }
    return false;
}

void Oskant::cmdopt(std::string_view text) {
    if (text.empty()) return;
    if (text[0] == '?') {
        err_ += helptext();
        throw Stop{0, {}};
    }
    if (setopt(text)) return;
    if (text == "silent") {
        s_.verbose = false;
        return;
    }
    if (text.starts_with("debug")) {
        std::string_view number = text.substr(5);
        while (!number.empty() && isblank(byteat(number, 0)))
            number.remove_prefix(1);
        bool negative = false;
        if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
            negative = number[0] == '-';
            number.remove_prefix(1);
        }
        // Only the digits matter up to 5; more of them can only make the number larger.
        std::string digits;
        while (!number.empty() && number[0] >= '0' && number[0] <= '9') {
            digits += number[0];
            number.remove_prefix(1);
        }
        while (digits.size() > 1 && digits[0] == '0')
            digits.erase(0, 1);
        if (!negative && digits.size() == 1 && digits[0] >= '1' && digits[0] <= '5') {
            s_.debug[static_cast<std::size_t>(digits[0] - '0')] = true;
            return;
        }
        fatal("-" + std::string{text} + " opt out of range\n");
    }
    fatal("unknown or illegal option \"" + std::string{text} + "\"\n");
}

void Oskant::optcheck() {
    if (s_.kw && s_.jh) fatal("PRUMEL/DANWIT: cannot accept both //kw AND //jh\n");
    if (s_.an && !s_.kw && !s_.jh) {
        s_.kw = true;
        if (!s_.quiet) err_ += "PRUMEL/DANWIT: //kw is auto-set for //an\n";
    } else if (s_.kh && !s_.kw && !s_.jh) {
        s_.jh = true;
        if (!s_.quiet) err_ += "PRUMEL/DANWIT: //jh is auto-set for //kh \n";
    }
}

void Oskant::walkcommandline(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out_ += helptext() + HelpTail;
            throw Stop{0, {}};
        }
        if (arg == "--version") {
            out_ += "oskant " KOVA_EDITION "\n";
            throw Stop{0, {}};
        }
        if (arg.starts_with("-")) {
            cmdopt(std::string_view{arg}.substr(1));
        } else if (arg.starts_with("//")) {
            cmdopt(std::string_view{arg}.substr(2));
        } else {
            fatal("no <filename> accepted\n");
        }
    }
    optcheck();
}

// A head line with a parameter; one that begins with "=" gets another, as the parser steps over
// one before it.
std::string paramline(const std::string& keyword, const std::string& param) {
    return "//" + keyword + " " + (param.starts_with("=") ? "=" : "") + param;
}

void Oskant::reemit() {
    if (s_.optmode == 0) return;
    std::vector<std::string> lines;
    if (s_.kw) lines.emplace_back("//kw");
    if (s_.jh) lines.emplace_back("//jh");
    if (s_.an) lines.emplace_back("//an");
    if (s_.kh) lines.emplace_back("//kh");
    if (s_.ksonset) {
        s_.ksonset = false;
        lines.push_back(paramline("kson", s_.kson));
    }
    if (s_.ksoffset) {
        s_.ksoffset = false;
        lines.push_back(paramline("ksoff", s_.ksoff));
    }
    if (s_.seoxset) {
        s_.seoxset = false;
        lines.emplace_back("//seox");
    }
    if (s_.capset) {
        s_.capset = false;
        lines.emplace_back(s_.capon ? "//capon" : "//capoff");
    }
    for (const std::string& line : lines)
        scanline(line, false, "\n");
}

// ---------------------------------------------------------------------------------------------
// The driver and its lines

Run Oskant::run(const std::vector<std::string>& args, std::string_view input) {
    int status = 0;
    try {
        s_.capon = true;  // capitals are on unless the command line turns them off
        walkcommandline(args);
        reemit();
        mainloop(input);
    } catch (const Stop& stop) {
        status = stop.status;
        err_ += stop.message;
    }
    return {status, out_, err_};
}

void Oskant::mainloop(std::string_view input) {
    // A read takes at most this many bytes, and one that takes them all is a line too long.
    constexpr std::size_t limit = 7999;
    std::string_view rest = input;
    for (;;) {
        ++s_.lineno;
        if (rest.empty()) break;
        const std::size_t newline = rest.find('\n');
        const std::size_t size = newline == std::string_view::npos ? rest.size() : newline + 1;
        const std::string_view read = rest.substr(0, size < limit ? size : limit);
        if (read.find('\0') != std::string_view::npos) {
            fatal("line #" + std::to_string(s_.lineno) + " holds a NUL byte\n");
        }
        if (read.size() >= limit) fatal("line #" + std::to_string(s_.lineno) + " too long\n");
        std::string_view line = rest.substr(0, size);
        rest.remove_prefix(size);

        // The newline, and a carriage return before it or ending the last line, are its end.
        std::string_view ending = "\n";
        if (line.ends_with("\n")) line.remove_suffix(1);
        if (line.ends_with("\r")) {
            line.remove_suffix(1);
            ending = "\r\n";
        }

        const std::optional<std::size_t> first = skipblank(line);
        if (first && line.substr(*first).starts_with("//")) {
            optionline(line, *first + 2, ending);
        } else {
            scanline(line, s_.trans, ending);
        }
    }
    emitpiece(std::nullopt, false, false, false);
    if (s_.debug[1]) err_ += "total #" + zeropadded(s_.lineno - 1) + " lines\n";
}

void Oskant::optionline(std::string_view line, std::size_t optext, std::string_view ending) {
    const std::string_view text = line.substr(optext);
    setopt(text);
    const bool written = s_.optmode == 2 || (s_.optmode == 1 && !ownopt(text));
    if (written) scanline(line, false, ending);
}

// ---------------------------------------------------------------------------------------------
// The line scan

// The white space that formatted input skips.
bool isinputspace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool ishexdigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// One "%02x" conversion from the front of text: white space, then a field of at most two bytes
// that holds an optional sign and at least one hex digit. False when nothing converts.
bool converthex(std::string_view& text) {
    while (!text.empty() && isinputspace(text[0]))
        text.remove_prefix(1);
    std::size_t width = 2;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
        width = 1;
    }
    std::size_t digits = 0;
    while (digits < width && !text.empty() && ishexdigit(text[0])) {
        text.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

// Whether text matches "<ks:%02x%02x>" with both numbers converted.
bool isksescape(std::string_view text) {
    if (!text.starts_with("<ks:")) return false;
    text.remove_prefix(4);
    return converthex(text) && converthex(text);
}

// A code that oskant itself writes for a letter or syllable, found in a translated line: the
// input may be KOVA text. Told once, at the first, unless q is set.
void Oskant::noticegaiji(unsigned char lead, unsigned char trail) {
    const auto code = static_cast<kova::GaijiCode>(lead << 8 | trail);
    if (s_.quiet || gaijinoticed_ || tables().written[s_.dosv ? 1 : 0].count(code) == 0) return;
    gaijinoticed_ = true;
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "%04X", static_cast<unsigned>(code));
    err_ += "line #" + zeropadded(s_.lineno) + ": " + hex.data() +
            " is a gaiji of the layout oskant writes; is the input KOVA text, not WX-Roman?\n";
}

bool Oskant::markat(std::size_t p, const std::string& mark) const {
    return line_.substr(p).starts_with(mark);
}

// Whether the word at p, which begins with two capitals or more, cuts into syllables that end
// exactly where its letters do.
bool Oskant::passescapitals(std::size_t p) {
    const std::size_t n = letterrun(p);
    std::size_t covered = 0;
    do {
        const long long rest = static_cast<long long>(line_.size() - (p + covered));
        const std::optional<Syllable> s = wxsyllable(p + covered, rest, false);
        if (!s) return false;
        covered += s->length;
    } while (covered < n);
    return covered == n;
}

void Oskant::scanline(std::string_view line, bool translate, std::string_view ending) {
    if (!translate) {
        emitpiece(line, false, false, false);
        emitpiece(ending, false, false, false);
        return;
    }
    line_ = line;
    memo_.assign(line.size(), {});
    memofrom_ = line.size();
    const std::size_t n = line.size();
    std::size_t p = 0;
    while (p < n) {
        const long long rest = static_cast<long long>(n - p);
        // 1. A double-byte character, or a lead byte that ends the line.
        if (islead(byteat(line, p))) {
            if (p + 1 < n) noticegaiji(byteat(line, p), byteat(line, p + 1));
            emitpiece(line.substr(p, 2), false, false, true);
            p += 2;
            continue;
        }
        // 2. A KS escape, copied whatever its ninth byte is.
        if (isksescape(line.substr(p))) {
            emitpiece(line.substr(p, 9), false, false, true);
            p += 9;
            continue;
        }
        if (s_.inwx) {
            // 3.1 The WX-off mark. With both marks empty neither toggles anything here: the
            // scan would stand still.
            const bool bothempty = s_.wxon.empty() && s_.wxoff.empty();
            if (!bothempty && markat(p, s_.wxoff)) {
                p += s_.wxoff.size();
                s_.inwx = false;
                continue;
            }
            // 3.2 The capitals test: a word of capitals that is no Hangul goes to 3.5.
            const bool capitalsok = !s_.capon || capcount(p) < 2 || passescapitals(p);
            if (capitalsok) {
                std::optional<std::size_t> taken;
                // 3.3 A nathsori letter.
                if (const std::optional<Match> letter = nathletter(p)) {
                    emitpiece(letter->form, true, false, true);
                    taken = letter->length;
                } else if (const std::optional<Syllable> syl = wxsyllable(p, rest, false)) {
                    // 3.4 A syllable.
                    emitpiece(syl->spelling, true, true, true);
                    taken = syl->length;
                }
                if (taken) {
                    p += *taken;
                    if (p < n && line[p] == s_.delim) ++p;  // one delimiter, not written
                    continue;
                }
            }
            // 3.5 An unparsed piece, as typed.
            if (const std::size_t letters = letterrun(p); letters > 0) {
                emitpiece(line.substr(p, letters), true, false, true);
                p += letters;
                continue;
            }
        } else if (markat(p, s_.wxon)) {
            // 4. The WX-on mark.
            p += s_.wxon.size();
            s_.inwx = true;
            continue;
        }
        // 5. A single byte.
        emitpiece(line.substr(p, 1), false, false, true);
        p += 1;
    }
    emitpiece(ending, false, false, true);
}

// ---------------------------------------------------------------------------------------------
// The roman syllable parser

// The spellings of a jamo sub-table in the order they are tried: row by row, the form and then
// its further forms; each with its row's form.
struct Spelling {
    std::string text;
    std::string form;
};

const std::vector<Spelling>& spellingsof(const kova::JamoEntry* table) {
    static const std::map<const kova::JamoEntry*, std::vector<Spelling>> lists = [] {
        std::map<const kova::JamoEntry*, std::vector<Spelling>> all;
        for (const kova::JamoEntry* t :
             {kova::InitialTable, kova::OldInitialTable, kova::VowelTable, kova::OldVowelTable,
              kova::FinalTable, kova::LongFinalTable, kova::OldFinalTable, kova::LetterTable,
              kova::LetterFragmentTable}) {
            for (const kova::JamoEntry* row = t; row->form != nullptr; ++row) {
                for (const char* spelling : {row->form, row->alt1, row->alt2, row->alt3}) {
                    if (spelling != nullptr) all[t].push_back({spelling, row->form});
                }
            }
        }
        return all;
    }();
    return lists.at(table);
}

std::optional<Oskant::Match> Oskant::findspelling(std::string_view text,
                                                  const kova::JamoEntry* table) const {
    for (const Spelling& spelling : spellingsof(table)) {
        if (kwmatch(spelling.text, text, s_.capon) != 0) {
            return Match{spelling.form, spelling.text.size()};
        }
    }
    return std::nullopt;
}

bool Oskant::isbreak(std::size_t p, bool atisletter) const {
    const unsigned char c = p < line_.size() ? byteat(line_, p) : '\0';
    if (c == '@' && atisletter) return false;
    if (c >= 0x80) return true;
    if (!isletter(c)) return true;
    if (c == static_cast<unsigned char>(s_.delim)) return true;
    if (s_.capon && iscapital(c)) return true;
    return false;
}

std::size_t Oskant::letterrun(std::size_t p) const {
    std::size_t n = 0;
    while (p + n < line_.size()) {
        const unsigned char c = byteat(line_, p + n);
        if (c >= 0x80 || !isletter(c) || c == static_cast<unsigned char>(s_.delim)) break;
        ++n;
    }
    return n;
}

std::size_t Oskant::capcount(std::size_t p) const {
    std::size_t n = 0;
    while (p + n < line_.size() && iscapital(byteat(line_, p + n)))
        ++n;
    return n;
}

std::optional<Oskant::Match> Oskant::nathletter(std::size_t p) const {
    if (p >= line_.size() || line_[p] != s_.nath) return std::nullopt;
    const std::string_view text = textat(p + 1);
    std::optional<Match> m;
    if (s_.seox) m = findspelling(text, kova::LetterFragmentTable);
    if (!m) m = findspelling(text, kova::LetterTable);
    if (!m) return std::nullopt;
    return Match{m->form, m->length + 1};
}

// The syllable at p as the scan asks for it. Under debug 5 it is the plain recursion, every
// call traced. Otherwise the results come from the memo of this line, which is worked out from
// the line's end leftwards: a look-ahead only ever looks to the right of where it stands, so
// each position's answer is made from answers already known, and the recursion never nests.
std::optional<Oskant::Syllable> Oskant::wxsyllable(std::size_t p, long long rest,
                                                   bool requireinitial) {
    if (s_.debug[5]) return parse(p, rest, requireinitial);
    while (memofrom_ > p) {
        --memofrom_;
        const long long left = static_cast<long long>(line_.size() - memofrom_);
        for (const bool required : {false, true})
            memo_.at(memofrom_)[required] = parse(memofrom_, left, required);
    }
    return memo_.at(p)[requireinitial];
}

// The nested call of the look-ahead, which counts only as a yes or a no.
bool Oskant::lookahead(std::size_t p, long long rest, bool requireinitial) {
    if (s_.debug[5]) return parse(p, rest, requireinitial).has_value();
    return memo_.at(p)[requireinitial].has_value();
}

std::optional<Oskant::Syllable> Oskant::parse(std::size_t p, long long rest, bool requireinitial) {
    if (s_.debug[5]) err_ += "wxsyllable(\"" + std::string{textat(p)} + "\")";
    const std::size_t start = p;
    std::string spelling;

    // The initial consonant.
    std::optional<Match> m;
    if (s_.seox) m = findspelling(textat(p), kova::OldInitialTable);
    if (!m) m = findspelling(textat(p), kova::InitialTable);
    if (m) {
        spelling += m->form;
        p += m->length;
        rest -= static_cast<long long>(m->length);
        if (rest <= 0) return std::nullopt;
        if (isbreak(p, true)) return std::nullopt;
    } else if (requireinitial) {
        return std::nullopt;
    }

    // The vowel.
    m.reset();
    if (s_.seox) m = findspelling(textat(p), kova::OldVowelTable);
    if (!m) m = findspelling(textat(p), kova::VowelTable);
    if (!m) return std::nullopt;
    spelling += m->form;
    p += m->length;
    rest -= static_cast<long long>(m->length);

    // Complete without a final.
    if (rest <= 0 || isbreak(p, true) || lookahead(p, rest, false)) {
        return Syllable{spelling, p - start};
    }

    // A final, from the first sub-table whose match is followed by what may follow a syllable.
    for (const kova::JamoEntry* table :
         {s_.seox ? kova::OldFinalTable : nullptr, kova::FinalTable, kova::LongFinalTable}) {
        if (table == nullptr) continue;
        const std::optional<Match> f = findspelling(textat(p), table);
        if (!f) continue;
        const std::size_t q = p + f->length;
        const long long left = rest - static_cast<long long>(f->length);
        if (left <= 0 || isbreak(q, false) || lookahead(q, left, true)) {
            return Syllable{spelling + f->form, q - start};
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The gaiji output

void Oskant::emitpiece(std::optional<std::string_view> text, bool isroman, bool hasvowel,
                       bool translate) {
    if (s_.verbose && (!text || !translate)) {
        writepiece(false, text, -1, false, false);
        return;
    }
    if (!text) return;
    if (!isroman) {
        if (s_.debug[2]) err_ += *text;
        if (s_.verbose) writepiece(false, text, -1, false, true);
        return;
    }
    const int i = ksindex(*text);
    if (s_.debug[2]) {
        if (hasvowel && i >= 0) {
            err_ += "<" + std::string{*text} + ">";
        } else if (i == -1) {
            err_ += "<#" + std::string{*text} + ">";
        } else {
            err_ += "<*" + std::string{*text} + ">";
        }
    }
    if (s_.verbose) writepiece(true, text, hasvowel ? i : -1, hasvowel, true);
}

void Oskant::writepiece(bool isroman, std::optional<std::string_view> text, int ks, bool hasvowel,
                        bool translate) {
    if (!text) return;  // the flush at the end: the output is all in out_ already
    if (!translate || !isroman) {
        out_ += *text;
        return;
    }
    if (ks != -1) {
        const kova::GaijiCode code = tables().kscode[static_cast<std::size_t>(ks)];
        if (code != 0) {
            writegaiji(code);
        } else {
            out_ += "<" + std::string{*text} + ">";
        }
        return;
    }
    if (hasvowel) {
        const kova::GaijiCode code = findin(tables().extra, *text);
        if (code != 0) {
            writegaiji(code);
        } else {
            out_ += "<" + std::string{*text} + ">";
        }
        return;
    }
    const kova::GaijiCode code = findin(tables().letters, *text);
    if (code != 0) {
        writegaiji(code);
    } else {
        out_ += "<" + std::string{s_.nath} + std::string{*text} + ">";
    }
}

void Oskant::writegaiji(kova::GaijiCode code) {
    out_ += codestr(s_.dosv ? code : topc98(code));
}

}  // namespace

Run referenceoskant(const std::vector<std::string>& args, std::string_view input) {
    Oskant program;
    return program.run(args, input);
}

}  // namespace reference
