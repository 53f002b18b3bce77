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
        }
        if (cp932::islead(b)) lead_ = b;
    }
}

void LayoutGuess::weigh(unsigned char lead, unsigned char trail) {
    const Reading pc98 = read(lead, trail, false);
    const Reading dosv = read(lead, trail, true);
    pc98_ += pc98.weight;
    dosv_ += dosv.weight;
    pc98gaiji_ = pc98gaiji_ || pc98.gaiji;
    dosvgaiji_ = dosvgaiji_ || dosv.gaiji;
}

bool LayoutGuess::settled() const {
    return pc98_ - dosv_ >= settledmargin || dosv_ - pc98_ >= settledmargin;
}

Guess LayoutGuess::result() const {
    const bool dosv = dosv_ > pc98_;
    return {dosv, dosv ? dosvgaiji_ : pc98gaiji_};
}

Guess guesslayout(ByteInput& in) {
    LayoutGuess guess;
    std::size_t seen = 0;
    for (;;) {
        const std::string_view pending = in.pending();
        guess.feed(pending.substr(seen));
        seen = pending.size();
        if (guess.settled() || in.ended() || seen >= LayoutGuess::window) break;
        in.fill();
    }
    return guess.result();
}

}  // namespace kovaconv
