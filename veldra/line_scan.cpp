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

// The same for n known to be at most sixteen.
char* putshort(char* to, const char* from, std::size_t n) {
    std::memcpy(to, from, 16);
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

// The last patchim of a piece, from its tail word, as it stands before a syllable that begins
// with its vowel or else, and the byte after it (the delimiter, a blank, the newline); the byte
// counts only when step is 1.
char* puttail(char* to, std::uint64_t tail, bool beforevowel, char after, std::size_t step) {
    const auto size = static_cast<unsigned>(tail >> 24) & 0xFF;
    const auto block = static_cast<std::uint32_t>(beforevowel ? tail >> 32 : tail);
    std::memcpy(to, &block, sizeof block);
    to[size] = after;
    return to + size + step;
}

// The last patchim of a piece alone, as it stands at the run's end.
char* puttail(char* to, std::uint64_t tail) {
    const auto block = static_cast<std::uint32_t>(tail);
    std::memcpy(to, &block, sizeof block);
    return to + (block >> 24);
}

// The head of a piece after a jamo of the context given, put together in a register and
// written as one eight-byte block.
char* puthead(char* to, std::uint64_t head, unsigned context) {
    const std::uint64_t first = (head >> context) & 0xFF;
    const std::uint64_t size = head >> 56;
    head = (head & ~std::uint64_t{0xFF}) | first;
    std::memcpy(to, &head, sizeof head);
    return to + size;
}

// ASCII text, bare or framed, as its classes say.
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

// The classes of every byte of some ASCII text, or-ed together, from the table.
unsigned classesof(std::string_view text, const ScanSetup& s) {
    unsigned found = 0;
    for (const char c : text)
        found |= s.ascii[static_cast<unsigned char>(c)];
    return found;
}

// Whether the bytes at p end the line: its newline, or a carriage return right before it.
bool atlineend(const char* p) {
    return p[0] == '\n' || (p[0] == '\r' && p[1] == '\n');
}

// What sixteen bytes at p are, a bit for each byte, the first byte lowest: the classes of the
// bytes of ASCII text, compared all at once (the bits of the bytes outside the text mean nothing).
struct TextBits {
    unsigned stop;       // the newline and the bytes from 0x80 up, which end ASCII text
    unsigned frame;      // a letter, the delimiter or the at sign
    unsigned breaks;     // a voicing break
    unsigned blank;      // a space or a tab
    unsigned askorcare;  // a byte of class askbyte or carebyte
};

[[gnu::always_inline]] inline TextBits textbits(const char* p, const ScanSetup& s) {
    const Bytes16 v = kova::load16(p);
    const auto is = [&v](unsigned char c) { return static_cast<Bytes16>(v == c); };
    const auto letter = static_cast<Bytes16>(static_cast<Bytes16>((v | 0x20) - 'a') < 26);
    const auto blank = static_cast<Bytes16>(is(' ') | is('\t'));
    // "." and "," are the bytes that become "." with the bit 0x02 set.
    const auto stops = static_cast<Bytes16>(static_cast<Bytes16>(v | 0x02) == '.');
    const std::array<Bytes16, 4>& special = s.askorcare16;
    return {
        bitsof(v) | bitsof(is('\n')),
        bitsof(letter | static_cast<Bytes16>(v == s.delim16) | is('@')),
        bitsof(stops | (blank & s.blankbreaks16)),
        bitsof(blank),
        bitsof(static_cast<Bytes16>(v == special[0]) | static_cast<Bytes16>(v == special[1]) |
               static_cast<Bytes16>(v == special[2]) | static_cast<Bytes16>(v == special[3])),
    };
}

// How many bytes at p are whole double-byte characters that are plainly no gaiji and end no
// line, up to sixteen: a lead byte 0x80-0x9F, 0xE0-0xEA or 0xFA-0xFC (none of which begins a
// gaiji in either layout) followed by any byte but a carriage return or the newline. breaks is
// set when one of them is a voicing break.
unsigned plainpairs(const char* p, const ScanSetup& s, bool& breaks) {
    const Bytes16 v = kova::load16(p);
    const auto in = [&v](unsigned char first, unsigned char count) {
        return static_cast<Bytes16>(static_cast<Bytes16>(v - first) < count);
    };
    const unsigned leads = bitsof(in(0x80, 0x20) | in(0xE0, 0x0B) | in(0xFA, 0x03));
    const unsigned ends = bitsof(static_cast<Bytes16>(v == '\n') | static_cast<Bytes16>(v == '\r'));
    constexpr unsigned evens = 0x5555;
    const unsigned fine = (leads & evens) | (~ends & ~evens & 0xFFFF);
    const unsigned n =
        static_cast<unsigned>(std::countr_one(static_cast<std::uint16_t>(fine))) & ~1U;
    // The breaks: a trail byte "." or "," (or a blank, unless vvoice), and 0x81 followed by 0x43
    // or 0x44 (or 0x40, unless vvoice).
    const auto is = [&v](unsigned char c) { return static_cast<Bytes16>(v == c); };
    const auto unlessvvoice = [&s](Bytes16 b) { return static_cast<Bytes16>(b & s.blankbreaks16); };
    const unsigned trails = bitsof(is('.') | is(',') | unlessvvoice(is(' ') | is('\t'))) & ~evens;
    const unsigned after81 = bitsof(is(0x43) | is(0x44) | unlessvvoice(is(0x40)));
    const unsigned lead81 = bitsof(is(0x81)) & evens;
    breaks = ((trails | (lead81 & (after81 >> 1))) & ((1U << n) - 1)) != 0;
    return n;
}

// The classes, or-ed together, of ASCII text longer than sixteen bytes, which begins sixteen
// bytes before q with the bits given for those sixteen; moves q to its end (the newline or a
// byte from 0x80 up). Once the text is known to be framed and to break the voicing (or the
// voicing no longer matters), only the end and the bytes that the frame takes care of are
// looked for.
unsigned scanlongascii(const char*& q, const TextBits& first, const ScanSetup& s,
                       bool breaksmatter) {
    const char* const start = q - 16;
    unsigned found = (first.frame != 0 ? unsigned{framebyte} : 0U) |
                     (first.breaks != 0 ? unsigned{breakbyte} : 0U);
    bool special = first.askorcare != 0;
    const unsigned settled = breaksmatter ? unsigned{framebyte | breakbyte} : unsigned{framebyte};
    while ((found & settled) != settled || special) {
        const TextBits bits = textbits(q, s);
        const unsigned before = (bits.stop & (0 - bits.stop)) - 1;  // all when there is no stop
        if ((bits.frame & before) != 0) found |= framebyte;
        if ((bits.breaks & before) != 0) found |= breakbyte;
        if ((bits.askorcare & before) != 0) special = true;
        if (bits.stop != 0) {
            q += std::countr_zero(bits.stop);
            // Bytes of class askbyte or carebyte: the table says which.
            if (special) found |= classesof({start, static_cast<std::size_t>(q - start)}, s);
            return found;
        }
        q += 16;
    }
    // Only the end and the bytes of class carebyte matter now.
    const Bytes16 care0 = Bytes16{} + s.carebytes[0];
    const Bytes16 care1 = Bytes16{} + s.carebytes[1];
    for (;; q += 16) {
        const Bytes16 v = kova::load16(q);
        const unsigned stop = bitsof(v) | bitsof(static_cast<Bytes16>(v == '\n'));
        const unsigned care =
            bitsof(static_cast<Bytes16>(v == care0) | static_cast<Bytes16>(v == care1));
        if ((care & ((stop & (0 - stop)) - 1)) != 0) found |= carebyte;
        if (stop != 0) {
            q += std::countr_zero(stop);
            return found;
        }
    }
}

}  // namespace

const char* LineScan::run(const char* p, const char* end, const ScanSetup& s, kova::OutBuffer& out,
                          long long& lineno) {
    // Option lines are found for the whole stretch at once: the lines before the first are text.
    const char* const optionline = kova::nextoptionline(p, end);
    char* to = out.room(linebound, softlimit);
    const char* limit = out.end() - linebound;
    if (!s.trans) {
        for (; p < optionline; ++lineno) {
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
        out.commit(to);
        return p;
    }
    if (owedwxon_ && p < optionline) {
        // The room before the first line takes the mark too.
        to = put(to, s.on.view().data(), s.on.view().size());
        owedwxon_ = false;
    }
    const PieceLookup& lookup = *s.lookup;
    const std::uint64_t* const heads = s.words->heads.data();
    const std::uint64_t* const tails = s.words->tails.data();
    const char delim = s.delim;
    const std::size_t step = s.capon ? 0 : 1;  // capitals stand for the delimiter
    const std::string_view on = s.on.view();
    const std::string_view off = s.off.view();
    // A single blank between two runs is written bare whatever stands around it, and breaks the
    // voicing or not, as its class says: the run loop writes it and goes on.
    const bool blankjoins = (s.ascii[' '] & (framebyte | askbyte)) == 0;
    const bool blankbreaks = (s.ascii[' '] & breakbyte) != 0;
    const auto pieceat = [&lookup](const char* at) {
        return lookup.piece(static_cast<unsigned char>(at[0]), static_cast<unsigned char>(at[1]));
    };
    unsigned carried = carried_;
    // The pieces of a line follow each other as the states below: text (ASCII), a run of gaiji,
    // plain characters. Each hands on to the next at its first byte; the one that ends a line
    // takes its newline with it, and the next line begins where the next piece does.
    int piece = 0;                        // the piece at p, once p stands at a byte from 0x80 up
    LetterEnd before = LetterEnd::other;  // how the run right before the text ended
    long long lines = 0;                  // newlines passed
    // What the notices of wrong text look at is kept in wrong_, to take no register.
    wrong_.watch(s.dosv, p);
    if (p < optionline) {
        for (;;) {
            if (static_cast<unsigned char>(*p) >= 0x80) {
                piece = pieceat(p);
                if (piece >= 0) {
                    if (p[2] == '\n') {
                        // A run of one gaiji that ends the line: its head and its tail alone.
                        const std::uint64_t tail = tails[tailof(piece)];
                        to = puthead(to, heads[headof(piece)], carried);
                        carried = RunPiece::flagsof(tail) & RunPiece::contextbits;
                        to = puttail(to, tail, false, '\n', 1);
                        p += 2;
                        goto nextline;
                    }
                    wrong_.runstart = p;
                    goto run;
                }
                // Plain pieces right after ASCII text or at the line start: UTF-8 may begin here.
                if (static_cast<unsigned char>(*p) >= WrongText::firstutf8lead &&
                    WrongText::opensutf8(p)) [[unlikely]] {
                    wrong_.text(p, lineno + lines + 1);
                }
                goto plain;
            }
            // Here a line begins with ASCII text. A line of one byte of ASCII text goes out as
            // its class says, without the scan of sixteen bytes: bare, or framed whole.
            if (p[1] == '\n') {
                const auto c = static_cast<unsigned char>(*p);
                const unsigned classes = s.ascii[c];
                // A newline there is an empty line's, a carriage return the line end's; the
                // bytes that needsframe or writeframed decide go the long way.
                if ((classes & (askbyte | carebyte | stopbyte)) == 0 && c != '\r') {
                    if ((classes & breakbyte) != 0) carried = plaincontext;
                    if ((classes & framebyte) != 0) {
                        to = put(to, off.data(), off.size());
                        *to++ = static_cast<char>(c);
                        to = put(to, on.data(), on.size());
                    } else {
                        *to++ = static_cast<char>(c);
                    }
                    *to++ = '\n';
                    ++p;
                    goto nextline;
                }
            }
            before = LetterEnd::other;
        text : {
            // ASCII text, up to the newline or a byte from 0x80 up, with the newline if it ends
            // the line; a carriage return right before the newline is the line end's (and has
            // no class).
            const TextBits bits = textbits(p, s);
            const auto length = static_cast<unsigned>(std::countr_zero(bits.stop | 0x10000U));
            const unsigned inside = (1U << length) - 1;
            const char* q = p + length;
            if ((bits.breaks & inside) != 0) carried = plaincontext;
            if (((bits.askorcare & inside) | (length >> 4) | static_cast<unsigned>(before)) != 0)
                [[unlikely]] {
                // Longer than sixteen bytes, or holding a byte that needsframe or writeframed
                // decides, or right after a letter that the text could lengthen.
                unsigned classes = (bits.frame & inside) != 0 ? unsigned{framebyte} : 0U;
                if (length == 16) {
                    classes = scanlongascii(q, bits, s, carried != plaincontext);
                    if ((classes & breakbyte) != 0) carried = plaincontext;
                } else if ((bits.askorcare & inside) != 0) {
                    classes = classesof({p, length}, s);
                }
                const bool endsline = *q == '\n';
                const char* const textend = q - (endsline & (q[-1] == '\r'));
                // Whether a run follows decides some frames.
                const bool runfollows = !endsline && pieceat(q) >= 0;
                to = putascii(to, {p, static_cast<std::size_t>(textend - p)}, classes, runfollows,
                              before, s);
                if (endsline) to = put(to, textend, static_cast<std::size_t>(q + 1 - textend));
            } else if ((bits.frame & inside) == 0) {
                // Bare: the text goes out with the line end, if it ends the line.
                to = putshort(to, p, length + (*q == '\n' ? 1 : 0));
            } else {
                // Framed, the blanks at both ends outside, with the line end if the text ends
                // the line: a carriage return before the newline goes out after the frame.
                const bool endsline = *q == '\n';
                const unsigned size = length - ((endsline & (q[-1] == '\r')) ? 1U : 0U);
                const unsigned whole = length + (endsline ? 1U : 0U);
                const unsigned nonblank = ~bits.blank & ((1U << size) - 1);
                if (nonblank == 0) {
                    to = putshort(to, p, whole);
                } else {
                    const auto lead = static_cast<unsigned>(std::countr_zero(nonblank));
                    const auto trail = 32 - static_cast<unsigned>(std::countl_zero(nonblank));
                    to = putshort(to, p, lead);
                    to = put(to, off.data(), off.size());
                    to = putshort(to, p + lead, trail - lead);
                    to = put(to, on.data(), on.size());
                    to = putshort(to, p + trail, whole - trail);
                }
            }
            // The next piece begins at q, or after the newline on the next line.
            // A branch, not a sum: the next piece's place is known before the byte at q is
            // read, where the branch is guessed right.
            p = q;
            if (*q != '\n') continue;
            goto nextline;
        }
        run : {
            // A run of gaiji: each piece after the tail of the one before and the delimiter.
            // What a piece writes is read before anything is written, and so are the two bytes
            // after it: a load after a store to the output could be taken to wait for it.
            std::uint64_t tail = tails[tailof(piece)];
            unsigned char b0 = static_cast<unsigned char>(p[2]);
            unsigned char b1 = static_cast<unsigned char>(p[3]);
            to = puthead(to, heads[headof(piece)], carried);
            for (p += 2;; p += 2) {
                if (b0 < 0x80) {
                    if (b0 != ' ' || !blankjoins) break;
                    const int after = lookup.piece(b1, static_cast<unsigned char>(p[2]));
                    if (after < 0) {
                        // A single blank after the run and then the line end or plain pieces:
                        // the blank goes out bare after the run's tail, as the text that it is
                        // would go, and breaks the voicing or not as its class says.
                        if (b1 < 0x80 && b1 != '\n') break;
                        carried = blankbreaks ? unsigned{plaincontext}
                                              : RunPiece::flagsof(tail) & RunPiece::contextbits;
                        to = puttail(to, tail, false, ' ', 1);
                        p += 1;
                        if (b1 == '\n') {
                            *to++ = '\n';
                            goto nextline;
                        }
                        // Plain pieces right after ASCII text: UTF-8 may begin here.
                        if (b1 >= WrongText::firstutf8lead && WrongText::opensutf8(p)) [[unlikely]]
                            wrong_.text(p, lineno + lines + 1);
                        goto plain;
                    }
                    // The run ends, the blank, the next run begins.
                    const std::uint64_t head = heads[headof(after)];
                    const std::uint64_t next = tails[tailof(after)];
                    const unsigned context = blankbreaks
                                                 ? unsigned{plaincontext}
                                                 : RunPiece::flagsof(tail) & RunPiece::contextbits;
                    b0 = static_cast<unsigned char>(p[3]);
                    b1 = static_cast<unsigned char>(p[4]);
                    to = puttail(to, tail, false, ' ', 1);
                    to = puthead(to, head, context);
                    tail = next;
                    p += 1;
                    continue;
                }
                const int n = lookup.piece(b0, b1);
                if (n < 0) break;
                const std::uint64_t head = heads[headof(n)];
                const std::uint64_t next = tails[tailof(n)];
                const unsigned flags = RunPiece::flagsof(next);
                const unsigned context = RunPiece::flagsof(tail) & RunPiece::contextbits;
                b0 = static_cast<unsigned char>(p[2]);
                b1 = static_cast<unsigned char>(p[3]);
                to = puttail(to, tail, (flags & RunPiece::vowelfirstbit) != 0, delim, step);
                to = puthead(to, head, context);
                tail = next;
            }
            carried = RunPiece::flagsof(tail) & RunPiece::contextbits;
            // What follows is no gaiji; a patchim at the end of a run is plain.
            if (*p == '\n') {
                to = puttail(to, tail, false, '\n', 1);
                goto nextline;
            }
            to = puttail(to, tail);
            if (static_cast<unsigned char>(*p) < 0x80) {
                before = RunPiece::letterendof(tail);
                goto text;
            }
            // Plain pieces right after a run of one gaiji that follows ASCII text or begins the
            // line: UTF-8 may have begun with the gaiji's bytes, which no byte that begins a gaiji
            // continues.
            if ((p - 2 == wrong_.runstart) & WrongText::opensutf8(p - 2)) [[unlikely]]
                wrong_.text(p - 2, lineno + lines + 1);
        }
        plain : {
            // Plain pieces up to the next gaiji or ASCII byte: katakana, the bytes 0xFD-0xFF and
            // a lead byte that ends the line alone, double-byte characters that are no gaiji.
            // The character at p is no gaiji.
            const char* const from = p;
            for (;;) {
                const auto lead = static_cast<unsigned char>(*p);
                if (kova::islead(lead) && !atlineend(p + 1)) {
                    const auto trail = static_cast<unsigned char>(p[1]);
                    if (lead >= WrongText::lowestlead && lead - wrong_.firstlead < wrong_.leadcount)
                        [[unlikely]] {
                        wrong_.code(lead, trail, lineno + lines + 1);
                    }
                    const bool breaks =
                        lead == 0x81 ? s.breaksafter81[trail] : s.breaksafterlead[trail];
                    if (breaks) carried = plaincontext;
                    p += 2;
                } else {
                    p += 1;
                }
                if (static_cast<unsigned char>(*p) < 0x80) break;
                piece = pieceat(p);
                if (piece >= 0) break;
                // Two plain characters in a row: those that plainly are no gaiji go eight at a
                // time.
                bool breaks = false;
                for (unsigned n; (n = plainpairs(p, s, breaks)) != 0;) {
                    if (breaks) carried = plaincontext;
                    p += n;
                    if (n < 16) break;
                }
                if (static_cast<unsigned char>(*p) < 0x80) break;
                piece = pieceat(p);
                if (piece >= 0) break;
            }
            to = put(to, from, static_cast<std::size_t>(p - from));
            if (static_cast<unsigned char>(*p) >= 0x80) goto run;
            if (*p != '\n') {
                before = LetterEnd::other;
                goto text;
            }
        }
            // a newline right after plain pieces
            *to++ = '\n';
        nextline:
            ++p;
            ++lines;
            if (p >= optionline) break;
            if (to > limit) [[unlikely]] {
                out.commit(to);
                to = out.room(linebound, softlimit);
                limit = out.end() - linebound;
            }
        }
    }
    lineno += lines;
    carried_ = static_cast<std::uint8_t>(carried);
    out.commit(to);
    return p;
}

}  // namespace veldra
