#include "veldra/ambiguity.hpp"

#include <algorithm>
#include <array>

#include "common/bytes.hpp"

namespace veldra {
namespace {

// What the rules below look at: the four texts that oskant must tell apart from the rest.
struct Texts {
    std::string_view on;
    std::string_view off;
    char delim;
    char nath;
    bool seox;
};

bool holds(std::string_view s, char c) {
    return s.find(c) != std::string_view::npos;
}

bool holdsletter(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return kova::isletter(static_cast<unsigned char>(c)); });
}

bool holdshigh(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool beginswith(std::string_view s, char c) {
    return !s.empty() && s.front() == c;
}

// A single byte that oskant reads as part of roman text, or that ends the line it stands in.
bool readsasroman(char c) {
    return kova::isletter(static_cast<unsigned char>(c)) || c == '0' || c == '@';
}

// A text that makes a line of veldra's output read as an option line: the mark "/" before text
// that begins with "/", or a mark that begins with "//" itself.
bool opensoptionline(std::string_view mark) {
    return mark == "/" || mark.starts_with("//");
}

// Whether text that ends in a beginning of mark, followed by the mark, reads back as it was. The
// reader finds the mark at its first place in those bytes, early by the part that the text and
// the mark share; what it then reads as text is the mark's end instead of the text's. The two
// are the same only where the mark repeats with that shift (">>" after ">").
bool overlapsitself(std::string_view mark) {
    for (std::size_t k = 1; k < mark.size(); ++k) {
        const bool shared = mark.ends_with(mark.substr(0, k));  // text "...x" + mark, sharing k
        if (shared && mark.substr(k) != mark.substr(0, mark.size() - k)) return true;
    }
    return false;
}

// The second of two WX-on marks, which stands in roman mode, is followed by the WX-off mark. Where
// it ends in a beginning of the WX-off mark that the mark repeats after (it has that period),
// the reader finds the WX-off mark early, and reads its end as text instead of the end of the
// WX-on mark; the two differ unless the mark also ends as it begins.
bool runsinto(std::string_view on, std::string_view off) {
    for (std::size_t m = 1; m < off.size() && m <= on.size(); ++m) {
        const std::string_view start = off.substr(0, m);
        const bool early = on.ends_with(start) && off.substr(m) == off.substr(0, off.size() - m);
        if (early && !off.ends_with(start)) return true;
    }
    return false;
}

bool islineend(char c) {
    return c == '\n' || c == '\r';
}

bool endsline(std::string_view mark) {
    return holds(mark, '\n') || mark.ends_with('\r');
}

struct Rule {
    std::string_view reason;
    bool (*applies)(const Texts&);
};

// Each rule names one way in which oskant's reading of the output parts from what veldra meant
// by it; tests show a document for each. Where none applies, every document comes back.
constexpr std::array rules{
    // oskant finds the WX-off mark in roman mode, and the WX-on mark outside it, wherever they
    // stand in the bytes; an empty mark stands everywhere.
    Rule{"the WX-on mark is empty", [](const Texts& t) { return t.on.empty(); }},
    Rule{"the WX-off mark is empty", [](const Texts& t) { return t.off.empty(); }},
    Rule{"the WX-on and WX-off marks are equal", [](const Texts& t) { return t.on == t.off; }},
    // A WX-on mark in framed text is written twice, and the second stands in roman mode.
    Rule{"the WX-on mark holds the WX-off mark",
         [](const Texts& t) { return t.on.find(t.off) != std::string_view::npos; }},
    Rule{"the WX-off mark begins with the WX-on mark",
         [](const Texts& t) { return t.off.starts_with(t.on); }},
    Rule{"the WX-on mark overlaps itself", [](const Texts& t) { return overlapsitself(t.on); }},
    Rule{"the WX-on mark ends in a beginning of the WX-off mark",
         [](const Texts& t) { return runsinto(t.on, t.off); }},
    // oskant reads a double-byte character before it looks for a mark; and the WX-off mark is
    // looked for at every byte of the text in roman mode, katakana and kanji among it.
    Rule{"the WX-on mark begins with a lead byte",
         [](const Texts& t) {
             return !t.on.empty() && kova::islead(static_cast<unsigned char>(t.on.front()));
         }},
    Rule{"the WX-off mark holds a byte from 0x80 up",
         [](const Texts& t) { return holdshigh(t.off); }},
    // A second WX-on mark stands in roman mode, where its letters are read as roman; the WX-off
    // mark is looked for in roman text and joins the word before it.
    Rule{"the WX-on mark holds a letter", [](const Texts& t) { return holdsletter(t.on); }},
    Rule{"the WX-off mark holds a letter", [](const Texts& t) { return holdsletter(t.off); }},
    // The prefix before a letter makes a letter of what follows it; the WX-off mark is found
    // where a letter's prefix stands.
    Rule{"the WX-on mark holds the nathsori prefix",
         [](const Texts& t) { return holds(t.on, t.nath); }},
    Rule{"the WX-off mark holds the nathsori prefix",
         [](const Texts& t) { return holds(t.off, t.nath); }},
    // A delimiter after a syllable is passed over before the WX-off mark is looked for.
    Rule{"the WX-off mark begins with the delimiter",
         [](const Texts& t) { return beginswith(t.off, t.delim); }},
    // Roman text before the WX-off mark goes on into it: "0" after the letter "0", "@" after a
    // vowel, "_" after the letters k, p and s with old letters.
    Rule{"the WX-off mark begins with \"0\"",
         [](const Texts& t) { return beginswith(t.off, '0'); }},
    Rule{"the WX-off mark begins with \"@\"",
         [](const Texts& t) { return beginswith(t.off, '@'); }},
    Rule{"the WX-off mark begins with \"_\" and old letters are on",
         [](const Texts& t) { return t.seox && beginswith(t.off, '_'); }},
    Rule{"the WX-on mark holds \"@\" and old letters are on",
         [](const Texts& t) { return t.seox && holds(t.on, '@'); }},
    // "<ks:" and two hex numbers are copied as a KS escape, nine bytes at a time.
    Rule{"the WX-off mark is \"<\"", [](const Texts& t) { return t.off == "<"; }},
    Rule{"the nathsori prefix is \"<\"", [](const Texts& t) { return t.nath == '<'; }},
    // A line whose first bytes are "//" is an option line.
    Rule{"the WX-off mark is \"/\" or begins with \"//\"",
         [](const Texts& t) { return opensoptionline(t.off); }},
    Rule{"the WX-on mark is \"/\" or begins with \"//\"",
         [](const Texts& t) { return opensoptionline(t.on); }},
    // A carriage return before the newline belongs to the line end, also that of the head line
    // that hands a setting on; a newline ends the line.
    Rule{"a WX mark holds a newline or ends in a carriage return",
         [](const Texts& t) { return endsline(t.on) || endsline(t.off); }},
    Rule{"the delimiter or the nathsori prefix is a newline or a carriage return",
         [](const Texts& t) { return islineend(t.delim) || islineend(t.nath); }},
    // The delimiter and the prefix must stand apart from roman text, from each other and from
    // what follows a syllable.
    Rule{"the delimiter is a blank",
         [](const Texts& t) { return kova::isblank(static_cast<unsigned char>(t.delim)); }},
    Rule{"the delimiter is a letter, \"0\" or \"@\"",
         [](const Texts& t) { return readsasroman(t.delim); }},
    Rule{"the nathsori prefix is a letter, \"0\" or \"@\"",
         [](const Texts& t) { return readsasroman(t.nath); }},
    Rule{"the delimiter and the nathsori prefix are equal",
         [](const Texts& t) { return t.delim == t.nath; }},
    Rule{"the delimiter is a byte from 0x80 up",
         [](const Texts& t) { return static_cast<unsigned char>(t.delim) >= 0x80; }},
    Rule{"the nathsori prefix is a byte from 0x80 up",
         [](const Texts& t) { return static_cast<unsigned char>(t.nath) >= 0x80; }},
    Rule{"the delimiter is \"_\" and old letters are on",
         [](const Texts& t) { return t.seox && t.delim == '_'; }},
    Rule{"the nathsori prefix is \"_\" and old letters are on",
         [](const Texts& t) { return t.seox && t.nath == '_'; }},
};

}  // namespace

std::optional<std::string_view> ambiguity(const kova::FilterSettings& s) {
    const Texts t{s.wxon.view(), s.wxoff.view(), s.delim, s.nath, s.seox};
    for (const Rule& rule : rules) {
        if (rule.applies(t)) return rule.reason;
    }
    return std::nullopt;
}

}  // namespace veldra
