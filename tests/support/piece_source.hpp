// A source in memory that hands out its bytes in pieces of a given size and may fail after a
// given number of bytes, as pipes and broken disks do, for kovaconv's tests and fuzz target.
#pragma once

#include <algorithm>
#include <string_view>

#include "common/streams.hpp"
#include "kovaconv/files.hpp"

namespace testsupport {

// A source that gives at most piece bytes a read, then, when failat is set, fails after
// failat bytes with reason "Input/output error".
class PieceSource final : public kova::ByteSource {
  public:
    explicit PieceSource(std::string_view data, std::size_t piece = std::string_view::npos,
                         std::size_t failat = std::string_view::npos)
        : data_(data), piece_(piece), failat_(failat) {}
    std::size_t read(char* buf, std::size_t n) override {
        if (given_ >= failat_) throw kovaconv::ReadFailure{"Input/output error"};
        const std::size_t size = std::min({n, piece_, failat_ - given_});
        const std::size_t got = data_.substr(std::min(given_, data_.size())).copy(buf, size);
        given_ += got;
        return got;
    }
    // All that was handed out so far.
    [[nodiscard]] std::size_t given() const { return given_; }

  private:
    std::string_view data_;
    std::size_t piece_;
    std::size_t failat_;
    std::size_t given_ = 0;
};

}  // namespace testsupport
