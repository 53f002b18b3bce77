// UTF-8 to KOVA text: Hangul with a gaiji in the chosen layout becomes it, Hangul without one
// its roman form in angle brackets, everything else its CP932 code, and what CP932 cannot hold
// "<U+XXXX>". The input streams through in blocks, lines of any length alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

  private:
    std::size_t convertsome(std::string_view pending, bool ended, const ByteInput& in,
                            kova::OutBuffer& out, BadInput& bad) const;
    const unsigned char* character(const unsigned char* p, const unsigned char* end,
                                   const char* begin, const ByteInput& in, char*& o,
                                   kova::OutBuffer& out, BadInput& bad) const;
    char* hangul(char32_t c, char* o) const;
    char* privateuse(char32_t c, char* o) const;

    bool dosv_;
    // The gaiji code of each syllable and letter in the layout, 0 where it has none.
    std::array<kova::GaijiCode, kova::lastsyllable - kova::firstsyllable + 1> syllables_{};
    std::array<kova::GaijiCode, kova::lastletter - kova::firstletter + 1> letters_{};
};

}  // namespace kovaconv
