#include "bench/shift_jis_text.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/gaiji_text.hpp"
#include "common/hangul.hpp"

namespace benchload {

// JIS X 0208 puts hiragana in row 4 and katakana in row 5, in the order of their Unicode
// blocks.
std::string tosjis(std::string_view kana) {
    std::string s;
    for (std::size_t at = 0; at < kana.size();) {
        const char32_t c = kova::decodeutf8(kana, at);
        if (c >= 0x3041 && c <= 0x3093) {
            putcode(s, jiscode(4, static_cast<unsigned>(c - 0x3040)));
        } else if (c >= 0x30A1 && c <= 0x30F6) {
            putcode(s, jiscode(5, static_cast<unsigned>(c - 0x30A0)));
        } else if (c == 0x30FC) {
            putcode(s, jiscode(1, 28));
        } else {
            const std::string word{kana};
            std::fprintf(stderr, "not kana: a character of \"%s\"\n", word.c_str());
            std::exit(1);
        }
    }
    return s;
}

std::span<const std::uint16_t> levelonekanji() {
    // Rows 16 to 47; the last row holds 51 kanji.
    static const std::vector<std::uint16_t> codes = [] {
        std::vector<std::uint16_t> v;
        for (unsigned row = 16; row <= 47; ++row) {
            for (unsigned column = 1; column <= (row == 47 ? 51u : 94u); ++column)
                v.push_back(jiscode(row, column));
        }
        return v;
    }();
    return codes;
}

}  // namespace benchload
