// The piece emitter of veldra: writes every piece that the line scan cuts, in input
// order, in roman mode. Hangul runs go through the romaniser; ascii text is held until the next
// piece shows that it is complete and is then written bare or framed by the WX marks.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ascii_scan.hpp"
#include "kova.hpp"
#include "line_input.hpp"
#include "romaniser.hpp"
#include "settings.hpp"
#include "streams.hpp"
#include "text.hpp"

namespace veldra {

class Emitter {
  public:
    Emitter(const kova::FilterSettings& settings, Romaniser& romaniser, kova::OutBuffer& out);
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // One piece. A text of "\n" or "\r\n" is the end-of-line piece; no text is the end of input.
    void putpiece(std::optional<std::string_view> text, kova::PieceType type);

    // The scan of a line's ascii texts for the settings as they stand, whose classes the
    // pieces below are then given; the classes are made again when the settings change.
    [[nodiscard]] AsciiScan asciiscan();
    // For the classes of the last asciiscan: whether a single blank between two runs is
    // written bare (it looks like nothing roman, holds no mark and no prefix, and no run end
    // changes that), and whether it breaks the context.
    [[nodiscard]] BlankJoin blankjoin() const {
        const unsigned blank = classes_[' '];
        return {(blank & (looksroman | looknearer | onmark)) == 0, (blank & breakscontext) != 0};
    }

    // Pieces written through a cursor, for a line scan that hands Hangul runs straight to the
    // romaniser (Romaniser::romanise) and never leaves an ascii text held. Their texts are parts
    // of a line from a LineReader, with the bytes after it that may be read.
    //
    // putascii(text, runfollows), for a text whose bytes have the classes given together.
    void putascii(kova::OutCursor& out, std::string_view text, bool runfollows, unsigned classes) {
        assert(!ispending_);
        const Romaniser::LetterEnd before = romaniser_.lastletterend();
        romaniser_.closerun(out);
        romaniser_.breakcontext((classes & breakscontext) != 0);
        const bool framed = (classes & looknearer) != 0
                                ? needsframe(text, runfollows, before)
                                : ((classes & looksroman) != 0) | startsframe(text.front(), before);
        if (framed) {
            putframed(out, text, classes);
        } else {
            out.putreadable(text);
        }
    }
    // putplain(text).
    void putplain(kova::OutCursor& out, std::string_view text) {
        assert(!ispending_);
        romaniser_.closerun(out);
        romaniser_.breakcontext(plainbreaks(text));
        out.putreadable(text);
    }
    // putpiece(text, plain) for the end-of-line piece.
    void endline(kova::OutCursor& out, std::string_view text) {
        assert(!ispending_);
        romaniser_.closerun(out);
        out.put(text);
    }

    // hold (text present): keeps the text as pending, returns the empty text. release (no text):
    // returns what is to be written for the pending text, bare or framed, and empties it;
    // runfollows tells whether the piece that releases it opens a Hangul run. The returned text
    // stays valid until the next release.
    std::string_view wxescape(std::optional<std::string_view> text, bool runfollows = false);

  private:
    // putpiece(text, plain) for a plain piece other than the end-of-line piece.
    void putplain(std::string_view text) {
        out_.put(romaniser_.endrunbefore(text));
        if (ispending_) out_.put(wxescape(std::nullopt));
        out_.put(text);
    }
    // putpiece(text, ascii): the text is held until the next piece shows what follows it.
    void holdascii(std::string_view text);
    [[nodiscard]] bool needsframe(std::string_view text, bool runfollows,
                                  Romaniser::LetterEnd before) const;
    // Romaniser::contextbreak for a plain piece that the line scan cuts: one byte of 0x80 or
    // more, or two bytes of which the first is, read with the classes of the line.
    [[nodiscard]] bool plainbreaks(std::string_view text) const {
        // Worked out with bit operations, not branches: the pieces come in no order that a
        // guess would follow.
        const bool two = text.size() == 2;
        const auto first = static_cast<unsigned char>(text.front());
        const auto second = static_cast<unsigned char>(text.back());
        const bool asciibreak = (second < 0x80) & ((classes_[second & 0x7Fu] & breakscontext) != 0);
        const bool fullwidth = (first == 0x81) & ((second == 0x44) | (second == 0x43) |
                                                  ((second == 0x40) & !settings_.vvoice));
        return two & (asciibreak | fullwidth);
    }
    // Whether a text that begins with first needs a frame after a run that ends as before.
    [[nodiscard]] bool startsframe(char first, Romaniser::LetterEnd before) const {
        return ((before == Romaniser::LetterEnd::zero) & (first == '0')) |
               ((before == Romaniser::LetterEnd::fragment) & (first == '_') & settings_.seox);
    }
    void frame(std::string_view text);
    void appendframed(std::string_view piece);
    // Writes the framed form of text (frame) to out, straight when no WX-on mark is inside.
    void putframed(kova::OutCursor& out, std::string_view text, unsigned classes) {
        if ((classes & (onmark | ksopen)) != 0) {
            frame(text);
            out.put(framed_);
            return;
        }
        const std::size_t lead = kova::skipblank(text);
        if (lead == kova::none) {
            out.put(text);
            return;
        }
        std::size_t trail = kova::trailblank(text);
        if (trail == kova::none) trail = text.size();
        static_assert(kova::Mark::readable >= 16 && kova::LineReader::readable >= 16);
        out.putreadable(text.substr(0, lead));
        out.putreadable(settings_.wxoff.view());
        out.putreadable(text.substr(lead, trail - lead));
        out.putreadable(settings_.wxon.view());
        out.putreadable(text.substr(trail));
    }

    const kova::FilterSettings& settings_;
    Romaniser& romaniser_;
    kova::OutBuffer& out_;
    std::string pending_;  // the held ascii text; reserved once, reused
    std::string framed_;   // the text of the last release
    // The ascii classes and the settings they were made for.
    AsciiClasses classes_{};
    std::optional<AsciiSettings> classkey_;
    bool ispending_ = false;
    // What the run right before the pending text ended in (for the round trip through oskant).
    Romaniser::LetterEnd heldafter_ = Romaniser::LetterEnd::other;  // how the run before it ended
};

}  // namespace veldra
