#include "kovaconv/to_unicode.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/kova.hpp"
#include "common/utf8.hpp"
#include "kovaconv/ascii_copy.hpp"
#include "kovaconv/cp932_map.hpp"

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
        u.size = static_cast<std::uint8_t>(kova::pututf8(c, bytes.data()));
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
// of them at the end of the input); returns the number of bytes converted. A sequence that is
// no character stops the run with its message, or is replaced.
std::size_t ToUnicode::convertsome(std::string_view pending, bool ended, const ByteInput& in,
                                   kova::OutBuffer& out, BadInput& bad) const {
    std::size_t done = 0;
    for (;;) {
        const Step step = convertpart(pending.substr(done), ended, out);
        done += step.taken;
        if (step.stop == Stop::none) return done;
        if (!bad.replacing()) bad.stop(in.where(done), describe(pending, done).c_str());
        bad.replace(out);
        done += step.size;
    }
}

namespace {

struct Refusal {
    std::size_t size;  // the bytes refused
    bool lineend;      // a lead byte at a line end or at the end of the input
};

// The sequence at p is no character. A lead byte at a line end or at the end of the input lacks
// its trail byte; after one that is followed by no trail byte, that byte starts afresh.
Refusal refusal(const unsigned char* p, const unsigned char* end) {
    const unsigned next = p + 1 < end ? p[1] : 0;
    const bool lineend =
        p + 1 == end || next == '\n' || (next == '\r' && (p + 2 == end || p[2] == '\n'));
    return {cp932::islead(p[0]) && !lineend && cp932::istrail(next) ? 2u : 1u, lineend};
}

}  // namespace

// Kept apart from the drain that calls it: inlined there, the loop's values no longer stay in
// registers (kovaconv took 7% longer on Korean prose).
[[gnu::noinline]] Step ToUnicode::convertpart(std::string_view text, bool ended,
                                              kova::OutBuffer& out) const {
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = begin + text.size();
    const std::size_t unsure = ended ? 0 : lookahead - 1;
    const unsigned char* const safe = text.size() > unsure ? end - unsure : begin;
    const unsigned char* p = begin;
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
            out.commit(o);
            return {static_cast<std::size_t>(p - begin), Stop::bad, refusal(p, end).size};
        }
        out.commit(o);
    }
    return {static_cast<std::size_t>(p - begin), Stop::none, 0};
}

std::string ToUnicode::describe(std::string_view text, std::size_t at) const {
    const auto* const p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const unsigned char* const end =
        reinterpret_cast<const unsigned char*>(text.data()) + text.size();
    const unsigned b = p[0];
    const unsigned next = p + 1 < end ? p[1] : 0;
    const Refusal r = refusal(p, end);
    char what[96];
    if (!cp932::islead(b)) {
        std::snprintf(what, sizeof what, "byte 0x%02X is no CP932 character", b);
    } else if (r.lineend) {
        std::snprintf(what, sizeof what, "lead byte 0x%02X without a trail byte", b);
    } else if (r.size == 1) {
        std::snprintf(what, sizeof what, "lead byte 0x%02X followed by 0x%02X, no trail byte", b,
                      next);
    } else {
        std::snprintf(what, sizeof what,
                      "code 0x%02X%02X is neither a CP932 character nor a %s gaiji", b, next,
                      dosv_ ? "DOS/V" : "PC-98");
    }
    return what;
}

}  // namespace kovaconv
