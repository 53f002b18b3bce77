// Everything oskant writes goes through here: plain pieces as they stand, roman pieces (parsed
// syllables, nathsori letters, unparsed letter runs) as a KOVA gaiji in the chosen layout or as
// a readable escape when the set has no gaiji for them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "kova.hpp"
#include "line_input.hpp"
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

    // Bytes that pieces already gave once, written again as they stand.
    void emitbytes(std::string_view bytes) { put(bytes); }
    // The same for bytes of a line from a LineReader, which keeps bytes readable after every
    // line: a short piece is copied as one block of that size.
    void emitlinebytes(std::string_view bytes) {
        constexpr std::size_t block = kova::LineReader::readable;
        if (bytes.size() <= block && block <= capacity - used_) [[likely]] {
            std::memcpy(block_.data() + used_, bytes.data(), block);
            used_ += bytes.size();
            return;
        }
        put(bytes);
    }
    // The same for the first size of fixed bytes, all of which may be read: one move of a
    // known size, for the short outputs of kept words.
    template <std::size_t fixed>
    void emitbytes(const char* bytes, std::size_t size) {
        static_assert(fixed <= capacity);
        if (fixed > capacity - used_) flushblock();
        std::memcpy(block_.data() + used_, bytes, fixed);
        used_ += size;
    }

    // Where the output stands, to learn later what was written since.
    struct Position {
        std::uint64_t flushes;
        std::size_t used;
    };
    // The position after making room for size bytes, so that output of up to that size
    // stays readable in the block.
    Position positionwithroom(std::size_t size) {
        if (size > capacity - used_) flushblock();
        return {flushes_, used_};
    }
    // What was written since the position, or nothing when it has already left the block.
    [[nodiscard]] std::optional<std::string_view> writtensince(Position at) const {
        if (at.flushes != flushes_) return std::nullopt;
        return std::string_view{block_.data() + at.used, used_ - at.used};
    }

    // The end of a line: what it wrote goes to the output buffer, so that a fatal error
    // later loses none of it.
    void endline() { flushblock(); }

    // The end of input: flushes standard output unless silent.
    void endinput();

  private:
    void writepiece(bool isroman, std::string_view text, int ksindex, bool hasvowel);
    void writegaiji(kova::GaijiCode code);
    void writeescape(std::string_view text, bool withprefix);
    // Output is gathered in a block of its own, where short pieces are copied in moves of a
    // size known at compile time, and handed on a line or a block at a time.
    void put(std::string_view bytes) {
        if (bytes.size() > capacity - used_) {
            flushblock();
            if (bytes.size() > capacity) {
                out_.put(bytes);
                return;
            }
        }
        bytes.copy(block_.data() + used_, bytes.size());
        used_ += bytes.size();
    }
    void flushblock() {
        out_.put(std::string_view{block_.data(), used_});
        used_ = 0;
        ++flushes_;
    }

    static constexpr std::size_t capacity = 4096;
    const kova::FilterSettings& settings_;
    kova::OutBuffer& out_;
    kova::OutBuffer& err_;
    std::array<char, capacity> block_{};
    std::size_t used_ = 0;
    std::uint64_t flushes_ = 0;
};

}  // namespace oskant
