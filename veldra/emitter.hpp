// The piece emitter of veldra: writes every piece that the line scan cuts, in input
// order, in roman mode. Hangul runs go through the romaniser; ascii text is held until the next
// piece shows that it is complete and is then written bare or framed by the WX marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kova.hpp"
#include "romaniser.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace veldra {

class Emitter {
  public:
    Emitter(const kova::FilterSettings& settings, Romaniser& romaniser, kova::OutBuffer& out);
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // One piece. A text of "\n" or "\r\n" is the end-of-line piece; no text is the end of input.
    void putpiece(std::optional<std::string_view> text, kova::PieceType type);

    // Before the first letter or syllable piece of a run that the caller hands straight to the
    // romaniser: what putpiece does for such a piece before the romaniser sees it.
    void beginrun() {
        if (ispending_) out_.put(wxescape(std::nullopt, true));
    }

    // A plain piece other than the end-of-line piece: putpiece(text, plain).
    void putplain(std::string_view text) {
        out_.put(romaniser_.endrunbefore(text));
        if (ispending_) out_.put(wxescape(std::nullopt));
        out_.put(text);
    }

    // An ascii piece: putpiece(text, ascii). When the caller knows the piece that follows it
    // (runfollows: a letter or syllable), the text is decided and written at once instead of
    // being held; the output is the same.
    void putascii(std::string_view text, std::optional<bool> runfollows = std::nullopt);

    // hold (text present): keeps the text as pending, returns the empty text. release (no text):
    // returns what is to be written for the pending text, bare or framed, and empties it;
    // runfollows tells whether the piece that releases it opens a Hangul run. The returned text
    // stays valid until the next release.
    std::string_view wxescape(std::optional<std::string_view> text, bool runfollows = false);

  private:
    [[nodiscard]] bool needsframe(std::string_view text, bool runfollows,
                                  Romaniser::LetterEnd before) const;
    void frame(std::string_view text);

    const kova::FilterSettings& settings_;
    Romaniser& romaniser_;
    kova::OutBuffer& out_;
    std::string pending_;  // the held ascii text; reserved once, reused
    std::string framed_;   // the text of the last release
    bool ispending_ = false;
    // What the run right before the pending text ended in (for the round trip through oskant).
    Romaniser::LetterEnd heldafter_ = Romaniser::LetterEnd::other;  // how the run before it ended
};

}  // namespace veldra
