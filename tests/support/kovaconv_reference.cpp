#include "tests/support/kovaconv_reference.hpp"

#include <algorithm>
#include <cstdio>

#include "common/kova.hpp"
#include "kovaconv/cp932_table.hpp"
#include "tests/support/utf8_text.hpp"

namespace testsupport {
namespace {

// A Shift-JIS code as the JIS row and cell it stands for, both from 1.
struct RowCell {
    int row;
    int cell;
};

// One lead byte covers two rows of 94 cells: trail bytes from 0x9F up belong to the even row, the
// others to the odd one, where 0x7F is left out and the cells after it move down by one. 0xEB9F
// gives pair 42, hence row 86, cell 1.
RowCell rowcell(unsigned code) {
    const int lead = static_cast<int>(code >> 8);
    const int trail = static_cast<int>(code & 0xFF);
    const int pair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;  // rows 2 * pair + 1 and + 2
    if (trail >= 0x9F) return {2 * pair + 2, trail - 0x9E};
    return {2 * pair + 1, trail - 0x3F - (trail > 0x7F ? 1 : 0)};
}

// The inverse of rowcell. Row 95, cell 1 gives lead 48 + 0xC0 = 0xF0 and trail 0x40; cell 64 of an
// odd row gives 0x80, stepping over 0x7F. Rows above 120 give a lead past 0xFC, which the range
// check in referencegaiji turns away.
unsigned sjis(RowCell rc) {
    const int lead = (rc.row + 1) / 2 + (rc.row <= 62 ? 0x80 : 0xC0);
    const int trail = rc.row % 2 == 1 ? rc.cell + 0x3F + (rc.cell >= 64 ? 1 : 0) : rc.cell + 0x9E;
    return static_cast<unsigned>(lead << 8 | trail);
}

constexpr int layoutrows = 9;  // the PC-98 layout stands nine rows below the DOS/V one

bool islead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool istrail(unsigned b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Searches pairs, sorted by from, for key.
template <typename Pairs>
const kovaconv::cp932::Pair* find(const Pairs& pairs, unsigned key) {
    const auto it =
        std::lower_bound(pairs.begin(), pairs.end(), key,
                         [](const kovaconv::cp932::Pair& p, unsigned k) { return p.from < k; });
    // When key is missing, lower_bound stops at a larger pair or at the end, so only an exact
    // match counts.
    return it != pairs.end() && it->from == key ? &*it : nullptr;
}

char32_t cp932character(unsigned code) {
    const kovaconv::cp932::Pair* p = find(kovaconv::cp932::ToUnicode, code);
    return p != nullptr ? p->to : 0;
}

// The CP932 code written for c, 0 for none.
unsigned cp932code(char32_t c) {
    if (c < 0x80) return c;
    const kovaconv::cp932::Pair* p = find(kovaconv::cp932::FromUnicode, c);
    // The best-fit pairs are asked only when there is no exact one, so they cannot override an
    // exact code.
    if (p == nullptr) p = find(kovaconv::cp932::BestFit, c);
    return p != nullptr ? p->to : 0;
}

bool dropped(char32_t c) {
    return std::any_of(
        kovaconv::cp932::Dropped.begin(), kovaconv::cp932::Dropped.end(),
        [c](const kovaconv::cp932::Range& r) { return c >= r.first && c <= r.last; });
}

// The gaiji code of a Hangul character in the layout: its first slot in the table.
unsigned gaijicode(char32_t c, bool dosv) {
    // A character may stand in several slots; going up from slot 0 makes the lowest one win. Slot
    // 0 is 0xF040 in the DOS/V layout and, nine rows lower, 0xEB9F in the PC-98 one.
    for (int slot = 0; slot < kova::slotcount; ++slot) {
        if (kova::SlotTable[static_cast<std::size_t>(slot)].hangul != c) continue;
        const unsigned code = static_cast<unsigned>((0xF0 + slot / 192) << 8 | (0x40 + slot % 192));
        if (dosv) return code;
        RowCell rc = rowcell(code);
        rc.row -= layoutrows;
        return sjis(rc);
    }
    return 0;
}

std::string twobytes(unsigned code) {
    std::string s;
    if (code > 0xFF) s += static_cast<char>(code >> 8);
    s += static_cast<char>(code & 0xFF);
    return s;
}

// Writes out, the stand-ins and the message of one conversion.
class Writer {
  public:
    Writer(std::string_view name, bool replace, std::string standin)
        : name_(name), replace_(replace), standin_(std::move(standin)) {}

    // A bad sequence at byte offset at of the input; false when the run stops there.
    bool bad(std::string_view input, std::size_t at, const std::string& what) {
        if (replace_) {
            run.out += standin_;
            ++replaced_;
            return true;
        }
        const std::size_t linestart = input.substr(0, at).rfind('\n') + 1;  // npos + 1 is 0
        const auto line =
            1 + std::count(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        run.err = "kovaconv: " + std::string(name_) + ": line " + std::to_string(line) +
                  ", column " + std::to_string(at - linestart + 1) + ": " + what + "\n";
        run.status = 1;
        return false;
    }
    // Called once the whole input is converted. A run that stopped at a bad sequence returns
    // earlier and keeps the message from bad.
    void finish() {
        if (replaced_ > 0) {
            run.err = "kovaconv: " + std::string(name_) + ": " + std::to_string(replaced_) +
                      " bad byte sequence" + (replaced_ == 1 ? "" : "s") + " replaced\n";
        }
    }
    ReferenceRun run;

  private:
    std::string_view name_;
    bool replace_;
    std::string standin_;
    long replaced_ = 0;
};

std::string hex(const char* format, unsigned a, unsigned b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

ReferenceRun forward(std::string_view in, bool dosv, bool replace, std::string_view name) {
    Writer w(name, replace, "\uFFFD");
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            w.run.out += static_cast<char>(b);
            i += 1;
        } else if (b >= 0xA1 && b <= 0xDF) {
            w.run.out += utf8(0xFF61 + (b - 0xA1));  // half-width katakana, in order
            i += 1;
        } else if (!islead(b)) {
            if (!w.bad(in, i, hex("byte 0x%02X is no CP932 character", b))) return w.run;
            i += 1;
        } else if (i + 1 < in.size() && istrail(static_cast<unsigned char>(in[i + 1]))) {
            const unsigned code = b << 8 | static_cast<unsigned char>(in[i + 1]);
            // The gaiji reading goes before CP932, so a code that both could claim reads as
            // Hangul.
            char32_t c = referencegaiji(code, dosv);
            if (c == 0) c = cp932character(code);
            if (c != 0) {
                w.run.out += utf8(c);
            } else if (!w.bad(in, i,
                              hex("code 0x%04X is neither a CP932 character nor a ", code) +
                                  (dosv ? "DOS/V gaiji" : "PC-98 gaiji"))) {
                return w.run;
            }
            i += 2;
        } else {
            // What follows the lead byte: nothing, a line end (LF, CR LF, or a CR ending the
            // input), or a byte that is no trail byte.
            const std::string_view rest = in.substr(i + 1);
            const bool lineend =
                rest.empty() || rest.starts_with('\n') || rest.starts_with("\r\n") || rest == "\r";
            const std::string what = lineend
                                         ? hex("lead byte 0x%02X without a trail byte", b)
                                         : hex("lead byte 0x%02X followed by 0x%02X, no trail byte",
                                               b, static_cast<unsigned char>(rest[0]));
            if (!w.bad(in, i, what)) return w.run;
            i += 1;
        }
    }
    if (!in.empty() && in.back() != '\n') w.run.out += '\n';
    w.finish();
    return w.run;
}

// The well-formed UTF-8 sequences: for each lead byte, the length and the range of the
// second byte; every later byte is 0x80 to 0xBF.
struct SequenceForm {
    unsigned firstlead, lastlead;
    int length;
    unsigned low, high;   // second byte
    const char* outside;  // the fault of a second byte of the right kind outside low..high
};
constexpr SequenceForm forms[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF, ""}, {0xE0, 0xE0, 3, 0xA0, 0xBF, "overlong UTF-8 sequence"},
    {0xE1, 0xEC, 3, 0x80, 0xBF, ""}, {0xED, 0xED, 3, 0x80, 0x9F, "UTF-8 sequence of a surrogate"},
    {0xEE, 0xEF, 3, 0x80, 0xBF, ""}, {0xF0, 0xF0, 4, 0x90, 0xBF, "overlong UTF-8 sequence"},
    {0xF1, 0xF3, 4, 0x80, 0xBF, ""}, {0xF4, 0xF4, 4, 0x80, 0x8F, "UTF-8 sequence beyond U+10FFFF"},
};

bool iscontinuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

ReferenceRun backward(std::string_view in, bool dosv, bool replace, std::string_view name) {
    Writer w(name, replace, "?");
    // A leading byte order mark is passed over, yet offsets in messages still count from the first
    // byte of the input.
    std::size_t i = in.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const std::size_t start = i;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            w.run.out += static_cast<char>(b);
            i += 1;
            continue;
        }
        const SequenceForm* form = nullptr;
        for (const SequenceForm& f : forms) {
            if (b >= f.firstlead && b <= f.lastlead) form = &f;
        }
        std::string fault;
        std::size_t size = 1;
        if (form == nullptr) {
            fault = b == 0xC0 || b == 0xC1   ? "overlong UTF-8 sequence"
                    : b >= 0xF5 && b <= 0xF7 ? "UTF-8 sequence beyond U+10FFFF"
                                             : hex("byte 0x%02X is no UTF-8 lead byte", b);
        } else {
            const auto length = static_cast<std::size_t>(form->length);
            // A missing second byte becomes 0, which is no continuation byte, so the end of the
            // input counts as a sequence cut short.
            const unsigned second = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
            if (!iscontinuation(static_cast<unsigned char>(second))) {
                fault = "UTF-8 sequence cut short";
            } else if (second < form->low || second > form->high) {
                fault = form->outside;
            } else {
                size = 2;
                while (size < length && i + size < in.size() &&
                       iscontinuation(static_cast<unsigned char>(in[i + size])))
                    ++size;
                if (size < length) fault = "UTF-8 sequence cut short";
            }
        }
        if (!fault.empty()) {
            if (!w.bad(in, i, fault)) return w.run;
            i += size;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 bits by length and each later byte adds 6: 0xEA 0xB0 0x80
        // becomes 0xA, 0x2B0, then 0xAC00.
        char32_t c = b & (size == 2 ? 0x1Fu : size == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < size; ++k)
            c = c << 6 | (static_cast<unsigned char>(in[i + k]) & 0x3Fu);
        i += size;
        const bool hangul = (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x3163);
        const bool privateuse = c >= 0xE000 && c <= 0xF8FF;
        // Hangul is looked up in the slot table alone, not in CP932. A syllable without a slot is
        // spelled in roman between angle brackets below; a letter without one goes on to the last
        // branch.
        unsigned code = hangul ? gaijicode(c, dosv) : cp932code(c);
        // A user-area code that is a gaiji of the layout would read as Hangul.
        if (privateuse && code != 0 && referencegaiji(code, dosv) != 0) code = 0;
        if (code != 0) {
            w.run.out += twobytes(code);
        } else if (hangul && c >= 0xAC00) {
            w.run.out += "<" + std::string(kova::syllableroman(c).view()) + ">";
        } else if (!dropped(c)) {
            w.run.out += hex("<U+%04X>", static_cast<unsigned>(c));
        }
    }
    if (in.size() > start && in.back() != '\n') w.run.out += '\n';
    w.finish();
    return w.run;
}

}  // namespace

char32_t referencegaiji(unsigned code, bool dosv) {
    if (!islead(code >> 8) || !istrail(code & 0xFF)) return 0;
    RowCell rc = rowcell(code);
    if (!dosv) rc.row += layoutrows;
    const unsigned dosvcode = sjis(rc);
    const unsigned dosvlead = dosvcode >> 8;
    // The DOS/V layout fills rows F0 to F9, 192 slots to a lead byte from trail byte 0x40.
    if (dosvlead < 0xF0 || dosvlead > 0xF9) return 0;
    // The checks on lead and trail keep the index between 0 and 9 * 192 + 188 = 1916, so SlotTable
    // must reach that far. A slot that holds no character gives 0.
    const unsigned slot = (dosvlead - 0xF0) * 192 + (dosvcode & 0xFF) - 0x40;
    return kova::SlotTable[slot].hangul;
}

ReferenceRun referencekovaconv(std::string_view input, bool reverse, bool dosv, bool replace,
                               std::string_view name) {
    return reverse ? backward(input, dosv, replace, name) : forward(input, dosv, replace, name);
}

}  // namespace testsupport
