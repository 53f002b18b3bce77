// oskant's line writer: cuts a line into pieces for the emitter. Double-byte characters, KS
// escapes and text outside a roman run go out unchanged; inside a run, letters become
// syllables, nathsori letters or unparsed pieces. The WX marks leave and re-enter the run and
// are not written; the run state lasts across lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "piece_emitter.hpp"
#include "roman_parser.hpp"
#include "segment_cache.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace oskant {

// Whether text begins with a KS escape as the input pattern "<ks:%02x%02x>" reads one: "<ks:",
// then twice blanks and a sign or one to two hex digits (two bytes at most with the sign).
bool isksescape(std::string_view text);

class LineScanner {
  public:
    // With shortcuts off, the cache of words and the runs of plain bytes are not used, and
    // every byte takes the full rules (for tests that compare the two).
    LineScanner(kova::FilterSettings& settings, PieceEmitter& emitter, kova::OutBuffer& err,
                bool shortcuts = true)
        : settings_(settings), emitter_(emitter), parser_(settings, err), shortcuts_(shortcuts) {
        settingschanged();
    }

    // One line without its line end, which is written after it. With translate off the line
    // is written through unchanged. A line to translate comes from a LineReader: the scan
    // reads the bytes that it keeps readable after every line.
    void scanline(std::string_view line, bool translate, std::string_view ending = "\n");

    // To be called whenever the settings may have changed: what the scan derives from them
    // is worked out again, and the words it remembers are forgotten.
    void settingschanged();

    // The end of input.
    void endinput() { emitter_.endinput(); }

  private:
    [[nodiscard]] bool passescapitals(std::size_t pos);
    [[nodiscard]] bool markat(std::string_view line, std::size_t pos, const kova::Mark& mark) const;
    std::size_t romanpiece(std::string_view line, std::size_t pos, bool& parsed);
    std::size_t cachedword(std::string_view line, std::size_t pos, char delim);
    // A plain piece of the line, straight to the output when no trace shows it.
    void emitplain(std::string_view text) {
        if (untraced_) {
            emitter_.emitlinebytes(text);
        } else {
            emitter_.emitpiece(text, false, false, true);
        }
    }

    kova::FilterSettings& settings_;
    PieceEmitter& emitter_;
    RomanParser parser_;

    // Bytes that begin a plain piece wherever they stand, inside a run and outside: the length
    // of the piece (1, or 2 for a double-byte character), 0 for other bytes.
    std::array<std::uint8_t, 256> plaininside_{};
    std::array<std::uint8_t, 256> plainoutside_{};

    // Inside a run, the scan of a word of letters and "@" depends on nothing but its bytes
    // when neither the WX-off mark, nor the nathsori prefix, nor the delimiter can begin
    // within it, and no trace shows its pieces.
    struct WordSettings {
        bool capon = false;
        bool seox = false;
        bool dosv = false;
        char nath = '\0';
        friend bool operator==(const WordSettings&, const WordSettings&) = default;
    };
    bool shortcuts_;
    bool wordsalone_ = false;
    bool untraced_ = false;      // written, and without a trace
    WordSettings wordsettings_;  // what the kept words were scanned under
    SegmentCache words_;
};

}  // namespace oskant
