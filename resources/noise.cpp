/*
 * Turns a name into a seed and a seed into repeatable smooth noise: the constructor fills the
 * lattice from XorShift, at() blends its four nearest values, and fractal() adds up several scales
 * of at().
 */
#include "noise.h"

#include <cmath>

namespace pictures {

std::uint32_t XorShift::next() {
    // Zero would stay zero through these steps, hence the constructor's substitute seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

std::uint32_t seedOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

ValueNoise::ValueNoise(std::uint32_t seed) : values_(kSize * kSize) {
    XorShift random(seed);
    for (double& value : values_)
        value = random.unit();
}

double ValueNoise::at(double x, double y) const {
    // Floor, unlike a cast, also suits negatives: -0.25 gives cell -1 and fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const double bottom =
        lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += at(x, y) * weight;
        total += weight;
        weight *= 0.5;
        x = x * 2.0 + 17.0;
        y = y * 2.0 + 31.0;
    }
    // Dividing by the summed weights keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
    return sum / total;
}

}  // namespace pictures
