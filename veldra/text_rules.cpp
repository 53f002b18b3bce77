/*
 * Decides whether ASCII text beside Hangul runs must be framed, and writes the framed form.
 * writeframed cuts the text at each WX-on mark and hands the pieces to putpiece, which breaks up
 * KS escapes. Output goes through a bare pointer with no check of room, so the caller provides
 * framedbound(text.size()) bytes.
 */
#include "veldra/text_rules.hpp"

#include <cstring>

#include "common/bytes.hpp"
#include "common/text.hpp"

namespace veldra {

bool needsframe(std::string_view text, bool runfollows, LetterEnd before, const ScanSetup& s) {
    const std::string_view off = s.off.view();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (looksroman(static_cast<unsigned char>(c), s.delim)) return true;
        if (!off.empty() && text.substr(i).starts_with(off)) return true;
        if (c == s.nath && i + 1 < text.size() && text[i + 1] == '0') return true;
    }
    // The loop sees only pairs inside the text; from here on the pairs split between the text and
    // a neighbouring run are tested.
    if (before == LetterEnd::zero && text.starts_with('0')) return true;
    if (s.seox && before == LetterEnd::fragment && text.starts_with('_')) return true;
    if (runfollows && text.ends_with(s.nath)) return true;
    const char nathline[] = {s.nath, '_'};
    return runfollows && s.seox && text.ends_with(std::string_view{nathline, 2});
}

namespace {

char* put(char* to, std::string_view s) {
    std::memcpy(to, s.data(), s.size());
    return to + s.size();
}

// A piece of framed text that the WX-on mark follows: after every "<" that would begin "<ks:",
// the WX-on mark that follows counted, the frame is closed and opened again.
char* putpiece(char* to, std::string_view piece, const ScanSetup& s) {
    const std::string_view on = s.on.view();
    for (std::size_t at; (at = piece.find('<')) != std::string_view::npos;) {
        const std::string_view from = piece.substr(at);
        bool opens = false;
        if (from.size() >= 4) {
            opens = from.starts_with("<ks:");
        } else {
            // Fewer than four bytes are left, so the mark written next may complete the escape:
            // with a WX-on mark "s:", a piece ending in "<k" would read "<ks:".
            char joined[4 + kova::Mark::maxsize];
            const std::size_t size = from.copy(joined, from.size());
            opens = std::string_view{joined, size + on.copy(joined + size, on.size())}.starts_with(
                "<ks:");
        }
        to = put(to, piece.substr(0, at + 1));
        // Closing and reopening right after "<" parts it from the "ks:" that follows.
        if (opens) to = put(put(to, on), s.off.view());
        piece.remove_prefix(at + 1);
    }
    return put(to, piece);
}

}  // namespace

char* writeframed(char* to, std::string_view rest, const ScanSetup& s) {
    const std::string_view on = s.on.view();
    const std::string_view off = s.off.view();
    std::size_t lead = kova::skipblank(rest);
    if (lead == kova::none) lead = rest.size();
    to = put(to, rest.substr(0, lead));
    rest.remove_prefix(lead);
    for (std::size_t at; (at = kova::findstr(rest, on)) != kova::none;) {
        to = put(to, off);
        to = putpiece(to, rest.substr(0, at), s);
        // The first mark closes the frame, the second is the one from the text: with "{" as WX-off
        // and "}" as WX-on, "a}b" becomes "{a}}{b}".
        to = put(put(to, on), on);
        rest.remove_prefix(at + on.size());
    }
    if (rest.empty()) return to;
    // Blanks left after the last mark need no frame: "a} " ends as "{a}} ".
    if (kova::isblankline(rest)) return put(to, rest);
    to = put(to, off);
    const std::size_t trail = kova::trailblank(rest);
    if (trail == kova::none) return put(putpiece(to, rest, s), on);
    to = put(putpiece(to, rest.substr(0, trail), s), on);
    return put(to, rest.substr(trail));
}

}  // namespace veldra
