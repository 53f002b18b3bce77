#include "line_scan.hpp"

#include <algorithm>

#include "bytes.hpp"

namespace oskant {
namespace {

// White space as formatted input skips it.
constexpr bool isinputspace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Bytes that a syllable spelling can hold.
constexpr bool spellingbyte(char c) {
    return kova::isletter(static_cast<unsigned char>(c)) || c == '@';
}

constexpr std::array<bool, 256> SpellingBytes = [] {
    std::array<bool, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        t[b] = spellingbyte(static_cast<char>(b));
    return t;
}();

constexpr bool isspellingbyte(char c) {
    return SpellingBytes[static_cast<unsigned char>(c)];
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

}  // namespace

bool isksescape(std::string_view text) {
    if (!text.starts_with("<ks:")) return false;
    std::size_t pos = 4;
    return readhex(text, pos) && readhex(text, pos);
}

bool LineScanner::markat(std::string_view line, std::size_t pos, const kova::Mark& mark) const {
    return line.substr(pos).starts_with(mark.view());
}

// Capitals stand at syllable starts only; a run of them that does not cut into syllables
// exactly over its letters (an abbreviation such as "KBS") is no Hangul.
bool LineScanner::passescapitals(std::size_t pos) {
    const std::size_t n = parser_.letterrun(pos);
    std::size_t covered = 0;
    do {
        const std::optional<Syllable> s = parser_.wxsyllable(pos + covered);
        if (!s) return false;
        covered += s->length;
    } while (covered < n);
    return covered == n;
}

void LineScanner::settingschanged() {
    const kova::FilterSettings& s = settings_;
    const bool marksinert = s.wxon.empty() && s.wxoff.empty();
    const std::string_view on = s.wxon.view();
    const std::string_view off = s.wxoff.view();
    for (unsigned b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (!shortcuts_) {
            plaininside_[b] = plainoutside_[b] = 0;
        } else if (kova::islead(b)) {
            plaininside_[b] = plainoutside_[b] = 2;  // a double-byte character is plain anywhere
        } else {
            // Neither a KS escape nor a mark can begin here. Inside a run the parser is asked
            // at every byte, which the trace of debug 5 shows.
            const bool plain = c != '<';
            plaininside_[b] = plain && !s.debug(5) && !spellingbyte(c) && c != s.nath &&
                              (marksinert || (!off.empty() && c != off.front()));
            plainoutside_[b] = plain && !on.empty() && c != on.front();
        }
    }
    untraced_ = s.verbose && !s.debug(2);
    wordsalone_ = shortcuts_ && !off.empty() && !spellingbyte(off.front()) &&
                  !spellingbyte(s.nath) && !spellingbyte(s.delim) && s.verbose && !s.debug(2) &&
                  !s.debug(5);
    // Documents repeat their settings often; the words are forgotten only when a setting that
    // their output depends on takes a new value. The delimiter is none of them, as it cannot
    // stand in a word that is kept.
    const WordSettings now{s.capon, s.seox, s.dosv, s.nath};
    if (now != wordsettings_) {
        wordsettings_ = now;
        words_.clear();
    }
}

// Rules for a letter inside a run: the capitals test, then a nathsori letter, a syllable or
// an unparsed run. Returns the bytes taken, 0 for none; parsed tells a letter or syllable.
std::size_t LineScanner::romanpiece(std::string_view line, std::size_t pos, bool& parsed) {
    parsed = false;
    if (!settings_.capon || parser_.capcount(pos) < 2 || passescapitals(pos)) {
        if (const std::optional<Letter> l = parser_.nathletter(pos)) {
            emitter_.emitpiece(l->form, true, false, true);
            parsed = true;
            return l->length;
        }
        if (const std::optional<Syllable> s = parser_.wxsyllable(pos)) {
            emitter_.emitpiece(s->spelling.view(), true, true, true);
            parsed = true;
            return s->length;
        }
    }
    const std::size_t run = parser_.letterrun(pos);
    if (run > 0) emitter_.emitpiece(line.substr(pos, run), true, false, true);
    return run;
}

// The word of letters and "@" at pos, written from the cache or scanned into it. Returns where
// the scan goes on, or 0 when the word is too long to be kept. Nothing that the scan does in
// the word looks past its end: no spelling holds a byte that ends it, and its end is a break
// whatever follows, just as the end of the line is.
std::size_t LineScanner::cachedword(std::string_view line, std::size_t pos, char delim) {
    const std::size_t n = line.size();
    // The line comes from a LineReader, which keeps bytes readable after it.
    const SegmentCache::Word word =
        SegmentCache::measure(line.data() + pos, n - pos, n - pos + kova::LineReader::readable);
    if (word.size > SegmentCache::maxword) return 0;
    const std::size_t end = pos + word.size;
    const SegmentCache::Key& key = word.key;
    bool endsparsed = false;
    const SegmentCache::ShortEntry* s = key.high == 0 ? words_.findshort(key) : nullptr;
    const SegmentCache::LongEntry* l = s == nullptr ? words_.findlong(key) : nullptr;
    if (s != nullptr) {
        emitter_.emitbytes<SegmentCache::ShortEntry::maxoutput>(s->bytes.data(), s->size());
        endsparsed = s->endsparsed();
    } else if (l != nullptr) {
        emitter_.emitbytes<SegmentCache::LongEntry::maxoutput>(l->bytes.data(), l->size());
        endsparsed = l->endsparsed();
    } else {
        const PieceEmitter::Position start =
            emitter_.positionwithroom(SegmentCache::LongEntry::maxoutput);
        for (std::size_t p = pos; p < end;) {
            bool parsed = false;
            const std::size_t taken = romanpiece(line, p, parsed);
            if (taken == 0) {
                emitter_.emitpiece(line.substr(p, 1), false, false, true);  // an "@"
                p += 1;
            } else {
                p += taken;
            }
            endsparsed = parsed;
        }
        if (const std::optional<std::string_view> out = emitter_.writtensince(start)) {
            words_.store(key, *out, endsparsed);
        }
    }
    // A delimiter can only follow the word, so the one after a last syllable is skipped here.
    // Whether a delimiter follows is no pattern to predict either.
    const char next = end < n ? line[end] : '\0';
    const bool skip = static_cast<unsigned>(endsparsed) & static_cast<unsigned>(end < n) &
                      static_cast<unsigned>(next == delim);
    return end + (skip ? 1 : 0);
}

void LineScanner::scanline(std::string_view line, bool translate, std::string_view ending) {
    if (!translate) {
        emitter_.emitpiece(line, false, false, false);
        emitter_.emitpiece(ending, false, false, false);
        emitter_.endline();
        return;
    }
    parser_.setline(line);
    // With both marks empty neither can toggle anything, and the text is all roman.
    const bool marksinert = settings_.wxon.empty() && settings_.wxoff.empty();
    const std::size_t n = line.size();
    // The settings hold for the whole line; copies of them need no reloading after each byte
    // that the loop writes.
    const bool words = wordsalone_;
    const char delim = settings_.delim;
    const std::uint8_t* const plaininside = plaininside_.data();
    const std::uint8_t* const plainoutside = plainoutside_.data();
    bool inwx = settings_.inwx;
    std::size_t p = 0;
    while (p < n) {
        const auto b = static_cast<unsigned char>(line[p]);
        // A run of plain pieces goes out as one.
        const std::uint8_t* const plain = inwx ? plaininside : plainoutside;
        if (plain[b] != 0) {
            std::size_t end = p;
            do {
                // Single bytes are counted without waiting for each one's length.
                const std::uint8_t step = plain[static_cast<unsigned char>(line[end])];
                ++end;
                if (step == 2) {
                    ++end;
                    continue;
                }
                while (end < n && plain[static_cast<unsigned char>(line[end])] == 1)
                    ++end;
            } while (end < n && plain[static_cast<unsigned char>(line[end])] != 0);
            end = std::min(end, n);  // a lead byte that ends the line stands alone
            emitplain(line.substr(p, end - p));
            p = end;
            continue;
        }
        if (inwx && words && isspellingbyte(line[p])) {
            if (const std::size_t next = cachedword(line, p, delim); next != 0) {
                p = next;
                continue;
            }
        }
        if (kova::islead(b)) {
            emitter_.emitpiece(line.substr(p, 2), false, false, true);
            p += 2;
            continue;
        }
        if (isksescape(line.substr(p))) {
            emitter_.emitpiece(line.substr(p, 9), false, false, true);
            p += 9;
            continue;
        }
        if (inwx) {
            if (!marksinert && markat(line, p, settings_.wxoff)) {
                p += settings_.wxoff.view().size();
                inwx = settings_.inwx = false;
                continue;
            }
            bool parsed = false;
            if (const std::size_t taken = romanpiece(line, p, parsed); taken > 0) {
                p += taken;
                if (parsed && p < n && line[p] == delim) ++p;
                continue;
            }
        } else if (markat(line, p, settings_.wxon)) {
            p += settings_.wxon.view().size();
            inwx = settings_.inwx = true;
            continue;
        }
        emitter_.emitpiece(line.substr(p, 1), false, false, true);
        ++p;
    }
    if (untraced_) {
        emitter_.emitbytes(ending);
    } else {
        emitter_.emitpiece(ending, false, false, true);
    }
    emitter_.endline();
}

}  // namespace oskant
