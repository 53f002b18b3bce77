// Text of whole lines that may be read past its end: a scan can load a block of bytes wherever it
// stands without looking where the text ends. Only the block reader and PaddedCopy make it, so
// every scan that takes it may rely on the padding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kova {

class PaddedText {
  public:
    // Bytes after the end of the text that may be read (what they hold is no part of it).
    static constexpr std::size_t padding = 64;

    PaddedText() = default;
    [[nodiscard]] const char* begin() const { return begin_; }
    [[nodiscard]] const char* end() const { return end_; }
    [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    [[nodiscard]] bool empty() const { return begin_ == end_; }
    [[nodiscard]] std::string_view view() const { return {begin_, size()}; }

  private:
    PaddedText(const char* begin, const char* end) : begin_(begin), end_(end) {}
    friend class LineBlockReader;
    friend class PaddedCopy;

    const char* begin_ = nullptr;
    const char* end_ = nullptr;
};

// A text copied with the padding after it, for the callers that hand text to a scan themselves.
class PaddedCopy {
  public:
    explicit PaddedCopy(std::string_view text) : bytes_(text) {
        bytes_.append(PaddedText::padding, '\0');
    }
    [[nodiscard]] PaddedText text() const {
        return {bytes_.data(), bytes_.data() + bytes_.size() - PaddedText::padding};
    }

  private:
    std::string bytes_;
};

}  // namespace kova
