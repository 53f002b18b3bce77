#include "veldra/run_pieces.hpp"

#include <initializer_list>
#include <string>

#include "common/bytes.hpp"
#include "common/fatal.hpp"
#include "common/jamo.hpp"
#include "common/slot_rows.hpp"

namespace veldra {
namespace {

using kova::JamoEntry;

// Found or not is told by found, not by a null entry: a comparison of a table's address with
// null is no constant expression to GCC under the undefined-behaviour sanitizer.
struct Match {
    const JamoEntry* entry = nullptr;
    std::size_t length = 0;
    bool found = false;
};

// The first entry of the first table, tried in turn, whose form is a prefix of text. The tables
// put every form before the shorter forms that begin it, so the first match is the longest.
constexpr Match search(std::initializer_list<const JamoEntry*> tables, std::string_view text) {
    for (const JamoEntry* table : tables) {
        for (const JamoEntry* e = table; e->form != nullptr; ++e) {
            // The first byte first: most forms differ there, and it spares measuring them.
            if (!text.empty() && e->form[0] == text.front() && text.starts_with(e->form)) {
                return {e, std::string_view{e->form}.size(), true};
            }
        }
    }
    return {};
}

// Why a roman form does not split, if it does not.
enum class SplitFault { none, vowel, patchim, patchimlength };

struct Jamo {
    const JamoEntry* initial = nullptr;  // when hasinitial
    const JamoEntry* vowel = nullptr;
    const JamoEntry* patchim = nullptr;  // when haspatchim
    bool hasinitial = false;
    bool haspatchim = false;
    SplitFault fault = SplitFault::none;
    std::string_view rest;  // what did not split
};

constexpr Jamo splitjamo(std::string_view roman, bool seox) {
    using namespace kova;
    Jamo j;
    std::string_view rest = roman;
    const Match initial =
        seox ? search({OldInitialTable, InitialTable}, rest) : search({InitialTable}, rest);
    j.initial = initial.entry;
    j.hasinitial = initial.found;
    rest.remove_prefix(initial.length);
    const Match vowel =
        seox ? search({OldVowelTable, VowelTable}, rest) : search({VowelTable}, rest);
    if (!vowel.found) {
        j.fault = SplitFault::vowel;
        j.rest = rest;
        return j;
    }
    j.vowel = vowel.entry;
    rest.remove_prefix(vowel.length);
    if (rest.empty()) return j;
    const Match patchim = seox ? search({OldFinalTable, LongFinalTable, FinalTable}, rest)
                               : search({LongFinalTable, FinalTable}, rest);
    if (!patchim.found) {
        j.fault = SplitFault::patchim;
        j.rest = rest;
        return j;
    }
    if (patchim.length < rest.size()) {
        j.fault = SplitFault::patchimlength;
        return j;
    }
    j.patchim = patchim.entry;
    j.haspatchim = true;
    return j;
}

constexpr std::string_view formof(const JamoEntry* e) {
    return e != nullptr ? std::string_view{e->form} : std::string_view{};
}

constexpr bool isform(const JamoEntry& e, std::string_view form) {
    return std::string_view{e.form} == form;
}

template <typename Text>
constexpr Text textof(std::string_view s) {
    Text t;
    t.size = static_cast<std::uint8_t>(s.copy(t.bytes.data(), t.bytes.size()));
    return t;
}

// The initial as the context before it has it written: plain without a context, "r" as "l" only
// after the finals l and n, the other voiced initials as their variant.
constexpr std::string_view initialform(const JamoEntry& initial, unsigned context) {
    if (context == plaincontext) return initial.form;
    if (isform(initial, "r")) return context == voicingliquid ? initial.variant : initial.form;
    return initial.variant != nullptr ? initial.variant : initial.form;
}

// What the last jamo of a syllable (its patchim, or else its vowel) means for the next initial.
constexpr std::uint8_t contextof(const JamoEntry& last) {
    if (last.voicesNext == 0) return plaincontext;
    const bool final = (last.jamoClass & kova::classmask) == 3;
    return final && (isform(last, "l") || isform(last, "n")) ? voicingliquid : voicing;
}

constexpr RunPiece syllablepiece(const Jamo& j, bool norm, bool capon) {
    RunPiece p;
    for (unsigned c = 0; c < p.first.size(); ++c) {
        kova::RomanForm head;
        if (j.hasinitial) {
            head.append(initialform(*j.initial, norm ? unsigned{plaincontext} : c));
        }
        head.append(j.vowel->form);
        if (capon) head.bytes[0] = kova::toupperascii(head.bytes[0]);
        if (c == 0) p.head = textof<ShortText>(head.view());
        p.first[c] = head.bytes[0];
    }
    const JamoEntry& last = j.haspatchim ? *j.patchim : *j.vowel;
    p.context = norm ? std::uint8_t{plaincontext} : contextof(last);
    p.vowelfirst = !norm && !j.hasinitial ? 1 : 0;
    if (j.haspatchim) {
        const char* before =
            j.patchim->variant != nullptr && !norm ? j.patchim->variant : j.patchim->form;
        p.tail = {textof<TinyText>(j.patchim->form), textof<TinyText>(before)};
    }
    return p;
}

constexpr RunPiece letterpiece(std::string_view roman) {
    RunPiece p;
    p.isletter = true;
    p.head = textof<ShortText>(roman);
    p.first.fill(roman.front());
    if (roman == "0") p.letterend = LetterEnd::zero;
    if (roman == "k" || roman == "p" || roman == "s") p.letterend = LetterEnd::fragment;
    return p;  // a letter voices nothing and leaves nothing pending
}

constexpr std::array<kova::SlotEntry, kova::slotcount> Slots = kova::buildslots();

// The split of every syllable slot, once for all the styles. seox changes the split of no
// syllable that the set holds.
constexpr std::array<Jamo, kova::slotcount> splitslots() {
    std::array<Jamo, kova::slotcount> splits{};
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const kova::SlotEntry& e = Slots[i];
        if (e.hangul == 0 || e.jamo != 0) continue;
        splits[i] = splitjamo(e.roman.view(), false);
        if (splits[i].fault != SplitFault::none)
            throw "a syllable of the slot table does not split";
    }
    return splits;
}
constexpr std::array<Jamo, kova::slotcount> Splits = splitslots();

constexpr RunPieces makepieces(bool norm, bool capon) {
    RunPieces pieces{};
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const kova::SlotEntry& e = Slots[i];
        if (e.hangul == 0) continue;
        pieces[i] =
            e.jamo != 0 ? letterpiece(e.roman.view()) : syllablepiece(Splits[i], norm, capon);
    }
    return pieces;
}

// The four styles, made when the program is compiled.
constexpr RunPieces Plain = makepieces(false, false);
constexpr RunPieces Capitals = makepieces(false, true);
constexpr RunPieces Norm = makepieces(true, false);
constexpr RunPieces NormCapitals = makepieces(true, true);

}  // namespace

const RunPieces& runpieces(bool norm, bool capon) {
    if (norm) return capon ? NormCapitals : Norm;
    return capon ? Capitals : Plain;
}

Split splitsyllable(std::string_view roman, bool seox) {
    const Jamo j = splitjamo(roman, seox);
    const std::string shown{j.rest};
    switch (j.fault) {
        case SplitFault::vowel:
            kova::fatal(1, "wxgen(): missing table entry, vowel:\"%s\"\n", shown.c_str());
        case SplitFault::patchim:
            kova::fatal(1, "wxgen(): missing table entry, patchim:\"%s\"\n", shown.c_str());
        case SplitFault::patchimlength:
            kova::fatal(1, "wxgen(): patchim length does not match\n");
        case SplitFault::none:
            break;
    }
    return {formof(j.initial), formof(j.vowel), formof(j.patchim)};
}

}  // namespace veldra
