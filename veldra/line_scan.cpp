#include "veldra/line_scan.hpp"

#include <bit>
#include <cstring>

#include "common/bytes.hpp"
#include "common/bytes16.hpp"
#include "common/line_blocks.hpp"
#include "common/text.hpp"

namespace veldra {
namespace {

// Output is handed to the buffer in blocks of about a stretch; before each line there is room
// for the longest.
constexpr std::size_t softlimit = kova::LineBlockReader::stretch;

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

using kova::bitsof;
using kova::Bytes16;

// The blanks among sixteen bytes at p, a bit each, the first byte lowest.
constexpr bool blanksarespaceandtab() {
    for (unsigned b = 0; b < 256; ++b) {
        if (kova::isblank(static_cast<unsigned char>(b)) != (b == ' ' || b == '\t')) return false;
    }
    return true;
}
static_assert(blanksarespaceandtab());
unsigned blankbits(const char* p) {
    const Bytes16 v = kova::load16(p);
    return bitsof(static_cast<Bytes16>(v == ' ') | static_cast<Bytes16>(v == '\t'));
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
    bool framed = (classes & framebyte) != 0;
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
    // mark, the blanks at both ends outside. The text may be read sixteen bytes from its start.
    std::size_t lead = 0;
    std::size_t trail = 0;
    if (text.size() <= 16) {
        const unsigned inside = ~blankbits(text.data()) & ((1U << text.size()) - 1);
        if (inside == 0) return put(to, text.data(), text.size());
        lead = static_cast<std::size_t>(std::countr_zero(inside));
        trail = 32 - static_cast<std::size_t>(std::countl_zero(inside));
    } else {
        lead = kova::skipblank(text);
        if (lead == kova::none) return put(to, text.data(), text.size());
        trail = kova::trailblank(text);
        if (trail == kova::none) trail = text.size();
    }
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
    const unsigned settled = breaksmatter ? unsigned{framebyte | breakbyte} : unsigned{framebyte};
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
        if ((found & settled) == settled) break;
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
    // Option lines are found for the whole stretch at once: the lines before the first are text.
    const char* const optionline = kova::nextoptionline(p, end);
    long long lines = 0;
    char* to = out.room(linebound, softlimit);
    const char* limit = out.end() - linebound;
    if (!s.trans) {
        for (; p < optionline; ++lines) {
            if (to > limit) [[unlikely]] {
                out.commit(to);
                to = out.room(linebound, softlimit);
                limit = out.end() - linebound;
            }
            const kova::Line line = kova::lineat(p);
            if (breaksvoicing(line.text, s.vvoice)) carried_ = plaincontext;
            // The line with its line end, as it stands in the stretch.
            const std::size_t size = line.text.size() + line.ending().size();
            to = put(to, line.text.data(), size);
            p = line.text.data() + size;
        }
        lineno += lines;
        out.commit(to);
        return p;
    }
    if (owedwxon_ && p < optionline) {
        // The room before the first line takes the mark too.
        to = put(to, s.on.view().data(), s.on.view().size());
        owedwxon_ = false;
    }
    const kova::SlotLookup& slots = *s.slots;
    const RunPiece* const pieces = s.pieces->data();
    const char delim = s.delim;
    const std::size_t step = s.capon ? 0 : 1;  // capitals stand for the delimiter
    const char prefix = s.nathwritten;
    // A single blank between two runs is written bare whatever stands around it, and breaks the
    // voicing or not, as its class says: the run loop writes it and goes on.
    const bool blankjoins = (s.ascii[' '] & (framebyte | askbyte)) == 0;
    const bool blankbreaks = (s.ascii[' '] & breakbyte) != 0;
    unsigned carried = carried_;
    for (; p < optionline; ++lines) {
        if (to > limit) [[unlikely]] {
            out.commit(to);
            to = out.room(linebound, softlimit);
            limit = out.end() - linebound;
        }
        LetterEnd before = LetterEnd::other;  // how the run right before this point ended
        for (;;) {
            int slot = 0;  // the slot at p, once p stands at a byte from 0x80 up
            if (static_cast<unsigned char>(*p) < 0x80) {
                if (atlineend(p)) {
                    to = put(to, p, *p == '\r' ? 2 : 1);
                    p += *p == '\r' ? 2 : 1;
                    break;
                }
                // ASCII text, up to the newline or a byte from 0x80 up; a carriage return right
                // before the newline is the line end's (and has no class).
                const char* q = p;
                const unsigned classes = scanascii(q, s, carried != plaincontext);
                const bool endsline = *q == '\n';
                const char* const textend = q - (endsline & (q[-1] == '\r'));
                if ((classes & breakbyte) != 0) carried = plaincontext;
                const auto size = static_cast<std::size_t>(textend - p);
                // No gaiji at the newline: its slot says that the line ends.
                slot =
                    slots.slot(static_cast<unsigned char>(q[0]), static_cast<unsigned char>(q[1]));
                if ((classes & (framebyte | askbyte)) == 0 && before == LetterEnd::other) {
                    // needsframe holds for none of it: the text goes out with the line end.
                    to = put(to, p, static_cast<std::size_t>(q + (endsline ? 1 : 0) - p));
                } else {
                    // Whether a run follows decides some frames: the text is written whole.
                    to = putascii(to, {p, size}, classes, slot >= 0, before, s);
                    if (endsline) to = put(to, textend, static_cast<std::size_t>(q + 1 - textend));
                }
                p = q + (endsline ? 1 : 0);
                if (endsline) break;
            } else {
                slot =
                    slots.slot(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]));
            }
            // Bytes from 0x80 up: runs of gaiji and plain pieces by turns, until ASCII or the line
            // end.
            for (;;) {
                if (slot >= 0) {
                    // A run of gaiji: each piece after the tail of the one before and the
                    // delimiter.
                    const RunPiece* piece = &pieces[slot];
                    to = puthead(to, *piece, carried, prefix);
                    for (p += 2;; p += 2) {
                        const int next = slots.slot(static_cast<unsigned char>(p[0]),
                                                    static_cast<unsigned char>(p[1]));
                        if (next < 0) {
                            // One test for the blank and the gaiji after it.
                            const int after = slots.slot(static_cast<unsigned char>(p[1]),
                                                         static_cast<unsigned char>(p[2]));
                            if (!((p[0] == ' ') & blankjoins & (after >= 0))) break;
                            // The run ends, the blank, the next run begins.
                            to = puttail(to, piece->tail[0]);
                            *to++ = ' ';
                            const RunPiece& n = pieces[after];
                            to = puthead(to, n,
                                         blankbreaks ? unsigned{plaincontext} : piece->context,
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
                    // What follows is no gaiji.
                    if (*p == '\n') goto lineend;
                    if (static_cast<unsigned char>(*p) < 0x80) break;
                }
                // Plain pieces up to the next gaiji or ASCII byte: katakana, the bytes 0xFD-0xFF
                // and a lead byte that ends the line alone, double-byte characters that are no
                // gaiji.
                const char* const from = p;
                slot = -1;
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
                    if (static_cast<unsigned char>(*p) < 0x80) break;
                    slot = slots.slot(static_cast<unsigned char>(p[0]),
                                      static_cast<unsigned char>(p[1]));
                } while (slot < 0);
                to = put(to, from, static_cast<std::size_t>(p - from));
                before = LetterEnd::other;
                if (*p == '\n') goto lineend;
                if (slot < 0) break;
            }
        }
        continue;
    lineend:  // a newline right after a run or plain pieces, without a carriage return
        *to++ = '\n';
        ++p;
    }
    lineno += lines;
    carried_ = static_cast<std::uint8_t>(carried);
    out.commit(to);
    return p;
}

}  // namespace veldra
