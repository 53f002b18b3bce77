// Korean prose as KOVA gaiji: words from the vocabulary drawn by rank, nouns with the particle
// that fits their last syllable, sentences of a few words ending in a predicate and a stop.
#pragma once

#include <string>
#include <vector>

#include "bench/random_draw.hpp"

namespace benchload {

class KoreanProse {
  public:
    KoreanProse();

    // One word as it stands between spaces: a noun with or without its particle, a verb form,
    // an adverb, a number with its counter, now and then an ASCII word.
    void word(Random& random, std::string& out) const;
    // Words joined by spaces, now and then a comma, ending in a full stop or a question mark.
    void sentence(Random& random, std::string& out) const;

  private:
    // A noun, with a plural suffix now and then, and a particle unless bare; returns the final
    // consonant before the particle.
    int noun(Random& random, bool bare, std::string& out) const;
    void number(Random& random, std::string& out) const;

    RankedWords nouns_;
    std::vector<int> nounfinals_;  // the final consonant of each noun's last syllable
    RankedWords particlesafterconsonant_;
    RankedWords particlesaftervowel_;
    std::vector<bool> vowelformafterliquid_;  // "으로" is "로" after the liquid too
    RankedWords predicates_;
    RankedWords connectives_;
    RankedWords adverbs_;
    RankedWords determiners_;
    RankedWords openers_;
    RankedWords counters_;
    RankedWords loanwords_;
    std::string plural_;
    std::string copulaafterconsonant_;
    std::string copulaaftervowel_;
};

}  // namespace benchload
