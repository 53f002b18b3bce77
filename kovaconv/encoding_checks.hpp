// Whether a text that was given as KOVA text is in fact UTF-8 or EUC-KR, from its first bytes.
// Each check reads the bytes once, in whatever pieces they come, and keeps only counts: a text
// stays possible until a byte rules it out, and it is named only when it holds enough Hangul
// (or other characters of its own) that no KOVA text of a few lines could read the same.
//
// KOVA text is Shift-JIS: its lead bytes are never UTF-8 continuation bytes, and a gaiji's
// lead byte (EB to F9) is followed by its trail byte and then, in a Korean word, by the next
// gaiji's lead. Read as UTF-8 such text breaks at the first word of two syllables. Read as
// EUC-KR its gaiji are Hanja or no character, never Hangul, which there begins with a byte of
// B0 to C8, a half-width katakana in Shift-JIS.
#pragma once

#include <cstdint>
#include <string_view>

namespace kovaconv {

// Each check takes nothing after the byte at which it settles, so that its verdict is the same
// however far the text is read beyond that.
class Utf8Check {
  public:
    // The characters of three or four bytes after which a valid text is surely UTF-8.
    static constexpr std::uint64_t enough = 64;

    void feed(std::string_view bytes);
    // No byte so far breaks the rules of UTF-8 (a character may be cut by the end of what was
    // read).
    [[nodiscard]] bool possible() const { return possible_; }
    // Possible, and it holds two characters from U+0800 up (Hangul, kana, kanji, ...), or it
    // opens with a byte order mark.
    [[nodiscard]] bool named() const { return possible_ && (wide_ >= 2 || bom_); }
    [[nodiscard]] bool settled() const { return !possible_ || wide_ >= enough; }

  private:
    void character(const unsigned char* p, std::size_t n);

    bool possible_ = true;
    bool bom_ = false;
    std::uint64_t seen_ = 0;  // bytes fed
    std::uint64_t wide_ = 0;  // characters of three or four bytes
    unsigned char held_[4]{};
    std::size_t heldsize_ = 0;  // the beginning of a character cut by the end of a piece
};

// EUC-KR as Korean systems write it: the KS X 1001 pairs (both bytes A1 to FE) and the further
// Hangul of the extended code page, whose pairs pass but do not count for it.
class EucKrCheck {
  public:
    // The Hangul syllables after which a valid text that reads as Hangul is surely EUC-KR.
    static constexpr std::uint64_t enough = 64;

    void feed(std::string_view bytes);
    [[nodiscard]] bool possible() const { return possible_; }
    // Possible, with two Hangul syllables or more.
    [[nodiscard]] bool named() const { return possible_ && hangul_ >= 2; }
    [[nodiscard]] bool settled() const { return !possible_ || (named() && hangul_ >= enough); }
    [[nodiscard]] std::uint64_t hangul() const { return hangul_; }
    // The Hangul syllables whose second byte is a Shift-JIS lead byte (E0 to FC).
    [[nodiscard]] std::uint64_t straddling() const { return straddling_; }

  private:
    void pair(unsigned lead, unsigned trail);

    bool possible_ = true;
    int lead_ = -1;  // a lead byte whose trail is still to come
    std::uint64_t hangul_ = 0;
    std::uint64_t straddling_ = 0;
};

}  // namespace kovaconv
