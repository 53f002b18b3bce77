#include "line_scan.hpp"

#include <algorithm>

#include "bytes.hpp"

namespace oskant {
namespace {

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

void LineScanner::scanline(std::string_view line, bool translate, std::string_view ending) {
    if (!translate) {
        emitter_.emitpiece(line, false, false, false);
        emitter_.emitpiece(ending, false, false, false);
        return;
    }
    parser_.setline(line);
    // With both marks empty neither can toggle anything, and the text is all roman.
    const bool marksinert = settings_.wxon.empty() && settings_.wxoff.empty();
    const std::size_t n = line.size();
    std::size_t p = 0;
    while (p < n) {
        const auto b = static_cast<unsigned char>(line[p]);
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
        if (settings_.inwx) {
            if (!marksinert && markat(line, p, settings_.wxoff)) {
                p += settings_.wxoff.view().size();
                settings_.inwx = false;
                continue;
            }
            if (!settings_.capon || parser_.capcount(p) < 2 || passescapitals(p)) {
                std::size_t covered = 0;
                if (const std::optional<Letter> l = parser_.nathletter(p)) {
                    emitter_.emitpiece(l->form, true, false, true);
                    covered = l->length;
                } else if (const std::optional<Syllable> s = parser_.wxsyllable(p)) {
                    emitter_.emitpiece(s->spelling.view(), true, true, true);
                    covered = s->length;
                }
                if (covered > 0) {
                    p += covered;
                    if (p < n && line[p] == settings_.delim) ++p;
                    continue;
                }
            }
            const std::size_t run = parser_.letterrun(p);
            if (run > 0) {
                emitter_.emitpiece(line.substr(p, run), true, false, true);
                p += run;
                continue;
            }
        } else if (markat(line, p, settings_.wxon)) {
            p += settings_.wxon.view().size();
            settings_.inwx = true;
            continue;
        }
        emitter_.emitpiece(line.substr(p, 1), false, false, true);
        ++p;
    }
    emitter_.emitpiece(ending, false, false, true);
}

}  // namespace oskant
