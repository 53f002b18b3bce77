#include "to_kova.hpp"

#include <cstdio>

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
    line_ = text;
    lineno_ = lineno;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t run = 0;  // start of the stretch that is still to go through the converter
    std::size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            std::size_t j = i + 1;
            while (j < n && p[j] < 0x80)
                ++j;
            stretch(run, i);
            out_.put(text.substr(i, j - i));
            i = run = j;
            continue;
        }
        const Utf8Char u = decodeutf8(p + i, n - i);
        if (u.fault != Utf8Fault::none) {
            stretch(run, i);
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
            i = run = i + u.size;
            continue;
        }
        const bool ishangul = kova::issyllable(u.c) || kova::isletterjamo(u.c);
        const bool isprivate = u.c >= firstprivate && u.c <= lastprivate;
        // A byte order mark opening the input says how it is encoded; it is no text.
        const bool ismark = u.c == byteordermark && lineno == 1 && i == 0;
        if (!ishangul && !isprivate && !ismark) {
            i += u.size;
            continue;
        }
        stretch(run, i);
        if (ishangul) hangul(u.c);
        if (isprivate) privateuse(u.c, i, u.size);
        i = run = i + u.size;
    }
    stretch(run, n);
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

// The user-area codes that the CP932 converter maps into the Private Use Area go back there,
// unless the code is a gaiji of the chosen layout: written out, it would read as Hangul.
void ToKova::privateuse(char32_t c, std::size_t at, std::size_t size) {
    char bytes[4];
    const Cp932::Step step = cp932_.convert(line_.substr(at, size), bytes, sizeof bytes);
    const bool isgaiji =
        step.produced == 2 && gaijihangul(static_cast<unsigned char>(bytes[0]),
                                          static_cast<unsigned char>(bytes[1]), dosv_) != 0;
    if (step.stop == Cp932::Stop::done && !isgaiji) {
        out_.put(std::string_view{bytes, step.produced});
    } else {
        escape(c);
    }
}

void ToKova::escape(char32_t c) {
    char text[16];
    const int size = std::snprintf(text, sizeof text, "<U+%04X>", static_cast<unsigned>(c));
    out_.put(std::string_view{text, static_cast<std::size_t>(size)});
}

void ToKova::stretch(std::size_t from, std::size_t to) {
    const auto* p = reinterpret_cast<const unsigned char*>(line_.data());
    while (from < to) {
        const Cp932::Step step =
            cp932_.convert(line_.substr(from, to - from), scratch_.data(), scratch_.size());
        out_.put(std::string_view{scratch_.data(), step.produced});
        from += step.consumed;
        if (step.stop != Cp932::Stop::refused) continue;
        // The stretch was decoded already, so what the converter refuses is a character that
        // CP932 lacks.
        const Utf8Char u = decodeutf8(p + from, to - from);
        escape(u.c);
        from += u.size;
    }
}

}  // namespace kovaconv
