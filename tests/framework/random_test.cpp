#include "framework/random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <limits>
#include <set>

namespace {

// A source that hands out the given 64-bit words (little-endian), then fails
// the test if asked for more.
class ScriptedWords {
public:
    explicit ScriptedWords(std::deque<uint64_t> words) : words_(std::move(words)) {}
    fw::RandomSource source() {
        return [this](unsigned char* out, size_t n) {
            ASSERT_EQ(n, 8u);
            ASSERT_FALSE(words_.empty()) << "more random words drawn than scripted";
            uint64_t word = words_.front();
            words_.pop_front();
            for (size_t i = 0; i < 8; ++i, word >>= 8)
                out[i] = static_cast<unsigned char>(word);
        };
    }
    size_t left() const { return words_.size(); }

private:
    std::deque<uint64_t> words_;
};

class ScopedRandomSource {
public:
    explicit ScopedRandomSource(fw::RandomSource source)
        : previous_(fw::setRandomSource(std::move(source))) {}
    ~ScopedRandomSource() { fw::setRandomSource(std::move(previous_)); }

private:
    fw::RandomSource previous_;
};

TEST(Random, AReplacedSourceGivesItsFixedSequence) {
    unsigned char next = 0;
    {
        ScopedRandomSource counting([&](unsigned char* out, size_t n) {
            for (size_t i = 0; i < n; ++i)
                out[i] = next++;
        });
        EXPECT_EQ(fw::randomBytes(4), std::string("\x00\x01\x02\x03", 4));
        EXPECT_EQ(fw::randomBytes(0), "");
        EXPECT_EQ(fw::randomBytes(2), "\x04\x05");
    }
    // The system source is back.
    const std::string a = fw::randomBytes(32), b = fw::randomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(next, 6);
}

TEST(Random, RandomBelowStaysInRange) {
    for (uint64_t bound : {1ull, 2ull, 3ull, 10ull, 62ull, 1ull << 40}) {
        std::set<uint64_t> seen;
        for (int i = 0; i < 200; ++i) {
            const uint64_t value = fw::randomBelow(bound);
            ASSERT_LT(value, bound);
            seen.insert(value);
        }
        if (bound <= 10) {
            EXPECT_EQ(seen.size(), bound) << "bound " << bound;
        }
    }
}

TEST(Random, RandomBelowDrawsAgainInTheBiasedZone) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    struct Case {
        uint64_t bound;
        std::deque<uint64_t> words;
        uint64_t expected;
    };
    const Case cases[] = {
        // 2^64 = 3 * 6148914691236517205 + 1: only the very last word is biased.
        {3, {kMax, kMax - 1}, (kMax - 1) % 3},
        // Nearly half of all words lie past the one whole multiple of 2^63 + 1;
        // a plain modulo would make the first of them 0.
        {(1ull << 63) + 1, {(1ull << 63) + 1, kMax, 7}, 7},
        {(1ull << 63) + 1, {1ull << 63}, 1ull << 63},  // the largest unbiased word
        {1ull << 32, {kMax}, (1ull << 32) - 1},        // a power of two has no biased zone
    };
    for (const Case& c : cases) {
        ScriptedWords script(c.words);
        ScopedRandomSource installed(script.source());
        EXPECT_EQ(fw::randomBelow(c.bound), c.expected) << "bound " << c.bound;
        EXPECT_EQ(script.left(), 0u) << "bound " << c.bound;
    }
}

}  // namespace
