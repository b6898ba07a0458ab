/*
 * Checks the frame that texts are put in before encryption: a three-byte length followed by a
 * compressed stream. compressText builds the frame and decompressText undoes it, with the length
 * serving as a cap on what may be inflated. A text too long for the prefix throws, while an
 * unreadable frame gives the empty text.
 */
#include "crypto/compression_framing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto_engine.h"

namespace {

using CommonModule::compressText;
using CommonModule::decompressText;

std::string prefixOf(const std::string& frame) { return frame.substr(0, 3); }

TEST(CompressionFraming, PrefixIsTheLengthLittleEndian) {
    // Low byte first: 300 is 0x012C and gives 2C 01 00; 70,000 is 0x011170 and gives 70 11 01. The
    // last case is the largest length three bytes can hold.
    const struct {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string("\x00\x00\x00", 3)},
        {300, std::string("\x2C\x01\x00", 3)},
        {70'000, std::string("\x70\x11\x01", 3)},
        {16'777'215, std::string("\xFF\xFF\xFF", 3)},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        const std::string frame = compressText(text);
        EXPECT_EQ(prefixOf(frame), c.prefix) << c.length;
        EXPECT_EQ(decompressText(frame), text) << c.length;
    }
}

// 16,777,216 is 2^24, one more than the prefix can express; cut to three bytes it would read as
// zero.
TEST(CompressionFraming, RefusesATextTheFrameCannotDescribe) {
    EXPECT_THROW(compressText(std::string(16'777'216, 'a')), CommonModule::FramingError);
    EXPECT_THROW(CommonModule::frameForEncryption(std::string(16'777'216, 'a')),
                 CommonModule::FramingError);
}

TEST(CompressionFraming, ThePrefixCapsTheOutput) {
    const std::string text = "a text longer than its prefix claims";
    std::string frame = compressText(text);
    // The text has 36 characters, so changing the low byte alone makes the prefix announce 35. The
    // result is empty, not the first 35 characters.
    frame[0] = static_cast<char>(text.size() - 1);
    EXPECT_EQ(decompressText(frame), "");
}

TEST(CompressionFraming, BytesAfterTheStreamAreIgnored) {
    const std::string text = "name value\r";
    for (const std::string& tail : {std::string(31, '\r'), std::string("\x05\x05\x05\x05\x05")}) {
        EXPECT_EQ(decompressText(compressText(text) + tail), text);
    }
}

// In turn: nothing, an incomplete prefix, a prefix with no stream, a stream lacking its last three
// bytes, and bytes that are no frame.
TEST(CompressionFraming, ShortOrBrokenFramesGiveTheEmptyText) {
    const std::string good = compressText("some text to frame");
    for (const std::string& frame : {std::string(), std::string("\x01"), std::string("\x01\x00\x00", 3),
                                     good.substr(0, good.size() - 3), std::string("abcdefgh")}) {
        EXPECT_EQ(decompressText(frame), "");
    }
}

}  // namespace
