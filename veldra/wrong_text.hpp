// The notices of input that reads as another kind of text than the one veldra is reading: KOVA
// text of the other layout, and UTF-8 Hangul. Each is written at most once a run, at the first
// place that shows it, and never under the quiet setting; standard output and the exit status
// do not change. The line scan looks only where it takes decisions anyway: at the double-byte
// characters whose lead byte could begin the other layout's gaiji, which its fast paths leave
// to it, and where bytes from 0x80 up follow ASCII text, when they could begin UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/streams.hpp"

namespace veldra {

// For each first byte, what the two bytes after it (as a little-endian word) must be for UTF-8
// to begin there: 0x80 to 0xBF where the first byte's length wants them.
struct Utf8Opening {
    std::uint16_t mask;
    std::uint16_t want;
};
using Utf8Openings = std::array<Utf8Opening, 256>;
constexpr Utf8Openings utf8openings() {
    Utf8Openings t{};
    for (unsigned b = 0; b < 256; ++b) {
        // For no lead byte, a word that is never zero: the bytes after a first byte are no NUL.
        t[b] = {0xFFFF, 0x0000};
        if (b >= 0xC2 && b <= 0xDF) t[b] = {0x00C0, 0x0080};
        if (b >= 0xE0 && b <= 0xF4) t[b] = {0xC0C0, 0x8080};
    }
    return t;
}
inline constexpr Utf8Openings OpeningsOfUtf8 = utf8openings();

class WrongText {
  public:
    explicit WrongText(kova::OutBuffer& err) : err_(err) {}

    // Under the quiet setting nothing more is written.
    void setquiet(bool quiet) {
        quiet_ = quiet_ || quiet;
        watch(dosv_);
    }

    // What the line scan tests on its way, reading the layout given, from from on (a line
    // start, before which it reads nothing).
    //
    // It looks at a double-byte character whose lead byte is among the leadcount bytes from
    // firstlead on (none once the notice came, or under q).
    //
    // It looks at a line as UTF-8 where plain pieces follow ASCII text or begin the line and
    // opensutf8 holds for their first byte, and where they follow a run of one gaiji that
    // began so (runstart) and opensutf8 holds for the gaiji's first byte. A line that is UTF-8
    // with a Hangul syllable passes one of the two where its first character stands: the
    // character is no gaiji, or it is one followed by a byte from 0x80 to 0xBF, which begins
    // no gaiji in either layout.
    void watch(bool dosv, const char* from) {
        this->from = from;
        watch(dosv);
    }
    void watch(bool dosv) {
        dosv_ = dosv;
        firstlead = dosv ? 0xEB : 0xF5;
        leadcount = quiet_ || told_[dosv ? 1 : 0] ? 0 : 5;
    }
    const char* from = nullptr;
    const char* runstart = nullptr;  // where the last run of gaiji after ASCII text began
    unsigned firstlead = 0xF5;
    unsigned leadcount = 5;
    static constexpr unsigned lowestlead = 0xEB;  // the lowest firstlead of either layout
    static constexpr unsigned firstutf8lead = 0xC2;

    // Whether the bytes at first could begin UTF-8: a lead byte and the continuation bytes that
    // its length wants. Shift-JIS text passes this only by chance; text() then looks at the
    // whole line.
    [[nodiscard]] static bool opensutf8(const char* first) {
        const Utf8Opening o = OpeningsOfUtf8[static_cast<unsigned char>(first[0])];
        std::uint16_t next = 0;
        std::memcpy(&next, first + 1, sizeof next);
        return (next & o.mask) == o.want;
    }

    // A double-byte character of a translated line (its lead and trail byte) on the line of
    // that number: the notice when it is a gaiji only in the layout not read and the notice has
    // not come yet.
    [[gnu::cold, gnu::noinline]] void code(unsigned lead, unsigned trail, long long line);

    // The translated line of that number in which at stands (a newline ends it): the notice
    // when it is valid UTF-8 holding two Hangul syllables or more and the notice has not come
    // yet.
    [[gnu::cold, gnu::noinline]] void text(const char* at, long long line);

  private:
    kova::OutBuffer& err_;
    bool dosv_ = false;
    bool quiet_ = false;
    bool told_[2] = {false, false};  // reading PC-98, reading DOS/V
    bool toldutf8_ = false;
};

// Whether text is valid UTF-8 holding two Hangul syllables or more.
bool isutf8hangul(std::string_view text);

}  // namespace veldra
