// The romaniser's rules, applied once to every gaiji slot: each syllable split into initial,
// vowel and patchim with the jamo tables, and the forms its jamo take after each kind of jamo
// before them; what a run of gaiji writes is then a matter of joining these pieces.
#pragma once

#include <array>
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
// Sixteen bytes, so that the pieces of all the slots stay in the first-level cache.
struct alignas(16) RunPiece {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;

    static constexpr unsigned vowelfirstbit = 0x01;  // a syllable that begins with its vowel
    static constexpr unsigned letterbit = 0x02;      // a letter: the nathsori prefix goes first
    static constexpr unsigned contextbits = 0x38;    // the Context of the piece's last jamo
    static constexpr unsigned letterendshift = 6;    // LetterEnd, in the two bits above

    [[nodiscard]] static constexpr unsigned flagsof(std::uint64_t tail) {
        return static_cast<unsigned>(tail >> 56);
    }
    [[nodiscard]] constexpr unsigned context() const { return flagsof(tail) & contextbits; }
    [[nodiscard]] constexpr bool isletter() const { return (flagsof(tail) & letterbit) != 0; }
    [[nodiscard]] constexpr LetterEnd letterend() const {
        return static_cast<LetterEnd>(flagsof(tail) >> letterendshift);
    }
};
static_assert(sizeof(RunPiece) == 16);
static_assert((RunPiece::contextbits & voicing) == voicing &&
              (RunPiece::contextbits & voicingliquid) == voicingliquid);

// Every slot's run piece for a style, made when the program is compiled; an empty slot has an
// empty piece.
using RunPieces = std::array<RunPiece, kova::slotcount>;
const RunPieces& runpieces(bool norm, bool capon);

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
