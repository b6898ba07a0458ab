// Random numbers from the operating system's cryptographic source, behind a
// seam that a test can replace with a fixed sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

// n random bytes.
std::string randomBytes(size_t n);
// A uniform whole number in [0, bound), without modulo bias; bound > 0.
uint64_t randomBelow(uint64_t bound);

// Installs source (empty to restore the system source); returns the previous.
using RandomSource = std::function<void(unsigned char* out, size_t n)>;
RandomSource setRandomSource(RandomSource source);

}  // namespace fw
