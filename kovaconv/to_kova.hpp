// UTF-8 to KOVA text: Hangul with a gaiji in the chosen layout becomes it, Hangul without one
// its roman form in angle brackets, everything else goes through the CP932 converter in
// stretches, and what CP932 cannot hold becomes "<U+XXXX>".
#pragma once

#include <array>
#include <string_view>

#include "bad_input.hpp"
#include "cp932.hpp"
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
    void stretch(std::size_t from, std::size_t to);
    void hangul(char32_t c);
    void privateuse(char32_t c, std::size_t at, std::size_t size);
    void escape(char32_t c);

    bool dosv_;
    kova::OutBuffer& out_;
    BadInput bad_;
    Cp932 cp932_{Direction::tocp932};
    HangulIndex index_;
    std::string_view line_;
    long long lineno_ = 0;
    std::array<char, std::size_t{16} * 1024>
        scratch_{};  // CP932 output never outgrows its UTF-8 input
};

}  // namespace kovaconv
