#include "romaniser.hpp"

#include <cstring>
#include <initializer_list>
#include <memory>

#include "bytes.hpp"
#include "fatal.hpp"

namespace veldra {
namespace {

using kova::JamoEntry;

// The length of form when it begins text, else 0 (no form is empty).
std::size_t prefixlength(const char* form, std::string_view text) {
    std::size_t i = 0;
    for (; form[i] != '\0'; ++i) {
        if (i == text.size() || text[i] != form[i]) return 0;
    }
    return i;
}

struct Match {
    const JamoEntry* entry = nullptr;
    std::size_t length = 0;
};

// The first entry of the first table, tried in turn, whose form is a prefix of text.
Match search(std::initializer_list<const JamoEntry*> tables, std::string_view text) {
    for (const JamoEntry* table : tables) {
        for (const JamoEntry* e = table; e->form != nullptr; ++e) {
            if (const std::size_t n = prefixlength(e->form, text)) return {e, n};
        }
    }
    return {};
}

ShortText shorttext(std::string_view s) {
    ShortText t;
    t.size = static_cast<std::uint8_t>(s.copy(t.bytes.data(), t.bytes.size()));
    return t;
}

bool isform(const JamoEntry& e, std::string_view form) {
    return std::string_view{e.form} == form;
}

// A jamo that ends a piece: a vowel voices what follows; a patchim is written later, and the
// finals l and n turn a following r into l.
LastJamo lastjamo(const JamoEntry& e) {
    LastJamo j;
    if ((e.jamoClass & kova::classmask) == 3) {
        j.pending = shorttext(e.form);
        j.pendingvariant = shorttext(e.variant != nullptr ? e.variant : e.form);
        if (e.voicesNext != 0) j.context = isform(e, "l") || isform(e, "n") ? 2 : 1;
    } else {
        j.context = e.voicesNext != 0 ? 1 : 0;
    }
    return j;
}

// Splits a syllable's roman form into initial (or none), vowel and patchim (or none); a form
// that does not split is fatal.
PieceForms splitsyllable(std::string_view roman, bool seox) {
    using namespace kova;
    PieceForms p;
    std::string_view rest = roman;
    const Match initial =
        seox ? search({OldInitialTable, InitialTable}, rest) : search({InitialTable}, rest);
    if (initial.entry != nullptr) {
        const JamoEntry& e = *initial.entry;
        p.hasinitial = true;
        p.initial = shorttext(e.form);
        p.voiced = e.variant != nullptr ? shorttext(e.variant) : p.initial;
        p.voicedfrom = isform(e, "r") ? 2 : 1;  // r is written l only after the finals l and n
    }
    rest.remove_prefix(initial.length);
    const Match vowel =
        seox ? search({OldVowelTable, VowelTable}, rest) : search({VowelTable}, rest);
    if (vowel.entry == nullptr) {
        const std::string shown{rest};
        fatal(1, "wxgen(): missing table entry, vowel:\"%s\"\n", shown.c_str());
    }
    // cppcheck-suppress nullPointerRedundantCheck ; fatal does not return
    p.vowel = shorttext(vowel.entry->form);
    p.last = lastjamo(*vowel.entry);
    rest.remove_prefix(vowel.length);
    if (rest.empty()) return p;
    const Match patchim = seox ? search({OldFinalTable, LongFinalTable, FinalTable}, rest)
                               : search({LongFinalTable, FinalTable}, rest);
    if (patchim.entry == nullptr) {
        const std::string shown{rest};
        fatal(1, "wxgen(): missing table entry, patchim:\"%s\"\n", shown.c_str());
    }
    if (patchim.length < rest.size()) fatal(1, "wxgen(): patchim length does not match\n");
    p.last = lastjamo(*patchim.entry);
    return p;
}

PieceForms letterpiece(std::string_view roman) {
    PieceForms p;
    p.isletter = true;
    p.letter = roman;
    return p;  // a letter voices nothing and leaves nothing pending
}

// Every slot's piece, split once, for seox off and on.
struct SlotPieces {
    std::array<PieceForms, kova::slotcount> pieces[2];
};

const SlotPieces& slotpieces() {
    static const std::unique_ptr<const SlotPieces> table = [] {
        auto t = std::make_unique<SlotPieces>();
        for (int seox = 0; seox < 2; ++seox) {
            for (std::size_t i = 0; i < kova::SlotTable.size(); ++i) {
                const kova::SlotEntry& e = kova::SlotTable[i];
                if (e.hangul == 0) continue;
                t->pieces[seox][i] = e.jamo != 0 ? letterpiece(e.roman.view())
                                                 : splitsyllable(e.roman.view(), seox != 0);
            }
        }
        return t;
    }();
    return *table;
}

// The most one piece adds to the run: a pending patchim, the delimiter, and an initial and a
// vowel or the prefix and a letter, each copied as an eight-byte block.
constexpr std::size_t piecespace = 4 * sizeof(ShortText);

}  // namespace

Romaniser::Romaniser(const kova::FilterSettings& settings) : settings_(settings) {
    run_.resize(std::size_t{16} * 1024);
    slotpieces();
}

void Romaniser::add(const PieceForms& piece) {
    if (!written_) cursor_ = 0;  // the text of the last run end is no longer needed
    if (cursor_ + piecespace + piece.letter.size() > run_.size()) {
        run_.resize(2 * (cursor_ + piecespace + piece.letter.size()));
    }
    const bool norm = settings_.norm;
    if (previous_ != nullptr) {
        const bool beforevowel = !norm && !piece.isletter && !piece.hasinitial;
        put(beforevowel ? previous_->pendingvariant : previous_->pending);
        run_[cursor_] = settings_.delim;
        cursor_ += settings_.capon ? 0 : 1;
    }
    const std::size_t start = cursor_;
    if (piece.isletter) {
        put(settings_.nath);
        piece.letter.copy(run_.data() + cursor_, piece.letter.size());
        cursor_ += piece.letter.size();
        lastletter_ = piece.letter;
    } else {
        const LastJamo* context = previous_ != nullptr ? previous_ : carried_;
        const unsigned c = context == nullptr || norm ? 0 : context->context;
        put(c >= piece.voicedfrom ? piece.voiced : piece.initial);
        put(piece.vowel);
        lastletter_ = {};
    }
    previous_ = &piece.last;
    if (settings_.capon && start < cursor_) run_[start] = kova::toupperascii(run_[start]);
    written_ = true;
}

void Romaniser::addslot(int slot) {
    add(slotpieces().pieces[settings_.seox ? 1 : 0][static_cast<std::size_t>(slot)]);
}

bool Romaniser::contextbreak(std::string_view text) const {
    const bool blanks = !settings_.vvoice;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == ',') return true;
        if (blanks && (c == ' ' || c == '\t')) return true;
        // Byte by byte, as the text stands: a trail byte 0x81 may begin a match.
        if (c == '\x81' && i + 1 < text.size()) {
            const char d = text[i + 1];
            if (d == '\x44' || d == '\x43' || (blanks && d == '\x40')) return true;
        }
    }
    return false;
}

void Romaniser::closerun() {
    if (written_) {
        written_ = false;
        put(previous_->pending);  // a patchim at the end of a run is written plain
        carried_ = previous_;
    } else {
        cursor_ = 0;
    }
    previous_ = nullptr;
}

std::string_view Romaniser::endrun(std::optional<std::string_view> text) {
    if (text) return endrunbefore(*text);
    closerun();
    return {run_.data(), cursor_};
}

std::string_view Romaniser::endrunbefore(std::string_view text) {
    closerun();
    if (contextbreak(text)) carried_ = nullptr;
    return {run_.data(), cursor_};
}

std::string_view Romaniser::wxgen(std::optional<std::string_view> text, bool endrun,
                                  kova::PieceType type) {
    if (endrun) return this->endrun(text);
    const std::string_view roman = text.value_or(std::string_view{});
    const std::size_t k = nextscratch_;
    nextscratch_ ^= 1;
    PieceForms& piece = scratch_[k];
    if (type == kova::letter) {
        letterform_[k].assign(roman);
        piece = letterpiece(letterform_[k]);
    } else {
        piece = splitsyllable(roman, settings_.seox);
    }
    add(piece);
    return {};
}

std::optional<std::string_view> Romaniser::lastletter() const {
    if (written_ && lastletter_.data() != nullptr) return lastletter_;
    return std::nullopt;
}

}  // namespace veldra
