#include "veldra/wrong_text.hpp"

#include "common/bytes16.hpp"
#include "common/hangul.hpp"
#include "common/kova.hpp"
#include "common/line_blocks.hpp"
#include "common/utf8.hpp"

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
// counting the Hangul syllables; false at the first byte that is no valid UTF-8 (a newline
// inside a character among them).
bool walkutf8(const char* p, const char* end, int& hangul) {
    while (p < end && *p != '\n') {
        const kova::Utf8Char u = kova::decodeutf8(reinterpret_cast<const unsigned char*>(p),
                                                  static_cast<std::size_t>(end - p));
        if (u.fault != kova::Utf8Fault::none) return false;
        if (kova::issyllable(u.c)) ++hangul;
        p += u.size;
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
