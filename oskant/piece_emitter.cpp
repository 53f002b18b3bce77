#include "oskant/piece_emitter.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "common/bytes.hpp"
#include "common/jamo.hpp"
#include "common/kova.hpp"
#include "oskant/gaiji_tables.hpp"

namespace oskant {
namespace {

char* put(char* to, std::string_view text) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

char* putgaiji(char* to, kova::GaijiCode code, const ScanSetup& s) {
    return put(to, kova::codestr(s.dosv ? code : kova::topc98(code)).view());
}

// "<spelling>" for a syllable, "<" prefix text ">" for a letter or an unparsed run.
char* putescape(char* to, std::string_view text, bool withprefix, const ScanSetup& s) {
    *to++ = '<';
    if (withprefix) *to++ = s.nath;
    to = put(to, text);
    *to++ = '>';
    return to;
}

// How many bytes longer a row's canonical form is than its shortest spelling.
constexpr std::size_t growth(const kova::JamoEntry* table) {
    std::size_t most = 0;
    for (const kova::JamoEntry* row = table; row->form != nullptr; ++row) {
        const std::string_view form = row->form;
        for (const char* spelling : {row->alt1, row->alt2, row->alt3}) {
            const std::size_t size =
                spelling == nullptr ? form.size() : std::string_view{spelling}.size();
            if (form.size() > size) most = std::max(most, form.size() - size);
        }
    }
    return most;
}

// An escape writes the forms in place of the spellings that the piece covers, with "<", the
// prefix and ">": while no form is longer, a piece of n bytes takes at most n + 3, which
// LineScan::bound counts on.
static_assert(growth(kova::InitialTable) == 0 && growth(kova::OldInitialTable) == 0 &&
              growth(kova::VowelTable) == 0 && growth(kova::OldVowelTable) == 0 &&
              growth(kova::FinalTable) == 0 && growth(kova::LongFinalTable) == 0 &&
              growth(kova::OldFinalTable) == 0 && growth(kova::LetterTable) == 0 &&
              growth(kova::LetterFragmentTable) == 0);

// The gaiji of a syllable's spelling, whose KS index is ks (-1 for none): by the index, or among
// the set's extra syllables; 0 where the set has none.
kova::GaijiCode syllablecode(std::string_view spelling, int ks) {
    return ks >= 0 ? KsCodeTable()[static_cast<std::size_t>(ks)] : findextra(spelling);
}

}  // namespace

char* emitplain(char* to, std::string_view text, const ScanSetup& s, kova::OutBuffer& err) {
    if (s.traced) err.put(text);
    return s.written ? put(to, text) : to;
}

char* emitroman(char* to, std::string_view text, bool hasvowel, const ScanSetup& s,
                kova::OutBuffer& err) {
    // A letter or unparsed run is written by its letter code alone; only its trace reads the KS
    // index.
    const int ks = hasvowel || s.traced ? ksindex(text) : -1;
    if (s.traced) {
        err.put(ks < 0 ? "<#" : hasvowel ? "<" : "<*");
        err.put(text);
        err.put('>');
    }
    if (!s.written) return to;
    if (hasvowel) {
        const kova::GaijiCode code = syllablecode(text, ks);
        return code != 0 ? putgaiji(to, code, s) : putescape(to, text, false, s);
    }
    const kova::GaijiCode code = findletter(text);
    return code != 0 ? putgaiji(to, code, s) : putescape(to, text, true, s);
}

char* emitunparsed(char* to, std::string_view text, const ScanSetup& s, kova::OutBuffer& err) {
    if (text.size() <= longestletter || s.traced || !s.written) {
        return emitroman(to, text, false, s, err);
    }
    // Too long for a letter's spelling: the escape. A run of a line in a stretch, of up to
    // sixteen bytes, is copied as one block (the output has room past it).
    if (text.size() > 16) return putescape(to, text, true, s);
    to[0] = '<';
    to[1] = s.nath;
    std::memcpy(to + 2, text.data(), 16);
    to[2 + text.size()] = '>';
    return to + 3 + text.size();
}

SyllableCodes::SyllableCodes()
    : codes_(static_cast<kova::GaijiCode*>(
          std::calloc(RomanParser::jamocount, sizeof(kova::GaijiCode)))) {
    if (!codes_) throw std::bad_alloc();
}

void SyllableCodes::Free::operator()(kova::GaijiCode* p) const {
    std::free(p);
}

kova::GaijiCode SyllableCodes::find(SyllableJamo jamo) {
    const kova::RomanForm spelling = RomanParser::spellingof(jamo);
    const kova::GaijiCode code = syllablecode(spelling.view(), ksindex(spelling.view()));
    codes_.get()[jamo] = code == 0 ? none : code;
    return code;
}

char* emitsyllable(char* to, SyllableJamo jamo, SyllableCodes& codes, const ScanSetup& s,
                   kova::OutBuffer& err) {
    if (s.traced || !s.written) [[unlikely]]
        return emitroman(to, RomanParser::spellingof(jamo).view(), true, s, err);
    const kova::GaijiCode code = codes(jamo);
    return code != 0 ? putgaiji(to, code, s)
                     : putescape(to, RomanParser::spellingof(jamo).view(), false, s);
}

char* emitthrough(char* to, std::string_view text, const ScanSetup& s, kova::OutBuffer& err) {
    if (s.written) return put(to, text);
    if (s.traced) err.put(text);  // under silent, as a plain piece
    return to;
}

}  // namespace oskant
