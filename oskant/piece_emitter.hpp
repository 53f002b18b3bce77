// Everything oskant writes: plain pieces as they stand, roman pieces (parsed syllables, nathsori
// letters, unparsed letter runs) as a KOVA gaiji in the chosen layout or as a readable escape
// when the set has no gaiji for them; and the traces of debug 2. Each piece is written at the
// position given, which has room for it, and the end is returned.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/kova.hpp"
#include "common/streams.hpp"
#include "oskant/roman_parser.hpp"
#include "oskant/scan_setup.hpp"

namespace oskant {

// A plain piece of a scanned line.
char* emitplain(char* to, std::string_view text, const ScanSetup& s, kova::OutBuffer& err);

// The same for a piece of a line in a stretch with padding after it: a short piece is copied as
// one block of sixteen bytes (the output has room past the piece, which is overwritten later).
inline char* emitlinebytes(char* to, std::string_view text, const ScanSetup& s,
                           kova::OutBuffer& err) {
    if (text.size() <= 16 && s.written && !s.traced) [[likely]] {
        std::memcpy(to, text.data(), 16);
        return to + text.size();
    }
    return emitplain(to, text, s, err);
}

// A roman piece; hasvowel is on for a parsed syllable only.
char* emitroman(char* to, std::string_view text, bool hasvowel, const ScanSetup& s,
                kova::OutBuffer& err);

// An unparsed run of a line in a stretch with padding after it: the same as emitroman writes for
// it, without a vowel.
char* emitunparsed(char* to, std::string_view text, const ScanSetup& s, kova::OutBuffer& err);

// The gaiji of parsed syllables by their jamo, each found from its spelling as emitroman finds it
// the first time that it is written, then kept (0 where the set has none).
class SyllableCodes {
  public:
    SyllableCodes();
    kova::GaijiCode operator()(SyllableJamo jamo) {
        const kova::GaijiCode kept = codes_.get()[jamo];
        if (kept != unknown) [[likely]]
            return kept == none ? 0 : kept;
        return find(jamo);
    }

  private:
    // Kept codes: 0 for a syllable not yet looked up, so that the table can start as pages of
    // zeros that are never touched; 1, which no double-byte code is, for one without a gaiji.
    static constexpr kova::GaijiCode unknown = 0;
    static constexpr kova::GaijiCode none = 1;
    kova::GaijiCode find(SyllableJamo jamo);
    struct Free {
        void operator()(kova::GaijiCode* p) const;
    };
    std::unique_ptr<kova::GaijiCode[], Free> codes_;
};

// A parsed syllable: the same as emitroman writes for its spelling.
char* emitsyllable(char* to, SyllableJamo jamo, SyllableCodes& codes, const ScanSetup& s,
                   kova::OutBuffer& err);

// A piece written through: a line not translated, an option line passed on, a head line. It is
// written as it stands and untraced, or under silent not written and traced as a plain piece.
char* emitthrough(char* to, std::string_view text, const ScanSetup& s, kova::OutBuffer& err);

// Bytes that pieces already gave once, written again as they stand, in one move of the fixed
// size (all of whose bytes may be read).
template <std::size_t fixed>
char* emitagain(char* to, const char* bytes, std::size_t size) {
    std::memcpy(to, bytes, fixed);
    return to + size;
}

}  // namespace oskant
