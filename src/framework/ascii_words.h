// Eight bytes of text at a time: loading them as one word and lowering the
// ASCII letters in it, for the case-blind comparisons and hashes that every
// key of a large store passes through.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fw {
namespace ci_detail {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The n bytes (n <= 8) from p as one word, byte i in bits 8i to 8i+7. A
// memcpy of a length not known at compile time is a library call; a key's
// tail is read in fixed-size pieces instead.
inline uint64_t loadWord(const char* p, size_t n) {
    if (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        return w;
    }
    uint64_t w = 0;
    unsigned shift = 0;
    if (n & 4) {
        w = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
            static_cast<uint64_t>(static_cast<unsigned char>(p[1])) << 8 |
            static_cast<uint64_t>(static_cast<unsigned char>(p[2])) << 16 |
            static_cast<uint64_t>(static_cast<unsigned char>(p[3])) << 24;
        p += 4;
        shift = 32;
    }
    if (n & 2) {
        w |= (static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
              static_cast<uint64_t>(static_cast<unsigned char>(p[1])) << 8)
             << shift;
        p += 2;
        shift += 16;
    }
    if (n & 1) w |= static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << shift;
    return w;
}

// The bytes of w with A-Z lowered; bytes from 0x80 stay as they are.
inline uint64_t lowerWord(uint64_t w) {
    const uint64_t low7 = w & ~kHighBits;
    const uint64_t atLeastA = low7 + 0x3f3f3f3f3f3f3f3full;
    const uint64_t aboveZ = low7 + 0x2525252525252525ull;
    const uint64_t upper = atLeastA & ~aboveZ & ~w & kHighBits;
    return w | (upper >> 2);
}

}  // namespace ci_detail
}  // namespace fw
