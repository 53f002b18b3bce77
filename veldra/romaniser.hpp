// The syllable romaniser of veldra: collects the letter and syllable pieces of one
// Hangul run, splits each syllable into initial, vowel and patchim with the jamo tables, picks
// every jamo's written form from its neighbours, and gives the run's WX-Roman at its end.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "jamo.hpp"
#include "kova.hpp"
#include "settings.hpp"

namespace veldra {

// A short text held in place (a jamo's form: at most three bytes), copied as one eight-byte
// block with its size, which the next write overwrites.
struct ShortText {
    std::array<char, 7> bytes{};
    std::uint8_t size = 0;
    [[nodiscard]] std::string_view view() const { return {bytes.data(), size}; }
};
static_assert(sizeof(ShortText) == 8);

// What the last jamo of a piece means for the piece after it, measured once.
struct LastJamo {
    ShortText pending;         // a patchim, written before the next piece or at the run end
    ShortText pendingvariant;  // the same before a syllable that begins with its vowel
    std::uint8_t context = 0;  // for a following initial: 0 plain, 1 voiced, 2 voiced, r as l
};

// A letter or syllable piece, split and measured: built once per slot of the gaiji table, one
// cache line each.
struct alignas(64) PieceForms {
    ShortText initial;  // written after a jamo of a context below voicedfrom
    ShortText voiced;   // written after a jamo of context voicedfrom or more
    ShortText vowel;
    LastJamo last;
    std::uint8_t voicedfrom = 3;
    bool isletter = false;
    bool hasinitial = false;
    std::string_view letter;  // a letter's roman form
};

class Romaniser {
  public:
    // Reads delim, capon, nath, vvoice, norm and seox from settings as they stand at each call.
    explicit Romaniser(const kova::FilterSettings& settings);
    Romaniser(const Romaniser&) = delete;
    Romaniser& operator=(const Romaniser&) = delete;

    // endrun false: adds the piece (a roman form; type letter, anything else a syllable) to the
    // open run and returns the empty text. endrun true: ends the run and returns its text
    // (empty when no piece came since the last run end); text is then what follows the run, or
    // nothing at a line end, and is searched for a context break. The returned text stays valid
    // until the next call.
    std::string_view wxgen(std::optional<std::string_view> text, bool endrun, kova::PieceType type);

    // wxgen(text, true, ...) for a run end with the text that follows the run.
    std::string_view endrunbefore(std::string_view text);

    // Adds the piece of a gaiji slot to the open run: the same as wxgen with the slot's roman
    // form and kind, without splitting it again.
    void addslot(int slot);

    // The roman form of the open run's last piece when that piece is a letter, else nothing.
    [[nodiscard]] std::optional<std::string_view> lastletter() const;

    // How the open run ends, for text that follows it: in the letter "0" (whose prefix and "0"
    // a following "0" would lengthen into another letter), in one of the letters k, p and s
    // (which a following "_" makes a fragment under seox), or otherwise.
    enum class LetterEnd : std::uint8_t { other, zero, fragment };
    [[nodiscard]] LetterEnd lastletterend() const {
        if (!written_ || lastletter_.size() != 1) return LetterEnd::other;
        const char c = lastletter_.front();
        if (c == '0') return LetterEnd::zero;
        return c == 'k' || c == 'p' || c == 's' ? LetterEnd::fragment : LetterEnd::other;
    }

  private:
    void add(const PieceForms& piece);
    std::string_view endrun(std::optional<std::string_view> text);
    void closerun();
    [[nodiscard]] bool contextbreak(std::string_view text) const;
    void put(const ShortText& t) {
        std::memcpy(run_.data() + cursor_, &t, sizeof t);
        cursor_ += t.size;
    }
    void put(char c) { run_[cursor_++] = c; }

    // Pieces given by their text, used in turn: the piece before still holds previous_.
    std::array<PieceForms, 2> scratch_{};
    std::array<std::string, 2> letterform_;  // the texts of letters given by their text
    const kova::FilterSettings& settings_;
    std::string run_;  // the run's roman text up to cursor_; grows, never shrinks
    std::size_t cursor_ = 0;
    const LastJamo* previous_ = nullptr;  // the last jamo of the open run
    const LastJamo* carried_ = nullptr;   // the last jamo of the last run, until a break
    std::string_view lastletter_;         // the open run's last piece, when that is a letter
    std::size_t nextscratch_ = 0;
    bool written_ = false;  // a piece came since the last run end
};

}  // namespace veldra
