// What becomes of a byte sequence that is no character: a fatal message naming the file, the
// line and the column of its first byte, or with -replace a stand-in character and a count.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fatal.hpp"
#include "common/streams.hpp"
#include "kovaconv/byte_input.hpp"

namespace kovaconv {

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
    // Writes the stand-in for one sequence at out, which has room for it; returns the end.
    char* replace(char* out) {
        ++count_;
        return standin_.copy(out, standin_.size()) + out;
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
