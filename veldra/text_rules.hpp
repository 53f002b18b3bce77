// The rules about the text between Hangul runs: when it breaks the voicing of the next run, when
// ASCII text needs a frame for oskant to read it back as text, and how a frame is written.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/bytes.hpp"
#include "veldra/run_pieces.hpp"
#include "veldra/scan_setup.hpp"

namespace veldra {

// "." or "," or the full-width full stop or comma; unless vvoice, a blank, a tab or the
// ideographic space. The bytes are compared as they stand, with no regard to double-byte
// characters.
constexpr bool breaksvoicing(std::string_view text, bool vvoice) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == ',') return true;
        if (!vvoice && kova::isblank(static_cast<unsigned char>(c))) return true;
        if (c == '\x81' && i + 1 < text.size()) {
            const char d = text[i + 1];
            if (d == '\x44' || d == '\x43' || (!vvoice && d == '\x40')) return true;
        }
    }
    return false;
}

// A letter, the delimiter or the at sign: a byte that roman text may hold.
constexpr bool looksroman(unsigned char b, char delim) {
    return kova::isletter(b) || b == static_cast<unsigned char>(delim) || b == '@';
}

// Whether ASCII text is framed: when it holds what looks roman or the WX-off mark, and where
// oskant would read it as part of a letter: the prefix followed by "0"; "0" first after a run
// ending in the letter "0"; with seox, "_" first after a run ending in the letter k, p or s; the
// prefix last, or with seox the prefix and "_", before a run. before tells how the run right
// before the text ended (other when no run stands right before it).
bool needsframe(std::string_view text, bool runfollows, LetterEnd before, const ScanSetup& s);

// The most bytes that the framed form of a text of size bytes takes.
constexpr std::size_t framedbound(std::size_t size) {
    // A byte of text becomes at most a WX-on mark written twice after a WX-off mark, or "<"
    // with the two marks that break up a KS escape; the blanks at the ends stay outside.
    return (2 * kova::Mark::maxsize + 2) * (size + 1);
}

// Writes the framed form of text at to and returns its end: blanks at both ends outside the
// frame; every WX-on mark inside closed and written again; after every "<" that would begin a
// KS escape ("<ks:"), which oskant copies whole, the frame closed and opened again.
char* writeframed(char* to, std::string_view text, const ScanSetup& s);

}  // namespace veldra
