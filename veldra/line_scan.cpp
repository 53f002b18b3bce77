#include "line_scan.hpp"

#include <cstring>

#include "bytes.hpp"
#include "line_blocks.hpp"
#include "text.hpp"

namespace veldra {
namespace {

// Output is handed to the buffer in blocks; before each line there is room for the longest.
constexpr std::size_t linebound = LineScan::bound(kova::LineBlockReader::linesize);
constexpr std::size_t softlimit = std::size_t{128} * 1024;

// Bytes of the line, or of a mark: both may be read sixteen bytes past where they stand, and the
// output may be written that far, so a short piece is copied as one block.
char* put(char* to, const char* from, std::size_t n) {
    static_assert(kova::PaddedText::padding >= 16 && kova::Mark::readable >= 16);
    if (n <= 16) [[likely]] {
        std::memcpy(to, from, 16);
    } else {
        std::memcpy(to, from, n);
    }
    return to + n;
}

// A patchim, copied as its whole four-byte block.
char* puttail(char* to, const TinyText& t) {
    std::memcpy(to, &t, sizeof t);
    return to + t.size;
}

// A piece's head after a jamo of the context given, copied as its whole eight-byte block; a
// letter's after the prefix, which is written in any case and kept only for a letter.
char* puthead(char* to, const RunPiece& piece, unsigned context, char prefix) {
    *to = prefix;
    to += piece.isletter ? 1 : 0;
    std::memcpy(to, &piece.head, sizeof piece.head);
    *to = piece.first[context];
    return to + piece.head.size;
}

// ASCII text, bare or framed.
char* putascii(char* to, std::string_view text, unsigned classes, bool runfollows, LetterEnd before,
               const ScanSetup& s) {
    bool framed = (classes & romanbyte) != 0;
    if (!framed && (classes & askbyte) != 0) {
        framed = needsframe(text, runfollows, before, s);
    } else if (!framed) {
        // needsframe, for text that holds neither the prefix nor the WX-off mark's first byte.
        framed = (before == LetterEnd::zero && text.front() == '0') ||
                 (s.seox && before == LetterEnd::fragment && text.front() == '_');
    }
    if (!framed) return put(to, text.data(), text.size());
    if ((classes & carebyte) != 0) return writeframed(to, text, s);
    // No WX-on mark and no "<" inside: the frame is the WX-off mark, the text and the WX-on
    // mark, the blanks at both ends outside.
    const std::size_t lead = kova::skipblank(text);
    if (lead == kova::none) return put(to, text.data(), text.size());
    std::size_t trail = kova::trailblank(text);
    if (trail == kova::none) trail = text.size();
    to = put(to, text.data(), lead);
    to = put(to, s.off.view().data(), s.off.view().size());
    to = put(to, text.data() + lead, trail - lead);
    to = put(to, s.on.view().data(), s.on.view().size());
    return put(to, text.data() + trail, text.size() - trail);
}

// Whether the bytes at p end the line: its newline, or a carriage return right before it.
bool atlineend(const char* p) {
    return p[0] == '\n' || (p[0] == '\r' && p[1] == '\n');
}

// Sixteen bytes as one value, compared byte by byte: all ones where a comparison holds.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// The bytes of v where mask is set, as a bit each.
unsigned bitsof(Bytes16 mask) {
    std::uint64_t half[2];
    std::memcpy(half, &mask, 16);
    constexpr std::uint64_t highs = 0x8080808080808080U;
    // The high bit of each byte, gathered: multiplying spreads them into the top byte.
    const auto gather = [](std::uint64_t h) {
        return static_cast<unsigned>(((h & highs) * 0x0002040810204081U) >> 56);
    };
    return gather(half[0]) | gather(half[1]) << 8;
}

// Moves q past the ASCII bytes at q, up to the newline or a byte from 0x80 up, and returns their
// classes or-ed together. Eight bytes at a time, without a branch on how many of them are text:
// the texts between runs are mostly a byte or two long, in no order that a guess would follow.
// Once a longer text is known to be framed and to break the voicing (or the voicing no longer
// matters), only the end and the bytes that the frame takes care of are looked for, sixteen
// bytes at a time. The line ends in a newline, and the padding after it may be read.
unsigned scanascii(const char*& q, const ScanSetup& s, bool breaksmatter) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FU;
    const std::uint8_t* const classes = s.ascii.data();
    unsigned found = 0;
    const unsigned settled = breaksmatter ? unsigned{romanbyte | breakbyte} : unsigned{romanbyte};
    for (;;) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, q, 8);
        const std::uint64_t x = bytes ^ 0x0A0A0A0A0A0A0A0AU;
        const std::uint64_t newline = ~(((x & low7) + low7) | x) & ~low7;
        const std::uint64_t stop = (bytes & ~low7) | newline;
        // The text's bytes, the rest cleared to NUL, which no line holds and has no class.
        bytes &= ((stop & (0 - stop)) >> 7) - 1;
        for (int i = 0; i < 8; ++i)
            found |= classes[(bytes >> (8 * i)) & 0xFF];
        if (stop != 0) {
            q += static_cast<unsigned>(__builtin_ctzll(stop)) / 8;
            return found;
        }
        q += 8;
        if ((found & settled) == settled && !s.careful) break;
    }
    const Bytes16 newline16 = Bytes16{} + '\n';
    const Bytes16 care0 = Bytes16{} + s.carebytes[0];
    const Bytes16 care1 = Bytes16{} + s.carebytes[1];
    for (;; q += 16) {
        Bytes16 v;
        std::memcpy(&v, q, 16);
        const unsigned stop =
            bitsof(static_cast<Bytes16>(v >= 0x80) | static_cast<Bytes16>(v == newline16));
        const unsigned care =
            bitsof(static_cast<Bytes16>(v == care0) | static_cast<Bytes16>(v == care1));
        const unsigned before = (stop & (0 - stop)) - 1;  // the bytes before the first stop
        if ((care & before) != 0) found |= carebyte;
        if (stop != 0) {
            q += static_cast<unsigned>(__builtin_ctz(stop));
            return found;
        }
    }
}

}  // namespace

const char* LineScan::run(const char* p, const char* end, const ScanSetup& s, kova::OutBuffer& out,
                          long long& lineno) {
    const kova::SlotLookup& slots = *s.slots;
    const RunPiece* const pieces = s.pieces->data();
    const char delim = s.delim;
    const std::size_t step = s.capon ? 0 : 1;  // capitals stand for the delimiter
    const char prefix = s.nathwritten;
    // A single blank between two runs is written bare whatever stands around it, and breaks the
    // voicing or not, as its class says: the run loop writes it and goes on.
    const bool blankjoins = (s.ascii[' '] & (romanbyte | askbyte)) == 0;
    const bool blankbreaks = (s.ascii[' '] & breakbyte) != 0;
    unsigned carried = carried_;
    char* to = out.room(linebound, softlimit);
    const char* limit = out.end() - linebound;
    while (p < end) {
        // An option line is the driver's; it counts it too.
        if (kova::isoptionline(p)) break;
        ++lineno;
        if (to > limit) [[unlikely]] {
            out.commit(to);
            to = out.room(linebound, softlimit);
            limit = out.end() - linebound;
        }
        if (!s.trans) {
            const kova::Line line = kova::lineat(p);
            if (breaksvoicing(line.text, s.vvoice)) carried = plaincontext;
            // The line with its line end, as it stands in the stretch.
            const std::size_t size = line.text.size() + line.ending().size();
            to = put(to, line.text.data(), size);
            p = line.text.data() + size;
            continue;
        }
        if (owedwxon_) [[unlikely]] {
            to = put(to, s.on.view().data(), s.on.view().size());
            owedwxon_ = false;
        }
        LetterEnd before = LetterEnd::other;  // how the run right before this point ended
        for (;;) {
            const auto b = static_cast<unsigned char>(*p);
            if (b < 0x80) {
                if (atlineend(p)) break;
                // ASCII text, up to the newline or a byte from 0x80 up; a carriage return right
                // before the newline is the line end's (and has no class).
                const char* q = p;
                const unsigned classes = scanascii(q, s, carried != plaincontext);
                const char* const textend = q - ((*q == '\n') & (q[-1] == '\r'));
                if ((classes & breakbyte) != 0) carried = plaincontext;
                const auto size = static_cast<std::size_t>(textend - p);
                if ((classes & (romanbyte | askbyte)) == 0 && before == LetterEnd::other) {
                    to = put(to, p, size);  // needsframe holds for none of it
                } else {
                    // Whether a run follows decides some frames: the text is written whole.
                    const bool runfollows = slots.slot(static_cast<unsigned char>(q[0]),
                                                       static_cast<unsigned char>(q[1])) >= 0;
                    to = putascii(to, {p, size}, classes, runfollows, before, s);
                    before = LetterEnd::other;
                }
                p = textend;
                continue;
            }
            const int slot = slots.slot(b, static_cast<unsigned char>(p[1]));
            if (slot >= 0) {
                // A run of gaiji: each piece after the tail of the one before and the delimiter.
                const RunPiece* piece = &pieces[slot];
                to = puthead(to, *piece, carried, prefix);
                for (p += 2;; p += 2) {
                    const int next = slots.slot(static_cast<unsigned char>(p[0]),
                                                static_cast<unsigned char>(p[1]));
                    if (next < 0) {
                        if (p[0] != ' ' || !blankjoins) break;
                        const int after = slots.slot(static_cast<unsigned char>(p[1]),
                                                     static_cast<unsigned char>(p[2]));
                        if (after < 0) break;
                        // The run ends, the blank, the next run begins.
                        to = puttail(to, piece->tail[0]);
                        *to++ = ' ';
                        const RunPiece& n = pieces[after];
                        to = puthead(to, n, blankbreaks ? unsigned{plaincontext} : piece->context,
                                     prefix);
                        piece = &n;
                        p += 1;
                        continue;
                    }
                    const RunPiece& n = pieces[next];
                    to = puttail(to, piece->tail[n.vowelfirst]);
                    *to = delim;
                    to += step;
                    to = puthead(to, n, piece->context, prefix);
                    piece = &n;
                }
                to = puttail(to, piece->tail[0]);  // a patchim at the end of a run is plain
                carried = piece->context;
                before = piece->letterend;
                continue;
            }
            // Plain pieces up to the next gaiji or ASCII byte: katakana, the bytes 0xFD-0xFF
            // and a lead byte that ends the line alone, double-byte characters that are no
            // gaiji.
            const char* const from = p;
            do {
                const auto lead = static_cast<unsigned char>(*p);
                if (kova::islead(lead) && !atlineend(p + 1)) {
                    const auto trail = static_cast<unsigned char>(p[1]);
                    const bool breaks =
                        lead == 0x81 ? s.breaksafter81[trail] : s.breaksafterlead[trail];
                    if (breaks) carried = plaincontext;
                    p += 2;
                } else {
                    p += 1;
                }
            } while (
                static_cast<unsigned char>(*p) >= 0x80 &&
                slots.slot(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1])) < 0);
            to = put(to, from, static_cast<std::size_t>(p - from));
            before = LetterEnd::other;
        }
        if (*p == '\r') {
            *to++ = '\r';
            ++p;
        }
        *to++ = '\n';
        ++p;
    }
    carried_ = static_cast<std::uint8_t>(carried);
    out.commit(to);
    return p;
}

}  // namespace veldra
