// Sixteen bytes at a time: a vector of bytes compared all at once, and the bits of the bytes
// where a comparison holds. Plain vector arithmetic that the compiler makes into the machine's
// own instructions where it has them.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kova {

using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline Bytes16 load16(const char* p) {
    Bytes16 v;
    std::memcpy(&v, p, 16);
    return v;
}

// A bit for each byte of a comparison's result (all ones where it holds), the first byte lowest.
inline unsigned bitsof(Bytes16 holds) {
#if defined(__SSE2__)
    __m128i v;
    std::memcpy(&v, &holds, 16);
    return static_cast<unsigned>(_mm_movemask_epi8(v));
#else
    std::uint64_t half[2];
    std::memcpy(half, &holds, 16);
    constexpr std::uint64_t highs = 0x8080808080808080U;
    // Multiplying gathers the high bit of every byte into the top byte.
    const auto gather = [](std::uint64_t h) {
        return static_cast<unsigned>(((h & highs) * 0x0002040810204081U) >> 56);
    };
    return gather(half[0]) | gather(half[1]) << 8;
#endif
}

}  // namespace kova
