// oskant's line scan: the text lines of a stretch of input, each cut into pieces for the
// emitter. Double-byte characters, KS escapes and text outside a roman run go out unchanged;
// inside a run, letters become syllables, nathsori letters or unparsed pieces. The WX marks leave
// and re-enter the run and are not written; the run state lasts across lines. The scan stops at
// an option line, which is the driver's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/line_blocks.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"
#include "oskant/piece_emitter.hpp"
#include "oskant/roman_parser.hpp"
#include "oskant/scan_setup.hpp"
#include "oskant/segment_cache.hpp"
#include "oskant/short_words.hpp"
#include "oskant/word_keeping.hpp"

namespace oskant {

// Whether text begins with a KS escape as the input pattern "<ks:%02x%02x>" reads one: "<ks:",
// then twice blanks and a sign or one to two hex digits (two bytes at most with the sign).
bool isksescape(std::string_view text);

class LineScan {
  public:
    // The parser reads the settings as they stand (capitals, old letters, the delimiter, the
    // prefix, debug 5); inwx is the run state, which the marks and the option lines change.
    LineScan(const kova::FilterSettings& settings, bool& inwx, kova::OutBuffer& err)
        : settings_(settings), parser_(settings, err), inwx_(inwx), err_(err) {}

    // The most bytes that a line of size bytes becomes, with the bytes that the scan writes past
    // its end and then overwrites: a piece of n bytes takes at most n + 3.
    static constexpr std::size_t bound(std::size_t size) { return 4 * size + 64; }

    // Writes the text lines from p on, in a stretch of whole lines that ends at end, scanned (or
    // written through under notra), counting each in lineno; returns where the first option line
    // begins, or end. out is given room for bound(size) bytes before each line.
    const char* run(const char* p, const char* end, const ScanSetup& s, kova::OutBuffer& out,
                    long long& lineno);

    // A line written through unchanged with its line end: an option line passed on, a head line.
    void writethrough(std::string_view line, std::string_view ending, const ScanSetup& s,
                      kova::OutBuffer& out);

    // Whether a scanned line held a gaiji of the layout written, which the notice told.
    [[nodiscard]] bool noticed() const { return noticed_; }

    // The settings may have changed. Documents repeat their settings often; the words kept are
    // forgotten only when a setting that their output depends on takes a new value.
    void settingschanged();

  private:
    // The notice of the first gaiji of the layout written, at most once a run.
    [[gnu::noinline, gnu::cold]] void noticegaiji(unsigned char lead, unsigned char trail);
    const char* lookthrough(const char* p, const char* stop, long long& lineno, const ScanSetup& s);
    // Kept out of the line loop: inlined there, the same instructions took 1.28 times as long on
    // ASCII text.
    [[gnu::noinline]] char* scanline(char* to, std::string_view line, std::size_t pos,
                                     const ScanSetup& s);
    struct Quick {
        const char* at;         // where it stopped
        const char* linestart;  // the start of the line that it stopped in
        bool done;              // it stopped at a line's start, having begun no line there
    };
    Quick quickscan(char*& to, const char* p, const char* stop, const char* limit,
                    long long& lineno, const ScanSetup& s);
    // Where the quick scan may take lines to, and the line that it stands in.
    struct Lines {
        const char* stop;
        const char* limit;
        long long& lineno;
        const char* linestart;
        bool done;  // it stopped at a line's start, having begun no line there
    };
    // The words kept from p; with lines, also the newlines after them, and the words of the
    // lines after those, as the quick scan takes lines.
    template <bool withlines>
    [[gnu::always_inline]] const char* keptwords(char*& to, const char* p, const ScanSetup& s,
                                                 Lines* lines);
    char* romanpiece(char* to, std::string_view line, std::size_t& pos, bool& parsed,
                     const ScanSetup& s);
    [[nodiscard]] bool passescapitals(std::size_t pos);
    std::size_t words(char*& to, std::string_view line, std::size_t pos, const ScanSetup& s);
    // The prefix at p, with the nathsori letter after it, written at to as the quick scan writes
    // them: where the output and the scan go on.
    struct Taken {
        char* to;
        const char* p;
    };
    [[gnu::always_inline]] Taken keptletter(char* to, const char* p, const ScanSetup& s);
    [[gnu::noinline]] Taken newletter(char* to, const char* p, std::uint64_t key,
                                      const ScanSetup& s);
    [[gnu::always_inline]] bool putkept(char*& to, const char* p, std::size_t size,
                                        std::size_t keysize, unsigned& parsed);
    [[gnu::noinline]] char* newword(char* to, std::string_view line, std::size_t pos,
                                    std::size_t size, unsigned& parsed, const ScanSetup& s);
    std::size_t longword(char*& to, std::string_view line, std::size_t pos, const ScanSetup& s);
    std::size_t segment(char*& to, std::string_view line, std::size_t pos, const ScanSetup& s);
    char* scanletters(char* to, std::string_view line, std::size_t& pos, std::size_t end,
                      bool& endsparsed, bool& unparsed, const ScanSetup& s);

    // What the output of a kept word depends on, besides its bytes.
    struct WordSettings {
        bool capon = false;
        bool seox = false;
        bool dosv = false;
        char nath = 0;  // an unparsed run's escape holds it
        friend bool operator==(const WordSettings&, const WordSettings&) = default;
    };

    const kova::FilterSettings& settings_;
    RomanParser parser_;
    bool& inwx_;
    kova::OutBuffer& err_;
    SyllableCodes codes_;
    ShortWords short_;     // the words of up to eight bytes, and their outputs of up to seven
    SegmentCache words_;   // the others kept, and the pieces of longer words
    WordKeeping keeping_;  // the sizes of words looked up and kept
    WordSettings wordsettings_;
    const long long* lineno_ = nullptr;  // the line being scanned, as run counts it
    bool noticed_ = false;
    // What the quick scan wrote for the prefix and the bytes after it, by those bytes up to the
    // first that no letter's spelling holds (eight at most), with the bytes that it took: the
    // output of a nathsori letter, of up to seven bytes as ShortWords keeps them, or the prefix
    // as a plain byte. They depend on the same settings as the words kept, and are forgotten
    // with them by a new generation.
    struct KeptLetter {
        std::uint64_t key = 0;
        std::uint32_t generation = 0;
        std::uint8_t covered = 0;  // the prefix and the letter's spelling
        bool letter = false;       // a delimiter after it is skipped
        ShortWords::Output output = 0;
    };
    static constexpr unsigned letterbits = 8;
    static std::size_t letterslot(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64U - letterbits));
    }
    std::array<KeptLetter, std::size_t{1} << letterbits> letters_{};
    std::uint32_t lettergeneration_ = 1;
};

// The most bytes that the scan writes for the longest line that the filters take.
inline constexpr std::size_t linebound = LineScan::bound(kova::LineBlockReader::linesize);

}  // namespace oskant
