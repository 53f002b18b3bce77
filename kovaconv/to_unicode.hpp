// KOVA text to UTF-8: gaiji of the chosen layout become their Hangul, everything else is read
// as CP932.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bad_input.hpp"
#include "streams.hpp"

namespace kovaconv {

class ToUnicode {
  public:
    ToUnicode(bool dosv, bool replace, kova::OutBuffer& out);

    // Converts one line without its line end.
    void convertline(std::string_view text, long long lineno);
    [[nodiscard]] long long replaced() const { return bad_.count(); }

  private:
    void putcharacter(char32_t c);
    void refuse(std::size_t at, const char* what) { bad_.refuse(out_, lineno_, at + 1, what); }

    bool dosv_;
    unsigned firstlead_;
    unsigned lastlead_;
    // The UTF-8 of the Hangul of every gaiji code of the layout, three bytes packed low byte
    // first, indexed by (lead - firstlead_) * 256 + trail; 0 where the code is no gaiji.
    std::array<std::uint32_t, std::size_t{11} * 256> gaiji_{};
    kova::OutBuffer& out_;
    BadInput bad_;
    long long lineno_ = 0;
};

}  // namespace kovaconv
