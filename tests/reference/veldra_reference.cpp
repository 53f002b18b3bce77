#include "tests/reference/veldra_reference.hpp"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/jamo.hpp"  // the jamo tables, read as data
#include "common/kova.hpp"  // the slot table, read as data
#include "common/program_info.hpp"
#include "common/settings.hpp"                     // only to hand the settings to veldra::ambiguity
#include "tests/reference/reference_settings.hpp"  // the settings, as both references keep them
#include "veldra/ambiguity.hpp"  // the rule about settings that the notice follows

namespace reference {
namespace {

constexpr std::size_t none = std::string_view::npos;

// ---------------------------------------------------------------------------------------------
// Bytes and small string routines.

unsigned byteof(char c) {
    // Plain char may be signed, so without this step a byte from 0x80 up could compare as a
    // negative number in the range tests.
    return static_cast<unsigned char>(c);
}
bool isblankbyte(char c) {
    return c == ' ' || c == '\t';
}
bool iscapitalbyte(char c) {
    return c >= 'A' && c <= 'Z';
}
bool issmallbyte(char c) {
    return c >= 'a' && c <= 'z';
}
bool isletterbyte(char c) {
    return iscapitalbyte(c) || issmallbyte(c);
}
// Works on ASCII letters alone and leaves other bytes as they are, whatever the locale.
char lowered(char c) {
    return iscapitalbyte(c) ? static_cast<char>(c + 32) : c;
}
char raised(char c) {
    return issmallbyte(c) ? static_cast<char>(c - 32) : c;
}
bool iskanabyte(unsigned b) {
    return b >= 0xA0 && b <= 0xDF;
}
// What may stand second in a double-byte character.
bool istrailbyte(unsigned b) {
    // The gap leaves out 0x7F, and 0xFD to 0xFF are refused as well. gaijilookup counts on this
    // gap when it shifts codes.
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The first byte that is neither space nor tab, or none.
std::size_t skipblanks(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isblankbyte(s[i])) return i;
    }
    return none;
}

// The bytes before the first space, tab or end.
std::size_t tokenlength(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && !isblankbyte(s[n]))
        ++n;
    return n;
}

// Where the run of blanks that ends s begins, or none when s does not end in a blank.
std::size_t trailingblanks(std::string_view s) {
    // Holds the start of the blank run being read and is dropped at the next non-blank byte, so
    // what is left at the end is the final run. "ab  " gives 2, a text of blanks gives 0, and "ab"
    // gives none.
    std::optional<std::size_t> held;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isblankbyte(s[i])) {
            held.reset();
        } else if (!held) {
            held = i;
        }
    }
    return held.value_or(none);
}

// An empty text counts as only blanks too.
bool onlyblanks(std::string_view s) {
    return skipblanks(s) == none;
}

// Where t first occurs in s; an empty t occurs nowhere.
std::size_t findtext(std::string_view s, std::string_view t) {
    // A mark can be set to nothing, and the loop in framed would not end if an empty mark were
    // found at position 0.
    if (t.empty()) return none;
    // Written as a sum because s.size() - t.size() would wrap round when t is the longer.
    for (std::size_t i = 0; i + t.size() <= s.size(); ++i) {
        if (s.substr(i, t.size()) == t) return i;
    }
    return none;
}

bool holds(std::string_view s, std::string_view t) {
    return findtext(s, t) != none;
}

// Whether text begins with the keyword, the text's ASCII capitals taken as small letters.
bool keywordmatch(std::string_view keyword, std::string_view text) {
    // The match is on a prefix, so "delim=x" matches "delim" and "quiet" matches "q". The keyword
    // itself is not lowered and must be given in small letters.
    if (keyword.empty() || text.size() < keyword.size()) return false;
    std::string copy{text.substr(0, keyword.size())};
    for (char& c : copy)
        c = lowered(c);
    return copy == keyword;
}

// Pads with zeros but cuts nothing: width 5 turns 7 into "00007" and leaves 123456 whole.
std::string zeropadded(long long n, int width) {
    std::array<char, 32> buf{};
    std::snprintf(buf.data(), buf.size(), "%0*lld", width, n);
    return buf.data();
}

// What ends a run: a fatal message (status 1), the help (status 0), the edition.
struct Stop {
    // Becomes the exit status of the run. Veldra::run catches the exception and keeps the output
    // written up to then.
    int status;
    std::string message;  // for standard error
};

// As it does not return, callers may use what they have just tested without an else branch or a
// dummy result.
[[noreturn]] void fatal(std::string message) {
    throw Stop{1, std::move(message)};
}

// ---------------------------------------------------------------------------------------------
// The help.

const std::vector<std::string_view> helplines{
    "VELDRA .. ZOLT-KOVA Hangul Gaiji to WX-Roman translator - ",
    "ed " KOVA_EDITION ", 1996/6",
    "\n",
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n",
    "          WX-Roman after the roman translation table that comes with the set.\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "\n",
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n",
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n",
    "      //delim[=]<D>      generate <D> as roman delimiter. default '-'\n",
    "      //capon            generate UpperCase as delimitor\n",
    "      //capoff           use delimiter.                   default\n",
    "      //nath[=]<C>       generate <C> as nathsori prefix. default '*'\n",
    "\n",
    "      //vvoice           \"hak-kyo ga-seo gong-bu-han-da\"\n",
    "      //nvoice           \"hak-kyo ka-seo kong-bu-han-da\"  default\n",
    "      //norm             \"hak-kyo ka-seo kong-pu-han-ta\"\n",
    "\n",
    "      //optthru          //option passed thru to output.  default\n",
    "      //optrm            //option removed from output\n",
    "      //dosvkova         takes care of DOS/V-ver KOVA-IV Gaiji\n",
    "                                 (default 98-ver KOVA-IV)\n",
};
// Added for "--help" but not for "?", which prints the help lines alone, and to standard error.
constexpr std::string_view helptail =
    "      --help, --version  this help, or the edition, and exit.\n";

// Joins the pieces with nothing between them; each piece brings its own newline, and the first one
// has none, so the edition follows it on the same line.
std::string helptext() {
    std::string s;
    for (std::string_view line : helplines)
        s += line;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Jamo and the romaniser's view of them.

// A jamo table row as the romaniser reads it.
struct Jamo {
    // The spelling that search compares with the text, and also what is written unless the variant
    // is chosen.
    std::string form;
    std::string variant;  // empty when the row has none
    // Whether an initial that comes after this jamo takes its variant spelling; addpiece reads it
    // from the context.
    bool voicesnext = false;
    int jamoclass = 0;  // low 12 bits: 1 initial, 2 vowel, 3 patchim, 4 letter
};

// A null variant is turned into an empty string, since a std::string cannot be built from a null
// pointer, and the class is cut to its low 12 bits so that it can be compared directly.
Jamo jamoof(const kova::JamoEntry& e) {
    Jamo j;
    j.form = e.form;
    if (e.variant != nullptr) j.variant = e.variant;
    j.voicesnext = e.voicesNext != 0;
    j.jamoclass = e.jamoClass & 0x0FFF;
    return j;
}

// The first row, of the tables taken in turn, whose form begins text.
std::optional<Jamo> search(std::string_view text,
                           std::initializer_list<const kova::JamoEntry*> tables) {
    // The first match wins, not the longest, so the order of the tables and of the rows in them
    // decides between two forms that both begin the text. A row with a null form ends a table.
    for (const kova::JamoEntry* table : tables) {
        for (const kova::JamoEntry* e = table; e->form != nullptr; ++e) {
            if (text.starts_with(e->form)) return jamoof(*e);
        }
    }
    return std::nullopt;
}

// The parts of one syllable as split finds them. The vowel is required; a syllable may lack the
// initial, the patchim or both.
struct Syllable {
    std::optional<Jamo> initial;
    Jamo vowel;
    std::optional<Jamo> patchim;
};

// The kinds of piece.
enum class Piece { plain, ascii, letter, syllable };

// ---------------------------------------------------------------------------------------------
// The program.

class Veldra;

// Tells setopt how to read the text after the keyword: ignore it, take one byte, or hand it on as
// a string.
enum class Param { none, character, string };

// Filled in by setopt for one call of an effect. The text is a view into the option being read, so
// an effect must copy what it wants to keep.
struct Parameter {
    std::optional<char> character;  // a character parameter, when there is one
    std::string_view text;          // a string parameter's text as strparam receives it
};

using Effect = bool (*)(Veldra&, const Parameter&);

// One row of the option table. An effect that returns false makes the option count as not
// recognised, although its keyword matched.
struct Option {
    std::string_view keyword;
    Param param;
    Effect effect;  // returns what setopt returns
};

class Veldra {
  public:
    // Keeps only a view, so the input bytes must outlive the object.
    explicit Veldra(std::string_view input) : input_(input) {}

    // Meant to be called once for an object, since it moves both outputs away and leaves the
    // settings and the read position as the run left them.
    Run run(const std::vector<std::string>& args) {
        Run r;
        r.status = 0;
        try {
            body(args);
        } catch (const Stop& stop) {
            r.status = stop.status;
            // The message goes after whatever was already reported. Text still pending or in an
            // open run at that moment is not written.
            err_ += stop.message;
        }
        r.out = std::move(out_);
        r.err = std::move(err_);
        return r;
    }

    // Public because the effects in the option table are functions outside the class and change it
    // directly.
    Settings s;

    // Sets a mark from a string parameter.
    void strparam(std::string& mark, std::string_view text, std::string_view label) {
        const std::size_t p = skipblanks(text);
        if (p == none) {
            // A parameter that is missing or all blanks empties the mark instead of keeping the
            // old one.
            mark.clear();
        } else {
            const std::size_t n = tokenlength(text.substr(p));
            if (n >= 20) {
                fatal("line #" + zeropadded(s.lineno, 5) + ", parameter too long: \"//" +
                      std::string{label} + " " + std::string{text} + ".. \"\n");
            }
            mark = text.substr(p, n);
        }
        if (s.debug[3]) err_ += "debug3: //" + std::string{label} + ": " + mark + "\n";
    }

  private:
    // --- The command line.

    void body(const std::vector<std::string>& args) {
        for (const std::string& arg : args) {
            if (arg == "--help") {
                out_ += helptext();
                out_ += helptail;
                throw Stop{0, ""};
            }
            if (arg == "--version") {
                out_ += "veldra " KOVA_EDITION "\n";
                throw Stop{0, ""};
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
        checkambiguity();
        emitopts();
        mainloop();
    }

    void cmdopt(std::string_view text) {
        // A bare "-" or "//" is accepted and does nothing.
        if (text.empty()) return;
        if (text.front() == '?') {
            err_ += helptext();
            throw Stop{0, ""};
        }
        // The option table is tried first, and it also serves the option lines in the input. What
        // follows here, "silent" and "debug", works on the command line alone and is matched with
        // case.
        if (setopt(text).recognised) return;
        if (text == "silent") {
            s.verbose = false;
            return;
        }
        if (text.starts_with("debug")) {
            std::string_view rest = text.substr(5);
            while (!rest.empty() && isblankbyte(rest.front()))
                rest.remove_prefix(1);
            bool negative = false;
            if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
                negative = rest.front() == '-';
                rest.remove_prefix(1);
            }
            // Any number of digits; from 100 on the value only matters as too large.
            long long n = 0;
            for (const char c : rest) {
                if (c < '0' || c > '9') break;
                // Stops growing once it reaches 100, so a long row of digits cannot overflow:
                // "1000" ends as 100 and is refused like any value above 5.
                if (n < 100) n = n * 10 + (c - '0');
            }
            // "debug" without digits leaves 0 and is refused, as is a minus sign. Bytes after the
            // digits are ignored, so "debug3x" sets level 3.
            if (!negative && n >= 1 && n <= 5) {
                s.debug[static_cast<std::size_t>(n)] = true;
                return;
            }
            fatal("-" + std::string{text} + " opt out of range\n");
        }
        fatal("unknown or illegal option \"" + std::string{text} + "\"\n");
    }

    // Runs once, after the command line; kw, jh, an and kh set by option lines in the input do not
    // pass through it.
    void optcheck() {
        if (s.kw && s.jh) fatal("PRUMEL/DANWIT: cannot accept both //kw AND //jh\n");
        // When an and kh are both given without kw or jh, an decides and kw is set. The quiet
        // option drops the notice but not the setting.
        if (s.an && !s.kw && !s.jh) {
            s.kw = true;
            if (!s.quiet) err_ += "PRUMEL/DANWIT: //kw is auto-set for //an\n";
        } else if (s.kh && !s.kw && !s.jh) {
            s.jh = true;
            if (!s.quiet) err_ += "PRUMEL/DANWIT: //jh is auto-set for //kh \n";
        }
    }

    // --- Options.

    struct Applied {
        // Stays false when an effect refuses its parameter, even though keyword then names the
        // row.
        bool recognised = false;
        std::string_view keyword;  // the row the text was taken for, or empty
    };
    Applied setopt(std::string_view text);

    // The byte of a character parameter: blanks, one "=", blanks, then the byte.
    static std::optional<char> characterparameter(std::string_view rest) {
        std::size_t p = skipblanks(rest);
        if (p == none) return std::nullopt;
        rest.remove_prefix(p);
        // One "=" is stepped over, so "delim = x" and "delimx" both give 'x', while "delim=="
        // gives '='. Bytes after the chosen one are ignored.
        if (rest.front() == '=') rest.remove_prefix(1);
        p = skipblanks(rest);
        // Nothing after the "=" counts as no parameter, and each effect decides what that means.
        if (p == none) return std::nullopt;
        return rest[p];
    }

    // The text that a string parameter hands on: from the first non-blank byte, past one "=".
    static std::string_view stringparametertext(std::string_view rest) {
        const std::size_t p = skipblanks(rest);
        if (p != none) rest.remove_prefix(p);
        // Blanks after the "=" stay in the text; strparam skips them, but its error message shows
        // them.
        if (rest.starts_with("=")) rest.remove_prefix(1);
        return rest;
    }

    // The option lines that this program consumes under optdft.
    static bool ownoption(std::string_view text) {
        // Matches by prefix as setopt does, so a line such as "//quiet" is consumed as "q".
        for (std::string_view keyword :
             {"dosv", "vvoice", "nvoice", "norm", "optdft", "dump", "q"}) {
            if (keywordmatch(keyword, text)) return true;
        }
        return false;
    }

    // Copies the settings into the form that veldra::ambiguity takes and reports only a change
    // from clear to ambiguous. Further option lines that leave the settings ambiguous repeat
    // nothing, but a new notice follows once they have been clear in between.
    void checkambiguity() {
        kova::FilterSettings k;
        k.wxon.assign(s.wxon);
        k.wxoff.assign(s.wxoff);
        k.delim = s.delim;
        k.nath = s.nath;
        k.seox = s.seox;
        k.capon = s.capon;
        k.norm = s.norm;
        k.vvoice = s.vvoice;
        k.dosv = s.dosv;
        const std::optional<std::string_view> reason = veldra::ambiguity(k);
        if (reason && !ambiguous_ && !s.quiet) {
            err_ += "ambiguous settings: " + std::string{*reason} + "\n";
        }
        // Updated under the quiet option as well, so the state is right whether or not a notice
        // was printed.
        ambiguous_ = reason.has_value();
    }

    // A head line for a setting with a parameter; a parameter that begins with "=" gets one
    // more, which the reader steps over.
    static std::string paramline(std::string_view keyword, std::string_view param) {
        // A mark "=" gives "//wxon ==", from which stringparametertext drops one "=" and gets the
        // mark back. A space as delimiter gives a line with only blanks after the keyword, which
        // reads back as a space.
        std::string line = "//" + std::string{keyword} + " ";
        if (param.starts_with("=")) line += "=";
        return line + std::string{param};
    }

    // Writes the settings made on the command line as option lines at the top of the output, so
    // that its reader starts with the same marks. The order is fixed here and does not follow the
    // order of the arguments. Under optrm nothing is written.
    void emitopts() {
        if (s.optmode == 0) return;
        std::vector<std::string> lines;
        if (s.delimset) {
            s.delimset = false;
            lines.push_back(paramline("delim", std::string(1, s.delim)));
        }
        if (s.nathset) {
            s.nathset = false;
            lines.push_back(paramline("nath", std::string(1, s.nath)));
        }
        if (s.capset) {
            s.capset = false;
            lines.emplace_back(s.capon ? "//capon" : "//capoff");
        }
        if (s.wxonset) {
            s.wxonset = false;
            lines.push_back(paramline("wxon", s.wxon));
        }
        if (s.wxoffset) {
            s.wxoffset = false;
            lines.push_back(paramline("wxoff", s.wxoff));
        }
        if (s.seoxset) {
            s.seoxset = false;
            lines.emplace_back("//seox");
        }
        // Sent as untranslated lines, so that the option text is not framed or romanised.
        for (const std::string& line : lines)
            trline(Line{line, "\n"}, false);
    }

    // --- Lines.

    struct Line {
        std::string text;    // without its line end
        std::string ending;  // "\n", or "\r\n" when a carriage return came before it
    };

    // The next line of the input, or nothing at its end. A read takes up to 7,999 bytes, up to
    // and with the first newline; a read that holds a NUL byte, or that fills those 7,999
    // bytes, is refused.
    std::optional<Line> getln() {
        if (at_ >= input_.size()) return std::nullopt;
        std::string_view read = input_.substr(at_, 7999);
        const std::size_t newline = read.find('\n');
        if (newline != none) read = read.substr(0, newline + 1);
        // Only the bytes up to the newline are searched, and this test comes before the length
        // test, so a line that fails both is reported for its NUL byte.
        if (read.find('\0') != none) {
            fatal("line #" + std::to_string(s.lineno) + " holds a NUL byte\n");
        }
        // The newline counts, so the longest line accepted has 7,998 bytes with it.
        if (read.size() >= 7999) fatal("line #" + std::to_string(s.lineno) + " too long\n");
        at_ += read.size();
        // A last line without a newline keeps this default ending, so the output gains a newline
        // there.
        Line line{std::string{read}, "\n"};
        if (line.text.ends_with('\n')) line.text.pop_back();
        // One carriage return is taken off and belongs to the ending; with two, the first stays in
        // the text. A last line that ends in a carriage return without a newline also gets "\r\n".
        if (line.text.ends_with('\r')) {
            line.text.pop_back();
            line.ending = "\r\n";
        }
        return line;
    }

    void mainloop() {
        for (;;) {
            // Counted before the read, so that messages from getln number the line being read,
            // starting at 1.
            ++s.lineno;
            const std::optional<Line> line = getln();
            if (!line) break;
            const std::size_t p = skipblanks(line->text);
            // The test for none must come first, because substr would throw on that position.
            // Blanks before the "//" are allowed.
            if (p == none || line->text.substr(p, 2) != "//") {
                trline(*line, s.trans);
                continue;
            }
            const std::string optext = line->text.substr(p + 2);
            // Whether the option was recognised is not looked at: an unknown one in the input
            // changes nothing and is no error, unlike on the command line.
            const Applied applied = setopt(optext);
            checkambiguity();
            // Judged after the option took effect, so "//optrm" already removes its own line and
            // "//optthru" already writes its own.
            const bool written = s.optmode == 2 || (s.optmode == 1 && !ownoption(optext));
            if (!written) continue;
            // A written "//outwx" leaves the reader outside roman mode: the next line translated
            // begins with the WX-on mark, unless a written "//inwx" comes first.
            if (applied.keyword == "outwx") owedwxon_ = true;
            if (applied.keyword == "inwx") owedwxon_ = false;
            trline(*line, false);
        }
        // The end of input goes through the same flush as a line end, with no bytes of its own.
        trline(std::nullopt, false);
    }

    // --- The line scan.

    struct Gaiji {
        std::string roman;
        Piece type;
    };

    // The gaiji that the two bytes are in the layout in force, or nothing.
    std::optional<Gaiji> gaijilookup(unsigned lead, unsigned trail) const {
        return gaijilookup(lead, trail, s.dosv);
    }

    // The gaiji that the two bytes are in the DOS/V layout (dosv) or the PC-98 layout, or nothing.
    static std::optional<Gaiji> gaijilookup(unsigned lead, unsigned trail, bool dosv) {
        if (!istrailbyte(trail)) return std::nullopt;
        if (dosv) {
            if (lead < 0xF0 || lead > 0xF9) return std::nullopt;
        } else {
            if (lead < 0xEB || lead > 0xF5) return std::nullopt;
            // Nine JIS rows up, by the trail byte.
            unsigned add = 0x04A2;
            if (trail < 0x7F) {
                add = 0x045F;
            } else if (trail <= 0x9E) {
                add = 0x045E;
            } else if (trail <= 0xDD) {
                add = 0x04A1;
            }
            const unsigned code = ((lead << 8) + trail + add) & 0xFFFF;
            lead = code >> 8;
            trail = code & 0xFF;
        }
        if (trail < 0x40) return std::nullopt;
        const int index = (static_cast<int>(lead) - 0xF0) * 192 + (static_cast<int>(trail) - 0x40);
        if (index < 0 || index > 1919) return std::nullopt;
        const kova::SlotEntry& slot = kova::SlotTable[static_cast<std::size_t>(index)];
        const std::string_view roman = slot.roman.view();
        if (roman.starts_with("-")) return std::nullopt;
        return Gaiji{std::string{roman}, slot.jamo != 0 ? Piece::letter : Piece::syllable};
    }

    void trline(const std::optional<Line>& line, bool translate) {
        if (!line) {
            putpiece(std::nullopt, Piece::plain);
            return;
        }
        if (!translate) {
            putpiece(line->text, Piece::plain);
            putpiece(line->ending, Piece::plain);
            return;
        }
        if (owedwxon_) {
            out_ += s.wxon;
            owedwxon_ = false;
        }
        const std::string& text = line->text;
        lookforutf8(text);
        std::size_t i = 0;
        for (;;) {
            std::string asciirun;
            while (i < text.size() && byteof(text[i]) < 0x80)
                asciirun += text[i++];
            if (!asciirun.empty()) putpiece(asciirun, Piece::ascii);
            if (i == text.size()) {
                putpiece(line->ending, Piece::plain);
                return;
            }
            const unsigned b = byteof(text[i]);
            // A half-width katakana, a byte 0xFD to 0xFF, or a lead byte that ends the line, is a
            // piece of one byte; any other byte is a lead byte, which takes the next with it.
            if (iskanabyte(b) || b >= 0xFD || i + 1 == text.size()) {
                putpiece(text.substr(i, 1), Piece::plain);
                i += 1;
                continue;
            }
            lookatcode(b, byteof(text[i + 1]));
            if (const std::optional<Gaiji> g = gaijilookup(b, byteof(text[i + 1]))) {
                putpiece(g->roman, g->type);
            } else {
                putpiece(text.substr(i, 2), Piece::plain);
            }
            i += 2;
        }
    }

    // --- The notices of text that reads as another kind, each once a run and never under q.

    // A double-byte character of a translated line: a gaiji only in the layout not read.
    void lookatcode(unsigned lead, unsigned trail) {
        if (s.quiet) return;
        const unsigned code = lead * 256 + trail;
        if (!s.dosv && !tolddosvcode_ && code >= 0xF59F && code <= 0xF9FC &&
            gaijilookup(lead, trail, true)) {
            err_ += "line #" + zeropadded(s.lineno, 5) + ": " + hex4(code) +
                    " is a gaiji in the DOS/V layout only; is the text DOS/V (-dosv)?\n";
            tolddosvcode_ = true;
        }
        if (s.dosv && !toldpc98code_ && code >= 0xEB9F && code <= 0xEFFC &&
            gaijilookup(lead, trail, false)) {
            err_ += "line #" + zeropadded(s.lineno, 5) + ": " + hex4(code) +
                    " is a gaiji in the PC-98 layout only; is the text PC-98 (without -dosv)?\n";
            toldpc98code_ = true;
        }
    }

    static std::string hex4(unsigned code) {
        std::array<char, 8> buf{};
        std::snprintf(buf.data(), buf.size(), "%04X", code);
        return buf.data();
    }

    // A translated line: valid UTF-8 with two Hangul syllables or more. Each character is
    // decoded from its bits and then held to the rules: the shortest form, no surrogate,
    // nothing beyond U+10FFFF.
    void lookforutf8(std::string_view text) {
        if (s.quiet || toldutf8_) return;
        int hangul = 0;
        for (std::size_t i = 0; i < text.size();) {
            const unsigned b = byteof(text[i]);
            std::size_t length = 1;
            char32_t c = b;
            if (b >= 0x80) {
                if ((b & 0xE0) == 0xC0) {
                    length = 2;
                    c = b & 0x1F;
                } else if ((b & 0xF0) == 0xE0) {
                    length = 3;
                    c = b & 0x0F;
                } else if ((b & 0xF8) == 0xF0) {
                    length = 4;
                    c = b & 0x07;
                } else {
                    return;
                }
                if (i + length > text.size()) return;
                for (std::size_t k = 1; k < length; ++k) {
                    const unsigned t = byteof(text[i + k]);
                    if ((t & 0xC0) != 0x80) return;
                    c = (c << 6) | (t & 0x3F);
                }
                const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
                if (c < shortest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
            }
            if (c >= 0xAC00 && c <= 0xD7A3) ++hangul;
            i += length;
        }
        if (hangul < 2) return;
        err_ += "line #" + zeropadded(s.lineno, 5) +
                " reads as UTF-8 Hangul; veldra reads Shift-JIS (kovaconv -reverse makes KOVA text "
                "of UTF-8)\n";
        toldutf8_ = true;
    }

    // --- The emitter.

    static bool isendofline(std::string_view text) { return text == "\n" || text == "\r\n"; }

    // Puts the pieces in order on their way to the output. At most one of the pending text and the
    // open run holds anything: ASCII text ends the run before it becomes pending, and a letter or
    // syllable releases the pending text before it opens a run.
    void putpiece(const std::optional<std::string>& text, Piece type) {
        if (!text || isendofline(*text)) {
            if (pendingset_) {
                out_ += release(false);
            } else {
                // No text is passed, so a line end does not break the voicing context; the first
                // syllable of the next line can still follow the last one of this line.
                out_ += endrun(std::nullopt);
            }
            if (text) out_ += *text;
            return;
        }
        switch (type) {
            case Piece::letter:
            case Piece::syllable:
                // Must come before addpiece, since the pending text stands before the new run. The
                // argument matters because some text needs a frame only when roman follows it.
                if (pendingset_) out_ += release(true);
                addpiece(*text, type == Piece::letter);
                return;
            case Piece::ascii: {
                // What the run before it ended in, which some of its frames depend on.
                const std::optional<std::string> before = lastletter_;
                out_ += endrun(*text);
                if (pendingset_) {
                    pending_ += *text;
                } else {
                    pending_ = *text;
                    pendingafter_ = before;
                }
                pendingset_ = true;
                return;
            }
            case Piece::plain:
                // Called even when no run is open, because the text may hold a byte pair that
                // breaks the voicing context.
                out_ += endrun(*text);
                if (pendingset_) out_ += release(false);
                out_ += *text;
                return;
        }
    }

    // Whether the pending text is framed; runfollows: a letter or syllable piece releases it.
    bool needsframe(std::string_view text, bool runfollows) const {
        // Digits and most signs can stand bare, so "3.5" passes as it is, while with the default
        // settings "1-2" contains the delimiter and comes out as "[1-2]".
        for (const char c : text) {
            if (isletterbyte(c) || c == s.delim || c == '@') return true;
        }
        if (holds(text, s.wxoff)) return true;
        // Text that the reader of the output, with the same settings, would take for a letter.
        if (holds(text, std::string{s.nath, '0'})) return true;
        // Here the text is harmless alone and is framed because of the letter that ended the run
        // directly before it.
        if (pendingafter_ == "0" && text.starts_with("0")) return true;
        const bool afterfragment =
            pendingafter_ == "k" || pendingafter_ == "p" || pendingafter_ == "s";
        if (s.seox && afterfragment && text.starts_with("_")) return true;
        // A prefix at the end of the text would attach to the roman that follows: by default "2*"
        // is framed before a syllable but not before a line end.
        if (runfollows && text.ends_with(s.nath)) return true;
        return runfollows && s.seox && text.ends_with(std::string{s.nath, '_'});
    }

    // Returns what is written for the pending text and empties it.
    std::string release(bool runfollows) {
        const std::string text = std::move(pending_);
        std::string result;
        // Decided only now, when it is known what follows the text.
        if (!text.empty()) result = needsframe(text, runfollows) ? framed(text) : text;
        // A moved-from string has no fixed content, so it is cleared before it is used again.
        pending_.clear();
        pendingset_ = false;
        pendingafter_.reset();
        return result;
    }

    // A piece of framed text that the WX-on mark follows, with the frame closed and opened
    // again after every "<" that would begin "<ks:" there.
    std::string brokenup(std::string_view piece) const {
        std::string r;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            r += piece[i];
            if (piece[i] != '<') continue;
            // The closing mark is added to the look-ahead because it will stand right after the
            // piece and could complete the sequence. With the default marks "<ks:x" becomes
            // "<][ks:x".
            const std::string ahead = std::string{piece.substr(i, 4)} + s.wxon;
            if (ahead.starts_with("<ks:")) r += s.wxon + s.wxoff;
        }
        return r;
    }

    // Puts text between the WX-off and WX-on marks, leaving blanks at either end outside: " a b "
    // gives " [a b] " by default. Text of blanks alone comes back unchanged.
    std::string framed(std::string_view rest) const {
        std::string r;
        std::size_t lead = skipblanks(rest);
        if (lead == none) lead = rest.size();
        r += rest.substr(0, lead);
        rest.remove_prefix(lead);
        // A WX-on mark inside the text would close the frame early, so the frame is closed before
        // it and the mark is then written once more: "a]b" gives "[a]][b]". Each pass removes at
        // least the mark, which findtext never reports when it is empty, so the loop ends.
        for (std::size_t at; (at = findtext(rest, s.wxon)) != none;) {
            r += s.wxoff;
            r += brokenup(rest.substr(0, at));
            r += s.wxon;
            r += s.wxon;
            rest.remove_prefix(at + s.wxon.size());
        }
        if (rest.empty()) return r;
        // What is left after the last mark may be blanks alone, and these need no frame.
        if (onlyblanks(rest)) return r + std::string{rest};
        r += s.wxoff;
        std::size_t trail = trailingblanks(rest);
        if (trail == none) trail = rest.size();
        r += brokenup(rest.substr(0, trail));
        r += s.wxon;
        r += rest.substr(trail);
        return r;
    }

    // --- The romaniser.

    Syllable split(std::string_view roman) const {
        using namespace kova;
        // Reads the spelling from left to right and cuts off each part as it is found. Under seox
        // the old tables are tried before the usual ones, so their forms win where both match.
        Syllable y;
        std::string_view rest = roman;
        y.initial =
            s.seox ? search(rest, {OldInitialTable, InitialTable}) : search(rest, {InitialTable});
        if (y.initial) rest.remove_prefix(y.initial->form.size());
        const std::optional<Jamo> vowel =
            s.seox ? search(rest, {OldVowelTable, VowelTable}) : search(rest, {VowelTable});
        // An absent initial is no error, as a syllable may begin with its vowel, but a vowel has
        // to be found. This ends the whole run with status 1.
        if (!vowel) fatal("wxgen(): missing table entry, vowel:\"" + std::string{rest} + "\"\n");
        y.vowel = *vowel;
        rest.remove_prefix(vowel->form.size());
        if (rest.empty()) return y;
        // LongFinalTable goes before FinalTable because search stops at the first match; a shorter
        // form found first would leave bytes over and fail the length test below.
        y.patchim = s.seox ? search(rest, {OldFinalTable, LongFinalTable, FinalTable})
                           : search(rest, {LongFinalTable, FinalTable});
        if (!y.patchim) {
            fatal("wxgen(): missing table entry, patchim:\"" + std::string{rest} + "\"\n");
        }
        if (y.patchim->form.size() < rest.size()) fatal("wxgen(): patchim length does not match\n");
        return y;
    }

    // Adds a letter or syllable piece to the open run.
    void addpiece(std::string_view roman, bool isletter) {
        // Stays empty for a letter, whose spelling is written whole after the nath prefix and is
        // not split.
        std::optional<Syllable> y;
        if (!isletter) y = split(roman);
        if (previous_) {
            // The patchim of the syllable before was held back, because its spelling depends on
            // this piece: the variant is written when a syllable without an initial follows,
            // unless norm is set or there is no variant.
            if (previous_->jamoclass == 3) {
                const bool beforevowel =
                    !s.norm && !isletter && !y->initial && !previous_->variant.empty();
                run_ += beforevowel ? previous_->variant : previous_->form;
            }
            // Under capon the capital made at the end of this method marks the boundary instead,
            // so "hak-kyo" becomes "HakKyo".
            if (!s.capon) run_ += s.delim;
        }
        // Taken after the held patchim and the delimiter are written, so that it points at the
        // first byte of this piece.
        const std::size_t start = run_.size();
        if (isletter) {
            run_ += s.nath;
            run_ += roman;
            // Class 4 keeps this entry from being written again as a patchim, and the false flag
            // makes an initial after a letter keep its plain form.
            previous_ = Jamo{std::string{roman}, "", false, 4};
            lastletter_ = std::string{roman};
        } else {
            if (y->initial) {
                const Jamo& initial = *y->initial;
                // The neighbour inside the run comes first; at the start of a run the last jamo of
                // an earlier run serves, if no break has cleared it.
                const std::optional<Jamo>& context = previous_ ? previous_ : carried_;
                if (!context || s.norm || !context->voicesnext) {
                    run_ += initial.form;
                } else if (initial.form == "r") {
                    // An "r" takes its variant only after the patchim "l" or "n". In any other
                    // voicing context, after a vowel for instance, it stays as it is.
                    const bool afterln =
                        context->jamoclass == 3 && (context->form == "l" || context->form == "n");
                    run_ += afterln ? initial.variant : initial.form;
                } else {
                    run_ += initial.variant.empty() ? initial.form : initial.variant;
                }
            }
            run_ += y->vowel.form;
            // A patchim is remembered here but not yet written; the next piece or endrun writes
            // it.
            previous_ = y->patchim ? *y->patchim : y->vowel;
            lastletter_.reset();
        }
        // For a letter this byte is the nath prefix, which stays the same unless it is itself a
        // small letter.
        if (s.capon) run_[start] = raised(run_[start]);
        written_ = true;
    }

    bool contextbreak(std::string_view text) const {
        // Full stop and comma, in ASCII and in their full-width Shift_JIS forms, break the context
        // in every mode.
        std::vector<std::string_view> breaks{".", ",", "\x81\x44", "\x81\x43"};
        // Blanks, the full-width one included, break it unless vvoice is set. That is the
        // difference between "hak-kyo ka-seo" and "hak-kyo ga-seo".
        if (!s.vvoice) breaks.insert(breaks.end(), {" ", "\t", "\x81\x40"});
        for (std::string_view b : breaks) {
            if (holds(text, b)) return true;
        }
        return false;
    }

    // Ends the open run and returns its text; text is what follows the run.
    std::string endrun(const std::optional<std::string>& text) {
        std::string result;
        if (written_) {
            written_ = false;
            // previous_ has a value whenever written_ is true, as addpiece sets both and this
            // method clears both. A patchim at the end of a run has no vowel after it and takes
            // its plain form.
            if (previous_->jamoclass == 3) run_ += previous_->form;
            // Replaced only when a run was really open, so text between two runs leaves the
            // earlier context in place unless the break test below clears it.
            carried_ = previous_;
            result = run_;
        }
        run_.clear();
        previous_.reset();
        lastletter_.reset();
        if (text && contextbreak(*text)) carried_.reset();
        return result;
    }

    std::string_view input_;
    std::size_t at_ = 0;
    std::string out_;
    std::string err_;
    bool ambiguous_ = false;
    bool owedwxon_ = false;
    bool tolddosvcode_ = false;  // the notices of wrong text, written already
    bool toldpc98code_ = false;
    bool toldutf8_ = false;
    // The emitter's pending ascii text.
    std::string pending_;
    bool pendingset_ = false;
    std::optional<std::string> pendingafter_;  // the letter that ended the run before it
    // The romaniser.
    std::string run_;
    // True while the open run holds at least one piece.
    bool written_ = false;
    // The last jamo of the open run; when it is a patchim, it is not yet in run_.
    std::optional<Jamo> previous_;
    // The last jamo of the run that ended last, kept across text and line ends until contextbreak
    // finds a break.
    std::optional<Jamo> carried_;
    std::optional<std::string> lastletter_;  // the open run's last piece, when a letter
};

// The keywords in the order they are tried.
const std::vector<Option> options{
    {"kw", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.kw = true;
         return true;
     }},
    {"jh", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.jh = true;
         return true;
     }},
    {"an", Param::none,
     [](Veldra& v, const Parameter&) {
         // Sets both KS marks as a pair. The kh option, "//kson" and "//ksoff" write the same
         // fields, so the one given last wins.
         v.s.kson = "[:";
         v.s.ksoff = ":]";
         v.s.an = true;
         return true;
     }},
    {"kh", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.kson = "{";
         v.s.ksoff = "}";
         v.s.kh = true;
         return true;
     }},
    {"capon", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.capon = true;
         v.s.capset = true;
         return true;
     }},
    {"capoff", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.capon = false;
         v.s.capset = true;
         return true;
     }},
    {"jnew", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.jnew = true;
         return true;
     }},
    {"dump", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.dump = true;
         return true;
     }},
    {"q", Param::none,
     [](Veldra& v, const Parameter&) {
         // Silences the notices from this point on, and no option in the table turns it off again.
         v.s.quiet = true;
         return true;
     }},
    {"jold", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.jnew = false;
         return true;
     }},
    {"vtrig", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.vtrig = true;
         return true;
     }},
    {"ntrig", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.vtrig = false;
         return true;
     }},
    {"vvoice", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.vvoice = true;
         return true;
     }},
    {"nvoice", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.vvoice = false;
         return true;
     }},
    {"norm", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.norm = true;
         return true;
     }},
    {"seox", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.seox = true;
         v.s.seoxset = true;
         return true;
     }},
    {"dosv", Param::none,
     [](Veldra& v, const Parameter&) {
         // No option returns to the 98 layout. In the input, the change holds from the next line
         // on.
         v.s.dosv = true;
         return true;
     }},
    {"notra", Param::none,
     [](Veldra& v, const Parameter&) {
         // Option lines are still obeyed while translation is off, so a later "//trans" can turn
         // it on again.
         v.s.trans = false;
         return true;
     }},
    {"trans", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.trans = true;
         return true;
     }},
    {"inwx", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.inwx = true;
         return true;
     }},
    {"outwx", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.inwx = false;
         return true;
     }},
    {"optrm", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.optmode = 0;
         return true;
     }},
    {"optdft", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.optmode = 1;
         return true;
     }},
    {"optthru", Param::none,
     [](Veldra& v, const Parameter&) {
         v.s.optmode = 2;
         return true;
     }},
    {"delim", Param::character,
     [](Veldra& v, const Parameter& p) {
         // Without a byte the delimiter becomes a space, since characterparameter skips blanks and
         // cannot return one itself.
         v.s.delim = p.character.value_or(' ');
         v.s.delimset = true;
         return true;
     }},
    {"nath", Param::character,
     [](Veldra& v, const Parameter& p) {
         // Without a byte the prefix keeps its old value. On the command line the refusal ends the
         // run as an unknown option; in the input the line has no effect.
         if (!p.character) return false;
         v.s.nath = *p.character;
         v.s.nathset = true;
         return true;
     }},
    {"wxon", Param::string,
     [](Veldra& v, const Parameter& p) {
         // The label is what messages show after "//", so an overlong mark is reported as "//opt
         // wxon".
         v.strparam(v.s.wxon, p.text, "opt wxon");
         v.s.wxonset = true;
         return true;
     }},
    {"wxoff", Param::string,
     [](Veldra& v, const Parameter& p) {
         v.strparam(v.s.wxoff, p.text, "opt wxoff");
         v.s.wxoffset = true;
         return true;
     }},
    {"kson", Param::string,
     [](Veldra& v, const Parameter& p) {
         v.strparam(v.s.kson, p.text, "opt kson");
         v.s.ksonset = true;
         return true;
     }},
    {"ksoff", Param::string,
     [](Veldra& v, const Parameter& p) {
         v.strparam(v.s.ksoff, p.text, "opt ksoff");
         v.s.ksoffset = true;
         return true;
     }},
};

Veldra::Applied Veldra::setopt(std::string_view text) {
    // Matching is by prefix, but no keyword in the table begins another, so at most one row fits a
    // given text.
    for (const Option& row : options) {
        if (!keywordmatch(row.keyword, text)) continue;
        const std::string_view rest = text.substr(row.keyword.size());
        Parameter p;
        if (row.param == Param::character) p.character = characterparameter(rest);
        if (row.param == Param::string) p.text = stringparametertext(rest);
        // The keyword is returned even if the effect refuses; it points to text in the table and
        // so stays valid after the option line is gone.
        return {row.effect(*this, p), row.keyword};
    }
    return {};
}

}  // namespace

// Builds a new Veldra for each call, so no setting or context passes from one run to the next. The
// input has to stay valid only until the call returns.
Run referenceveldra(const std::vector<std::string>& args, std::string_view input) {
    Veldra v(input);
    return v.run(args);
}

}  // namespace reference
