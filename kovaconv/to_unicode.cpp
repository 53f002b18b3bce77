#include "kovaconv/to_unicode.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/kova.hpp"
#include "kovaconv/ascii_copy.hpp"
#include "kovaconv/cp932_map.hpp"
#include "kovaconv/utf8.hpp"

namespace kovaconv {
namespace {

// Input is converted in slices, each with room reserved for its output (three bytes for each
// input byte at the most: a kana byte or a replaced byte).
constexpr std::size_t slice = std::size_t{8} * 1024;
constexpr std::size_t sliceroom = 3 * slice + 16;

// A lead byte is decided with the two bytes after it in view: its trail byte, or a line end
// of CR and LF.
constexpr std::size_t lookahead = 3;

}  // namespace

ToUnicode::ToUnicode(bool dosv) : dosv_(dosv) {
    const kova::SlotLookup& slots = kova::slotlookup(dosv);
    const auto utf8of = [](char32_t c) {
        std::array<char, 4> bytes{};
        Utf8 u{};
        u.size = static_cast<std::uint8_t>(pututf8(c, bytes.data()));
        std::copy_n(bytes.begin(), 3, u.bytes.begin());
        return u;
    };
    std::uint8_t row = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        const auto l = static_cast<unsigned char>(lead);
        if (cp932::SingleByte[l] != 0) single_[l] = utf8of(cp932::SingleByte[l]);
        if (!cp932::islead(lead)) continue;
        rowoflead_[l] = ++row;
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const auto t = static_cast<unsigned char>(trail);
            const int slot = slots.slot(l, t);
            const char32_t c = slot >= 0 ? kova::SlotTable[static_cast<std::size_t>(slot)].hangul
                                         : cp932::doublebyte(l, t);
            if (c != 0) double_[std::size_t{row} * 256 + t] = utf8of(c);
        }
    }
}

void ToUnicode::convert(ByteInput& in, kova::OutBuffer& out, BadInput& bad) const {
    in.drain(lookahead, [&](std::string_view pending, bool ended) {
        return convertsome(pending, ended, in, out, bad);
    });
    if (in.taken() > 0 && in.last() != '\n') out.put('\n');
}

// Converts from the front of pending every character whose bytes and look-ahead are there (all
// of them at the end of the input); returns the number of bytes converted.
std::size_t ToUnicode::convertsome(std::string_view pending, bool ended, const ByteInput& in,
                                   kova::OutBuffer& out, BadInput& bad) const {
    const auto* p = reinterpret_cast<const unsigned char*>(pending.data());
    const unsigned char* const end = p + pending.size();
    const unsigned char* const safe = ended ? end : end - (lookahead - 1);
    while (p < safe) {
        const unsigned char* const stop =
            safe - p > static_cast<std::ptrdiff_t>(slice) ? p + slice : safe;
        char* o = out.reserve(sliceroom);
        while (p < stop) {
            const unsigned b = *p;
            if (b < 0x80) {
                copyascii(p, stop, o);
                continue;
            }
            const unsigned row = rowoflead_[b];
            const Utf8& u = row != 0 ? double_[row * 256 + (p + 1 < end ? p[1] : 0)] : single_[b];
            if (u.size != 0) [[likely]] {
                std::memcpy(o, &u, sizeof u);
                o += u.size;
                p += row != 0 ? 2 : 1;
                continue;
            }
            p = refuse(p, end, pending.data(), in, o, out, bad);
        }
        out.commit(o);
    }
    return static_cast<std::size_t>(reinterpret_cast<const char*>(p) - pending.data());
}

// The sequence at p is no character: stops the run with its message, or writes the stand-in
// and returns the byte after it.
const unsigned char* ToUnicode::refuse(const unsigned char* p, const unsigned char* end,
                                       const char* begin, const ByteInput& in, char*& o,
                                       kova::OutBuffer& out, BadInput& bad) const {
    const unsigned b = p[0];
    const unsigned next = p + 1 < end ? p[1] : 0;
    // A lead byte at a line end or at the end of the input lacks its trail byte; after one
    // that is followed by no trail byte, that byte starts afresh.
    const bool lineend =
        p + 1 == end || next == '\n' || (next == '\r' && (p + 2 == end || p[2] == '\n'));
    const std::size_t size = cp932::islead(b) && !lineend && cp932::istrail(next) ? 2 : 1;
    if (!bad.replacing()) {
        char what[96];
        if (!cp932::islead(b)) {
            std::snprintf(what, sizeof what, "byte 0x%02X is no CP932 character", b);
        } else if (lineend) {
            std::snprintf(what, sizeof what, "lead byte 0x%02X without a trail byte", b);
        } else if (size == 1) {
            std::snprintf(what, sizeof what, "lead byte 0x%02X followed by 0x%02X, no trail byte",
                          b, next);
        } else {
            std::snprintf(what, sizeof what,
                          "code 0x%02X%02X is neither a CP932 character nor a %s gaiji", b, next,
                          dosv_ ? "DOS/V" : "PC-98");
        }
        out.commit(o);
        bad.stop(in.where(static_cast<std::size_t>(reinterpret_cast<const char*>(p) - begin)),
                 what);
    }
    o = bad.replace(o);
    return p + size;
}

}  // namespace kovaconv
