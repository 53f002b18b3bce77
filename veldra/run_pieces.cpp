#include "veldra/run_pieces.hpp"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

#include "common/bytes.hpp"
#include "common/fatal.hpp"
#include "common/jamo.hpp"

namespace veldra {
namespace {

using kova::JamoEntry;

struct Match {
    const JamoEntry* entry = nullptr;
    std::size_t length = 0;
};

// The first entry of the first table, tried in turn, whose form is a prefix of text. The tables
// put every form before the shorter forms that begin it, so the first match is the longest.
Match search(std::initializer_list<const JamoEntry*> tables, std::string_view text) {
    for (const JamoEntry* table : tables) {
        for (const JamoEntry* e = table; e->form != nullptr; ++e) {
            // The first byte first: most forms differ there, and it spares measuring them.
            if (!text.empty() && e->form[0] == text.front() && text.starts_with(e->form)) {
                return {e, std::string_view{e->form}.size()};
            }
        }
    }
    return {};
}

struct Jamo {
    const JamoEntry* initial = nullptr;
    const JamoEntry* vowel = nullptr;
    const JamoEntry* patchim = nullptr;
};

Jamo splitjamo(std::string_view roman, bool seox) {
    using namespace kova;
    Jamo j;
    std::string_view rest = roman;
    const Match initial =
        seox ? search({OldInitialTable, InitialTable}, rest) : search({InitialTable}, rest);
    j.initial = initial.entry;
    rest.remove_prefix(initial.length);
    const Match vowel =
        seox ? search({OldVowelTable, VowelTable}, rest) : search({VowelTable}, rest);
    if (vowel.entry == nullptr) {
        const std::string shown{rest};
        fatal(1, "wxgen(): missing table entry, vowel:\"%s\"\n", shown.c_str());
    }
    j.vowel = vowel.entry;
    rest.remove_prefix(vowel.length);
    if (rest.empty()) return j;
    const Match patchim = seox ? search({OldFinalTable, LongFinalTable, FinalTable}, rest)
                               : search({LongFinalTable, FinalTable}, rest);
    if (patchim.entry == nullptr) {
        const std::string shown{rest};
        fatal(1, "wxgen(): missing table entry, patchim:\"%s\"\n", shown.c_str());
    }
    if (patchim.length < rest.size()) fatal(1, "wxgen(): patchim length does not match\n");
    j.patchim = patchim.entry;
    return j;
}

std::string_view formof(const JamoEntry* e) {
    return e != nullptr ? std::string_view{e->form} : std::string_view{};
}

bool isform(const JamoEntry& e, std::string_view form) {
    return std::string_view{e.form} == form;
}

template <typename Text>
Text textof(std::string_view s) {
    Text t;
    t.size = static_cast<std::uint8_t>(s.copy(t.bytes.data(), t.bytes.size()));
    return t;
}

// The initial as the context before it has it written: plain without a context, "r" as "l" only
// after the finals l and n, the other voiced initials as their variant.
std::string_view initialform(const JamoEntry& initial, unsigned context) {
    if (context == plaincontext) return initial.form;
    if (isform(initial, "r")) return context == voicingliquid ? initial.variant : initial.form;
    return initial.variant != nullptr ? initial.variant : initial.form;
}

// What the last jamo of a syllable (its patchim, or else its vowel) means for the next initial.
std::uint8_t contextof(const JamoEntry& last) {
    if (last.voicesNext == 0) return plaincontext;
    const bool final = (last.jamoClass & kova::classmask) == 3;
    return final && (isform(last, "l") || isform(last, "n")) ? voicingliquid : voicing;
}

RunPiece syllablepiece(std::string_view roman, bool norm, bool capon) {
    // seox changes the split of no syllable that the set holds.
    const Jamo j = splitjamo(roman, false);
    RunPiece p;
    for (unsigned c = 0; c < p.first.size(); ++c) {
        std::string head;
        if (j.initial != nullptr) head = initialform(*j.initial, norm ? unsigned{plaincontext} : c);
        head.append(j.vowel->form);
        if (capon) head.front() = kova::toupperascii(head.front());
        if (c == 0) p.head = textof<ShortText>(head);
        p.first[c] = head.front();
    }
    const JamoEntry& last = j.patchim != nullptr ? *j.patchim : *j.vowel;
    p.context = norm ? std::uint8_t{plaincontext} : contextof(last);
    p.vowelfirst = !norm && j.initial == nullptr ? 1 : 0;
    if (j.patchim != nullptr) {
        const char* before =
            j.patchim->variant != nullptr && !norm ? j.patchim->variant : j.patchim->form;
        p.tail = {textof<TinyText>(j.patchim->form), textof<TinyText>(before)};
    }
    return p;
}

RunPiece letterpiece(std::string_view roman) {
    RunPiece p;
    p.isletter = true;
    p.head = textof<ShortText>(roman);
    p.first.fill(roman.front());
    if (roman == "0") p.letterend = LetterEnd::zero;
    if (roman == "k" || roman == "p" || roman == "s") p.letterend = LetterEnd::fragment;
    return p;  // a letter voices nothing and leaves nothing pending
}

std::unique_ptr<RunPieces> makepieces(bool norm, bool capon) {
    auto pieces = std::make_unique<RunPieces>();
    for (std::size_t i = 0; i < kova::SlotTable.size(); ++i) {
        const kova::SlotEntry& e = kova::SlotTable[i];
        if (e.hangul == 0) continue;
        (*pieces)[i] =
            e.jamo != 0 ? letterpiece(e.roman.view()) : syllablepiece(e.roman.view(), norm, capon);
    }
    return pieces;
}

}  // namespace

const RunPieces& runpieces(bool norm, bool capon) {
    static std::array<std::unique_ptr<RunPieces>, 4> styles;
    static std::mutex making;
    const std::size_t style = (norm ? 2U : 0U) + (capon ? 1U : 0U);
    const std::lock_guard<std::mutex> lock(making);
    if (!styles[style]) styles[style] = makepieces(norm, capon);
    return *styles[style];
}

Split splitsyllable(std::string_view roman, bool seox) {
    const Jamo j = splitjamo(roman, seox);
    return {formof(j.initial), formof(j.vowel), formof(j.patchim)};
}

}  // namespace veldra
