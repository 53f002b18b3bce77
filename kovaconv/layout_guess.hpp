// Which layout a KOVA text is in, from its own bytes: every double-byte code is read in both
// layouts, and each reading weighs for its layout by how likely it is in a real document.
//
// A code that is a gaiji in one layout only weighs most: in the other it is no character at
// all (rows EB, EC and EF: PC-98 gaiji only) or a user-defined character that no document of
// the set holds (F59F to F9FC: DOS/V gaiji only). Rows ED and EE are PC-98 gaiji and in CP932
// also the NEC-selected IBM extension kanji, which a DOS/V text reads there; a kanji weighs a
// little against a syllable that is no frequent one. Where both layouts read a code as Hangul
// (F040 to F59E), the reading that gives a frequent syllable wins. With no evidence either
// way the layout is PC-98.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kovaconv/byte_input.hpp"
#include "kovaconv/encoding_checks.hpp"

namespace kovaconv {

struct Guess {
    bool dosv = false;
    bool gaiji = false;  // some code of the text read as a gaiji of that layout
};

class LayoutGuess {
  public:
    // The most of a file that is read ahead for its layout.
    static constexpr std::size_t window = ByteInput::capacity;

    // Weighs the bytes that follow those given before, up to the point where the guess settles.
    void feed(std::string_view bytes);
    // Whether the evidence so far is strong enough that no more need be read.
    [[nodiscard]] bool settled() const;
    [[nodiscard]] Guess result() const;
    // Whether every byte so far, up to where the guess settles, reads as a character or a gaiji
    // in one of the layouts.
    [[nodiscard]] bool clean() const { return broken_ == 0 && (pc98odd_ == 0 || dosvodd_ == 0); }

  private:
    void weigh(unsigned char lead, unsigned char trail);

    int lead_ = -1;  // a lead byte whose trail byte is still to come
    std::int64_t pc98_ = 0;
    std::int64_t dosv_ = 0;
    bool pc98gaiji_ = false;  // some code read as a gaiji of the layout
    bool dosvgaiji_ = false;
    std::uint64_t pc98odd_ = 0;  // codes read as no character, or a user-area code without gaiji
    std::uint64_t dosvodd_ = 0;
    std::uint64_t broken_ = 0;  // lead bytes without a trail byte, single bytes of no character
};

// What a text given to kovaconv is: KOVA text of either layout, text without gaiji, or text that
// is no KOVA text at all but UTF-8 or EUC-KR.
enum class TextKind { none, pc98, dosv, utf8, euckr };

// The name --guess prints: "none", "pc98", "dosv", "utf-8" or "euc-kr".
std::string_view kindname(TextKind kind);

// The layout guess and the checks for UTF-8 and EUC-KR over the same bytes. UTF-8 is named
// before EUC-KR, and either before a layout.
class TextGuess {
  public:
    void feed(std::string_view bytes) {
        layout_.feed(bytes);
        utf8_.feed(bytes);
        euckr_.feed(bytes);
    }
    // Whether reading on could change neither the kind nor the layout.
    [[nodiscard]] bool settled() const {
        if (utf8_.named() && utf8_.settled()) return true;
        return !utf8_.possible() && euckr_.settled() && layout_.settled();
    }
    [[nodiscard]] TextKind kind() const;
    // The layout to read the text in as KOVA text, also where it holds no gaiji (a text full
    // of the IBM extension kanji reads as the DOS/V layout reads them).
    [[nodiscard]] bool dosv() const { return layout_.result().dosv; }

  private:
    LayoutGuess layout_;
    Utf8Check utf8_;
    EucKrCheck euckr_;
};

// Reads ahead in, of which nothing is taken yet, within the window and no further than needed,
// and guesses what it is; takes nothing from it.
TextGuess guesstext(ByteInput& in);

// The kind of a text from its first bytes (the window at the most), as --guess names a file.
TextKind guesskind(std::string_view text);

}  // namespace kovaconv
