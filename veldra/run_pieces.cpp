#include "veldra/run_pieces.hpp"

#include <bit>
#include <initializer_list>
#include <string>

#include "common/bytes.hpp"
#include "common/fatal.hpp"
#include "common/jamo.hpp"
#include "common/slot_rows.hpp"

namespace veldra {
namespace {

using kova::JamoEntry;

// Found or not is told by found, not by a null entry: a comparison of a table's address with
// null is no constant expression to GCC under the undefined-behaviour sanitizer.
struct Match {
    const JamoEntry* entry = nullptr;
    std::size_t length = 0;
    bool found = false;
};

// The first entry of the first table, tried in turn, whose form is a prefix of text. The tables
// put every form before the shorter forms that begin it, so the first match is the longest.
constexpr Match search(std::initializer_list<const JamoEntry*> tables, std::string_view text) {
    for (const JamoEntry* table : tables) {
        for (const JamoEntry* e = table; e->form != nullptr; ++e) {
            // The first byte first: most forms differ there, and it spares measuring them.
            if (!text.empty() && e->form[0] == text.front() && text.starts_with(e->form)) {
                return {e, std::string_view{e->form}.size(), true};
            }
        }
    }
    return {};
}

// Why a roman form does not split, if it does not.
enum class SplitFault { none, vowel, patchim, patchimlength };

struct Jamo {
    const JamoEntry* initial = nullptr;  // when hasinitial
    const JamoEntry* vowel = nullptr;
    const JamoEntry* patchim = nullptr;  // when haspatchim
    bool hasinitial = false;
    bool haspatchim = false;
    SplitFault fault = SplitFault::none;
    std::string_view rest;  // what did not split
};

constexpr Jamo splitjamo(std::string_view roman, bool seox) {
    using namespace kova;
    Jamo j;
    std::string_view rest = roman;
    const Match initial =
        seox ? search({OldInitialTable, InitialTable}, rest) : search({InitialTable}, rest);
    j.initial = initial.entry;
    j.hasinitial = initial.found;
    rest.remove_prefix(initial.length);
    const Match vowel =
        seox ? search({OldVowelTable, VowelTable}, rest) : search({VowelTable}, rest);
    if (!vowel.found) {
        j.fault = SplitFault::vowel;
        j.rest = rest;
        return j;
    }
    j.vowel = vowel.entry;
    rest.remove_prefix(vowel.length);
    if (rest.empty()) return j;
    const Match patchim = seox ? search({OldFinalTable, LongFinalTable, FinalTable}, rest)
                               : search({LongFinalTable, FinalTable}, rest);
    if (!patchim.found) {
        j.fault = SplitFault::patchim;
        j.rest = rest;
        return j;
    }
    if (patchim.length < rest.size()) {
        j.fault = SplitFault::patchimlength;
        return j;
    }
    j.patchim = patchim.entry;
    j.haspatchim = true;
    return j;
}

constexpr std::string_view formof(const JamoEntry* e) {
    return e != nullptr ? std::string_view{e->form} : std::string_view{};
}

constexpr bool isform(const JamoEntry& e, std::string_view form) {
    return std::string_view{e.form} == form;
}

// Bytes into a record's word, the first lowest: the words are copied to the output as they
// stand, which puts the first byte first on a machine that stores the lowest byte first.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t bytesat(std::string_view text, unsigned at) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (at + i));
    return word;
}
constexpr std::uint64_t byteat(char c, unsigned at) {
    return std::uint64_t{static_cast<unsigned char>(c)} << (8 * at);
}

// The initial as the context before it has it written: plain without a context, "r" as "l" only
// after the finals l and n, the other voiced initials as their variant.
constexpr std::string_view initialform(const JamoEntry& initial, unsigned context) {
    if (context == plaincontext) return initial.form;
    if (isform(initial, "r")) return context == voicingliquid ? initial.variant : initial.form;
    return initial.variant != nullptr ? initial.variant : initial.form;
}

// What the last jamo of a syllable (its patchim, or else its vowel) means for the next initial.
constexpr std::uint8_t contextof(const JamoEntry& last) {
    if (last.voicesNext == 0) return plaincontext;
    const bool final = (last.jamoClass & kova::classmask) == 3;
    return final && (isform(last, "l") || isform(last, "n")) ? voicingliquid : voicing;
}

constexpr std::uint64_t headword(std::string_view head) {
    if (head.size() > 5) throw "a head is longer than five bytes";
    return bytesat(head, 0) | byteat(static_cast<char>(head.size()), 7);
}

constexpr RunPiece syllablepiece(const Jamo& j, bool norm, bool capon) {
    RunPiece p;
    for (const Context c : {plaincontext, voicing, voicingliquid}) {
        kova::RomanForm head;
        if (j.hasinitial) head.append(initialform(*j.initial, norm ? plaincontext : c));
        head.append(j.vowel->form);
        if (capon) head.bytes[0] = kova::toupperascii(head.bytes[0]);
        p.head |= c == plaincontext ? headword(head.view()) : byteat(head.bytes[0], c / 8);
    }
    const JamoEntry& last = j.haspatchim ? *j.patchim : *j.vowel;
    unsigned flags = norm ? unsigned{plaincontext} : contextof(last);
    if (!norm && !j.hasinitial) flags |= RunPiece::vowelfirstbit;
    if (j.haspatchim) {
        const std::string_view form = j.patchim->form;
        const std::string_view before =
            j.patchim->variant != nullptr && !norm ? j.patchim->variant : j.patchim->form;
        if (form.size() > 3 || before.size() != form.size())
            throw "a patchim does not fit in its three bytes";
        p.tail = bytesat(form, 0) | byteat(static_cast<char>(form.size()), 3) | bytesat(before, 4);
    }
    p.tail |= std::uint64_t{flags} << 56;
    return p;
}

constexpr RunPiece letterpiece(std::string_view roman) {
    // The prefix goes before it in the five bytes of a head (prefixletters).
    if (roman.size() > 4) throw "a letter is longer than four bytes";
    RunPiece p;
    p.head = headword(roman) | byteat(roman.front(), voicing / 8) |
             byteat(roman.front(), voicingliquid / 8);
    LetterEnd end = LetterEnd::other;
    if (roman == "0") end = LetterEnd::zero;
    if (roman == "k" || roman == "p" || roman == "s") end = LetterEnd::fragment;
    // A letter voices nothing and leaves nothing pending.
    const unsigned flags = RunPiece::letterbit | static_cast<unsigned>(end)
                                                     << RunPiece::letterendshift;
    p.tail = std::uint64_t{flags} << 56;
    return p;
}

constexpr std::array<kova::SlotEntry, kova::slotcount> Slots = kova::buildslots();

// The split of every syllable slot, once for all the styles. seox changes the split of no
// syllable that the set holds.
constexpr std::array<Jamo, kova::slotcount> splitslots() {
    std::array<Jamo, kova::slotcount> splits{};
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const kova::SlotEntry& e = Slots[i];
        if (e.hangul == 0 || e.jamo != 0) continue;
        splits[i] = splitjamo(e.roman.view(), false);
        if (splits[i].fault != SplitFault::none)
            throw "a syllable of the slot table does not split";
    }
    return splits;
}
constexpr std::array<Jamo, kova::slotcount> Splits = splitslots();

// Every slot's run piece for a style; an empty slot has an empty piece.
using RunPieces = std::array<RunPiece, kova::slotcount>;

constexpr RunPieces makepieces(bool norm, bool capon) {
    RunPieces pieces{};
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const kova::SlotEntry& e = Slots[i];
        if (e.hangul == 0) continue;
        pieces[i] =
            e.jamo != 0 ? letterpiece(e.roman.view()) : syllablepiece(Splits[i], norm, capon);
    }
    return pieces;
}

// The four styles, made when the program is compiled.
constexpr std::array<RunPieces, stylecount> Styles{makepieces(false, false),
                                                   makepieces(false, true), makepieces(true, false),
                                                   makepieces(true, true)};
using RunHeads = std::array<std::uint64_t, headcount>;

// The number of every slot's piece, and a slot that has each head and each tail: slots share a
// head (or a tail) when theirs are the same in every style.
struct Numbering {
    std::array<std::int16_t, kova::slotcount> piece{};
    std::array<std::size_t, headcount> headslot{};
    std::array<std::size_t, tailcount> tailslot{};
    std::size_t letters = 0;  // the letters' heads
};

// The words of the four styles met so far, by their place in a table of hashes (open
// addressing): each four gets the next number when it is new.
// One word of each style, and whether the piece is a letter's.
using Words = std::array<std::uint64_t, 5>;

template <std::size_t Count>
class WordNumbers {
  public:
    constexpr WordNumbers() {
        for (Entry& e : table_)
            e.number = -1;
    }
    // The number of words, of the slot given; slots[number] is the first slot that had them.
    constexpr std::size_t numberof(const Words& words, std::size_t slot,
                                   std::array<std::size_t, Count>& slots) {
        std::uint64_t hash = 0;
        for (const std::uint64_t w : words)
            hash = (hash ^ w) * 0x9E3779B97F4A7C15U;
        std::size_t at = static_cast<std::size_t>(hash >> 52);
        for (;; at = (at + 1) % table_.size()) {
            Entry& e = table_[at];
            if (e.number >= 0 && e.words == words) return static_cast<std::size_t>(e.number);
            if (e.number >= 0) continue;
            if (count_ == Count) throw "more heads or tails than a piece number holds";
            e = {words, static_cast<int>(count_)};
            slots[count_] = slot;
            return count_++;
        }
    }

    [[nodiscard]] constexpr std::size_t count() const { return count_; }

  private:
    struct Entry {
        Words words{};
        int number = -1;
    };
    std::array<Entry, 4096> table_{};
    std::size_t count_ = 0;
};

// The letters first, then the syllables.
constexpr Numbering numberpieces() {
    Numbering n;
    WordNumbers<headcount> heads;
    WordNumbers<tailcount> tails;
    for (std::size_t i = 0; i < Slots.size(); ++i)
        n.piece[i] = -1;
    for (const bool letters : {true, false}) {
        for (std::size_t i = 0; i < Slots.size(); ++i) {
            if (Slots[i].hangul == 0 || Styles[0][i].isletter() != letters) continue;
            const auto words = [i](std::uint64_t RunPiece::*field) {
                return Words{Styles[0][i].*field, Styles[1][i].*field, Styles[2][i].*field,
                             Styles[3][i].*field, Styles[0][i].isletter() ? 1U : 0U};
            };
            const std::size_t head = heads.numberof(words(&RunPiece::head), i, n.headslot);
            const std::size_t tail = tails.numberof(words(&RunPiece::tail), i, n.tailslot);
            n.piece[i] = static_cast<std::int16_t>(head | (tail << headbits));
        }
        if (letters) n.letters = heads.count();
    }
    return n;
}
constexpr Numbering Numbers = numberpieces();

constexpr PieceWords makewords(std::size_t style) {
    PieceWords w;
    // Numbers beyond those given stand for slot 0's head or tail: no piece has them.
    for (std::size_t i = 0; i < headcount; ++i)
        w.heads[i] = Styles[style][Numbers.headslot[i]].head;
    for (std::size_t i = 0; i < tailcount; ++i)
        w.tails[i] = Styles[style][Numbers.tailslot[i]].tail;
    return w;
}
constinit const std::array<PieceWords, stylecount> StyleWords{makewords(0), makewords(1),
                                                              makewords(2), makewords(3)};

constexpr PieceLookup makelookup(bool dosv) {
    const kova::SlotLookup slots = kova::buildslotlookup(Slots, dosv);
    PieceLookup l;
    l.rowoflead = slots.rowoflead;
    for (std::size_t i = 0; i < slots.slots.size(); ++i) {
        const int slot = slots.slots[i];
        l.pieces[i] = slot < 0 ? std::int16_t{-1} : Numbers.piece[static_cast<std::size_t>(slot)];
    }
    return l;
}
constinit const PieceLookup Pc98Pieces = makelookup(false);
constinit const PieceLookup DosvPieces = makelookup(true);

}  // namespace

const PieceWords& piecewords(bool norm, bool capon) {
    return StyleWords[styleof(norm, capon)];
}

void prefixletters(const PieceWords& words, char prefix, PieceWords& run) {
    run = words;
    RunHeads& heads = run.heads;
    const std::uint64_t byte = static_cast<unsigned char>(prefix);
    for (std::size_t i = 0; i < Numbers.letters; ++i) {
        const std::uint64_t head = words.heads[i];
        // The roman form moved up a byte, the prefix first, and the prefix after every jamo.
        const std::uint64_t size = (head >> 56) + 1;
        heads[i] = ((head & 0xFFFFFFFFU) << 8) | byte | byte << voicing | byte << voicingliquid |
                   size << 56;
    }
}

const PieceLookup& piecelookup(bool dosv) {
    return dosv ? DosvPieces : Pc98Pieces;
}

Split splitsyllable(std::string_view roman, bool seox) {
    const Jamo j = splitjamo(roman, seox);
    const std::string shown{j.rest};
    switch (j.fault) {
        case SplitFault::vowel:
            kova::fatal(1, "wxgen(): missing table entry, vowel:\"%s\"\n", shown.c_str());
        case SplitFault::patchim:
            kova::fatal(1, "wxgen(): missing table entry, patchim:\"%s\"\n", shown.c_str());
        case SplitFault::patchimlength:
            kova::fatal(1, "wxgen(): patchim length does not match\n");
        case SplitFault::none:
            break;
    }
    return {formof(j.initial), formof(j.vowel), formof(j.patchim)};
}

}  // namespace veldra
