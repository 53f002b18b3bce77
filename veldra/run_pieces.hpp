// The romaniser's rules, applied once to every gaiji slot: each syllable split into initial,
// vowel and patchim with the jamo tables, and the forms its jamo take after each kind of jamo
// before them; what a run of gaiji writes is then a matter of joining these pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/kova.hpp"

namespace veldra {

// A short text held in place: a run piece's head (at most a two-letter initial and a
// three-letter vowel, or a letter's roman form of up to five bytes), copied as one eight-byte
// block with its size, which the next write overwrites.
struct ShortText {
    std::array<char, 7> bytes{};
    std::uint8_t size = 0;
    [[nodiscard]] std::string_view view() const { return {bytes.data(), size}; }
};
static_assert(sizeof(ShortText) == 8);

// A patchim as a run writes it: at most three bytes, copied as one four-byte block.
struct TinyText {
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
    [[nodiscard]] std::string_view view() const { return {bytes.data(), size}; }
};
static_assert(sizeof(TinyText) == 4);

// How a piece ends, for text that follows its run: in the letter "0" (whose prefix and "0" a
// following "0" would lengthen into another letter), in one of the letters k, p and s (which a
// following "_" makes a fragment under seox), or otherwise.
enum class LetterEnd : std::uint8_t { other, zero, fragment };

// What the jamo that ends a piece means for an initial right after it: nothing, the initial is
// voiced, or it is voiced and "r" becomes "l" too (after the finals l and n).
enum Context : std::uint8_t { plaincontext = 0, voicing = 1, voicingliquid = 2 };

// A slot's piece as a run writes it, under one style (norm or not, capitals or not): between two
// pieces stand the tail of the first, the delimiter and the head of the second.
struct RunPiece {
    ShortText head;               // after a jamo of context 0; a letter's roman form
    std::array<char, 3> first{};  // the head's first byte after a jamo of each context
    std::uint8_t context = 0;     // what the piece's last jamo means for the next head
    std::uint8_t vowelfirst = 0;  // 1: a syllable that begins with its vowel takes tail[1]
    // The last patchim: before a letter, a syllable with an initial and at the run's end; and
    // before a syllable that begins with its vowel.
    std::array<TinyText, 2> tail{};
    LetterEnd letterend = LetterEnd::other;
    bool isletter = false;  // a letter: the nathsori prefix is written before its head
};
static_assert(sizeof(RunPiece) <= 32);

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
