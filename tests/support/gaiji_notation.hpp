// Gaiji in test text, written by roman form in braces: "{hak}" is the syllable's gaiji in the
// PC-98 layout, "{*k}" a letter's, "{!hak}" and "{!*k}" the same in the DOS/V layout. The bytes
// come straight from the slot table, not from either program's own tables.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/kova.hpp"

namespace testsupport {

// The two bytes of the gaiji whose slot holds roman (a letter or a syllable).
inline std::string gaiji(std::string_view roman, bool isletter, bool dosv) {
    for (int i = 0; i < kova::slotcount; ++i) {
        const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
        if (e.hangul == 0 || e.roman.view() != roman || (e.jamo != 0) != isletter) continue;
        const kova::GaijiCode code = dosv ? kova::slotcode(i) : kova::topc98(kova::slotcode(i));
        return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    }
    throw std::invalid_argument("no gaiji for " + std::string{roman});
}

// Replaces every "{...}" by its gaiji bytes.
inline std::string expand(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '{') {
            r.push_back(s[i]);
            continue;
        }
        const std::size_t end = s.find('}', i);
        std::string_view name = s.substr(i + 1, end - i - 1);
        const bool dosv = name.starts_with('!');
        if (dosv) name.remove_prefix(1);
        const bool isletter = name.starts_with('*');
        if (isletter) name.remove_prefix(1);
        r += gaiji(name, isletter, dosv);
        i = end;
    }
    return r;
}

}  // namespace testsupport
