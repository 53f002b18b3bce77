/*
 * Expands the table's pair lists at compile time into flat arrays, so that a lookup is a single
 * index, while dropped characters are searched for range by range.
 */
#include "kovaconv/cp932_map.hpp"

#include "kovaconv/cp932_table.hpp"

namespace kovaconv::cp932 {
namespace {

constexpr std::array<char16_t, 0x8000> doublebytes() {
    std::array<char16_t, 0x8000> t{};
    for (const Pair& p : ToUnicode) {
        // Code 0x8140 lands at index 0x0140, which is where doublebyte looks for lead 0x81 and
        // trail 0x40.
        if (p.from >= 0x8000) t[p.from - 0x8000] = p.to;
    }
    return t;
}

constexpr std::array<char16_t, 0x100> singlebytes() {
    std::array<char16_t, 0x100> t{};
    for (const Pair& p : ToUnicode) {
        if (p.from < 0x100) t[p.from] = p.to;
    }
    return t;
}

constexpr std::array<std::uint16_t, 0x10000> codes() {
    std::array<std::uint16_t, 0x10000> t{};
    for (const Pair& p : FromUnicode)
        t[p.from] = p.to;
    // Must come second: where both lists hold a character, the later write wins.
    for (const Pair& p : BestFit)
        t[p.from] = p.to;
    return t;
}

}  // namespace

constinit const std::array<char16_t, 0x8000> DoubleByte = doublebytes();
constinit const std::array<char16_t, 0x100> SingleByte = singlebytes();
constinit const std::array<std::uint16_t, 0x10000> CodeOf = codes();

bool dropped(char32_t c) {
    for (const Range& r : Dropped) {
        if (c >= r.first && c <= r.last) return true;
    }
    return false;
}

}  // namespace kovaconv::cp932
