// The one record of every option setting of a filter, with the line counter and the flags that
// record which settings the command line gave.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kova {

// A WX or KS mark: at most 19 bytes, no blanks (the option parser enforces both).
class Mark {
  public:
    static constexpr std::size_t maxsize = 19;
    constexpr Mark() = default;
    constexpr explicit Mark(std::string_view s) { assign(s); }
    constexpr void assign(std::string_view s) {
        size_ = s.size() < maxsize ? s.size() : maxsize;
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            bytes_[i] = i < size_ ? s[i] : '\0';
    }
    [[nodiscard]] constexpr std::string_view view() const { return {bytes_.data(), size_}; }
    // The bytes that may be read from view().data(), whatever the mark's size.
    static constexpr std::size_t readable = maxsize + 1;
    [[nodiscard]] constexpr bool empty() const { return size_ == 0; }
    // The bytes after the mark are zero: marks compare as they are stored.
    friend constexpr bool operator==(const Mark& a, const Mark& b) {
        return a.size_ == b.size_ && a.bytes_ == b.bytes_;
    }

  private:
    std::array<char, maxsize + 1> bytes_{};
    std::size_t size_ = 0;
};

enum OptMode : std::int16_t { optrm = 0, optdft = 1, optthru = 2 };

struct FilterSettings {
    long long lineno = 0;  // wide enough never to wrap
    bool trans = true;
    bool inwx = true;
    std::int16_t optmode = optdft;
    char delim = '-';
    char nath = '*';
    bool capon = false;
    Mark wxon{"]"};
    Mark wxoff{"["};
    bool seox = false;
    bool delimset = false;
    bool nathset = false;
    bool capset = false;
    bool wxonset = false;
    bool wxoffset = false;
    bool seoxset = false;
    bool norm = false;
    bool vvoice = false;
    bool dosv = false;
    bool kw = false;
    bool jh = false;
    bool an = false;
    bool kh = false;
    bool vtrig = false;
    Mark kson;
    Mark ksoff;
    bool ksonset = false;
    bool ksoffset = false;
    bool jnew = false;
    bool dump = false;
    bool quiet = false;
    bool verbose = true;
    std::array<bool, 5> debugflags{};  // debug flags 1 to 5

    [[nodiscard]] constexpr bool debug(int n) const {
        return debugflags[static_cast<std::size_t>(n - 1)];
    }
};

}  // namespace kova
