#include "to_unicode.hpp"

#include <cstdio>

#include "cp932_map.hpp"
#include "kova.hpp"
#include "utf8.hpp"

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
    const kova::SlotLookup& slots = kova::slotlookup(dosv);
    for (unsigned lead = firstlead_; lead <= lastlead_; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const int slot =
                slots.slot(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            if (slot < 0) continue;
            const char32_t hangul = kova::SlotTable[static_cast<std::size_t>(slot)].hangul;
            char bytes[4]{};
            pututf8(hangul, bytes);  // three bytes for every syllable and letter
            gaiji_[(lead - firstlead_) * 256 + trail] = static_cast<unsigned char>(bytes[0]) |
                                                        static_cast<unsigned char>(bytes[1]) << 8 |
                                                        static_cast<unsigned char>(bytes[2]) << 16;
        }
    }
}

void ToUnicode::convertline(std::string_view text, long long lineno) {
    lineno_ = lineno;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    char what[96];
    while (i < n) {
        const unsigned b = p[i];
        if (b < 0x80) {
            // ASCII is the same in CP932 and UTF-8.
            std::size_t j = i + 1;
            while (j < n && p[j] < 0x80)
                ++j;
            out_.put(text.substr(i, j - i));
            i = j;
            continue;
        }
        if (iskana(b)) {
            putcharacter(cp932::SingleByte[b]);
            ++i;
            continue;
        }
        if (!islead(b)) {
            std::snprintf(what, sizeof what, "byte 0x%02X is no CP932 character", b);
            refuse(i, what);
            i += 1;
            continue;
        }
        if (i + 1 == n || !istrail(p[i + 1])) {
            if (i + 1 == n) {
                std::snprintf(what, sizeof what, "lead byte 0x%02X without a trail byte", b);
            } else {
                std::snprintf(what, sizeof what,
                              "lead byte 0x%02X followed by 0x%02X, no trail byte", b, p[i + 1]);
            }
            refuse(i, what);
            i += 1;  // the byte after the lead starts afresh
            continue;
        }
        const std::uint32_t hangul =
            b >= firstlead_ && b <= lastlead_ ? gaiji_[(b - firstlead_) * 256 + p[i + 1]] : 0;
        if (hangul != 0) {
            const char bytes[3] = {static_cast<char>(hangul & 0xFF),
                                   static_cast<char>(hangul >> 8 & 0xFF),
                                   static_cast<char>(hangul >> 16)};
            out_.put(std::string_view{bytes, 3});
            i += 2;
            continue;
        }
        const char16_t c = cp932::doublebyte(static_cast<unsigned char>(b), p[i + 1]);
        if (c != 0) {
            putcharacter(c);
        } else {
            std::snprintf(what, sizeof what,
                          "code 0x%02X%02X is neither a CP932 character nor a %s gaiji", b,
                          p[i + 1], dosv_ ? "DOS/V" : "PC-98");
            refuse(i, what);
        }
        i += 2;
    }
}

void ToUnicode::putcharacter(char32_t c) {
    char bytes[4];
    out_.put(std::string_view{bytes, pututf8(c, bytes)});
}

}  // namespace kovaconv
