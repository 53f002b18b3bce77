#include "oskant/line_scan.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/bytes.hpp"
#include "common/bytes16.hpp"
#include "common/line_blocks.hpp"
#include "oskant/piece_emitter.hpp"

namespace oskant {
namespace {

// Output is handed to the buffer in blocks of about a stretch; before each line there is room
// for the longest.
constexpr std::size_t softlimit = kova::LineBlockReader::stretch;

// White space as formatted input skips it.
constexpr bool isinputspace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool ishexdigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// One "%02x" conversion at pos: white space, then a field of at most two bytes holding an
// optional sign and at least one hex digit. Moves pos past it.
bool readhex(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isinputspace(text[pos]))
        ++pos;
    std::size_t width = 2;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
        --width;
    }
    std::size_t digits = 0;
    while (digits < width && pos < text.size() && ishexdigit(text[pos])) {
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// The letters and "@" of sixteen bytes, each as all ones.
kova::Bytes16 spellingmask(kova::Bytes16 v) {
    // A letter folded to small, moved so that "a" stands at the lowest signed byte: one addition
    // and one signed comparison. (The builtin, not std::bit_cast, which the page's library lacks.)
    using Signed16 = signed char __attribute__((vector_size(16)));
    const auto moved =
        __builtin_bit_cast(Signed16, (v | 0x20) + static_cast<unsigned char>(0x80 - 'a'));
    const auto letters =
        __builtin_bit_cast(kova::Bytes16, moved < static_cast<signed char>(-0x80 + 26));
    return letters | static_cast<kova::Bytes16>(v == '@');
}

// A bit for each letter or "@" of sixteen bytes, the first byte lowest.
unsigned spellingbits(kova::Bytes16 v) {
    return kova::bitsof(spellingmask(v));
}

// The letters and "@" at p, up to sixteen: the first is one.
std::size_t spellingrun(const char* p) {
    return static_cast<std::size_t>(std::countr_one(spellingbits(kova::load16(p))));
}

// The letters and "@" of sixteen bytes of text, its bytes equal to a delimiter, its blanks and its
// newlines, a bit for each byte, the first byte lowest.
struct Window {
    static constexpr std::size_t size = 16;
    std::uint64_t spelling;
    std::uint64_t delims;
    std::uint64_t blanks;
    std::uint64_t newlines;
};

inline Window windowat(const char* p, kova::Bytes16 delim) {
    const kova::Bytes16 v = kova::load16(p);
    return {spellingbits(v), kova::bitsof(static_cast<kova::Bytes16>(v == delim)),
            kova::bitsof(static_cast<kova::Bytes16>(v == ' ')),
            kova::bitsof(static_cast<kova::Bytes16>(v == '\n'))};
}

// Whether a word of size letters and "@" at p (from which sixteen bytes may be read) holds
// neither "@" nor, with capon, a capital: then the rules cut it into syllables from its first
// letter on, or else take it whole as one unparsed run.
bool plainletters(const char* p, std::size_t size, bool capon) {
    const kova::Bytes16 v = kova::load16(p);
    const auto capital =
        static_cast<kova::Bytes16>(static_cast<kova::Bytes16>(v - 'A') <= 'Z' - 'A');
    const auto at = static_cast<kova::Bytes16>(v == '@');
    const unsigned bits = kova::bitsof(capon ? capital | at : at);
    return (bits & ((1U << size) - 1U)) == 0;
}

// A WX-off mark of one byte at p, the text after it and the WX-on mark of one byte that ends it
// within the line, where that text is ASCII (ScanSetup::quickframes): copied to out as the rules
// copy it, sixteen bytes at a time, the marks dropped. Returns where the scan goes on, or p.
inline const char* passframe(char*& out, const char* p, const ScanSetup& s) {
    if (!s.quickframes || *p != s.quickoff) return p;
    const char* q = p + 1;
    char* to = out;
    for (;;) {
        const kova::Bytes16 v = kova::load16(q);
        const auto on = static_cast<kova::Bytes16>(v == static_cast<unsigned char>(s.quickon));
        const unsigned ends = kova::bitsof(on | static_cast<kova::Bytes16>(v == '\n') |
                                           static_cast<kova::Bytes16>(v == '<') |
                                           static_cast<kova::Bytes16>(v >= 0x80));
        std::memcpy(to, q, 16);
        if (ends != 0) {
            const auto first = static_cast<unsigned>(std::countr_zero(ends));
            if (((kova::bitsof(on) >> first) & 1U) == 0) return p;
            out = to + first;
            return q + first + 1;
        }
        to += 16;
        q += 16;
    }
}

// Whether a word of size letters at p (from which sixteen bytes may be read) holds a letter, of
// either case, that no spelling of a syllable's part holds: then it is cut into no syllables.
template <bool oldletters>
bool holdsforeign(const char* p, std::size_t size) {
    const kova::Bytes16 folded = kova::load16(p) | 0x20;
    kova::Bytes16 foreign{};
    for (const char c : ForeignLetters<oldletters>)
        foreign |= static_cast<kova::Bytes16>(folded == static_cast<unsigned char>(c));
    return (kova::bitsof(foreign) & ((1U << size) - 1U)) != 0;
}
bool holdsforeign(const char* p, std::size_t size, bool oldletters) {
    return oldletters ? holdsforeign<true>(p, size) : holdsforeign<false>(p, size);
}

constexpr unsigned bit(bool b) {
    return b ? 1U : 0U;
}

}  // namespace

bool isksescape(std::string_view text) {
    if (!text.starts_with("<ks:")) return false;
    std::size_t pos = 4;
    return readhex(text, pos) && readhex(text, pos);
}

void LineScan::settingschanged() {
    const WordSettings now{settings_.capon, settings_.seox, settings_.dosv, settings_.nath};
    if (now == wordsettings_) return;
    wordsettings_ = now;
    if (++lettergeneration_ == 0) {
        // After the counter wraps, entries of an old generation would come back to life.
        letters_.fill({});
        lettergeneration_ = 1;
    }
    short_.clear();
    words_.clear();
}

void LineScan::noticegaiji(unsigned char lead, unsigned char trail) {
    noticed_ = true;
    err_.format(
        "line #%05lld: %02X%02X is a gaiji of the layout oskant writes; is the input KOVA "
        "text, not WX-Roman?\n",
        *lineno_, static_cast<unsigned>(lead), static_cast<unsigned>(trail));
}

const char* LineScan::run(const char* p, const char* end, const ScanSetup& s, kova::OutBuffer& out,
                          long long& lineno) {
    lineno_ = &lineno;
    char* to = out.room(linebound, softlimit);
    const char* limit = out.end() - linebound;
    // The first option line is the driver's; it counts it too.
    const char* const optionline = kova::nextoptionline(p, end);
    keeping_.passed(static_cast<std::size_t>(optionline - p));
    short_.passed(static_cast<std::size_t>(optionline - p));
    while (p < optionline) {
        ++lineno;
        if (to > limit) [[unlikely]] {
            out.commit(to);
            to = out.room(linebound, softlimit);
            limit = out.end() - linebound;
        }
        if (s.trans && s.dropped) {
            // Nothing is written; only the notice may be.
            p = lookthrough(p, optionline, lineno, s);
            continue;
        }
        if (s.trans && s.words) {
            // Lines as far as the quick scan takes them, and the rest of a line by the rules.
            const Quick q = quickscan(to, p, optionline, limit, lineno, s);
            p = q.at;
            if (q.done) [[likely]]
                continue;
            const kova::Line line = kova::lineat(q.linestart);
            to = scanline(to, line.text, static_cast<std::size_t>(q.at - q.linestart), s);
            to = emitlinebytes(to, {line.text.data() + line.text.size(), line.ending().size()}, s,
                               err_);
            p = line.text.data() + line.text.size() + line.ending().size();
            continue;
        }
        const kova::Line line = kova::lineat(p);
        if (s.trans) {
            to = scanline(to, line.text, 0, s);
            to = emitlinebytes(to, {line.text.data() + line.text.size(), line.ending().size()}, s,
                               err_);
        } else {
            to = emitthrough(to, line.text, s, err_);
            to = emitthrough(to, line.ending(), s, err_);
        }
        p = line.text.data() + line.text.size() + line.ending().size();
    }
    out.commit(to);
    return p;
}

// The lines from p (a line's start, counted in lineno) up to stop, where their pieces are
// written nowhere (ScanSetup::dropped): the double-byte characters as the rules cut them looked
// through for the notice at the first gaiji of the layout written, and once it is written (or
// when none is looked for) the lines only counted. ASCII other than "<" is passed over sixteen
// bytes at a time; from a byte from 0x80 up on, the bytes go by their classes as the plain runs of
// the scan take them, up to a lead byte of the gaiji rows, a "<" or the newline: a byte from 0x80
// up is a plain piece or begins a double-byte character here, for no mark holds one. Returns
// stop.
const char* LineScan::lookthrough(const char* p, const char* stop, long long& lineno,
                                  const ScanSetup& s) {
    const std::uint8_t* const classes = s.looked.data();
    while (s.gaiji != nullptr && !noticed_) {
        const auto b = static_cast<unsigned char>(*p);
        if (b == '\n') {
            if (++p >= stop) return stop;
            ++lineno;
            continue;
        }
        if (b >= 0x80) {
            // A run may take the carriage return of a line end, up to the newline. Two
            // characters at a time where two double-byte characters follow one another, as in
            // Japanese text, whose bytes are read side by side.
            const char* q = p;
            const auto classof = [&](std::size_t i) {
                return classes[static_cast<unsigned char>(q[i])];
            };
            // Each step by a branch of its own, which is foreseen, so that the bytes after it are
            // read before the class of this one is known.
            for (;;) {
                const std::uint8_t k = classof(0);
                if (k == leadbyte && q[1] != '\n') [[likely]] {
                    if (classof(2) == leadbyte && q[3] != '\n') [[likely]] {
                        q += 4;
                        continue;
                    }
                    q += 2;
                    continue;
                }
                if (k > leadbyte) break;
                ++q;  // a plain byte, or a lead byte before the newline
            }
            p = q;
            const auto lead = static_cast<unsigned char>(*p);
            if (classes[lead] == gaijilead) {
                // No byte of a line end is a trail byte, so none makes a gaiji.
                const auto trail = static_cast<unsigned char>(p[1]);
                if (s.gaiji->slot(lead, trail) >= 0) noticegaiji(lead, trail);
                p += p[1] == '\n' ? 1 : 2;
            }
            continue;
        }
        if (b == '<') {
            // A KS escape, which does not reach past the line end.
            const kova::Line line = kova::lineat(p);
            const std::size_t rest = line.text.size();
            p += isksescape(line.text) ? std::min<std::size_t>(9, rest) : 1;
            continue;
        }
        // The stretch has padding after it: sixteen bytes may be read anywhere.
        const kova::Bytes16 v = kova::load16(p);
        const unsigned found = kova::bitsof(static_cast<kova::Bytes16>(v >= 0x80) |
                                            static_cast<kova::Bytes16>(v == '<') |
                                            static_cast<kova::Bytes16>(v == '\n'));
        p += found == 0 ? 16 : std::max<std::size_t>(std::countr_zero(found), 1);
    }
    // The rest of the lines, counted: the one at p is counted already.
    for (const char* q = p;
         (q = static_cast<const char*>(std::memchr(q, '\n', stop - q))) != nullptr;) {
        if (++q >= stop) break;
        ++lineno;
    }
    return stop;
}

void LineScan::writethrough(std::string_view line, std::string_view ending, const ScanSetup& s,
                            kova::OutBuffer& out) {
    char* to = out.reserve(line.size() + ending.size());
    to = emitthrough(to, line, s, err_);
    to = emitthrough(to, ending, s, err_);
    out.commit(to);
}

// Capitals stand at syllable starts only; a run of them that does not cut into syllables
// exactly over its letters (an abbreviation such as "KBS") is no Hangul.
bool LineScan::passescapitals(std::size_t pos) {
    const std::size_t n = parser_.letterrun(pos);
    std::size_t covered = 0;
    do {
        const ParsedSyllable s = parser_.syllableat(pos + covered);
        if (s.length == 0) return false;
        covered += s.length;
    } while (covered < n);
    return covered == n;
}

// Rules for a letter inside a run: the capitals test, then a nathsori letter, a syllable or
// an unparsed run. Moves pos past the bytes taken, if any; parsed tells a letter or syllable.
char* LineScan::romanpiece(char* to, std::string_view line, std::size_t& pos, bool& parsed,
                           const ScanSetup& s) {
    parsed = false;
    if (!s.capon || parser_.capcount(pos) < 2 || passescapitals(pos)) {
        if (const std::optional<Letter> l = parser_.nathletter(pos)) {
            parsed = true;
            pos += l->length;
            return emitroman(to, l->form, false, s, err_);
        }
        if (const ParsedSyllable y = parser_.syllableat(pos); y.length != 0) {
            parsed = true;
            pos += y.length;
            return emitsyllable(to, y.jamo, codes_, s, err_);
        }
    }
    const std::size_t run = parser_.letterrun(pos);
    if (run == 0) return to;
    to = emitroman(to, line.substr(pos, run), false, s, err_);
    pos += run;
    return to;
}

// The letters and "@" from pos to end, piece by piece, by the rules; endsparsed tells whether
// the last piece was a syllable or letter, unparsed whether any was an unparsed run. Under
// capitals such a run may go on past end, and pos with it.
char* LineScan::scanletters(char* to, std::string_view line, std::size_t& pos, std::size_t end,
                            bool& endsparsed, bool& unparsed, const ScanSetup& s) {
    unparsed = false;
    while (pos < end) {
        const std::size_t from = pos;
        to = romanpiece(to, line, pos, endsparsed, s);
        if (pos == from) {
            to = emitplain(to, line.substr(pos, 1), s, err_);  // an "@"
            ++pos;
        } else if (!endsparsed) {
            unparsed = true;
        }
    }
    return to;
}

// The words of letters and "@" that follow one another from pos, each written from the words kept
// or scanned into them, with a delimiter after a syllable skipped and a plain blank after it
// written. Returns where the scan goes on: at a byte that begins no word, or at a word too long
// to be kept. Nothing that the rules do in a word looks past its end: no spelling holds a byte
// that ends it, and its end is a break whatever follows, just as the end of the line is.
std::size_t LineScan::words(char*& to, std::string_view line, std::size_t pos, const ScanSetup& s) {
    const char* const text = line.data();
    for (;;) {
        // The words kept, then one that is not.
        pos = static_cast<std::size_t>(keptwords<false>(to, text + pos, s, nullptr) - text);
        if (!spellingbyte(text[pos])) break;
        const std::size_t size = spellingrun(text + pos);
        if (size > SegmentCache::maxpiece) break;
        unsigned parsed = 0;
        to = newword(to, line, pos, size, parsed, s);
        const std::size_t end = pos + size;
        const char next = text[end];
        if (next == s.delim) {
            if (parsed == 0) return end;  // the scan writes the delimiter
            pos = end + 1;
        } else if (next == ' ' && s.blankplain) {
            *to++ = ' ';
            pos = end + 1;
        } else {
            pos = end;
        }
    }
    return pos;
}

namespace {

// The bytes that a nathsori letter's spelling may hold, old letters' fragments included: letters,
// "@", "_" and "0". A letter found at a text depends on its bytes up to the first other byte
// alone.
constexpr bool letterbyte(char c) {
    return spellingbyte(c) || c == '_' || c == '0';
}

constexpr bool spelledbyletterbytes(const kova::JamoEntry* table) {
    bool all = true;
    forallspellings(table, [&](const char* spelling, const char*) {
        for (const char* c = spelling; *c != '\0'; ++c)
            all = all && letterbyte(*c);
    });
    return all;
}
static_assert(spelledbyletterbytes(kova::LetterTable) &&
              spelledbyletterbytes(kova::LetterFragmentTable));

// The key of the text at p for the letters kept: its first eight bytes up to the first that is
// no letterbyte.
inline std::uint64_t letterkey(const char* p) {
    const kova::Bytes16 v = kova::load16(p);
    const kova::Bytes16 held = spellingmask(v) | static_cast<kova::Bytes16>(v == '_') |
                               static_cast<kova::Bytes16>(v == '0');
    // The bytes held as all ones, first byte lowest; x & ~(x + 1) keeps those that begin the
    // text, for adding 1 carries through them alone.
    std::uint64_t bytesheld = 0;
    std::memcpy(&bytesheld, &held, 8);
    if constexpr (std::endian::native == std::endian::big) bytesheld = __builtin_bswap64(bytesheld);
    return ShortWords::load(p) & bytesheld & ~(bytesheld + 1);
}

}  // namespace

inline LineScan::Taken LineScan::keptletter(char* to, const char* p, const ScanSetup& s) {
    const std::uint64_t key = letterkey(p + 1);
    const KeptLetter& kept = letters_[letterslot(key)];
    if (kept.key == key && kept.generation == lettergeneration_) [[likely]] {
        ShortWords::put(to, kept.output);
        p += kept.covered;
        return {to + ShortWords::sizeof_(kept.output), p + bit(kept.letter && *p == s.delim)};
    }
    return newletter(to, p, key, s);
}

// The prefix at p by the rules: a nathsori letter and a delimiter after it, or the prefix as a
// plain byte; kept when what is written fits.
LineScan::Taken LineScan::newletter(char* to, const char* p, std::uint64_t key,
                                    const ScanSetup& s) {
    char* const start = to;
    std::size_t covered = 1;
    const std::optional<SpellingMatch> l = RomanParser::letterat(p + 1, s.capon, settings_.seox);
    if (l) {
        to = emitroman(to, l->form, false, s, err_);
        covered += l->length;
    } else {
        *to++ = *p;
    }
    const auto size = static_cast<std::size_t>(to - start);
    if (size <= ShortWords::maxoutput) {
        ShortWords::Output output = 0;
        for (std::size_t i = 0; i < size; ++i)
            output |= ShortWords::Output{static_cast<unsigned char>(start[i])} << (8 * i);
        letters_[letterslot(key)] = {key, lettergeneration_, static_cast<std::uint8_t>(covered),
                                     l.has_value(), output | ShortWords::Output{size} << 56};
    }
    p += covered;
    return {to, p + bit(l && *p == s.delim)};
}

// The output kept for the word of size bytes at p, written at to; false when none is kept. The
// key is made of keysize bytes: size, or 0 while the size is judged or rests, when no table is
// touched (text of new words would read the same lines of three tables for every word).
inline bool LineScan::putkept(char*& to, const char* p, std::size_t size, std::size_t keysize,
                              unsigned& parsed) {
    if (keysize == 0) [[unlikely]]
        return false;
    if (size <= ShortWords::maxword) {
        const ShortWords::Key key = short_.keyof(ShortWords::load(p), keysize);
        ShortWords::Output out = short_.nearby(key);
        if (out == 0) [[unlikely]]
            out = short_.find(key);
        if (out != 0) [[likely]] {
            ShortWords::put(to, out);
            to += ShortWords::sizeof_(out);
            parsed = bit(ShortWords::endsparsed(out));
            return true;
        }
    }
    const SegmentCache::Entry* const e = words_.find(words_.keyof(p, keysize));
    if (e == nullptr) return false;
    to = emitagain<SegmentCache::maxoutput>(to, e->bytes.data(), e->size());
    parsed = bit(e->endsparsed());
    return true;
}

// The lines from p (a line's start, counted in lineno) as far as they hold nothing but the words
// kept, nathsori letters, plain pieces, double-byte characters and the marks of one byte, written
// as the rules write them: each line that it takes whole with its line end, and the next one
// begun (and counted) while it starts before stop and the output stays within limit. Stops at a
// line's start (done), or inside the line that begins at linestart, where the rules take the rest
// (scanline from there writes what the rules write from there). Nothing that it decides turns on
// a byte past a line's end, and it changes nothing but the run state, as the rules change it.
LineScan::Quick LineScan::quickscan(char*& to, const char* p, const char* stop, const char* limit,
                                    long long& lineno, const ScanSetup& s) {
    const char* linestart = p;
    bool inwx = inwx_;
    char* out = to;
    bool done = false;
    for (;;) {
        const std::uint8_t* const classes = inwx ? s.inside.data() : s.outside.data();
        const std::uint8_t c = classes[static_cast<unsigned char>(*p)];
        if (c <= leadbyte) {
            // A run of plain pieces and double-byte characters, as scanline writes it. The
            // carriage return of a line end may be copied with it: the bytes are the same.
            const char* q = p;
            for (;;) {
                const std::uint8_t k = classes[static_cast<unsigned char>(*q)];
                if (k == plainbyte) {
                    ++q;
                } else if (k == leadbyte) {
                    q += q[1] == '\n' ? 1 : 2;
                } else {
                    break;
                }
            }
            const std::size_t size = static_cast<std::size_t>(q - p);
            if (size <= 16) [[likely]] {
                std::memcpy(out, p, 16);
            } else {
                std::memcpy(out, p, size);
            }
            out += size;
            p = q;
            continue;
        }
        std::size_t ending = 0;
        if (c == stopbyte) {
            ending = 1;  // the newline
        } else if (c != rulebyte) {
            break;  // a lead byte of the gaiji rows
        } else if (inwx) {
            if (spellingbyte(*p)) {
                Lines lines{stop, limit, lineno, linestart, false};
                const char* const q = keptwords<true>(out, p, s, &lines);
                linestart = lines.linestart;
                if (lines.done) {
                    p = q;
                    done = true;
                    break;
                }
                if (q == p) break;
                p = q;
                continue;
            }
            if (*p == s.quicknath) {
                // A nathsori letter and a delimiter after it, or the prefix as a plain byte.
                const Taken t = keptletter(out, p, s);
                out = t.to;
                p = t.p;
                continue;
            }
            if (*p == s.quickoff) {  // a WX-off mark of one byte
                if (const char* const at = passframe(out, p, s); at != p) {
                    p = at;
                    continue;
                }
                inwx = false;
                ++p;
                continue;
            }
            if (*p != '\r' || p[1] != '\n') break;
            ending = 2;
        } else {
            if (*p == s.quickon) {
                inwx = true;
                ++p;
                continue;
            }
            if (*p != '\r' || p[1] != '\n') break;
            ending = 2;
        }
        // The line end, and the next line.
        std::memcpy(out, p, 2);
        out += ending;
        p += ending;
        if (p >= stop || out > limit) {
            done = true;
            break;
        }
        ++lineno;
        linestart = p;
    }
    inwx_ = inwx;
    to = out;
    return {p, linestart, done};
}

// The words kept that follow one another from p, as words writes them, up to the first word that
// is not kept or too long to be kept. With lines, a newline after a word ends its line as the
// quick scan ends it, and the words of the next line follow.
template <bool withlines>
inline const char* LineScan::keptwords(char*& to, const char* p, const ScanSetup& s, Lines* lines) {
    char* out = to;
    if constexpr (!withlines) {
        // The scan of a line by the rules takes a word kept here and there, mostly one at a time:
        // each is read on its own.
        while (spellingbyte(*p)) {
            const std::size_t size = spellingrun(p);
            if (size > SegmentCache::maxpiece) break;
            unsigned parsed = 0;
            if (!putkept(out, p, size, keeping_.lookupsize(size), parsed)) break;
            const char* const end = p + size;
            const char next = *end;
            const unsigned skip = bit(next == s.delim);
            if ((skip & ~parsed) != 0) [[unlikely]] {
                p = end;
                break;
            }
            const unsigned blank = (skip ^ 1U) & bit(next == ' ') & bit(s.blankplain);
            *out = ' ';
            out += blank;
            p = end + skip + blank;
        }
        to = out;
        return p;
    }
    const kova::Bytes16 delim = kova::Bytes16{} + static_cast<unsigned char>(s.delim);
    // A blank after a word is written and passed only where it is a plain piece.
    const std::uint64_t blankplain = s.blankplain ? ~std::uint64_t{0} : 0;
    // The newline at p + at ends its line; the next line is begun, or else the scan stops after
    // the newline, which is returned.
    const auto lineend = [&](std::size_t at) -> const char* {
        *out++ = '\n';
        const char* const next = p + at + 1;
        if (next >= lines->stop || out > lines->limit) {
            lines->done = true;
            return next;
        }
        ++lines->lineno;
        lines->linestart = next;
        return nullptr;
    };
    for (;;) {
        // The words are found in a window of the text, from the masks of its letters and "@",
        // delimiters and blanks: one word's end gives the next one's start without a load. The
        // line lies in a stretch with padding after it: a window may be read anywhere in it.
        const Window w = windowat(p, delim);
        const std::uint64_t blanks = w.blanks & blankplain;
        std::size_t pos = 0;
        while (pos < Window::size) {
            const auto size = static_cast<std::size_t>(std::countr_one(w.spelling >> pos));
            // A word is no longer than the window; one that reaches its end is read again from a
            // window that begins with it.
            if (size == 0) {
                // A text framed by the marks, and a line end after it or at a line's start, as the
                // quick scan takes them.
                if constexpr (withlines) {
                    if (((w.newlines >> pos) & 1U) != 0) {
                        if (const char* const next = lineend(pos)) {
                            to = out;
                            return next;
                        }
                        ++pos;
                        continue;
                    }
                    if (const char* const at = passframe(out, p + pos, s); at != p + pos) {
                        pos = static_cast<std::size_t>(at - p);
                        continue;
                    }
                }
                to = out;
                return p + pos;
            }
            if (size > SegmentCache::maxpiece) {
                to = out;
                return p + pos;
            }
            const std::size_t end = pos + size;
            if (end >= Window::size) break;
            unsigned parsed = 0;
            if (!putkept(out, p + pos, size, keeping_.lookupsize(size), parsed)) {
                to = out;
                return p + pos;
            }
            // What follows a word is no pattern to predict: the byte after it is taken without
            // a branch. The next word is found without waiting for the table: as if this one
            // ended in a syllable or letter, which nearly every word does. One that did not
            // leaves a delimiter after it to the scan, as a byte that begins no word. After the
            // line's last word stands its line end, neither a blank nor the delimiter.
            const auto skip = static_cast<unsigned>(w.delims >> end) & 1U;
            if ((skip & ~parsed) != 0) [[unlikely]] {
                to = out;
                return p + end;
            }
            const unsigned blank = (skip ^ 1U) & static_cast<unsigned>(blanks >> end) & 1U;
            *out = ' ';
            out += blank;
            pos = end + skip + blank;
            if constexpr (withlines) {
                // Neither the delimiter nor a blank is the newline.
                if (((w.newlines >> end) & 1U) != 0) {
                    if (const char* const next = lineend(end)) {
                        to = out;
                        return next;
                    }
                    pos = end + 1;
                }
            }
        }
        p += pos;
    }
}

// A word not found kept: looked up here while its size is judged, else scanned by the rules and
// kept unless its size rests.
char* LineScan::newword(char* to, std::string_view line, std::size_t pos, std::size_t size,
                        unsigned& parsed, const ScanSetup& s) {
    const char* const word = line.data() + pos;
    if (keeping_.judged(size) && putkept(to, word, size, size, parsed)) {
        keeping_.found(size);
        return to;
    }
    char* const start = to;
    bool endsparsed = false;
    bool unparsed = false;
    // No capitals test, and no nathsori letter (the prefix is no letter while words are kept):
    // a word that has no syllable at its start is one unparsed run, as most words of text that
    // is no roman are.
    if (plainletters(word, size, s.capon) &&
        (holdsforeign(word, size, settings_.seox) || parser_.syllableat(pos).length == 0)) {
        to = emitunparsed(to, line.substr(pos, size), s, err_);
    } else {
        to = scanletters(to, line, pos, pos + size, endsparsed, unparsed, s);
    }
    const std::string_view output{start, static_cast<std::size_t>(to - start)};
    parsed = bit(endsparsed);
    if (!keeping_.scanned(size)) return to;
    if (size > ShortWords::maxword ||
        !short_.store(short_.keyof(ShortWords::load(word), size), output, endsparsed)) {
        words_.store(words_.keyof(word, size), output, endsparsed);
    }
    return to;
}

// A word too long to be kept whole, under capitals: the piece of it that begins at pos, up to the
// next capital, kept in the same way. Returns where the scan goes on, or pos when the rules take
// the piece. Only the capitals test and an unparsed run, which goes on over capitals, look past a
// capital: a capital followed by another goes by the rules, and a piece that ends unparsed is not
// kept.
std::size_t LineScan::segment(char*& to, std::string_view line, std::size_t pos,
                              const ScanSetup& s) {
    if (!s.capon) return pos;
    const char* const text = line.data();
    std::size_t end = pos + 1;
    while (s.inword[static_cast<unsigned char>(text[end])])  // the line end is in no word
        ++end;
    const std::size_t size = end - pos;
    if (size > SegmentCache::maxpiece) return pos;
    if (size == 1 && kova::iscapital(static_cast<unsigned char>(text[pos])) &&
        kova::iscapital(static_cast<unsigned char>(text[end]))) {
        return pos;
    }
    // A piece is no word: the top bit of its first letter, which a word's never has, keeps the
    // two apart.
    SegmentCache::Key key = words_.keyof(text + pos, size);
    key[0] |= 0x80U;
    bool endsparsed = false;
    if (const SegmentCache::Entry* e = words_.find(key); e != nullptr) {
        to = emitagain<SegmentCache::maxoutput>(to, e->bytes.data(), e->size());
        endsparsed = e->endsparsed();
    } else {
        char* const start = to;
        bool unparsed = false;
        std::size_t p = pos;
        to = scanletters(to, line, p, end, endsparsed, unparsed, s);
        if (!unparsed) words_.store(key, {start, static_cast<std::size_t>(to - start)}, endsparsed);
        end = p;
    }
    return end + (endsparsed && end < line.size() && text[end] == s.delim ? 1 : 0);
}

// A word too long to be kept, from pos: piece by piece by the rules, as the scan takes them, up to
// its end (and the delimiter after a syllable there) or, under capitals, up to a capital, where
// a piece may be kept again. Inside a word no KS escape, WX-off mark or nathsori prefix can
// begin: none of their first bytes is a letter or "@" while words are kept.
std::size_t LineScan::longword(char*& to, std::string_view line, std::size_t pos,
                               const ScanSetup& s) {
    const char* const text = line.data();
    const std::size_t n = line.size();
    for (;;) {
        const std::size_t from = pos;
        bool parsed = false;
        to = romanpiece(to, line, pos, parsed, s);
        if (pos == from) {
            to = emitplain(to, line.substr(pos, 1), s, err_);  // an "@"
            ++pos;
        } else if (parsed && pos < n && text[pos] == s.delim) {
            return pos + 1;
        }
        if (pos >= n || !spellingbyte(text[pos])) return pos;
        if (s.capon && kova::iscapital(static_cast<unsigned char>(text[pos]))) return pos;
    }
}

char* LineScan::scanline(char* to, std::string_view line, std::size_t pos, const ScanSetup& s) {
    parser_.setline(line, true);  // the stretch has padding after it
    const char* const text = line.data();
    const std::size_t n = line.size();
    bool inwx = inwx_;
    while (pos < n) {
        const std::uint8_t* const classes = inwx ? s.inside.data() : s.outside.data();
        if (classes[static_cast<unsigned char>(text[pos])] <= gaijilead) {
            // A run of plain pieces goes out as one; a double-byte character is always in one. It
            // stops at the newline at the latest (a lead byte before it stands alone) and is cut
            // back to the line end.
            std::size_t q = pos;
            for (;;) {
                const std::uint8_t c = classes[static_cast<unsigned char>(text[q])];
                if (c == plainbyte) {
                    ++q;
                } else if (c == leadbyte) {
                    q += text[q + 1] == '\n' ? 1 : 2;
                } else if (c == gaijilead) {
                    // The notice comes after the pieces before the gaiji, as a trace would show
                    // them. A trail byte past the line end (its newline or carriage return) is
                    // none.
                    const auto lead = static_cast<unsigned char>(text[q]);
                    const auto trail = static_cast<unsigned char>(text[q + 1]);
                    if (!noticed_ && s.gaiji->slot(lead, trail) >= 0) [[unlikely]] {
                        if (q != pos) break;
                        noticegaiji(lead, trail);
                    }
                    q += text[q + 1] == '\n' ? 1 : 2;
                } else {
                    break;
                }
            }
            q = std::min(q, n);
            to = emitlinebytes(to, line.substr(pos, q - pos), s, err_);
            pos = q;
            continue;
        }
        if (inwx && s.words && spellingbyte(text[pos])) {
            std::size_t next = words(to, line, pos, s);
            if (next == pos) next = segment(to, line, pos, s);  // a long word
            if (next == pos) next = longword(to, line, pos, s);
            if (next != pos) {
                pos = next;
                continue;
            }
        }
        if (isksescape(line.substr(pos))) {
            to = emitplain(to, line.substr(pos, 9), s, err_);
            pos += 9;
            continue;
        }
        if (inwx) {
            if (!s.marksinert && line.substr(pos).starts_with(s.off.view())) {
                pos += s.off.view().size();
                inwx = false;
                continue;
            }
            bool parsed = false;
            const std::size_t from = pos;
            to = romanpiece(to, line, pos, parsed, s);
            if (pos != from) {
                if (parsed && pos < n && text[pos] == s.delim) ++pos;
                continue;
            }
        } else if (line.substr(pos).starts_with(s.on.view())) {
            pos += s.on.view().size();
            inwx = true;
            continue;
        }
        to = emitplain(to, line.substr(pos, 1), s, err_);
        ++pos;
    }
    inwx_ = inwx;
    return to;
}

}  // namespace oskant
