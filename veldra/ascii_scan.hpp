// The ascii text of a line between Hangul runs and other pieces: what its bytes tell for the
// settings as they stand, and the scan that finds where the text ends and gathers that.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "line_input.hpp"
#include "settings.hpp"

namespace veldra {

// What each ascii byte tells of the text it is in: the classes of a text's bytes or-ed together
// decide most texts without another look.
enum AsciiClass : std::uint8_t {
    breakscontext = 1,  // a context break for the voicing of the next run
    looksroman = 2,     // a letter, the delimiter or the at sign: the text is framed
    looknearer = 4,     // the prefix or the first byte of the WX-off mark
    onmark = 8,         // the first byte of the WX-on mark, which a frame repeats
    ksopen = 16,        // "<", which may begin a KS escape that a frame must break up
};

// The settings that the classes depend on.
struct AsciiSettings {
    char delim = 0, nath = 0, offfirst = 0, onfirst = 0;
    bool vvoice = false, offempty = true, onempty = true;
    static AsciiSettings of(const kova::FilterSettings& s);
    bool operator==(const AsciiSettings&) const = default;
};

// The class of every ascii byte. NUL, which no line holds, has none.
using AsciiClasses = std::array<std::uint8_t, 128>;
[[gnu::noinline]] AsciiClasses classify(const AsciiSettings& settings);

// The scan of one line's ascii texts under one set of classes.
class AsciiScan {
  public:
    explicit AsciiScan(const AsciiClasses& classes) : classes_(classes) {}

    // Moves q past the ascii bytes at q (up to end) and returns their classes or-ed together.
    // Eight bytes at a time, without a branch on how many of them are ascii: the texts
    // between runs are mostly a byte or two long, in no order a guess would follow. The bytes
    // read may reach past end, into those that the line reader keeps readable after a line.
    unsigned operator()(const char*& q, const char* end) const {
        static_assert(kova::LineReader::readable >= 8);
        unsigned found = 0;
        for (;;) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, q, 8);
            const auto left = static_cast<std::size_t>(end - q < 8 ? end - q : 8);
            // A stop bit at the first byte from 0x80, and at end when it lies within the eight.
            const std::uint64_t stop = (bytes & 0x8080808080808080U) | endstop[left];
            // The ascii bytes before the stop, the rest cleared to NUL, which has no class.
            bytes &= ((stop & (0 - stop)) >> 7) - 1;
            for (int i = 0; i < 8; ++i)
                found |= classes_[(bytes >> (8 * i)) & 0x7F];
            const auto ascii = static_cast<unsigned>(std::countr_zero(stop)) / 8;
            q += ascii;
            if (ascii < 8) return found;
        }
    }

  private:
    // The stop bit of the text's end by the bytes left, none from eight on.
    static constexpr std::array<std::uint64_t, 9> endstop = [] {
        std::array<std::uint64_t, 9> stops{};
        for (std::size_t left = 0; left < 8; ++left)
            stops[left] = std::uint64_t{0x80} << (8 * left);
        return stops;
    }();
    const AsciiClasses& classes_;
};

}  // namespace veldra
