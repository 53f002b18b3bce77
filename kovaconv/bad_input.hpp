// What becomes of a byte sequence that is no character: a fatal message naming the file, the
// line and the column of its first byte, or with -replace a stand-in character and a count.
// The conversions find such sequences in steps over bytes in memory, which stop there and say
// where; the program's run decides what follows, and so may any other caller.
#pragma once

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fatal.hpp"
#include "common/streams.hpp"
#include "kovaconv/byte_input.hpp"

namespace kovaconv {

// Why a conversion step stopped before the end of the bytes it was given.
enum class Stop {
    none,        // it converted all it could: the bytes after taken await more input
    bad,         // at a sequence that is no character
    unwritable,  // at a character that the layout has no code for, where no escape is written
};

// What a conversion step did: the bytes it converted from the front, and the sequence it
// stopped at, which begins right after them.
struct Step {
    std::size_t taken = 0;
    Stop stop = Stop::none;
    std::size_t size = 0;  // the bytes of that sequence; 0 for Stop::none
};

class BadInput {
  public:
    BadInput(std::string_view name, bool replace, std::string_view standin)
        : name_(name), replace_(replace), standin_(standin) {}

    [[nodiscard]] bool replacing() const { return replace_; }
    // A whole message line (with its newline) that follows the first message about the bad
    // input, which is the one that stops the run.
    void follow(std::string line) { follow_ = std::move(line); }
    // The fatal message for a sequence at at; what is the program's own text.
    [[noreturn]] void stop(Position at, const char* what) const {
        kova::fatal(1, "%s: line %" PRIu64 ", column %" PRIu64 ": %s\n%s", name_.c_str(), at.line,
                    at.column, what, follow_.c_str());
    }
    // Writes the stand-in for one sequence.
    void replace(kova::OutBuffer& out) {
        ++count_;
        out.put(standin_);
    }
    [[nodiscard]] std::uint64_t count() const { return count_; }

  private:
    std::string name_;
    bool replace_;
    std::string_view standin_;
    std::string follow_;
    std::uint64_t count_ = 0;
};

}  // namespace kovaconv
