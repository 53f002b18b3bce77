#include "roman_parser.hpp"

#include "bytes.hpp"
#include "text.hpp"

namespace oskant {
namespace {

// Bytes that a syllable spelling can hold; a look-ahead never reaches past a run of them.
constexpr bool spellingbyte(char c) {
    return kova::isletter(static_cast<unsigned char>(c)) || c == '@';
}

constexpr SpellingTable Initials{kova::InitialTable};
constexpr SpellingTable OldInitials{kova::OldInitialTable};
constexpr SpellingTable Vowels{kova::VowelTable};
constexpr SpellingTable OldVowels{kova::OldVowelTable};
constexpr SpellingTable Finals{kova::FinalTable};
constexpr SpellingTable LongFinals{kova::LongFinalTable};
constexpr SpellingTable OldFinals{kova::OldFinalTable};
constexpr SpellingTable Letters{kova::LetterTable};
constexpr SpellingTable LetterFragments{kova::LetterFragmentTable};

}  // namespace

std::optional<SpellingMatch> findspelling(std::string_view text, const SpellingTable& table,
                                          bool capon) {
    if (text.empty()) return std::nullopt;
    // kwmatch folds the first byte in any case; only the spellings that begin with it can match.
    const auto first = static_cast<unsigned char>(kova::tolowerascii(text.front()));
    if (first >= 0x80) return std::nullopt;
    for (std::size_t i = table.group[first]; i < table.group[first + 1]; ++i) {
        const SpellingTable::Spelling& s = table.spellings[i];
        const std::size_t n = kova::kwmatch(s.text, text, capon);
        if (n != 0) return SpellingMatch{s.form, n};
    }
    return std::nullopt;
}

void RomanParser::setline(std::string_view line) {
    line_ = line;
    memolow_ = 0;
    memohigh_ = 0;
    if (memo_.size() < line.size() + 1) memo_.resize(line.size() + 1);
}

bool RomanParser::isbreak(std::size_t pos, bool atisletter) const {
    const auto c = static_cast<unsigned char>(pos < line_.size() ? line_[pos] : '\0');
    if (c == '@' && atisletter) return false;
    if (c >= 0x80) return true;
    if (!kova::isletter(c)) return true;
    if (c == static_cast<unsigned char>(settings_.delim)) return true;
    return settings_.capon && kova::iscapital(c);
}

std::size_t RomanParser::letterrun(std::size_t pos) const {
    std::size_t n = 0;
    while (pos + n < line_.size()) {
        const char c = line_[pos + n];
        if (!kova::isletter(static_cast<unsigned char>(c)) || c == settings_.delim) break;
        ++n;
    }
    return n;
}

std::size_t RomanParser::capcount(std::size_t pos) const {
    std::size_t n = 0;
    while (pos + n < line_.size() && kova::iscapital(static_cast<unsigned char>(line_[pos + n]))) {
        ++n;
    }
    return n;
}

std::optional<Letter> RomanParser::nathletter(std::size_t pos) const {
    if (pos >= line_.size() || line_[pos] != settings_.nath) return std::nullopt;
    const std::string_view text = from(pos + 1);
    std::optional<SpellingMatch> m;
    if (settings_.seox) m = findspelling(text, LetterFragments, settings_.capon);
    if (!m) m = findspelling(text, Letters, settings_.capon);
    if (!m) return std::nullopt;
    return Letter{m->form, m->length + 1};
}

std::optional<Syllable> RomanParser::wxsyllable(std::size_t pos, bool requireinitial) {
    if (settings_.debug(5) || pos >= line_.size()) return evaluate(pos, requireinitial, true);
    fillmemo(pos);
    return memo_[pos][requireinitial ? 1 : 0];
}

std::optional<Syllable> RomanParser::wxsyllabledirect(std::size_t pos, bool requireinitial) {
    return evaluate(pos, requireinitial, true);
}

// Makes the memo hold pos. A new span is evaluated from its right end leftwards, so each
// look-ahead finds its answer in the memo and the recursion never nests.
void RomanParser::fillmemo(std::size_t pos) {
    if (pos >= memolow_ && pos < memohigh_) return;
    if (memolow_ == memohigh_ || pos + 1 != memolow_) {
        std::size_t end = pos + 1;
        while (end < line_.size() && spellingbyte(line_[end]))
            ++end;
        memolow_ = end;
        memohigh_ = end;
    }
    while (memolow_ > pos) {
        const std::size_t at = memolow_ - 1;
        // requireinitial only turns away a syllable without an initial consonant.
        bool initial = false;
        const std::optional<Syllable> r = evaluate(at, false, false, &initial);
        memo_[at] = {r, initial ? r : std::nullopt};
        memolow_ = at;
    }
}

// Whether a syllable parses at pos: the look-ahead, which counts only as a yes or a no.
bool RomanParser::parsesat(std::size_t pos, bool requireinitial, bool direct) {
    if (!direct && pos >= memolow_ && pos < memohigh_) {
        return memo_[pos][requireinitial ? 1 : 0].has_value();
    }
    // Outside the memo (never the case from fillmemo, whose span holds every look-ahead).
    return evaluate(pos, requireinitial, true).has_value();
}

std::optional<Syllable> RomanParser::evaluate(std::size_t pos, bool requireinitial, bool direct,
                                              bool* initialfound) {
    if (settings_.debug(5)) {
        err_.put("wxsyllable(\"");
        err_.put(from(pos));
        err_.put("\")");
    }
    const bool capon = settings_.capon;
    const bool seox = settings_.seox;
    const std::size_t n = line_.size();
    Syllable s;
    std::size_t p = pos;

    std::optional<SpellingMatch> m;
    if (seox) m = findspelling(from(p), OldInitials, capon);
    if (!m) m = findspelling(from(p), Initials, capon);
    if (initialfound != nullptr) *initialfound = m.has_value();
    if (m) {
        s.spelling.append(m->form);
        p += m->length;
        if (p >= n || isbreak(p, true)) return std::nullopt;
    } else if (requireinitial) {
        return std::nullopt;
    }

    m.reset();
    if (seox) m = findspelling(from(p), OldVowels, capon);
    if (!m) m = findspelling(from(p), Vowels, capon);
    if (!m) return std::nullopt;
    s.spelling.append(m->form);
    p += m->length;
    if (p >= n || isbreak(p, true) || parsesat(p, false, direct)) {
        s.length = p - pos;
        return s;
    }

    // Single and aspirated finals before the compound ones.
    for (const SpellingTable* table : {seox ? &OldFinals : nullptr, &Finals, &LongFinals}) {
        if (table == nullptr) continue;
        m = findspelling(from(p), *table, capon);
        if (!m) continue;
        const std::size_t q = p + m->length;
        if (q >= n || isbreak(q, false) || parsesat(q, true, direct)) {
            s.spelling.append(m->form);
            s.length = q - pos;
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace oskant
