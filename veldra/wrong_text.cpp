#include "veldra/wrong_text.hpp"

#include <cstring>

#include "common/bytes16.hpp"
#include "common/kova.hpp"
#include "common/line_blocks.hpp"

namespace veldra {

void WrongText::code(unsigned lead, unsigned trail, long long line) {
    const unsigned code = (lead << 8) | trail;
    // The other layout's gaiji area beyond the end of this one's, or before its start.
    const bool outside =
        dosv_ ? code >= 0xEB9F && code <= 0xEFFC : code >= 0xF59F && code <= 0xF9FC;
    bool& told = told_[dosv_ ? 1 : 0];
    if (!outside || told || quiet_) return;
    if (kova::slotlookup(!dosv_).slot(static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(trail)) < 0) {
        return;  // an empty slot there: no gaiji in either layout
    }
    told = true;
    watch(dosv_);
    if (dosv_) {
        err_.format(
            "line #%05lld: %04X is a gaiji in the PC-98 layout only; is the text PC-98 "
            "(without -dosv)?\n",
            line, code);
    } else {
        err_.format(
            "line #%05lld: %04X is a gaiji in the DOS/V layout only; is the text DOS/V "
            "(-dosv)?\n",
            line, code);
    }
    err_.flush();
}

namespace {

// Walks UTF-8 from p to the newline (which ends the walk) or to end, whichever comes first,
// counting the Hangul syllables; false at the first byte that is no valid UTF-8.
bool walkutf8(const char* p, const char* end, int& hangul) {
    while (p < end && *p != '\n') {
        const auto b = static_cast<unsigned char>(*p);
        if (b < 0x80) {
            ++p;
            continue;
        }
        // The sequence's length and the range of its second byte; the others are 0x80-0xBF.
        int length = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length) return false;
        char32_t c = b & (0xFFU >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto t = static_cast<unsigned char>(p[k]);
            const bool fits = k == 1 ? t >= low && t <= high : (t & 0xC0) == 0x80;
            if (!fits) return false;  // the newline among them too
            c = (c << 6) | (t & 0x3F);
        }
        if (c >= 0xAC00 && c <= 0xD7A3) ++hangul;
        p += length;
    }
    return true;
}

}  // namespace

void WrongText::text(const char* at, long long line) {
    if (toldutf8_ || quiet_) return;
    // From at on first, where UTF-8 seems to begin: Shift-JIS text fails within a few bytes.
    int hangul = 0;
    if (!walkutf8(at, at + kova::LineBlockReader::linesize, hangul)) return;
    const char* start = at;
    while (start - from >= 16 &&
           kova::bitsof(static_cast<kova::Bytes16>(kova::load16(start - 16) == '\n')) == 0) {
        start -= 16;
    }
    while (start > from && start[-1] != '\n')
        --start;
    if (!walkutf8(start, at, hangul) || hangul < 2) return;
    toldutf8_ = true;
    watch(dosv_);
    err_.format(
        "line #%05lld reads as UTF-8 Hangul; veldra reads Shift-JIS (kovaconv -reverse "
        "makes KOVA text of UTF-8)\n",
        line);
    err_.flush();
}

bool isutf8hangul(std::string_view text) {
    int hangul = 0;
    return walkutf8(text.data(), text.data() + text.size(), hangul) && hangul >= 2;
}

}  // namespace veldra
