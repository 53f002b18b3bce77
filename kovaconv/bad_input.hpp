// What becomes of a byte sequence that is no character: a fatal message naming the line and
// the column of its first byte, or with -replace a stand-in character and a count.
#pragma once

#include <cstddef>
#include <string_view>

#include "fatal.hpp"
#include "streams.hpp"

namespace kovaconv {

class BadInput {
  public:
    BadInput(bool replace, std::string_view standin) : replace_(replace), standin_(standin) {}

    // what is the program's own text, never the user's. column counts bytes from 1.
    void refuse(kova::OutBuffer& out, long long line, std::size_t column, const char* what) {
        if (!replace_) kova::fatal(1, "line #%lld, column %zu: %s\n", line, column, what);
        out.put(standin_);
        ++count_;
    }
    [[nodiscard]] long long count() const { return count_; }

  private:
    bool replace_;
    std::string_view standin_;
    long long count_ = 0;
};

}  // namespace kovaconv
