// Everything oskant writes goes through here: plain pieces as they stand, roman pieces (parsed
// syllables, nathsori letters, unparsed letter runs) as a KOVA gaiji in the chosen layout or as
// a readable escape when the set has no gaiji for them.
#pragma once

#include <string>
#include <string_view>

#include "kova.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace oskant {

class PieceEmitter {
  public:
    PieceEmitter(const kova::FilterSettings& settings, kova::OutBuffer& out, kova::OutBuffer& err)
        : settings_(settings), out_(out), err_(err) {}

    // One piece. isroman marks a roman piece; hasvowel is on for a parsed syllable only;
    // translate is off for text written through unchanged.
    void emitpiece(std::string_view text, bool isroman, bool hasvowel, bool translate);

    // Bytes that pieces already gave once, written again as they stand. Most are a gaiji or a
    // blank, too short to be worth a block copy.
    void emitbytes(std::string_view bytes) {
        if (bytes.size() > 4) {
            out_.put(bytes);
            return;
        }
        for (const char c : bytes)
            out_.put(c);
    }

    // While capturing, what the pieces would write to standard output is appended to the
    // string instead (traces still go out). Null ends the capture.
    void capture(std::string* into) { capture_ = into; }

    // The end of input: flushes standard output unless silent.
    void endinput();

  private:
    void writepiece(bool isroman, std::string_view text, int ksindex, bool hasvowel);
    void writegaiji(kova::GaijiCode code);
    void writeescape(std::string_view text, bool withprefix);
    void put(std::string_view bytes) {
        if (capture_ == nullptr) {
            out_.put(bytes);
        } else {
            capture_->append(bytes);
        }
    }

    const kova::FilterSettings& settings_;
    kova::OutBuffer& out_;
    kova::OutBuffer& err_;
    std::string* capture_ = nullptr;
};

}  // namespace oskant
