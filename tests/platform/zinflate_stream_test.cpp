// The piecewise inflate reads every stream as DecompressBytes reads it,
// however its input is cut into pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/crypto_engine.h"
#include "platform/hex.h"

namespace {

using platform::ZCompression;
using platform::ZInflateStream;

// The counter and a number derived from it make each line differ a little: i = 1 ends in 919 and i
// = 2 in 838. The text thus compresses well without being one repeated line. The final resize may
// cut the last line short.
std::string lineText(size_t n) {
    std::string s;
    for (uint32_t i = 0; s.size() < n; ++i)
        s += "xServiceName" + std::to_string(i) + "x Service " + std::to_string(i * 7919 % 1000) +
             "\r";
    s.resize(n);
    return s;
}

// The input comes from the one-shot compressor, so the piecewise reader is tested on streams it
// had no part in making.
std::string deflated(const std::string& text) {
    ZCompression z;
    return z.CompressBytes(text);
}

// text stays empty unless ok is true, which matches DecompressBytes returning "" on an error and
// lets the two be compared directly.
struct Reading {
    bool ok = false;
    std::string text;
};

// The stream fed in pieces of piece bytes.
Reading inflateInPieces(const std::string& input, size_t expected, size_t piece) {
    ZInflateStream stream(input.size(), expected);
    // The caller owns the output buffer. It must hold Room() bytes, and the same pointer goes to
    // every Inflate call.
    std::unique_ptr<char[]> out(new char[stream.Room()]);
    size_t produced = 0;
    for (size_t at = 0; at < input.size(); at += piece) {
        // The return value is the total produced so far, not the amount added by this call. substr
        // shortens the last piece.
        const size_t now = stream.Inflate(std::string_view(input).substr(at, piece), out.get());
        EXPECT_GE(now, produced) << "what was given out stays given out";
        EXPECT_LE(now, stream.Room());
        produced = now;
    }
    Reading reading;
    // Finish comes after all the input and gives the verdict, so the buffer is read only once it
    // has returned true. An empty input skips the loop and is judged here alone.
    reading.ok = stream.Finish();
    if (reading.ok) reading.text.assign(out.get(), stream.Produced());
    EXPECT_EQ(reading.ok, stream.ErrorValue() == 0);
    return reading;
}

TEST(ZInflateStream, ReadsEveryStreamAsTheWholeReadingDoes) {
    const std::string text = lineText(300'000);
    const std::string stream = deflated(text);
    std::string damaged = stream;
    damaged[damaged.size() / 2] ^= 0x55;
    std::string badCheck = stream;
    badCheck.back() ^= 0x01;
    struct Case {
        const char* what;
        std::string input;
        size_t expected;
    };
    // No case states its own outcome: the whole reading below supplies it, so a new case needs
    // only an input and an expected size.
    const Case cases[] = {
        {"a stream of its expected size", stream, text.size()},
        {"a stream shorter than expected", stream, text.size() + 1000},
        {"a stream one byte longer than expected", stream, text.size() - 1},
        {"bytes after the stream's end", stream + std::string(40, '\r'), text.size()},
        {"a stream cut short", stream.substr(0, stream.size() / 3), text.size()},
        {"a stream without its check", stream.substr(0, stream.size() - 4), text.size()},
        {"a damaged stream", damaged, text.size()},
        {"a stream whose check is wrong", badCheck, text.size()},
        {"the empty input", "", 10},
        {"no zlib header", "hello, world", 12},
        {"a known stream", platform_test::fromHex("789ccb48cdc9c90700062c0215"), 5},
        {"an expected size of nothing", deflated(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZCompression whole;
        const std::string expected = whole.DecompressBytes(c.input, c.expected);
        // One-byte pieces split even the two header bytes and the checksum, while the last size
        // exceeds the input and hands it over in a single call.
        for (const size_t piece : {size_t{1}, size_t{7}, size_t{4096}, c.input.size() + 1}) {
            // Inputs above 20'000 bytes skip the one-byte run, which would cost one Inflate call
            // per byte.
            if (piece == 1 && c.input.size() > 20'000) continue;
            SCOPED_TRACE(piece);
            const Reading reading = inflateInPieces(c.input, c.expected, piece);
            EXPECT_EQ(reading.ok, whole.ErrorValue() == 0);
            EXPECT_EQ(reading.text, expected);
        }
    }
}

TEST(ZInflateStream, TheRoomIsBoundedByTheInputAsWellAsTheExpectedSize) {
    // A tiny stream that claims 16 MB asks for a buffer the size its input
    // could give, not for the claim.
    EXPECT_LE(ZInflateStream(13, 16'777'215).Room(), 13u * 1032 + 4096);
    // Here the expected size is the smaller bound, and Room is that size plus one: 5 + 1 = 6.
    EXPECT_EQ(ZInflateStream(1'000'000, 5).Room(), 6u);
}

}  // namespace
