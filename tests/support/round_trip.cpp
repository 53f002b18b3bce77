#include "tests/support/round_trip.hpp"

#include <array>
#include <memory>

#include "common/kova.hpp"
#include "common/option_lines.hpp"
#include "common/options.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"
#include "oskant/oskant.hpp"
#include "veldra/ambiguity.hpp"
#include "veldra/veldra.hpp"

namespace testsupport {
namespace {

using Runner = int (*)(std::span<const std::string_view>, kova::ByteSource&, kova::ByteSink&,
                       kova::ByteSink&);

// Calls the program's entry point in this process, without a shell or files. views only point into
// args, which outlives the call; the texts are moved out once the runner has returned.
FilterRun runcore(Runner runner, const std::vector<std::string>& args, std::string_view input) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    kova::MemorySource in(input);
    kova::StringSink out;
    kova::StringSink err;
    FilterRun run;
    run.status = runner(views, in, out, err);
    run.out = std::move(out.text);
    run.err = std::move(err.text);
    return run;
}

bool isoptionline(std::string_view line) {
    const std::size_t text = line.find_first_not_of(" \t");
    return text != std::string_view::npos && line.substr(text).starts_with("//");
}

// Bytes that marks, delimiters and prefixes are mostly made of: those that are neither letters
// nor blanks, which draw no notice by themselves.
constexpr std::string_view MarkBytes = "[]<>{}()!|/\\-_*#@=+:;,.0123456789'\"%&^$~?`";

// ASCII text that sets the rules against each other: roman, digits after letters, KS escapes and
// their pieces, the option-line slashes, blanks and punctuation.
constexpr std::array<std::string_view, 40> Words{
    "Seoul", "KBS",  "AI",   "Ka",   "x",   "ng",  "a", "e",     "0",     "00",
    "_",     "@",    "1996", "<ks:", "<ks", "ks:", "<", "b0a1>", "00 1 ", ":",
    "/",     "//",   " ",    "  ",   "\t",  ".",   ",", "(1-2)", "1+2",   "5*0",
    "a]b",   "x[1]", "[",    "]",    "<<",  ">>",  "-", "*_",    "\r",    "~"};

// Double-byte characters that are gaiji in neither layout, among them those that break the
// voicing (the full-width full stop, comma and space) and pairs of a lead byte with a byte that
// is no trail byte; single bytes from 0x80 up that begin no character.
constexpr std::array<std::string_view, 14> Plain{"\x88\x9f",
                                                 "\x93\xfa",
                                                 "\x81\x40",
                                                 "\x81\x42",
                                                 "\x81\x43",
                                                 "\x81\x44",
                                                 "\x88"
                                                 "A",
                                                 "\xe0\x40",
                                                 "\xec"
                                                 "1",
                                                 "\xf1\x7f",
                                                 "\xeb\xfd",
                                                 "\xa1",
                                                 "\xdf",
                                                 "\xfd"};

// The roman forms of the gaiji that test the frames and the parse most: letters that text after
// them can lengthen, vowel-initial syllables, patchim that a vowel turns into their variant.
constexpr std::array<std::string_view, 14> Telling{"0",  "k",  "p",   "s",   "ks", "a",   "i",
                                                   "eo", "an", "kal", "kak", "ka", "han", "sa"};

const std::vector<int>& gaijislots() {
    static const std::vector<int> slots = [] {
        std::vector<int> v;
        for (int i = 0; i < kova::slotcount; ++i) {
            if (kova::SlotTable[static_cast<std::size_t>(i)].hangul != 0) v.push_back(i);
        }
        return v;
    }();
    return slots;
}

// A letter and a syllable may share a roman form, so letter decides between them; a nonzero jamo
// marks a letter. The lowest matching slot wins, and -1 means none.
int slotof(std::string_view roman, bool letter) {
    for (int i = 0; i < kova::slotcount; ++i) {
        const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
        if (e.hangul != 0 && e.roman.view() == roman && (e.jamo != 0) == letter) return i;
    }
    return -1;
}

std::string codeof(int slot, bool dosv) {
    const kova::GaijiCode code = dosv ? kova::slotcode(slot) : kova::topc98(kova::slotcode(slot));
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

class Maker {
  public:
    Maker(Choices& choices) : c_(choices), err_(sink_) {}

    // About one line in six is an option line. The first line is made even when the choices have
    // run out; later ones stop there. case_ is moved out at the end, so a maker is good for one
    // case.
    RoundTripCase make(int lines) {
        settings();
        for (int i = 0; i < lines && !(c_.done() && i > 0); ++i) {
            if (c_.pick(6) == 0) {
                optionline();
            } else {
                textline();
            }
        }
        return std::move(case_);
    }

  private:
    bool chance(unsigned n) { return c_.pick(n) == 0; }

    // One byte of a mark, a delimiter or a prefix: mostly one that draws no notice.
    char markbyte() {
        switch (c_.pick(24)) {
            case 0:
                return static_cast<char>('a' + c_.pick(26));
            case 1:
                return "\xa1\x81\xfd\xe0"[c_.pick(4)];
            case 2:
                return "\r\x0b\x01"[c_.pick(3)];
            default:
                return MarkBytes[c_.pick(MarkBytes.size())];
        }
    }
    // A mark of 0 to 19 bytes: now and then one that repeats a piece or begins as the other
    // mark does, which the rules of overlap are about.
    std::string mark(const std::string& other) {
        std::string m;
        switch (c_.pick(16)) {
            case 0:
                break;
            case 1: {
                const std::string piece{markbyte(), markbyte()};
                // A period of 1 repeats the first byte, 2 alternates both: with "ab" and n = 3
                // this gives "aaa" or "aba", marks that overlap themselves.
                const unsigned period = 1 + c_.pick(2);
                for (unsigned i = 0, n = 2 + c_.pick(5); i < n; ++i)
                    m += piece[i % period];
                break;
            }
            case 2:
                // The new mark ends as the other one begins: with other "<<x" and a cut of 2, "["
                // becomes "[<<", so the end of one can be read as the start of the other.
                m = std::string{markbyte()} + other.substr(0, c_.pick(4));
                break;
            case 3:
                for (unsigned i = 0, n = 4 + c_.pick(16); i < n; ++i)
                    m += markbyte();
                break;
            default:
                for (unsigned i = 0, n = 1 + c_.pick(3); i < n; ++i)
                    m += markbyte();
        }
        return m.substr(0, kova::Mark::maxsize);
    }
    // A delimiter or prefix: any printable byte, though mostly one that draws no notice.
    char printable() {
        return chance(4) ? static_cast<char>(0x21 + c_.pick(94))
                         : MarkBytes[c_.pick(MarkBytes.size())];
    }

    void apply(std::string_view option) { kova::setopt(s_, option, err_); }

    // Records the argument with its dash but applies it without, as setopt gets the bare option.
    // Applying it at once keeps s_ up to date for the draws that follow.
    void argument(const std::string& arg) {
        case_.veldraargs.push_back(arg);
        apply(std::string_view{arg}.substr(1));
    }

    void settings() {
        const unsigned caps = c_.pick(3);
        if (caps == 1) argument("-capon");
        if (caps == 2) argument("-capoff");
        if (chance(4)) argument("-vvoice");
        if (chance(6)) argument("-norm");
        if (chance(5)) argument("-seox");
        if (chance(5)) argument("-optthru");
        if (chance(5)) {
            argument("-dosv");
            vdosv_ = true;
        }
        // Drawn apart from veldra's -dosv, so gaiji may go in under one layout and come back under
        // the other.
        if (chance(4)) {
            case_.oskantargs.emplace_back("-dosv");
            odosv_ = true;
        }
        if (chance(2)) argument(chance(12) ? "-delim" : std::string{"-delim="} + printable());
        if (chance(2)) argument(std::string{"-nath="} + printable());
        if (chance(2)) argument("-wxon=" + mark(std::string{s_.wxoff.view()}));
        // s_ already holds a wxon drawn just above, so mark can build an overlap with the value in
        // force rather than the default.
        if (chance(2)) argument("-wxoff=" + mark(std::string{s_.wxon.view()}));
    }

    void optionline() {
        static constexpr std::array<std::string_view, 25> Keywords{
            "notra", "trans", "dosv", "vvoice", "nvoice", "norm",     "optdft", "optthru", "dump",
            "q",     "outwx", "inwx", "capon",  "capoff", "seox",     "kw",     "an",      "kh",
            "jnew",  "hello", "",     "OutWx",  "Trans",  "dosvkova", "silent"};
        std::string option;
        switch (c_.pick(10)) {
            case 0:
                option = std::string{"delim "} + printable();
                break;
            case 1:
                option = std::string{"nath "} + printable();
                break;
            case 2: {
                std::string m = mark(std::string{s_.wxon.view()});
                if (!m.empty() && m.back() == '\r') m.back() = '!';  // the line end would take it
                option = (c_.pick(2) == 0 ? "wxon " : "wxoff ") + m;
                break;
            }
            case 4:
                option = std::string{"kson "} + markbyte();
                break;
            default:
                option = Keywords[c_.pick(Keywords.size())];
        }
        for (char& ch : option) {
            // A line feed would end the option line early and turn its rest into a text line that
            // expected knows nothing of.
            if (ch == '\n') ch = '!';
        }
        const std::string_view keyword = kova::optionkeyword(option);
        apply(option);
        // Both programs apply every option line; oskant learns the layout only when veldra passes
        // the line on, which it does under optthru.
        if (keyword == "dosv") {
            vdosv_ = true;
            if (s_.optmode == kova::optthru) odosv_ = true;
        }
        const std::string line = (chance(8) ? "  //" : "//") + option;
        case_.document += line + ending();
    }

    // Builds one line twice: in is what veldra reads, out what oskant should give back. They
    // differ only in the codes of gaiji and in the CR that a CR LF end leaves on out.
    void textline() {
        std::string in;
        std::string out;  // what oskant gives back
        const bool translated = s_.trans;
        const unsigned pieces = 1 + c_.pick(8);
        for (unsigned p = 0; p < pieces; ++p) {
            const unsigned what = c_.pick(10);
            if (what < 4) {
                for (unsigned k = 0, n = 1 + c_.pick(4); k < n; ++k) {
                    int slot = -1;
                    if (chance(3)) {
                        const std::string_view roman = Telling[c_.pick(Telling.size())];
                        slot = slotof(roman, chance(2));
                        // When the drawn kind has no such roman form, the other is tried. An entry
                        // of Telling therefore needs a gaiji of at least one kind, since codeof
                        // takes the slot unchecked.
                        if (slot < 0) slot = slotof(roman, false);
                        if (slot < 0) slot = slotof(roman, true);
                    } else {
                        slot = gaijislots()[c_.pick(static_cast<unsigned>(gaijislots().size()))];
                    }
                    in += codeof(slot, vdosv_);
                    // Translated gaiji pass through roman and come back in oskant's layout; with
                    // trans off they are expected back as the bytes that went in.
                    out += codeof(slot, translated ? odosv_ : vdosv_);
                }
                continue;
            }
            std::string bytes;
            if (what < 8) {
                switch (c_.pick(6)) {
                    case 0:
                        bytes = s_.wxon.view();
                        break;
                    case 1:
                        bytes = s_.wxoff.view();
                        break;
                    case 2: {
                        const std::string_view m = chance(2) ? s_.wxon.view() : s_.wxoff.view();
                        // cut runs from 0 to the full size. The mark "<<x" cut at 1 gives "<" or
                        // "<x", its beginning or its rest; an empty mark gives nothing.
                        const std::size_t cut = c_.pick(static_cast<unsigned>(m.size() + 1));
                        bytes = chance(2) ? m.substr(0, cut) : m.substr(cut);
                        break;
                    }
                    case 3:
                        bytes = chance(2) ? s_.delim : s_.nath;
                        break;
                    default:
                        bytes = Words[c_.pick(Words.size())];
                }
                // Marks may hold bytes from 0x80 up, which could pair with the byte after them,
                // and a line feed would split the line. Replacing them before bytes joins in and
                // out keeps both sides equal.
                for (char& ch : bytes) {  // the ASCII text of a line
                    if (static_cast<unsigned char>(ch) >= 0x80 || ch == '\n' || ch == '\0')
                        ch = '?';
                }
            } else {
                bytes = Plain[c_.pick(Plain.size())];
            }
            in += bytes;
            out += bytes;
        }
        // A text line is no option line.
        if (isoptionline(in)) {
            // Pieces such as "/" and "/" can meet at the start of a line. An x put before both
            // strings keeps the line among those that textlines returns, in step with expected.
            in.insert(0, "x");
            out.insert(0, "x");
        }
        const std::string end = ending();
        case_.document += in + end;
        // textlines cuts at the line feed only, so the CR of a CR LF end stays in the line that
        // comes back.
        if (end == "\r\n") out += '\r';
        case_.expected.push_back(out);
    }

    std::string ending() { return chance(5) ? "\r\n" : "\n"; }

    Choices& c_;
    kova::StringSink sink_;
    kova::OutBuffer err_;
    kova::FilterSettings s_;  // veldra's settings as the document stands
    bool vdosv_ = false;      // the layout veldra reads
    bool odosv_ = false;      // the layout oskant writes
    RoundTripCase case_;
};

}  // namespace

FilterRun runveldra(const std::vector<std::string>& args, std::string_view input) {
    return runcore(veldra::runveldra, args, input);
}

FilterRun runoskant(const std::vector<std::string>& args, std::string_view input) {
    return runcore(oskant::runoskant, args, input);
}

// Option lines are left out, as whether they pass through depends on veldra's settings. Empty
// lines count, CRs stay, and a last line needs no line feed: "a", "//q", an empty line and "b"
// give "a", "" and "b".
std::vector<std::string> textlines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        if (!isoptionline(line)) lines.emplace_back(line);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return lines;
}

std::string shown(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            s += ch;
        } else {
            s.append("\\x").append(1, hex[b >> 4]).append(1, hex[b & 15]);
        }
    }
    return s;
}

// An n of 0 or 1 gives 0 and uses up nothing. In byte mode it takes as many bytes as n needs: one
// up to 256, two up to 65536. With n = 300, the bytes 0x01 0x30 make 304, which gives 4. Bytes
// that have run out count as 0, so choices then fall to their first case.
unsigned Choices::pick(unsigned n) {
    if (n <= 1) return 0;
    if (rng_ != nullptr) return std::uniform_int_distribution<unsigned>(0, n - 1)(*rng_);
    unsigned v = 0;
    for (unsigned range = 1; range < n; range <<= 8)
        v = v << 8 | (at_ < bytes_.size() ? bytes_[at_++] : 0U);
    return v % n;
}

RoundTripCase makeroundtrip(Choices& choices, int lines) {
    // The maker holds an output buffer; it lives on the heap, not on the caller's stack.
    const auto maker = std::make_unique<Maker>(choices);
    return maker->make(lines);
}

// Follows the settings through the document, asking after the arguments and again after each
// option line, since a later option may cause or remove an ambiguity. A single one is enough for
// true.
bool drawsnotice(const RoundTripCase& c) {
    kova::FilterSettings s;
    kova::StringSink sink;
    kova::OutBuffer err(sink);
    for (const std::string& arg : c.veldraargs)
        kova::setopt(s, std::string_view{arg}.substr(1), err);
    if (veldra::ambiguity(s)) return true;
    std::string_view rest = c.document;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        const std::size_t size = nl == std::string_view::npos ? rest.size() : nl + 1;
        std::string_view text = rest.substr(0, nl == std::string_view::npos ? size : nl);
        // The CR belongs to the line end and would otherwise become part of an option's value,
        // such as the mark of wxon.
        if (text.ends_with('\r')) text.remove_suffix(1);
        rest.remove_prefix(size);
        const std::size_t optext = kova::optiontext(text);
        if (optext == kova::none) continue;
        kova::setopt(s, text.substr(optext), err);
        if (veldra::ambiguity(s)) return true;
    }
    return false;
}

std::optional<std::string> checkroundtrip(const RoundTripCase& c) {
    std::string where = "veldra";
    for (const std::string& a : c.veldraargs)
        where += " '" + shown(a) + "'";
    where += " | oskant";
    for (const std::string& a : c.oskantargs)
        where += " " + a;
    where += ": ";
    const bool notice = drawsnotice(c);
    const FilterRun roman = runveldra(c.veldraargs, c.document);
    // veldra may write to err only when a notice is due; oskant must stay silent either way.
    if (roman.status != 0 || (!notice && !roman.err.empty())) {
        return where + "veldra status " + std::to_string(roman.status) + ": " + shown(roman.err);
    }
    const FilterRun back = runoskant(c.oskantargs, roman.out);
    if (back.status != 0 || !back.err.empty()) {
        return where + "oskant status " + std::to_string(back.status) + ": " + shown(back.err);
    }
    // Under ambiguous settings the text need not come back unchanged, so the checks end with the
    // statuses and oskant's silence.
    if (notice) return std::nullopt;
    const std::vector<std::string> got = textlines(back.out);
    // Stops at the first difference or at the end of the shorter list. The case passes only if
    // both lists end there, so missing and extra lines fail too.
    std::size_t i = 0;
    while (i < got.size() && i < c.expected.size() && got[i] == c.expected[i])
        ++i;
    if (i == got.size() && i == c.expected.size()) return std::nullopt;
    const std::vector<std::string> roman_lines = textlines(roman.out);
    return where + "text line " + std::to_string(i + 1) +
           " differs\n  sent:  " + (i < c.expected.size() ? shown(c.expected[i]) : "(none)") +
           "\n  roman: " + (i < roman_lines.size() ? shown(roman_lines[i]) : "(none)") +
           "\n  back:  " + (i < got.size() ? shown(got[i]) : "(none)") +
           "\n  document: " + shown(c.document) + "\n";
}

}  // namespace testsupport
