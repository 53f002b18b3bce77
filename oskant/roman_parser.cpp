#include "roman_parser.hpp"

#include <cstring>

#include "bytes.hpp"
#include "text.hpp"

namespace oskant {
namespace {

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

namespace {

// Text packed as a spelling match reads it: the first byte without regard to case, with capon
// the rest as they stand, without it every byte without regard to case, as kwmatch folds them.
std::uint64_t fold(std::uint64_t text, bool capon) {
    std::uint64_t folded = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const auto c = static_cast<char>(text >> (8 * i));
        const char f = i == 0 || !capon ? kova::tolowerascii(c) : c;
        folded |= std::uint64_t{static_cast<unsigned char>(f)} << (8 * i);
    }
    return folded;
}

}  // namespace

std::optional<SpellingMatch> findpacked(std::uint64_t text, const SpellingTable& table) {
    const auto first = static_cast<unsigned char>(text & 0xFF);
    if (first >= 0x80) return std::nullopt;
    for (std::size_t i = table.group[first]; i < table.group[first + 1]; ++i) {
        const SpellingTable::Spelling& s = table.spellings[i];
        if ((text & s.mask) == s.bytes) return SpellingMatch{s.form, s.length};
    }
    return std::nullopt;
}

std::optional<SpellingMatch> findspelling(std::string_view text, const SpellingTable& table,
                                          bool capon) {
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < 8 && i < text.size(); ++i)
        packed |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return findpacked(fold(packed, capon), table);
}

void RomanParser::setline(std::string_view line, bool readable) {
    line_ = line;
    text_ = line.data();
    if (!readable) {
        copy_.assign(line);
        copy_.append(8, '\0');
        text_ = copy_.data();
    }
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
    std::optional<SpellingMatch> m;
    if (settings_.seox) m = find(pos + 1, LetterFragments);
    if (!m) m = find(pos + 1, Letters);
    if (!m) return std::nullopt;
    return Letter{m->form, m->length + 1};
}

std::optional<Syllable> RomanParser::syllableof(const Found& f, bool requireinitial) {
    if (f.length == 0 || (requireinitial && !f.initial)) return std::nullopt;
    Syllable s;
    for (const char* form : f.forms) {
        if (form != nullptr) s.spelling.append(form);
    }
    s.length = f.length;
    return s;
}

std::optional<Syllable> RomanParser::wxsyllable(std::size_t pos, bool requireinitial) {
    if (settings_.debug(5) || pos >= line_.size()) {
        return syllableof(evaluate(pos, requireinitial, true), requireinitial);
    }
    fillmemo(pos);
    return syllableof(memo_[pos], requireinitial);
}

std::optional<Syllable> RomanParser::wxsyllabledirect(std::size_t pos, bool requireinitial) {
    return syllableof(evaluate(pos, requireinitial, true), requireinitial);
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
        --memolow_;
        memo_[memolow_] = evaluate(memolow_, false, false);
    }
}

// Whether a syllable parses at pos: the look-ahead, which counts only as a yes or a no.
bool RomanParser::parsesat(std::size_t pos, bool requireinitial, bool direct) {
    if (!direct && pos >= memolow_ && pos < memohigh_) {
        const Found& f = memo_[pos];
        return f.length != 0 && (!requireinitial || f.initial);
    }
    // Outside the memo (never the case from fillmemo, whose span holds every look-ahead).
    const Found f = evaluate(pos, requireinitial, true);
    return f.length != 0 && (!requireinitial || f.initial);
}

// The look-ahead as written. The memo asks it with requireinitial off and keeps whether the
// syllable it found begins with an initial, which is what requireinitial asks.
RomanParser::Found RomanParser::evaluate(std::size_t pos, bool requireinitial, bool direct) {
    if (settings_.debug(5)) {
        err_.put("wxsyllable(\"");
        err_.put(from(pos));
        err_.put("\")");
    }
    const bool seox = settings_.seox;
    const std::size_t n = line_.size();
    Found f;
    std::size_t p = pos;

    std::optional<SpellingMatch> m;
    if (seox) m = find(p, OldInitials);
    if (!m) m = find(p, Initials);
    if (m) {
        f.initial = true;
        f.forms[0] = m->form.data();
        p += m->length;
        if (p >= n || isbreak(p, true)) return {};
    } else if (requireinitial) {
        return {};
    }

    m.reset();
    if (seox) m = find(p, OldVowels);
    if (!m) m = find(p, Vowels);
    if (!m) return {};
    f.forms[1] = m->form.data();
    p += m->length;
    if (p >= n || isbreak(p, true) || parsesat(p, false, direct)) {
        f.length = static_cast<std::uint16_t>(p - pos);
        return f;
    }

    // Single and aspirated finals before the compound ones.
    for (const SpellingTable* table : {seox ? &OldFinals : nullptr, &Finals, &LongFinals}) {
        if (table == nullptr) continue;
        m = find(p, *table);
        if (!m) continue;
        const std::size_t q = p + m->length;
        if (q >= n || isbreak(q, false) || parsesat(q, true, direct)) {
            f.forms[2] = m->form.data();
            f.length = static_cast<std::uint16_t>(q - pos);
            return f;
        }
    }
    return {};
}

}  // namespace oskant
