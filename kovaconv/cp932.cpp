#include "cp932.hpp"

#include <array>
#include <cerrno>
#include <cstring>

#include "fatal.hpp"

namespace kovaconv {
namespace {

// The C libraries spell the code page differently; the first one they know is taken.
constexpr std::array<const char*, 4> cp932names{"CP932", "WINDOWS-31J", "MS932", "SJIS-WIN"};

const iconv_t nocd = reinterpret_cast<iconv_t>(-1);  // NOLINT: iconv's own failure value

}  // namespace

Cp932::Cp932(Direction direction) : cd_(nocd) {
    for (const char* name : cp932names) {
        cd_ =
            direction == Direction::toutf8 ? iconv_open("UTF-8", name) : iconv_open(name, "UTF-8");
        if (cd_ != nocd) return;
    }
    kova::fatal(1, "no CP932 converter in the C library: %s\n", std::strerror(errno));
}

Cp932::~Cp932() {
    iconv_close(cd_);
}

Cp932::Step Cp932::convert(std::string_view in, char* out, std::size_t outsize) {
    // iconv takes a non-const input pointer but does not write through it.
    char* inp = const_cast<char*>(in.data());
    std::size_t inleft = in.size();
    char* outp = out;
    std::size_t outleft = outsize;
    const std::size_t rc = iconv(cd_, &inp, &inleft, &outp, &outleft);
    Step step{in.size() - inleft, outsize - outleft, Stop::done};
    if (rc == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) {
            step.stop = Stop::full;
        } else if (errno == EILSEQ || errno == EINVAL) {
            step.stop = Stop::refused;
        } else {
            kova::fatal(1, "CP932 conversion failed: %s\n", std::strerror(errno));
        }
    }
    return step;
}

}  // namespace kovaconv
