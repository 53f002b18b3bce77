// The romaniser's rules, applied once to every gaiji slot: each syllable split into initial,
// vowel and patchim with the jamo tables, and the forms its jamo take after each kind of jamo
// before them; what a run of gaiji writes is then a matter of joining these pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/kova.hpp"

namespace veldra {

// How a piece ends, for text that follows its run: in the letter "0" (whose prefix and "0" a
// following "0" would lengthen into another letter), in one of the letters k, p and s (which a
// following "_" makes a fragment under seox), or otherwise.
enum class LetterEnd : std::uint8_t { other, zero, fragment };

// What the jamo that ends a piece means for an initial right after it: nothing, the initial is
// voiced, or it is voiced and "r" becomes "l" too (after the finals l and n). Each value is where
// the head's first byte after such a jamo stands in RunPiece::head, in bits.
enum Context : std::uint8_t { plaincontext = 0, voicing = 40, voicingliquid = 48 };

// A slot's piece as a run writes it, under one style (norm or not, capitals or not), in two
// words that two loads bring in and that are copied to the output whole: between two pieces
// stand the tail of the first, the delimiter and the head of the second.
//   head: the head after a jamo of context plaincontext (at most a two-letter initial and a
//         three-letter vowel, or a letter's roman form) in bytes 0-4, its first byte after a
//         jamo of context voicing and voicingliquid in bytes 5 and 6, and its size in byte 7;
//   tail: the last patchim as it is written before a letter, a syllable with an initial and at
//         the run's end, in bytes 0-2 with its size in byte 3; as it is written before a
//         syllable that begins with its vowel, in bytes 4-6 (the same size); the flags in byte 7.
struct RunPiece {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;

    static constexpr unsigned vowelfirstbit = 0x01;  // a syllable that begins with its vowel
    static constexpr unsigned letterbit = 0x02;      // a letter: the nathsori prefix goes first
    static constexpr unsigned contextbits = 0x38;    // the Context of the piece's last jamo
    static constexpr unsigned letterendshift = 6;    // LetterEnd, in the two bits above

    [[nodiscard]] static constexpr unsigned flagsof(std::uint64_t tail) {
        return static_cast<unsigned>(tail >> 56);
    }
    [[nodiscard]] static constexpr bool isletter(std::uint64_t tail) {
        return (flagsof(tail) & letterbit) != 0;
    }
    [[nodiscard]] static constexpr LetterEnd letterendof(std::uint64_t tail) {
        return static_cast<LetterEnd>(flagsof(tail) >> letterendshift);
    }
    [[nodiscard]] constexpr unsigned context() const { return flagsof(tail) & contextbits; }
    [[nodiscard]] constexpr bool isletter() const { return isletter(tail); }
    [[nodiscard]] constexpr LetterEnd letterend() const { return letterendof(tail); }
};
static_assert((RunPiece::contextbits & voicing) == voicing &&
              (RunPiece::contextbits & voicingliquid) == voicingliquid);

// The slots share far fewer heads and tails than there are slots: each is kept once, and a slot's
// piece is the number of its head and its tail, so that what a run reads stays in the
// first-level cache beside the text going through it.
inline constexpr unsigned headbits = 9;
inline constexpr std::size_t headcount = std::size_t{1} << headbits;
inline constexpr std::size_t tailcount = 64;
static_assert(headcount * tailcount <= 0x8000);  // a piece number is a positive int16_t
[[nodiscard]] constexpr unsigned headof(int piece) {
    return static_cast<unsigned>(piece) & (headcount - 1);
}
[[nodiscard]] constexpr unsigned tailof(int piece) {
    return static_cast<unsigned>(piece) >> headbits;
}

// The styles, numbered.
inline constexpr std::size_t stylecount = 4;
constexpr std::size_t styleof(bool norm, bool capon) {
    return (norm ? 2 : 0) + (capon ? 1 : 0);
}

// The heads and tails of a style, made when the program is compiled.
struct PieceWords {
    std::array<std::uint64_t, headcount> heads{};
    std::array<std::uint64_t, tailcount> tails{};
};
const PieceWords& piecewords(bool norm, bool capon);

// The words of a style as a run writes them: a letter's head with the prefix before its roman
// form, and in its place after every kind of jamo, so that a head is written alike whatever it
// is. The letters' heads have the first numbers.
void prefixletters(const PieceWords& words, char prefix, PieceWords& run);

// For every code of a layout, the number of the piece that its gaiji writes (the same in every
// style), or -1 when the code is no KOVA gaiji there: a look-up as kova::SlotLookup makes it.
struct PieceLookup {
    std::array<std::uint16_t, 256> rowoflead{};
    std::array<std::int16_t, kova::SlotLookup::rowcount * 256> pieces{};
    [[nodiscard]] int piece(unsigned char lead, unsigned char trail) const {
        return pieces[rowoflead[lead] + std::size_t{trail}];
    }
};
const PieceLookup& piecelookup(bool dosv);

// The romaniser's split of a syllable's roman form, for the tests: initial (may be empty),
// vowel and patchim (may be empty). A form that does not split is fatal, as wxgen found it:
// "wxgen(): missing table entry, vowel:..." and the like.
struct Split {
    std::string_view initial;
    std::string_view vowel;
    std::string_view patchim;
};
Split splitsyllable(std::string_view roman, bool seox);

}  // namespace veldra
