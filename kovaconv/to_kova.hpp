// UTF-8 to KOVA text: Hangul with a gaiji in the chosen layout becomes it, Hangul without one
// its roman form in angle brackets, everything else its CP932 code, and what CP932 cannot hold
// "<U+XXXX>".
#pragma once

#include <cstdint>
#include <string_view>

#include "bad_input.hpp"
#include "hangul_index.hpp"
#include "streams.hpp"

namespace kovaconv {

class ToKova {
  public:
    ToKova(bool dosv, bool replace, kova::OutBuffer& out);

    // Converts one line without its line end.
    void convertline(std::string_view text, long long lineno);
    [[nodiscard]] long long replaced() const { return bad_.count(); }

  private:
    void hangul(char32_t c);
    void privateuse(char32_t c);
    void character(char32_t c);
    void putcode(std::uint16_t code);
    void escape(char32_t c);

    bool dosv_;
    kova::OutBuffer& out_;
    BadInput bad_;
    HangulIndex index_;
    long long lineno_ = 0;
};

}  // namespace kovaconv
