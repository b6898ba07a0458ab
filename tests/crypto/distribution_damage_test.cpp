// A distribution text cut short or damaged is told from one under a wrong
// password: under the right password its first blocks decipher to the start
// of a frame, under any other to noise that no frame starts with.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "support/recording_interaction.h"

namespace {

using namespace CommonModule;

const std::string kPassword = "shared secret";

// Both bounds are inclusive. The generator is taken by reference, so successive calls continue one
// sequence and a fixed seed repeats the whole run.
std::string randomText(std::mt19937& generator, size_t n, int lowest = 0, int highest = 255) {
    std::uniform_int_distribution<int> pick(lowest, highest);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(pick(generator));
    return out;
}

// A distribution file's cipher text of a few kilobytes of records.
std::string distributionText() {
    std::string records = "xVersionx 2.0\r";
    for (int n = 1; n <= 60; ++n)
        records += "xServiceName" + std::to_string(n) + "x Service " + std::to_string(n * 7919) +
                   "\rxServiceUsername" + std::to_string(n) + "x user" + std::to_string(n) + "\r";
    return encryptForDistribution(encryptPreferences(records, false), kPassword);
}

class DistributionDamage : public ::testing::Test {
protected:
    // Judging damage must not put up a message box, whatever the input.
    void TearDown() override { EXPECT_EQ(boxes.messages(), std::vector<std::string>{}); }
    testsupport::RecordingInteraction boxes;
    // Declared after `boxes`, which it refers to, and therefore destroyed before it.
    testsupport::ScopedInteraction installed{boxes};
};

TEST_F(DistributionDamage, ATextCutAnywhereOrChangedFurtherOnIsDamagedUnderItsPassword) {
    const std::string text = distributionText();
    ASSERT_GT(text.size(), 1000u);
    EXPECT_FALSE(isDamagedForDistribution(text.substr(0, 80), kPassword))
        << "too little of the frame to tell";
    // The step of 13 leaves remainder 1 when divided by 4, so the cuts fall at all four positions
    // within a Base64 group. The bound keeps at least two characters off the end: the closing CR
    // and one character of the cipher text.
    for (size_t kept = 120; kept < text.size() - 1; kept += 13) {
        SCOPED_TRACE(kept);
        const std::string cut = text.substr(0, kept);
        EXPECT_EQ(decryptForDistribution(cut, kPassword), "");
        EXPECT_TRUE(isDamagedForDistribution(cut, kPassword));
    }
    std::string changed = text;
    // The replacement differs from the old character yet stays within the Base64 alphabet, so the
    // text still decodes and only the deciphered content is wrong.
    changed[text.size() / 2] = changed[text.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_TRUE(isDamagedForDistribution(changed, kPassword));
}

TEST_F(DistributionDamage, UnderAWrongPasswordNothingIsDamaged) {
    const std::string text = distributionText();
    std::mt19937 generator(44);
    // The whole text and two shortened ones: under a wrong password even a text that really is cut
    // must not be called damaged.
    const std::string cuts[] = {text, text.substr(0, text.size() / 2), text.substr(0, 200)};
    for (int n = 0; n < 20000; ++n) {
        // Lengths run from 1 to 24. Odd rounds draw printable characters (32 to 126), as a typed
        // password would have; even rounds draw arbitrary bytes.
        const std::string password =
            randomText(generator, 1 + generator() % 24, n % 2 ? 32 : 0, n % 2 ? 126 : 255);
        SCOPED_TRACE(password);
        for (const std::string& cut : cuts)
            ASSERT_FALSE(isDamagedForDistribution(cut, password));
    }
    // Near misses of the right password: nothing, another case, a trailing space and a missing
    // last letter.
    for (const char* other : {"", "Shared secret", "shared secret ", "shared secre"})
        EXPECT_FALSE(isDamagedForDistribution(text.substr(0, text.size() / 2), other)) << other;
    EXPECT_FALSE(isDamagedForDistribution("", kPassword));
    EXPECT_FALSE(isDamagedForDistribution("not base64 at all!", kPassword));
}

TEST_F(DistributionDamage, NoiseDoesNotStartAsAFrame) {
    std::mt19937 generator(7);
    // Random letters compress poorly, which keeps the frame longer than the start that is
    // examined.
    const std::string frame = compressText(randomText(generator, 4000, 'a', 'z'));
    ASSERT_GT(frame.size(), 3 + kFrameStartBytes);
    EXPECT_TRUE(startsAsFrame(frame));
    // The exact boundary: the three prefix bytes plus kFrameStartBytes are enough to decide, and
    // one byte fewer is not.
    EXPECT_TRUE(startsAsFrame(frame.substr(0, 3 + kFrameStartBytes)));
    EXPECT_FALSE(startsAsFrame(frame.substr(0, 2 + kFrameStartBytes))) << "too short to tell";
    std::string less = frame;
    // The prefix now announces a length of 1 while the stream stays intact, so the prefix alone
    // causes the refusal.
    less[0] = 1;
    less[1] = 0;
    less[2] = 0;
    EXPECT_FALSE(startsAsFrame(less)) << "inflates past the length announced";
    // Lengths go from the shortest that can be judged to 63 bytes more, so no refusal here is due
    // to shortness.
    for (int n = 0; n < 100000; ++n)
        ASSERT_FALSE(startsAsFrame(randomText(generator, 3 + kFrameStartBytes + n % 64))) << n;
}

}  // namespace
