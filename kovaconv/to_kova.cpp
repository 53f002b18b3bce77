#include "kovaconv/to_kova.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/utf8.hpp"
#include "kovaconv/ascii_copy.hpp"
#include "kovaconv/cp932_map.hpp"

namespace kovaconv {
namespace {

constexpr char32_t firstprivate = 0xE000;
constexpr char32_t lastprivate = 0xF8FF;
constexpr std::string_view byteordermark = "\xEF\xBB\xBF";

// Input is converted in slices, each with room reserved for its output: four bytes for each
// input byte at the most ("<U+07FF>" for two bytes).
constexpr std::size_t slice = std::size_t{8} * 1024;
constexpr std::size_t sliceroom = 4 * slice + 16;

// A character is decided with the longest sequence in view.
constexpr std::size_t lookahead = 4;

char* putcode(std::uint16_t code, char* o) {
    if (code >= 0x100) *o++ = static_cast<char>(code >> 8);
    *o++ = static_cast<char>(code & 0xFF);
    return o;
}

// "<U+XXXX>": the code in capital hex digits, four at least, as "<U+%04X>" writes it.
char* escape(char32_t c, char* o) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto code = static_cast<std::uint32_t>(c);
    int digits = 4;
    while (digits < 8 && (code >> (4 * digits)) != 0)
        ++digits;
    *o++ = '<';
    *o++ = 'U';
    *o++ = '+';
    for (int i = digits - 1; i >= 0; --i)
        *o++ = hex[(code >> (4 * i)) & 0xFU];
    *o++ = '>';
    return o;
}

// The spellings of the parts of a syllable's roman form (at most 2, 3 and 3 bytes), each held in
// four bytes so that it is written by one fixed-size copy; made when the program is compiled.
struct Part {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
};
template <std::size_t N>
constexpr std::array<Part, N> partsof(const std::array<std::string_view, N>& spellings) {
    std::array<Part, N> parts{};
    for (std::size_t i = 0; i < N; ++i) {
        if (spellings[i].size() > 3) throw "a part of at most three bytes";
        for (std::size_t k = 0; k < spellings[i].size(); ++k)
            parts[i].bytes[k] = spellings[i][k];
        parts[i].size = static_cast<std::uint8_t>(spellings[i].size());
    }
    return parts;
}
constexpr auto InitialParts = partsof(kova::InitialSpellings);
constexpr auto VowelParts = partsof(kova::VowelSpellings);
constexpr auto FinalParts = partsof(kova::FinalSpellings);

// "<" and the roman form of a syllable and ">", as syllableroman spells it; the output has room
// for three bytes past the escape, which are written and overwritten later.
char* syllableescape(char32_t c, char* o) {
    const auto n = static_cast<std::size_t>(c - kova::firstsyllable);
    *o++ = '<';
    for (const Part& part :
         {InitialParts[n / (std::size_t{21} * 28)], VowelParts[n / 28 % 21], FinalParts[n % 28]}) {
        std::memcpy(o, part.bytes.data(), part.bytes.size());
        o += part.size;
    }
    *o++ = '>';
    return o;
}

}  // namespace

ToKova::ToKova(bool dosv) : dosv_(dosv) {
    // Walked from the top so that the lowest slot wins should a character stand twice.
    for (int i = kova::slotcount - 1; i >= 0; --i) {
        const char32_t c = kova::SlotTable[static_cast<std::size_t>(i)].hangul;
        const kova::GaijiCode dosvcode = kova::slotcode(i);
        const kova::GaijiCode code = dosv ? dosvcode : kova::topc98(dosvcode);
        if (kova::issyllable(c)) syllables_[c - kova::firstsyllable] = code;
        if (kova::isletterjamo(c)) letters_[c - kova::firstletter] = code;
    }
}

void ToKova::convert(ByteInput& in, kova::OutBuffer& out, BadInput& bad) const {
    while (in.pending().size() < byteordermark.size() && !in.ended())
        in.fill();
    // A byte order mark opening the input says how it is encoded; it is no text.
    const bool mark = in.taken() == 0 && in.pending().starts_with(byteordermark);
    if (mark) in.take(byteordermark.size());
    const std::uint64_t start = in.taken();
    in.drain(lookahead, [&](std::string_view pending, bool ended) {
        return convertsome(pending, ended, in, out, bad);
    });
    if (in.taken() > start && in.last() != '\n') out.put('\n');
}

std::size_t ToKova::convertsome(std::string_view pending, bool ended, const ByteInput& in,
                                kova::OutBuffer& out, BadInput& bad) const {
    std::size_t done = 0;
    for (;;) {
        const Step step = convertpart(pending.substr(done), ended, out, true);
        done += step.taken;
        if (step.stop == Stop::none) return done;
        if (!bad.replacing()) bad.stop(in.where(done), describe(pending, done).c_str());
        bad.replace(out);
        done += step.size;
    }
}

Step ToKova::convertpart(std::string_view text, bool ended, kova::OutBuffer& out,
                         bool escapes) const {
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
                // Mostly a single blank between words.
                *o++ = static_cast<char>(b);
                ++p;
                if (p < stop && *p < 0x80) copyascii(p, stop, o);
                continue;
            }
            // A syllable, U+AC00 to U+D7A3, in three bytes 1110xxxx 10xxxxxx 10xxxxxx; most of
            // them have a gaiji. So are kanji and kana, which have a CP932 code.
            if (end - p >= 3) {
                const std::uint32_t w = b | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
                const std::uint32_t c = (w & 0x0Fu) << 12 | (w >> 2 & 0xFC0u) | (w >> 16 & 0x3Fu);
                const std::uint32_t index = c - kova::firstsyllable;
                if ((w & 0xC0C0F0u) == 0x8080E0u && index < syllables_.size()) {
                    const kova::GaijiCode code = syllables_[index];
                    if (code != 0) [[likely]] {
                        o[0] = static_cast<char>(code >> 8);
                        o[1] = static_cast<char>(code & 0xFF);
                        o += 2;
                        p += 3;
                        continue;
                    }
                    if (escapes) {  // a syllable that the set lacks
                        o = syllableescape(c, o);
                        p += 3;
                        continue;
                    }
                } else if ((w & 0xC0C0F0u) == 0x8080E0u && c >= 0x800 && !kova::isletterjamo(c) &&
                           (c < firstprivate || c > lastprivate)) {
                    // Letters and the Private Use Area have rules of their own.
                    if (const std::uint16_t code = cp932::codeof(c); code != 0) {
                        o = putcode(code, o);
                        p += 3;
                        continue;
                    }
                }
            }
            const kova::Utf8Char u = kova::decodeutf8(p, static_cast<std::size_t>(end - p));
            char* const next =
                u.fault == kova::Utf8Fault::none ? character(u.c, o, escapes) : nullptr;
            if (next == nullptr) {
                out.commit(o);
                return {static_cast<std::size_t>(p - begin),
                        u.fault == kova::Utf8Fault::none ? Stop::unwritable : Stop::bad, u.size};
            }
            o = next;
            p += u.size;
        }
        out.commit(o);
    }
    return {static_cast<std::size_t>(p - begin), Stop::none, 0};
}

std::string ToKova::describe(std::string_view text, std::size_t at) {
    const auto* const p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    switch (kova::decodeutf8(p, text.size() - at).fault) {
        case kova::Utf8Fault::notlead: {
            char what[64];
            std::snprintf(what, sizeof what, "byte 0x%02X is no UTF-8 lead byte", p[0]);
            return what;
        }
        case kova::Utf8Fault::overlong:
            return "overlong UTF-8 sequence";
        case kova::Utf8Fault::surrogate:
            return "UTF-8 sequence of a surrogate";
        case kova::Utf8Fault::beyond:
            return "UTF-8 sequence beyond U+10FFFF";
        default:
            return "UTF-8 sequence cut short";
    }
}

char* ToKova::character(char32_t c, char* o, bool escapes) const {
    if (kova::issyllable(c) || kova::isletterjamo(c)) return hangul(c, o, escapes);
    if (c >= firstprivate && c <= lastprivate) return privateuse(c, o, escapes);
    if (const std::uint16_t code = cp932::codeof(c); code != 0) return putcode(code, o);
    if (cp932::dropped(c)) return o;
    return escapes ? escape(c, o) : nullptr;
}

char* ToKova::hangul(char32_t c, char* o, bool escapes) const {
    const kova::GaijiCode code =
        kova::issyllable(c) ? syllables_[c - kova::firstsyllable] : letters_[c - kova::firstletter];
    if (code != 0) return putcode(code, o);
    return escapes ? writeescape(c, o) : nullptr;
}

// The user-area codes that CP932 reads as the Private Use Area go back there, unless the code
// is a gaiji of the chosen layout: written out, it would read as Hangul.
char* ToKova::privateuse(char32_t c, char* o, bool escapes) const {
    const std::uint16_t code = cp932::codeof(c);
    const bool isgaiji = kova::gaijislot(code >> 8, code & 0xFF, dosv_) >= 0;
    if (code != 0 && !isgaiji) return putcode(code, o);
    return escapes ? escape(c, o) : nullptr;
}

char* writeescape(char32_t c, char* o) {
    if (!kova::issyllable(c) && !kova::isletterjamo(c)) return escape(c, o);
    if (kova::issyllable(c)) return syllableescape(c, o);
    // Every letter has a gaiji in the set; this stands should the table ever lack one.
    *o++ = '<';
    for (const kova::LetterForm& l : kova::LetterForms) {
        if (l.hangul != c) continue;
        *o++ = '*';
        o = l.roman.copy(o, l.roman.size()) + o;
    }
    *o++ = '>';
    return o;
}

}  // namespace kovaconv
