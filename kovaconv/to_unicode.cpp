#include "to_unicode.hpp"

#include <cstdio>

#include "hangul_index.hpp"

namespace kovaconv {
namespace {

constexpr bool islead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool istrail(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
constexpr bool iskana(unsigned b) {
    return b >= 0xA1 && b <= 0xDF;
}

}  // namespace

ToUnicode::ToUnicode(bool dosv, bool replace, kova::OutBuffer& out)
    : dosv_(dosv),
      firstlead_(dosv ? 0xF0 : 0xEB),
      lastlead_(dosv ? 0xF9 : 0xF5),
      out_(out),
      bad_(replace, "\xEF\xBF\xBD") {
    for (unsigned lead = firstlead_; lead <= lastlead_; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const char32_t hangul = gaijihangul(lead, trail, dosv_);
            if (hangul == 0) continue;
            char bytes[4]{};
            pututf8(hangul, bytes);  // three bytes for every syllable and letter
            gaiji_[(lead - firstlead_) * 256 + trail] = static_cast<unsigned char>(bytes[0]) |
                                                        static_cast<unsigned char>(bytes[1]) << 8 |
                                                        static_cast<unsigned char>(bytes[2]) << 16;
        }
    }
}

void ToUnicode::convertline(std::string_view text, long long lineno) {
    line_ = text;
    lineno_ = lineno;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t run = 0;  // start of the stretch that is still to go through the converter
    std::size_t i = 0;
    char what[96];
    while (i < n) {
        const unsigned b = p[i];
        if (b < 0x80) {
            // ASCII is the same in CP932 and UTF-8: copied without the converter.
            std::size_t j = i + 1;
            while (j < n && p[j] < 0x80)
                ++j;
            stretch(run, i);
            out_.put(text.substr(i, j - i));
            i = run = j;
            continue;
        }
        if (iskana(b)) {
            ++i;
            continue;
        }
        if (!islead(b)) {
            stretch(run, i);
            std::snprintf(what, sizeof what, "byte 0x%02X is no CP932 character", b);
            refuse(i, what);
            i = run = i + 1;
            continue;
        }
        if (i + 1 == n || !istrail(p[i + 1])) {
            stretch(run, i);
            if (i + 1 == n) {
                std::snprintf(what, sizeof what, "lead byte 0x%02X without a trail byte", b);
            } else {
                std::snprintf(what, sizeof what,
                              "lead byte 0x%02X followed by 0x%02X, no trail byte", b, p[i + 1]);
            }
            refuse(i, what);
            i = run = i + 1;  // the byte after the lead starts afresh
            continue;
        }
        const std::uint32_t hangul =
            b >= firstlead_ && b <= lastlead_ ? gaiji_[(b - firstlead_) * 256 + p[i + 1]] : 0;
        if (hangul != 0) {
            stretch(run, i);
            const char bytes[3] = {static_cast<char>(hangul & 0xFF),
                                   static_cast<char>(hangul >> 8 & 0xFF),
                                   static_cast<char>(hangul >> 16)};
            out_.put(std::string_view{bytes, 3});
            i = run = i + 2;
            continue;
        }
        i += 2;
    }
    stretch(run, n);
}

void ToUnicode::stretch(std::size_t from, std::size_t to) {
    while (from < to) {
        const Cp932::Step step =
            cp932_.convert(line_.substr(from, to - from), scratch_.data(), scratch_.size());
        out_.put(std::string_view{scratch_.data(), step.produced});
        from += step.consumed;
        if (step.stop != Cp932::Stop::refused) continue;
        // The stretch holds whole characters only; the converter knows every kana byte, so
        // what it refuses is a double-byte code.
        const auto lead = static_cast<unsigned char>(line_[from]);
        char what[96];
        if (iskana(lead) || from + 1 == to) {
            std::snprintf(what, sizeof what, "byte 0x%02X is no CP932 character", lead);
            refuse(from, what);
            from += 1;
            continue;
        }
        const auto trail = static_cast<unsigned char>(line_[from + 1]);
        std::snprintf(what, sizeof what,
                      "code 0x%02X%02X is neither a CP932 character nor a %s gaiji", lead, trail,
                      dosv_ ? "DOS/V" : "PC-98");
        refuse(from, what);
        from += 2;
    }
}

}  // namespace kovaconv
