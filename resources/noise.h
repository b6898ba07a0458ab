// Deterministic noise for the textures: the same seed gives the same values on
// every run, so the pictures come out byte for byte the same.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pictures {

// Marsaglia's xorshift32; never seeded with zero.
class XorShift {
public:
    explicit XorShift(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }

private:
    std::uint32_t state_;
};

// FNV-1a of a name: each picture's own seed.
std::uint32_t seedOf(std::string_view name);

// Smoothly interpolated random values on a 256 x 256 lattice that wraps.
class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed);
    // In [0, 1].
    double at(double x, double y) const;
    // Sum of octaves, each twice as fine and half as strong; in [0, 1].
    double fractal(double x, double y, int octaves) const;

private:
    static constexpr int kSize = 256;
    double lattice(int x, int y) const {
        return values_[(y & (kSize - 1)) * kSize + (x & (kSize - 1))];
    }
    std::vector<double> values_;
};

}  // namespace pictures
