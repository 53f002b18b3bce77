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
    if (roman == "0") {
        p.letterend = LetterEnd::zero;
    } else if (roman == "k" || roman == "p" || roman == "s") {
        p.letterend = LetterEnd::fragment;
    }
    return p;  // a letter voices nothing and leaves nothing pending
}

using SlotForms = std::array<std::array<PieceForms, kova::slotcount>, 2>;

// Every slot's piece, split once, for seox off and on.
const SlotForms& slotforms() {
    static const std::unique_ptr<const SlotForms> table = [] {
        auto t = std::make_unique<SlotForms>();
        for (std::size_t seox = 0; seox < 2; ++seox) {
            for (std::size_t i = 0; i < kova::SlotTable.size(); ++i) {
                const kova::SlotEntry& e = kova::SlotTable[i];
                if (e.hangul == 0) continue;
                (*t)[seox][i] = e.jamo != 0 ? letterpiece(e.roman.view())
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
// The same for a slot's piece, whose letter has a roman form of at most eight bytes.
constexpr std::size_t slotpiecespace = piecespace + sizeof(kova::RomanForm::bytes);

char* put(char* to, const ShortText& t) {
    std::memcpy(to, &t, sizeof t);
    return to + t.size;
}

// A patchim's form (at most three bytes) as a run writes it.
TinyText tinytext(const ShortText& patchim) {
    TinyText t;
    std::memcpy(t.bytes.data(), patchim.bytes.data(), t.bytes.size());
    t.size = patchim.size;
    return t;
}

char* puttail(char* to, const TinyText& t) {
    std::memcpy(to, &t, sizeof t);
    return to + t.size;
}

char* puthead(char* to, const RunPiece& piece, unsigned context) {
    std::memcpy(to, &piece.head, sizeof piece.head);
    *to = piece.first[context];
    return to + piece.head.size;
}

// Writes what a piece itself adds to a run at to, after a jamo of the context given (0 for a
// run's first piece without a carried context); returns the end.
char* writehead(char* to, const PieceForms& piece, unsigned context, RunStyle style) {
    char* const start = to;
    if (piece.isletter) {
        *to++ = style.nath;
        std::memcpy(to, piece.letter.data(), piece.letter.size());
        to += piece.letter.size();
    } else {
        to = put(to, context >= piece.voicedfrom ? piece.voiced : piece.initial);
        to = put(to, piece.vowel);
    }
    if (style.capon && start < to) *start = kova::toupperascii(*start);
    return to;
}

// Writes piece at to: after the jamo before it in the run (previous), or as the run's first
// piece after the context carried from the run before. Returns the end; to has room for
// piecespace and the letter's roman form.
char* writepiece(char* to, const PieceForms& piece, const LastJamo* previous, unsigned carried,
                 RunStyle style) {
    if (previous != nullptr) {
        const bool beforevowel = !style.norm && !piece.isletter && !piece.hasinitial;
        to = put(to, beforevowel ? previous->pendingvariant : previous->pending);
        *to = style.delim;
        to += style.capon ? 0 : 1;
    }
    const unsigned context = previous != nullptr ? previous->context : carried;
    return writehead(to, piece, style.norm ? 0 : context, style);
}

// The run piece of a slot's piece: writepiece's text taken apart into the tail of the piece
// before, the delimiter and the head, for every context.
RunPiece runpiece(const PieceForms& forms, RunStyle style) {
    RunPiece r;
    for (unsigned c = 0; c < r.first.size(); ++c) {
        std::array<char, slotpiecespace> text{};
        const char* end = writehead(text.data(), forms, style.norm ? 0 : c, style);
        if (c == 0) {
            std::memcpy(r.head.bytes.data(), text.data(), r.head.bytes.size());
            r.head.size = static_cast<std::uint8_t>(end - text.data());
        }
        r.first[c] = text[0];
    }
    r.tail = {tinytext(forms.last.pending),
              tinytext(style.norm ? forms.last.pending : forms.last.pendingvariant)};
    r.letterend = forms.letterend;
    r.context = style.norm ? 0 : forms.last.context;
    r.vowelfirst = !style.norm && !forms.isletter && !forms.hasinitial ? 1 : 0;
    return r;
}

// The run pieces of every slot for a style, made once for each thread and style and kept for
// the styles used last: a document changes its settings now and then, and a process that runs
// the core many times (tests, fuzzing) mostly with the same settings.
// Seldom called, and kept out of the line scan that calls it.
[[gnu::noinline]] std::shared_ptr<const RunTable> sharedruntable(const SlotForms& forms,
                                                                 RunStyle style, bool seox) {
    struct Kept {
        std::shared_ptr<const RunTable> table;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local std::size_t next = 0;
    for (const Kept& k : kept) {
        if (k.table && k.table->serves(style, seox)) return k.table;
    }
    auto table = std::make_shared<RunTable>();
    table->style = style;
    table->seox = seox;
    const std::array<PieceForms, kova::slotcount>& pieces = forms[seox ? 1 : 0];
    for (std::size_t i = 0; i < pieces.size(); ++i)
        table->pieces[i] = runpiece(pieces[i], style);
    kept[next].table = table;
    next = (next + 1) % kept.size();
    return table;
}

}  // namespace

Romaniser::Romaniser(const kova::FilterSettings& settings)
    : settings_(settings), slotforms_(slotforms()) {
    run_.resize(std::size_t{16} * 1024);
}

const RunTable& Romaniser::runtable() {
    const RunStyle style = this->style();
    if (!runtable_ || !runtable_->serves(style, settings_.seox)) {
        runtable_ = sharedruntable(slotforms_, style, settings_.seox);
    }
    return *runtable_;
}

void Romaniser::add(const PieceForms& piece) {
    if (last_ == &nopiece) cursor_ = 0;  // the text of the last run end is no longer needed
    if (cursor_ + piecespace + piece.letter.size() > run_.size()) {
        run_.resize(2 * (cursor_ + piecespace + piece.letter.size()));
    }
    char* const at = run_.data() + cursor_;
    cursor_ += static_cast<std::size_t>(writepiece(at, piece, previous(), carried_, style()) - at);
    waiting_ = true;
    last_ = &piece;
    ending_ = {tinytext(piece.last.pending), piece.last.context, piece.letterend};
}

const char* Romaniser::romanise(const char* p, const char* end, int slot,
                                const kova::SlotLookup& slots, const RunTable& table,
                                BlankJoin join, kova::OutCursor& out) {
    static_assert(kova::OutCursor::room >= slotpiecespace);
    flushpieces(out);
    const RunPiece* const pieces = table.pieces.data();
    const RunStyle style = this->style();  // the table's but for the delimiter
    const char delim = style.delim;
    const std::size_t step = style.capon ? 0 : 1;
    char* to = out.to();
    const char* const limit = out.limit();
    const RunPiece* piece = &pieces[slot];
    if (last_ != &nopiece) [[unlikely]] {
        // The run goes on from pieces that came one by one.
        to = writepiece(to, slotforms_[table.seox ? 1 : 0][static_cast<std::size_t>(slot)],
                        &last_->last, carried_, style);
    } else {
        to = puthead(to, *piece, carried_);  // under norm the heads are the same
    }
    for (;;) {
        p += 2;
        if (to > limit) [[unlikely]] {
            out.moveto(to);
            to = out.to();
        }
        if (end - p < 2) break;
        if (static_cast<unsigned char>(*p) < 0x80) {
            if (!join.joins || *p != ' ' || end - p < 3) break;
            slot = slots.slot(static_cast<unsigned char>(p[1]), static_cast<unsigned char>(p[2]));
            if (slot < 0) break;
            // The run ends, the blank, and the next run begins: what closerun, the emitter's
            // ascii piece and the next call would write.
            to = puttail(to, piece->tail[0]);
            *to++ = ' ';
            const unsigned context = join.breaks ? 0 : piece->context;
            piece = &pieces[slot];
            to = puthead(to, *piece, context);
            p += 1;
            continue;
        }
        slot = slots.slot(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]));
        if (slot < 0) break;
        const RunPiece* const next = &pieces[slot];
        to = puttail(to, piece->tail[next->vowelfirst]);
        *to = delim;
        to += step;
        to = puthead(to, *next, piece->context);
        piece = next;
    }
    out.moveto(to);
    const PieceForms& last =
        slotforms_[table.seox ? 1 : 0][static_cast<std::size_t>(piece - pieces)];
    last_ = &last;
    ending_ = {piece->tail[0], piece->context, piece->letterend};
    return p;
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

void Romaniser::closepieces() {
    waiting_ = false;
    if (last_ != &nopiece) {
        // a patchim at the end of a run is written plain
        std::memcpy(run_.data() + cursor_, &ending_.patchim, sizeof ending_.patchim);
        cursor_ += ending_.patchim.size;
    } else {
        cursor_ = 0;
    }
    carry(last_ != &nopiece);
}

std::string_view Romaniser::endrun(std::optional<std::string_view> text) {
    if (text) return endrunbefore(*text);
    closepieces();
    return {run_.data(), cursor_};
}

std::string_view Romaniser::endrunbefore(std::string_view text) {
    closepieces();
    breakcontext(contextbreak(text));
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
    if (last_->isletter) return last_->letter;
    return std::nullopt;
}

}  // namespace veldra
