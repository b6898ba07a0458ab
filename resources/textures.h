// The skins' backdrops: brushed metal and white marble, from seeded noise.
#pragma once

#include <QImage>
#include <cstdint>

namespace pictures {

// Horizontal grain on platinum grey, lighter at the top.
QImage brushedMetal(int width, int height, std::uint32_t seed, int lightest = 236,
                    int darkest = 186);
// Near-white stone with soft grey veins.
QImage whiteMarble(int width, int height, std::uint32_t seed);

}  // namespace pictures
