/*
 * Builds English-like words and sentences by appending to out, with all chance drawn from the
 * caller's Random.
 */
#include "bench/english_prose.hpp"

#include "bench/vocabulary.hpp"

namespace benchload {

EnglishProse::EnglishProse() : words_(englishwords()) {}

void EnglishProse::word(Random& random, std::string& out) const {
    out += words_(random);
}

void EnglishProse::sentence(Random& random, std::string& out) const {
    const std::size_t start = out.size();
    for (std::size_t words = random.between(4, 18); words > 0; --words) {
        const std::size_t what = random.below(100);
        if (what < 3) {
            out += std::to_string(random.below(2000));
        } else if (what < 5) {
            out.append("\"").append(words_(random)).append("\"");
        } else if (what < 6) {
            out.append("(").append(words_(random)).append(")");
        } else {
            word(random, out);
        }
        // The last word has words == 1 and so gets a single space, which the one pop_back below
        // removes.
        out += words > 1 && random.percent(8) ? ", " : " ";
    }
    out.pop_back();
    // A sentence opening with a digit, quote or bracket is left as it is.
    if (out[start] >= 'a' && out[start] <= 'z') out[start] = static_cast<char>(out[start] - 32);
    const std::size_t stop = random.below(100);
    out += stop < 88 ? '.' : stop < 96 ? '?' : '!';
}

}  // namespace benchload
