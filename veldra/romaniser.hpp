// The syllable romaniser of veldra: collects the letter and syllable pieces of one
// Hangul run, splits each syllable into initial, vowel and patchim with the jamo tables, picks
// every jamo's written form from its neighbours, and gives the run's WX-Roman at its end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "jamo.hpp"
#include "kova.hpp"
#include "settings.hpp"

namespace veldra {

class Romaniser {
  public:
    // Reads delim, capon, nath, vvoice, norm and seox from settings as they stand at each call.
    explicit Romaniser(const kova::FilterSettings& settings);
    Romaniser(const Romaniser&) = delete;
    Romaniser& operator=(const Romaniser&) = delete;

    // endrun false: adds the piece (a slot's roman form; type letter, anything else a syllable)
    // to the open run and returns the empty text. endrun true: ends the run and returns its text
    // (empty when no piece came since the last run end); text is then what follows the run, or
    // nothing at a line end, and is searched for a context break. The returned text stays valid
    // until the next call.
    std::string_view wxgen(std::optional<std::string_view> text, bool endrun, kova::PieceType type);

    // The roman form of the open run's last piece when that piece is a letter, else nothing.
    [[nodiscard]] std::optional<std::string_view> lastletter() const;

  private:
    struct Split {
        const kova::JamoEntry* initial = nullptr;
        const kova::JamoEntry* vowel = nullptr;
        const kova::JamoEntry* patchim = nullptr;
    };
    [[nodiscard]] Split split(std::string_view roman) const;
    // split, remembered: a syllable's parts depend on nothing but its form and seox.
    Split cachedsplit(std::string_view roman);
    void addpiece(std::string_view roman, kova::PieceType type);
    std::string_view endrun(std::optional<std::string_view> text);
    [[nodiscard]] bool contextbreak(std::string_view text) const;

    const kova::FilterSettings& settings_;
    std::string run_;                            // the run's roman text; reserved once, reused
    bool written_ = false;                       // a piece came since the last run end
    const kova::JamoEntry* previous_ = nullptr;  // last jamo of the open run
    const kova::JamoEntry* carried_ = nullptr;   // last jamo of the last run, until a break
    std::string letterform_;                     // the form of the letter entry
    kova::JamoEntry letterentry_{};

    // The splits met so far in open addressing, by the bytes of the form packed into a key
    // with seox as its top bit (the bytes are ASCII; no form is longer than eight bytes or
    // empty, so no key is 0).
    struct CachedSplit {
        std::uint64_t key = 0;
        Split split;
    };
    static constexpr int cachebits = 12;  // room for every slot under both settings
    std::array<CachedSplit, std::size_t{1} << cachebits> splitcache_{};
};

}  // namespace veldra
