/*
 * Builds Korean words and sentences from word lists that the constructor converts to gaiji once.
 * word draws a noun, adverb, connective, number or loanword; sentence joins such words and closes
 * with a predicate or with a noun and copula. Endings follow the noun's final consonant, looked up
 * in lists that share their indices with the words.
 */
#include "bench/korean_prose.hpp"

#include "bench/gaiji_text.hpp"
#include "bench/vocabulary.hpp"

namespace benchload {
namespace {

constexpr int liquidfinal = 8;

std::vector<std::string_view> particleforms(bool afterconsonant) {
    std::vector<std::string_view> forms;
    for (const Particle& p : koreanparticles())
        forms.push_back(afterconsonant ? p.afterconsonant : p.aftervowel);
    return forms;
}

}  // namespace

KoreanProse::KoreanProse()
    : nouns_(koreannouns(), togaiji),
      particlesafterconsonant_(particleforms(true), togaiji),
      particlesaftervowel_(particleforms(false), togaiji),
      predicates_(koreanpredicates(), togaiji),
      connectives_(koreanconnectives(), togaiji),
      adverbs_(koreanadverbs(), togaiji),
      determiners_(koreandeterminers(), togaiji),
      openers_(koreanopeners(), togaiji),
      counters_(koreancounters(), togaiji),
      loanwords_(loanwords()),
      plural_(togaiji("들")),
      copulaafterconsonant_(togaiji("이다")),
      copulaaftervowel_(togaiji("다")) {
    // Finals are read from the UTF-8 words, since gaiji codes don't show them. Both loops must
    // keep the order of the word lists, as noun uses one index for both.
    for (const std::string_view n : koreannouns())
        nounfinals_.push_back(finalconsonant(n));
    for (const Particle& p : koreanparticles())
        vowelformafterliquid_.push_back(p.afterconsonant.starts_with("으"));
}

int KoreanProse::noun(Random& random, bool bare, std::string& out) const {
    const std::size_t n = nouns_.pick(random);
    out += nouns_[n];
    int final = nounfinals_[n];
    if (random.percent(8)) {
        out += plural_;
        // The plural 들 itself ends in the liquid, so the noun's own final no longer counts.
        final = liquidfinal;
    }
    if (bare) return final;
    const std::size_t p = particlesafterconsonant_.pick(random);
    // After the liquid (8), 으로 gives way to 로, but 을 stays, as it doesn't begin with 으. Other
    // finals take the consonant form, and 0 the vowel form.
    const bool vowelform = final == 0 || (final == liquidfinal && vowelformafterliquid_[p]);
    out += vowelform ? particlesaftervowel_[p] : particlesafterconsonant_[p];
    return final;
}

void KoreanProse::number(Random& random, std::string& out) const {
    // The second draw is made only if the first fails: 30 percent are 1900 to 1999, 49 percent 1
    // to 31, and 21 percent anything below 100,000.
    const std::size_t value = random.percent(30)   ? 1900 + random.below(100)
                              : random.percent(70) ? 1 + random.below(31)
                                                   : random.below(100000);
    out += std::to_string(value);
    out += counters_(random);
}

void KoreanProse::word(Random& random, std::string& out) const {
    const std::size_t what = random.below(100);
    if (what < 58) {
        noun(random, random.percent(20), out);
    } else if (what < 74) {
        out += adverbs_(random);
    } else if (what < 94) {
        out += connectives_(random);
        if (random.percent(25)) out += ',';
    } else if (what < 98) {
        number(random, out);
    } else {
        out += loanwords_(random);
        if (random.percent(50)) out += particlesaftervowel_(random);
    }
}

void KoreanProse::sentence(Random& random, std::string& out) const {
    if (random.percent(15)) out.append(openers_(random)).append(random.percent(30) ? ", " : " ");
    for (std::size_t words = random.between(2, 7); words > 0; --words) {
        if (random.percent(7)) out.append(determiners_(random)).append(" ");
        word(random, out);
        out += ' ';
    }
    if (random.percent(15)) {
        const int final = noun(random, true, out);
        // Here the liquid counts as any other consonant, unlike with particles.
        out += final != 0 ? copulaafterconsonant_ : copulaaftervowel_;
    } else {
        out += predicates_(random);
    }
    const std::size_t stop = random.below(100);
    out += stop < 88 ? '.' : stop < 96 ? '?' : '!';
}

}  // namespace benchload
