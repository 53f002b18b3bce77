// The syllable romaniser of veldra: collects the letter and syllable pieces of one
// Hangul run, splits each syllable into initial, vowel and patchim with the jamo tables, picks
// every jamo's written form from its neighbours, and gives the run's WX-Roman at its end.
//
// Pieces come either one by one as roman forms (wxgen), each split as it comes, or as a run of
// gaiji read from the text (romanise), written from a table of every slot's run piece that is
// made from the same split pieces once for each style.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "jamo.hpp"
#include "kova.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace veldra {

// A short text held in place (a jamo's form: at most three bytes), copied as one eight-byte
// block with its size, which the next write overwrites.
struct ShortText {
    std::array<char, 7> bytes{};
    std::uint8_t size = 0;
    [[nodiscard]] std::string_view view() const { return {bytes.data(), size}; }
};
static_assert(sizeof(ShortText) == 8);

// What the last jamo of a piece means for the piece after it, measured once.
struct LastJamo {
    ShortText pending;         // a patchim, written before the next piece or at the run end
    ShortText pendingvariant;  // the same before a syllable that begins with its vowel
    std::uint8_t context = 0;  // for a following initial: 0 plain, 1 voiced, 2 voiced, r as l
};

// How a piece ends, for text that follows its run: in the letter "0" (whose prefix and "0" a
// following "0" would lengthen into another letter), in one of the letters k, p and s (which a
// following "_" makes a fragment under seox), or otherwise.
enum class LetterEnd : std::uint8_t { other, zero, fragment };

// A letter or syllable piece, split and measured: built once per slot of the gaiji table, and
// for each piece that comes by its text.
struct PieceForms {
    ShortText initial;  // written after a jamo of a context below voicedfrom
    ShortText voiced;   // written after a jamo of context voicedfrom or more
    ShortText vowel;
    LastJamo last;
    std::uint8_t voicedfrom = 3;
    bool isletter = false;
    bool hasinitial = false;
    LetterEnd letterend = LetterEnd::other;
    std::string_view letter;  // a letter's roman form
};

// No piece: the open run's last piece when no run is open.
inline constexpr PieceForms nopiece{};

// The settings that shape a run's text, read once for each run.
struct RunStyle {
    char delim;
    char nath;
    bool capon;
    bool norm;
};

// A patchim as a run writes it: at most three bytes, copied as one four-byte block.
struct TinyText {
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
};
static_assert(sizeof(TinyText) == 4);

// A slot's piece as a run under one style writes it: what comes of a piece between two others
// is its predecessor's tail, the delimiter and its own head, all decided by the table. Half a
// cache line each, so that the table of all slots stays near the first-level cache.
struct alignas(32) RunPiece {
    // The head after a jamo of context 0; after one of context c its first byte is first[c]
    // (a voiced initial is one letter for another).
    ShortText head;
    std::array<char, 3> first{};
    std::uint8_t context = 0;     // what it means for the head of the next piece
    std::uint8_t vowelfirst = 0;  // 1: which tail of the piece before it comes before it
    // Its last patchim: before a letter or a syllable that begins with a consonant (also at
    // the run end), and before a syllable that begins with its vowel.
    std::array<TinyText, 2> tail;
    LetterEnd letterend = LetterEnd::other;
};
static_assert(sizeof(RunPiece) == 32);

// Whether a run goes on over a single blank between it and the next run as if it were two runs
// with the blank between them: so when the blank is written bare whatever stands around it.
// Then the blank breaks the context or carries it, as the line's settings say.
struct BlankJoin {
    bool joins = false;
    bool breaks = false;
};

// Every slot's run piece for one style and seox setting.
struct RunTable {
    RunStyle style{};
    bool seox = false;
    // Whether the pieces are those of a style: the delimiter, written apart from them, may
    // differ.
    [[nodiscard]] bool serves(RunStyle s, bool withseox) const {
        return withseox == seox && s.nath == style.nath && s.capon == style.capon &&
               s.norm == style.norm;
    }
    std::array<RunPiece, kova::slotcount> pieces{};
};

class Romaniser {
  public:
    // Reads delim, capon, nath, vvoice, norm and seox from settings as they stand at each call.
    explicit Romaniser(const kova::FilterSettings& settings);
    Romaniser(const Romaniser&) = delete;
    Romaniser& operator=(const Romaniser&) = delete;

    // endrun false: adds the piece (a roman form; type letter, anything else a syllable) to the
    // open run and returns the empty text. endrun true: ends the run and returns its text
    // (empty when no piece came since the last run end); text is then what follows the run, or
    // nothing at a line end, and is searched for a context break. The returned text stays valid
    // until the next call.
    std::string_view wxgen(std::optional<std::string_view> text, bool endrun, kova::PieceType type);

    // wxgen(text, true, ...) for a run end with the text that follows the run.
    std::string_view endrunbefore(std::string_view text);

    // The run of gaiji that begins at p, whose first slot the caller has looked up, written
    // straight to out as it goes; returns the end of the run in the text, the first byte that
    // is no gaiji of the layout. table is runtable() for the settings as they stand. The run
    // stays open: closerun or wxgen end it. Runs with a single blank between them, as join
    // allows, are written here together.
    const char* romanise(const char* p, const char* end, int slot, const kova::SlotLookup& slots,
                         const RunTable& table, BlankJoin join, kova::OutCursor& out);

    // The run pieces of the slots for the settings as they stand; made again when they change.
    const RunTable& runtable();

    // Ends the open run, writing what it holds back (its last patchim) to out: a run end for a
    // caller that writes the run's text with romanise. breakcontext then tells the romaniser
    // that the text after the run holds a context break (which contextbreak finds).
    void closerun(kova::OutCursor& out) {
        flushpieces(out);
        // Without an open run the empty patchim is written and the carried context stays;
        // chosen, not branched on, as the pieces come in no order that a guess would follow.
        char* const to = out.to();
        std::memcpy(to, &ending_.patchim, sizeof ending_.patchim);
        out.moveto(to + ending_.patchim.size);
        carry(last_ != &nopiece);
    }
    void breakcontext(bool breaks = true) {
        carried_ &= static_cast<std::uint8_t>(static_cast<unsigned>(breaks) - 1);  // 0 or ~0
    }

    // The roman form of the open run's last piece when that piece is a letter, else nothing.
    [[nodiscard]] std::optional<std::string_view> lastletter() const;

    // How the open run ends, for text that follows it (other when no run is open).
    using LetterEnd = veldra::LetterEnd;
    [[nodiscard]] LetterEnd lastletterend() const { return ending_.letterend; }

  private:
    [[nodiscard]] RunStyle style() const {
        return {settings_.delim, settings_.nath, settings_.capon, settings_.norm};
    }
    void add(const PieceForms& piece);
    [[nodiscard]] bool contextbreak(std::string_view text) const;
    // Writes to out the text of the open run's pieces that were added one by one (which wait
    // in run_ for the run end), so that what follows comes after them.
    void flushpieces(kova::OutCursor& out) {
        if (waiting_) [[unlikely]] {
            out.put({run_.data(), cursor_});
            cursor_ = 0;
            waiting_ = false;
        }
    }
    // Closes the run: the context of its last piece is carried to the next run when open.
    void carry(bool open) {
        const auto keep = static_cast<std::uint8_t>(static_cast<unsigned>(open) - 1);  // 0 or ~0
        carried_ = static_cast<std::uint8_t>((carried_ & keep) | (ending_.context & ~keep));
        ending_ = {};
        last_ = &nopiece;
    }
    // The last jamo of the open run, or nothing.
    [[nodiscard]] const LastJamo* previous() const {
        return last_ != &nopiece ? &last_->last : nullptr;
    }
    std::string_view endrun(std::optional<std::string_view> text);
    void closepieces();

    // Pieces given by their text, used in turn: the piece before may still be last_.
    std::array<PieceForms, 2> scratch_{};
    std::array<std::string, 2> letterform_;  // the texts of letters given by their text
    const kova::FilterSettings& settings_;
    // Every slot's piece for seox off and on.
    const std::array<std::array<PieceForms, kova::slotcount>, 2>& slotforms_;
    std::shared_ptr<const RunTable> runtable_;
    std::string run_;  // the run's roman text up to cursor_; grows, never shrinks
    std::size_t cursor_ = 0;
    const PieceForms* last_ = &nopiece;  // the open run's last piece, or nopiece
    // What the open run's last piece leaves at the run end, taken from it as it comes.
    struct RunEnd {
        TinyText patchim;  // written at the run end
        std::uint8_t context = 0;
        LetterEnd letterend = LetterEnd::other;
    };
    RunEnd ending_;
    std::uint8_t carried_ = 0;  // the context of the last run's last jamo, until a break
    std::size_t nextscratch_ = 0;
    bool waiting_ = false;  // pieces that came one by one wait in run_ for the run end
};

}  // namespace veldra
