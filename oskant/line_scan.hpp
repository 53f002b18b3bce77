// oskant's line writer: cuts a line into pieces for the emitter. Double-byte characters, KS
// escapes and text outside a roman run go out unchanged; inside a run, letters become
// syllables, nathsori letters or unparsed pieces. The WX marks leave and re-enter the run and
// are not written; the run state lasts across lines.
#pragma once

#include <cstddef>
#include <string_view>

#include "piece_emitter.hpp"
#include "roman_parser.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace oskant {

// Whether text begins with a KS escape as the input pattern "<ks:%02x%02x>" reads one: "<ks:",
// then twice blanks and a sign or one to two hex digits (two bytes at most with the sign).
bool isksescape(std::string_view text);

class LineScanner {
  public:
    LineScanner(kova::FilterSettings& settings, PieceEmitter& emitter, kova::OutBuffer& err)
        : settings_(settings), emitter_(emitter), parser_(settings, err) {}

    // One line without its line end, which is written after it. With translate off the line
    // is written through unchanged.
    void scanline(std::string_view line, bool translate, std::string_view ending = "\n");

    // The end of input.
    void endinput() { emitter_.endinput(); }

  private:
    [[nodiscard]] bool passescapitals(std::size_t pos);
    [[nodiscard]] bool markat(std::string_view line, std::size_t pos, const kova::Mark& mark) const;

    kova::FilterSettings& settings_;
    PieceEmitter& emitter_;
    RomanParser parser_;
};

}  // namespace oskant
