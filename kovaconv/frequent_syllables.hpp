// The Hangul syllables that Korean text uses most, all of them with a gaiji in the set: text
// in which the gaiji read as these reads like Korean. The list is short on purpose; it weighs
// two readings of the same codes against each other and needs no rare syllable for that.
#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>

#include "common/hangul.hpp"

namespace kovaconv {

inline constexpr std::string_view FrequentSyllables =
    "가각간개거것게겠결경계고공과관교구국그금기까나내년노는니다단당대더던데도동되된될두드들"
    "등때라러려로르를리마만많말며면명모무문물미민받발방번보본부분불비사상생서선성세소수습시식"
    "신실심아안않야양어업없었에여역연열였영예오와외요용우운원월위유으은을음의이인일입있자작장"
    "재저적전점정제조좋주중지진집차처출치친터통파표하학한할해했행현화회후";

inline constexpr std::size_t syllablecount = kova::lastsyllable - kova::firstsyllable + 1;

// One bit for each syllable of the Unicode block, set for the frequent ones.
inline const std::bitset<syllablecount>& frequentsyllables() {
    static const std::bitset<syllablecount> bits = [] {
        std::bitset<syllablecount> b;
        for (std::size_t pos = 0; pos < FrequentSyllables.size();) {
            b.set(kova::decodeutf8(FrequentSyllables, pos) - kova::firstsyllable);
        }
        return b;
    }();
    return bits;
}

}  // namespace kovaconv
