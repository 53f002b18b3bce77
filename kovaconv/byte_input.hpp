// One input file as a stream: its bytes come in blocks into a fixed buffer, are looked at in
// place and taken when converted, so that a line of any length costs no more memory than a
// short one. Positions of pending bytes are given as line and column for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/streams.hpp"

namespace kovaconv {

// Where a byte stands in its file: the line from 1, and the byte in that line from 1.
struct Position {
    std::uint64_t line;
    std::uint64_t column;
};

class ByteInput {
  public:
    static constexpr std::size_t capacity = std::size_t{64} * 1024;

    explicit ByteInput(kova::ByteSource& source) : source_(source) {}
    ByteInput(const ByteInput&) = delete;
    ByteInput& operator=(const ByteInput&) = delete;

    // The bytes read and not yet taken.
    [[nodiscard]] std::string_view pending() const { return {buf_ + begin_, end_ - begin_}; }
    // Whether the source has ended: no byte will come after pending().
    [[nodiscard]] bool ended() const { return ended_; }
    // Reads once from the source into the room after the pending bytes, moving them to the
    // front of the buffer first; a read of nothing ends the input. Does nothing once the input
    // has ended or the buffer is full.
    void fill();
    // Takes the first n pending bytes.
    void take(std::size_t n) {
        if (n == 0) return;
        begin_ += n;
        last_ = static_cast<unsigned char>(buf_[begin_ - 1]);
        taken_ += n;
    }
    // Hands convert(pending(), ended()) the pending bytes, at least lookahead of them until the
    // input ends, and takes as many as it returns, until all are taken. convert takes at least
    // one byte of lookahead bytes, and all of them at the end of the input.
    template <typename Convert>
    void drain(std::size_t lookahead, Convert convert) {
        for (;;) {
            if (end_ - begin_ < lookahead && !ended_) {
                fill();
                continue;
            }
            if (begin_ == end_) return;
            take(convert(pending(), ended_));
        }
    }
    // All bytes taken so far, and the last of them (0 before the first).
    [[nodiscard]] std::uint64_t taken() const { return taken_; }
    [[nodiscard]] unsigned char last() const { return last_; }
    // The position of pending()[at].
    [[nodiscard]] Position where(std::size_t at) const;

  private:
    kova::ByteSource& source_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    unsigned char last_ = 0;
    std::uint64_t taken_ = 0;
    // What the bytes that left the buffer (before buf_[0]) say about positions.
    std::uint64_t dropped_ = 0;    // how many there were
    std::uint64_t newlines_ = 0;   // the newlines among them
    std::uint64_t linestart_ = 0;  // the offset in the file of the first byte after the last one
    char buf_[capacity];
};

}  // namespace kovaconv
