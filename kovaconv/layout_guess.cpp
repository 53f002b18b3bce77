#include "kovaconv/layout_guess.hpp"

#include "common/kova.hpp"
#include "kovaconv/cp932_map.hpp"
#include "kovaconv/frequent_syllables.hpp"

namespace kovaconv {
namespace {

// The weight of each way a code can read. A text of the other layout makes codes of the user
// area without a gaiji, or codes that are no character, hardly ever.
constexpr int frequentsyllable = 3;
constexpr int syllable = 0;
constexpr int letter = -1;  // letters stand alone in a text, seldom
constexpr int character = 1;
constexpr int userarea = -6;
constexpr int nocharacter = -8;

// The margin between the two layouts at which reading on would change nothing.
constexpr std::int64_t settledmargin = 48;

struct Reading {
    int weight;
    bool gaiji;
};

Reading read(unsigned char lead, unsigned char trail, bool dosv) {
    const int slot = kova::slotlookup(dosv).slot(lead, trail);
    if (slot >= 0) {
        const char32_t c = kova::SlotTable[static_cast<std::size_t>(slot)].hangul;
        if (!kova::issyllable(c)) return {letter, true};
        const bool frequent = frequentsyllables().test(c - kova::firstsyllable);
        return {frequent ? frequentsyllable : syllable, true};
    }
    if (cp932::doublebyte(lead, trail) == 0) return {nocharacter, false};
    return {lead >= 0xF0 && lead <= 0xF9 ? userarea : character, false};
}

}  // namespace

void LayoutGuess::feed(std::string_view bytes) {
    // Nothing after the point where the guess settles counts, so that it is the same however
    // the text arrives.
    for (const char byte : bytes) {
        if (settled()) return;
        const auto b = static_cast<unsigned char>(byte);
        if (lead_ >= 0) {
            const auto lead = static_cast<unsigned char>(lead_);
            lead_ = -1;
            if (cp932::istrail(b)) {
                weigh(lead, b);
                continue;
            }
            ++broken_;
        }
        if (cp932::islead(b)) {
            lead_ = b;
        } else if (b >= 0x80 && cp932::SingleByte[b] == 0) {
            ++broken_;
        }
    }
}

void LayoutGuess::weigh(unsigned char lead, unsigned char trail) {
    const Reading pc98 = read(lead, trail, false);
    const Reading dosv = read(lead, trail, true);
    pc98_ += pc98.weight;
    dosv_ += dosv.weight;
    pc98gaiji_ = pc98gaiji_ || pc98.gaiji;
    dosvgaiji_ = dosvgaiji_ || dosv.gaiji;
    pc98odd_ += pc98.weight < 0 && !pc98.gaiji ? 1 : 0;
    dosvodd_ += dosv.weight < 0 && !dosv.gaiji ? 1 : 0;
}

bool LayoutGuess::settled() const {
    return pc98_ - dosv_ >= settledmargin || dosv_ - pc98_ >= settledmargin;
}

Guess LayoutGuess::result() const {
    const bool dosv = dosv_ > pc98_;
    return {dosv, dosv ? dosvgaiji_ : pc98gaiji_};
}

std::string_view kindname(TextKind kind) {
    switch (kind) {
        case TextKind::pc98:
            return "pc98";
        case TextKind::dosv:
            return "dosv";
        case TextKind::utf8:
            return "utf-8";
        case TextKind::euckr:
            return "euc-kr";
        case TextKind::none:
            break;
    }
    return "none";
}

TextKind TextGuess::kind() const {
    if (utf8_.named()) return TextKind::utf8;
    // KOVA text after a half-width katakana may read as a Hangul pair or two of EUC-KR, each
    // ending in the first byte of a gaiji; and it reads as Shift-JIS throughout.
    const bool shifted = euckr_.straddling() == euckr_.hangul() && layout_.clean();
    if (euckr_.named() && !shifted) return TextKind::euckr;
    const Guess g = layout_.result();
    if (!g.gaiji) return TextKind::none;
    return g.dosv ? TextKind::dosv : TextKind::pc98;
}

TextGuess guesstext(ByteInput& in) {
    TextGuess guess;
    std::size_t seen = 0;
    for (;;) {
        const std::string_view pending = in.pending();
        guess.feed(pending.substr(seen));
        seen = pending.size();
        if (guess.settled() || in.ended() || seen >= LayoutGuess::window) break;
        in.fill();
    }
    return guess;
}

TextKind guesskind(std::string_view text) {
    TextGuess guess;
    guess.feed(text.substr(0, LayoutGuess::window));
    return guess.kind();
}

}  // namespace kovaconv
