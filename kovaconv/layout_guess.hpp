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

  private:
    void weigh(unsigned char lead, unsigned char trail);

    int lead_ = -1;  // a lead byte whose trail byte is still to come
    std::int64_t pc98_ = 0;
    std::int64_t dosv_ = 0;
    bool pc98gaiji_ = false;
    bool dosvgaiji_ = false;
};

// Reads ahead in, of which nothing is taken yet, within the window and no further than needed,
// and guesses its layout; takes nothing from it.
Guess guesslayout(ByteInput& in);

}  // namespace kovaconv
