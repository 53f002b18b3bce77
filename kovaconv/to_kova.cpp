#include "to_kova.hpp"

#include <cstdio>

#include "cp932_map.hpp"
#include "hangul.hpp"
#include "kova.hpp"
#include "utf8.hpp"

namespace kovaconv {
namespace {

constexpr char32_t byteordermark = 0xFEFF;
constexpr char32_t firstprivate = 0xE000;
constexpr char32_t lastprivate = 0xF8FF;

}  // namespace

ToKova::ToKova(bool dosv, bool replace, kova::OutBuffer& out)
    : dosv_(dosv), out_(out), bad_(replace, "?") {}

void ToKova::convertline(std::string_view text, long long lineno) {
    lineno_ = lineno;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            std::size_t j = i + 1;
            while (j < n && p[j] < 0x80)
                ++j;
            out_.put(text.substr(i, j - i));
            i = j;
            continue;
        }
        const Utf8Char u = decodeutf8(p + i, n - i);
        if (u.fault != Utf8Fault::none) {
            char what[64];
            switch (u.fault) {
                case Utf8Fault::notlead:
                    std::snprintf(what, sizeof what, "byte 0x%02X is no UTF-8 lead byte", p[i]);
                    break;
                case Utf8Fault::overlong:
                    std::snprintf(what, sizeof what, "overlong UTF-8 sequence");
                    break;
                case Utf8Fault::surrogate:
                    std::snprintf(what, sizeof what, "UTF-8 sequence of a surrogate");
                    break;
                case Utf8Fault::beyond:
                    std::snprintf(what, sizeof what, "UTF-8 sequence beyond U+10FFFF");
                    break;
                default:
                    std::snprintf(what, sizeof what, "UTF-8 sequence cut short");
                    break;
            }
            bad_.refuse(out_, lineno_, i + 1, what);
            i += u.size;
            continue;
        }
        i += u.size;
        // A byte order mark opening the input says how it is encoded; it is no text.
        if (u.c == byteordermark && lineno == 1 && i == u.size) continue;
        if (kova::issyllable(u.c) || kova::isletterjamo(u.c)) {
            hangul(u.c);
        } else if (u.c >= firstprivate && u.c <= lastprivate) {
            privateuse(u.c);
        } else {
            character(u.c);
        }
    }
}

void ToKova::hangul(char32_t c) {
    const kova::GaijiCode code = index_.code(c, dosv_);
    if (code != 0) {
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        out_.put(std::string_view{bytes, 2});
        return;
    }
    out_.put('<');
    if (kova::issyllable(c)) {
        out_.put(kova::syllableroman(c).view());
    } else {
        // Every letter has a gaiji in the set; this stands should the table ever lack one.
        for (const kova::LetterForm& l : kova::LetterForms) {
            if (l.hangul == c) {
                out_.put('*');
                out_.put(l.roman);
            }
        }
    }
    out_.put('>');
}

// The user-area codes that CP932 reads as the Private Use Area go back there, unless the code
// is a gaiji of the chosen layout: written out, it would read as Hangul.
void ToKova::privateuse(char32_t c) {
    const std::uint16_t code = cp932::codeof(c);
    const bool isgaiji = kova::gaijislot(code >> 8, code & 0xFF, dosv_) >= 0;
    if (code != 0 && !isgaiji) {
        putcode(code);
    } else {
        escape(c);
    }
}

void ToKova::character(char32_t c) {
    const std::uint16_t code = cp932::codeof(c);
    if (code != 0) {
        putcode(code);
    } else if (!cp932::dropped(c)) {
        escape(c);
    }
}

void ToKova::putcode(std::uint16_t code) {
    if (code >= 0x100) out_.put(static_cast<char>(code >> 8));
    out_.put(static_cast<char>(code & 0xFF));
}

void ToKova::escape(char32_t c) {
    char text[16];
    const int size = std::snprintf(text, sizeof text, "<U+%04X>", static_cast<unsigned>(c));
    out_.put(std::string_view{text, static_cast<std::size_t>(size)});
}

}  // namespace kovaconv
