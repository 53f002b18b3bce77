#include "oskant/roman_parser.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/bytes.hpp"

namespace oskant {
namespace {

using kova::FinalTable;
using kova::InitialTable;
using kova::LongFinalTable;
using kova::OldFinalTable;
using kova::OldInitialTable;
using kova::OldVowelTable;
using kova::VowelTable;

// Each kind's parts by their place in it: the modern table first.
constexpr JamoKind InitialKind{InitialTable, OldInitialTable};
constexpr JamoKind VowelKind{VowelTable, OldVowelTable};
constexpr JamoKind FinalKind{FinalTable, LongFinalTable, OldFinalTable};
constexpr std::size_t modern = 0;
constexpr std::size_t old = 1;
constexpr std::size_t single = 0;    // finals: single and aspirated,
constexpr std::size_t compound = 1;  // compound,
constexpr std::size_t oldfinal = 2;  // old

// The searches of the look-ahead: with old letters on, their table first.
constexpr SpellingIndex Initials{InitialKind, {modern}};
constexpr SpellingIndex OldInitials{InitialKind, {old, modern}};
constexpr SpellingIndex Vowels{VowelKind, {modern}};
constexpr SpellingIndex OldVowels{VowelKind, {old, modern}};
constexpr SpellingIndex Finals{FinalKind, {single}};
constexpr SpellingIndex LongFinals{FinalKind, {compound}};
constexpr SpellingIndex OldFinals{FinalKind, {oldfinal}};

constexpr SpellingTable Letters{kova::LetterTable};
constexpr SpellingTable LetterFragments{kova::LetterFragmentTable};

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

void RomanParser::lookahead() {
    look_ = {settings_.capon ? SpellingCodes.data() : FoldedCodes.data(),
             settings_.seox ? &OldInitials : &Initials,
             settings_.seox ? &OldVowels : &Vowels,
             static_cast<unsigned char>(settings_.delim),
             settings_.seox,
             settings_.debug(5)};
}

void RomanParser::setline(std::string_view line, bool readable) {
    line_ = line;
    text_ = line.data();
    if (!readable) {
        copy_.assign(line);
        copy_.append(8, '\0');
        text_ = copy_.data();
    }
    if (memo_.size() < line.size() + 1) memo_.resize(line.size() + 1);
    lookahead();  // the settings change only between lines
    if (++stamp_ == 0) [[unlikely]] {
        // After the counter wraps, results of lines long gone would count again.
        std::fill(memo_.begin(), memo_.end(), Memo{});
        stamp_ = 1;
    }
}

bool RomanParser::isbreak(std::size_t pos, bool atisletter) {
    lookahead();
    return pos >= line_.size() || breaksat(pos, atisletter);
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

std::optional<SpellingMatch> RomanParser::letterat(const char* text, bool capon, bool seox) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, 8);
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    bytes = capon ? (bytes | capital(bytes & 0xFF)) : bytes | capitals(bytes);
    std::optional<SpellingMatch> m;
    if (seox) m = findpacked(bytes, LetterFragments);
    if (!m) m = findpacked(bytes, Letters);
    return m;
}

std::optional<Syllable> RomanParser::syllableof(const Found& f, bool requireinitial) {
    if (f.length == 0 || (requireinitial && !hasinitial(f))) return std::nullopt;
    return Syllable{spellingof(f.jamo), f.length};
}

kova::RomanForm RomanParser::spellingof(SyllableJamo jamo) {
    kova::RomanForm r;
    for (const char* form : {InitialKind.forms[jamo >> 10], VowelKind.forms[(jamo >> 5) & 31],
                             FinalKind.forms[jamo & 31]}) {
        if (form != nullptr) r.append(form);
    }
    return r;
}

ParsedSyllable RomanParser::syllableat(std::size_t pos) {
    if (settings_.debug(5) || pos >= line_.size()) {
        lookahead();
        return evaluate(pos, false, true);
    }
    return memoized(pos);
}

std::optional<Syllable> RomanParser::wxsyllable(std::size_t pos, bool requireinitial) {
    if (settings_.debug(5) || pos >= line_.size()) {
        lookahead();
        return syllableof(evaluate(pos, requireinitial, true), requireinitial);
    }
    lookahead();
    return syllableof(memoized(pos), requireinitial);
}

std::optional<Syllable> RomanParser::wxsyllabledirect(std::size_t pos, bool requireinitial) {
    lookahead();
    return syllableof(evaluate(pos, requireinitial, true), requireinitial);
}

// The result at pos, a position of the line, evaluated unless it is known.
RomanParser::Found RomanParser::memoized(std::size_t pos) {
    Memo& m = memo_[pos];
    if (m.stamp == stamp_) return m.found;
    if (depth_ == maxdepth) [[unlikely]] {
        fillfrom(pos);
        return m.found;
    }
    ++depth_;
    const Found f = evaluate(pos, false, false);
    --depth_;
    m = {f, stamp_};
    return f;
}

// Every position from pos to the end of its run of letters and "@" (where a look-ahead stops),
// evaluated from the end leftwards: each look-ahead asks only positions to the right of its
// own, which are known by then, or the byte that ends the run, which parses at once.
void RomanParser::fillfrom(std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < line_.size() && spellingbyte(line_[end]))
        ++end;
    for (std::size_t at = end; at-- > pos;) {
        if (memo_[at].stamp != stamp_) memo_[at] = {evaluate(at, false, false), stamp_};
    }
}

// Whether a syllable parses at pos: the look-ahead, which counts only as a yes or a no.
bool RomanParser::parsesat(std::size_t pos, bool requireinitial, bool direct) {
    Found f;
    if (!direct && pos < line_.size()) {
        const Memo& m = memo_[pos];
        f = m.stamp == stamp_ ? m.found : memoized(pos);  // most often known
    } else {
        f = evaluate(pos, requireinitial, true);
    }
    return f.length != 0 && (!requireinitial || hasinitial(f));
}

// The look-ahead as written. The memo asks it with requireinitial off and keeps whether the
// syllable it found begins with an initial, which is what requireinitial asks.
RomanParser::Found RomanParser::evaluate(std::size_t pos, bool requireinitial, bool direct) {
    if (look_.traced) [[unlikely]]
        tracecall(pos);
    std::size_t p = pos;

    const SpellingIndex::Match initial = look_.initials->match(text_ + p, look_.codes);
    if (initial.row != 0) {
        p += initial.length;
        if (breaksat(p, true)) return {};
    } else if (requireinitial) {
        return {};
    }

    const SpellingIndex::Match vowel = look_.vowels->match(text_ + p, look_.codes);
    if (vowel.row == 0) return {};
    p += vowel.length;
    const auto jamo = static_cast<SyllableJamo>(initial.row << 10 | vowel.row << 5);
    if (breaksat(p, true) || parsesat(p, false, direct)) {
        return {static_cast<std::uint16_t>(p - pos), jamo};
    }
    return withfinal(pos, p, jamo, direct);
}

void RomanParser::tracecall(std::size_t pos) {
    err_.put("wxsyllable(\"");
    err_.put(from(pos));
    err_.put("\")");
}

// The rest of the look-ahead: a final after the vowel, which ends at p.
RomanParser::Found RomanParser::withfinal(std::size_t pos, std::size_t p, SyllableJamo jamo,
                                          bool direct) {
    const std::uint8_t* const codes = look_.codes;
    // Single and aspirated finals before the compound ones; each search a branch of its own, so
    // that the pattern of each is learnt apart.
    const auto takes = [&](const SpellingIndex::Match final) {
        const std::size_t q = p + final.length;
        return final.row != 0 && (breaksat(q, false) || parsesat(q, true, direct));
    };
    const auto found = [&](const SpellingIndex::Match final) {
        return Found{static_cast<std::uint16_t>(p + final.length - pos),
                     static_cast<SyllableJamo>(jamo | final.row)};
    };
    const char* const rest = text_ + p;
    if (look_.seox) {
        const SpellingIndex::Match final = OldFinals.match(rest, codes);
        if (takes(final)) return found(final);
    }
    if (const SpellingIndex::Match final = Finals.match(rest, codes); takes(final)) {
        return found(final);
    }
    if (const SpellingIndex::Match final = LongFinals.match(rest, codes); takes(final)) {
        return found(final);
    }
    return {};
}

}  // namespace oskant
