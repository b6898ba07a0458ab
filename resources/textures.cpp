/*
 * Paints two opaque backdrops pixel by pixel from seeded value noise. Both functions sample the
 * noise at coordinates scaled separately for each layer, add the weighted layers to a base
 * brightness, and round and limit the result with clampByte before packing it into the scan line.
 * Nothing is kept between calls.
 */
#include "textures.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace pictures {
namespace {

int clampByte(double v, int highest) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, highest);
}

}  // namespace

QImage brushedMetal(int width, int height, std::uint32_t seed, int lightest, int darkest) {
    const ValueNoise noise(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // A single row would divide by zero, so it takes the top row's brightness.
        const double along = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
        // With the defaults 236 and 186 the base runs from 223.5 in the top row to 198.5 in the
        // bottom one, the middle half of the range, which leaves room for the noise on both sides.
        const double base = lightest - (lightest - darkest) * (0.25 + 0.5 * along);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Long streaks along x, fine across y; a faint broad sheen on top.
            const double streak = noise.fractal(x / 48.0, y * 1.7, 3) - 0.5;
            const double fine = noise.at(x / 3.0 + 101.0, y * 3.1 + 57.0) - 0.5;
            const double sheen = noise.at(x / 140.0 + 13.0, y / 90.0 + 29.0) - 0.5;
            const double v = base + streak * 26 + fine * 8 + sheen * 14;
            const int grey = clampByte(v, 245);
            // Platinum: a hint of blue in the grey.
            line[x] =
                qRgb(clampByte(grey - 2, 245), clampByte(grey, 245), clampByte(grey + 4, 245));
        }
    }
    return image;
}

QImage whiteMarble(int width, int height, std::uint32_t seed) {
    const ValueNoise noise(seed);
    const ValueNoise second(seed ^ 0x5bd1e995u);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double turbulence = noise.fractal(x / 110.0, y / 110.0, 6);
            const double cloud = second.fractal(x / 60.0 + 7.0, y / 60.0 + 3.0, 4) - 0.5;
            // Veins where a diagonal wave, bent by the turbulence, crosses
            // zero; their strength drifts along them.
            const double wave = std::sin((x * 0.006 + y * 0.011 + turbulence * 2.6) * 3.14159265);
            const double strength = 0.35 + 1.3 * second.at(x / 40.0 + 50.0, y / 40.0 + 20.0);
            // The power narrows the band: where |wave| is 0.1 a vein keeps 0.9^7, about 0.48, of
            // its strength, while the fine veins' power of 30 leaves about 0.04.
            const double vein = std::pow(1.0 - std::abs(wave), 7.0) * strength;
            const double fineWave = std::sin(
                (x * 0.017 - y * 0.009 + second.fractal(x / 50.0, y / 50.0, 5) * 3.0) * 3.14159265);
            const double fineVein = std::pow(1.0 - std::abs(fineWave), 30.0);
            const double v = 245 + cloud * 10 - vein * 44 - fineVein * 22;
            // Plain stone is slightly warm, red above blue; a vein of 1 lifts blue to v + 4
            // against red's v + 1, so veins turn cool.
            line[x] =
                qRgb(clampByte(v + 1, 250), clampByte(v, 250), clampByte(v - 1 + vein * 5, 250));
        }
    }
    return image;
}

}  // namespace pictures
