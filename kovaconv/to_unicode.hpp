// KOVA text to UTF-8: gaiji of the chosen layout become their Hangul, everything else is read
// as CP932. The input streams through in blocks, lines of any length alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/streams.hpp"
#include "kovaconv/bad_input.hpp"
#include "kovaconv/byte_input.hpp"

namespace kovaconv {

class ToUnicode {
  public:
    explicit ToUnicode(bool dosv);

    // Converts all that in holds until its end; a last line without a newline gets one.
    void convert(ByteInput& in, kova::OutBuffer& out, BadInput& bad) const;

    // One step over bytes in memory: converts from the front of text every character whose
    // bytes are there together with the two bytes after it, which decide a lead byte at a line
    // end (with ended, the text's end is the input's: every byte is converted), and stops at
    // the first sequence that is no character (Stop::bad).
    Step convertpart(std::string_view text, bool ended, kova::OutBuffer& out) const;
    // The message for the sequence at text[at] that a step stopped at, text being the bytes
    // that step was given from at on at least.
    [[nodiscard]] std::string describe(std::string_view text, std::size_t at) const;

  private:
    // The UTF-8 of one character, written as four bytes of which size count; size 0 where a
    // code reads as no character.
    struct Utf8 {
        std::array<char, 3> bytes;
        std::uint8_t size;
    };
    static constexpr std::size_t rows = 61;  // no lead byte, then 0x81-0x9F and 0xE0-0xFC

    std::size_t convertsome(std::string_view pending, bool ended, const ByteInput& in,
                            kova::OutBuffer& out, BadInput& bad) const;

    bool dosv_;
    std::array<std::uint8_t, 256> rowoflead_{};
    std::array<Utf8, 256> single_{};  // kana bytes; size 0 for every other byte
    std::array<Utf8, rows * 256> double_{};
};

}  // namespace kovaconv
