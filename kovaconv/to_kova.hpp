// UTF-8 to KOVA text: Hangul with a gaiji in the chosen layout becomes it, Hangul without one
// its roman form in angle brackets, everything else its CP932 code, and what CP932 cannot hold
// "<U+XXXX>". The input streams through in blocks, lines of any length alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/hangul.hpp"
#include "common/kova.hpp"
#include "common/streams.hpp"
#include "kovaconv/bad_input.hpp"
#include "kovaconv/byte_input.hpp"

namespace kovaconv {

class ToKova {
  public:
    explicit ToKova(bool dosv);

    // Converts all that in holds until its end; a byte order mark opening it is dropped, and
    // a last line without a newline gets one.
    void convert(ByteInput& in, kova::OutBuffer& out, BadInput& bad) const;

    // One step over bytes in memory: converts from the front of text every character whose
    // bytes are all there (with ended, the text's end is the input's), and stops at the first
    // sequence that is no UTF-8 (Stop::bad) or, unless escapes, at the first character that
    // the program writes as an escape (Stop::unwritable). A byte order mark is text here.
    Step convertpart(std::string_view text, bool ended, kova::OutBuffer& out, bool escapes) const;
    // The message for the sequence at text[at] that a step stopped at as bad, text being the
    // bytes that step was given from at on at least.
    [[nodiscard]] static std::string describe(std::string_view text, std::size_t at);

  private:
    std::size_t convertsome(std::string_view pending, bool ended, const ByteInput& in,
                            kova::OutBuffer& out, BadInput& bad) const;
    // Writes c, or its escape where escapes; nullptr where c would need an escape and none is
    // written.
    char* character(char32_t c, char* o, bool escapes) const;
    char* hangul(char32_t c, char* o, bool escapes) const;
    char* privateuse(char32_t c, char* o, bool escapes) const;

    bool dosv_;
    // The gaiji code of each syllable and letter in the layout, 0 where it has none.
    std::array<kova::GaijiCode, kova::lastsyllable - kova::firstsyllable + 1> syllables_{};
    std::array<kova::GaijiCode, kova::lastletter - kova::firstletter + 1> letters_{};
};

// The escape that the program writes for c where the layout has no code for it: a Hangul
// syllable's roman form in angle brackets ("<kyang>"), a letter's after the single-letter
// prefix ("<*ng>"), "<U+XXXX>" for any other character. Writes at most 16 bytes at o; returns
// the end.
char* writeescape(char32_t c, char* o);

}  // namespace kovaconv
