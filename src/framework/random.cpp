#include "framework/random.h"

#include <sys/random.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace fw {
namespace {

void fillFromSystem(unsigned char* out, size_t n) {
    size_t filled = 0;
    while (filled < n) {
        const ssize_t got = ::getrandom(out + filled, n - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Never fall back to weaker randomness for keys and passwords.
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<size_t>(got);
    }
}

RandomSource installedSource;  // empty: the system source

void fill(unsigned char* out, size_t n) {
    if (installedSource) {
        installedSource(out, n);
    } else {
        fillFromSystem(out, n);
    }
}

uint64_t randomWord() {
    unsigned char bytes[8];
    fill(bytes, sizeof bytes);
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = (word << 8) | bytes[i];  // little-endian
    return word;
}

}  // namespace

std::string randomBytes(size_t n) {
    std::string bytes(n, '\0');
    fill(reinterpret_cast<unsigned char*>(bytes.data()), n);
    return bytes;
}

uint64_t randomBelow(uint64_t bound) {
    if (bound == 0)
        return 0;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    // Words past the last whole multiple of bound would favour the low
    // results; they are drawn again.
    const uint64_t excess = (kMax % bound + 1) % bound;  // 2^64 mod bound
    const uint64_t largestAccepted = kMax - excess;
    for (;;) {
        const uint64_t word = randomWord();
        if (word <= largestAccepted)
            return word % bound;
    }
}

RandomSource setRandomSource(RandomSource source) {
    RandomSource previous = std::move(installedSource);
    installedSource = std::move(source);
    return previous;
}

}  // namespace fw
