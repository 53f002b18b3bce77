// The C library's CP932 converter, one direction per object. Text goes through it in whole
// stretches; the caller handles what the converter refuses.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string_view>

namespace kovaconv {

enum class Direction { toutf8, tocp932 };

class Cp932 {
  public:
    explicit Cp932(Direction direction);
    ~Cp932();
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    enum class Stop { done, full, refused };
    struct Step {
        std::size_t consumed;
        std::size_t produced;
        Stop stop;  // refused: the character at in[consumed] has no counterpart
    };

    // Converts from the front of in into out until in is used up, out is full or a character
    // is refused. in must hold whole characters only.
    Step convert(std::string_view in, char* out, std::size_t outsize);

  private:
    iconv_t cd_;
};

}  // namespace kovaconv
