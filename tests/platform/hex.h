// Hex helpers for the platform tests' published vectors. fromHex ignores
// white space, so long vectors can be split for reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform_test {

// Deterministic bytes (xorshift) for round trips.
inline std::string patternBytes(size_t n, uint32_t seed = 1) {
    std::string s(n, '\0');
    // Seed 0 starts at 12345 and not at 0, a state xorshift never leaves and which would make the
    // output all zeros.
    uint32_t x = seed * 2654435761u + 12345u;
    for (auto& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

// Digits are paired through high, which holds the first digit of a pair or -1 when none is
// waiting. For "cb", high becomes 12 and the byte is 12 << 4 | 11 = 203. A character that is
// neither a digit nor skipped white space throws, as does an unpaired last digit.
inline std::string fromHex(const std::string& hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ' || c == '\n' || c == '\t') continue;
        const int v = nibble(c);
        if (v < 0) throw std::invalid_argument("fromHex: not a hex digit");
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("fromHex: odd number of digits");
    return out;
}

inline std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: a negative char would make b >> 4 a negative index. Byte 203
    // gives digits[12] and digits[11], "cb".
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace platform_test
