// The crypto engine's zlib: RFC 1950 streams in and out, and a bounded,
// hostile-input-proof DecompressBytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/crypto_engine.h"
#include "platform/hex.h"

namespace {

using platform_test::patternBytes;

using platform::ZCompression;
using platform_test::fromHex;


// Text-like data that compresses well but not trivially.
std::string wordyBytes(size_t n) {
    static const char* const words[] = {"password ", "entry ", "title ", "user ", "url ",
                                        "notes\n", "custodex ", "folder ", "42 ", "\t"};
    std::string s;
    uint32_t x = 7;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        // The high bits pick the word because the low bits of this kind of generator repeat with
        // very short periods.
        s += words[(x >> 16) % 10];
    }
    // The loop can overshoot by part of a word; the cut makes the length exactly n.
    s.resize(n);
    return s;
}

// zlib's own output for "hello" at the default level (RFC 1950 header 78 9C).
const std::string kHelloStream = fromHex("789ccb48cdc9c90700062c0215");

TEST(ZCompression, DecompressesAKnownStream) {
    ZCompression z;
    EXPECT_EQ(z.DecompressBytes(kHelloStream, 5), "hello");
    EXPECT_EQ(z.ErrorValue(), 0);
}

// The block is stored, not compressed: 7801 is the header, 01 marks a final stored block, 0500 is
// the length 5 in little-endian order, faff is its complement, then come the five letters and the
// same Adler-32 as in kHelloStream.
TEST(ZCompression, DecompressesAStoredBlockStream) {
    ZCompression z;
    EXPECT_EQ(z.DecompressBytes(fromHex("7801010500faff68656c6c6f062c0215"), 5), "hello");
    EXPECT_EQ(z.ErrorValue(), 0);
}

TEST(ZCompression, CompressesToOneZlibStream) {
    ZCompression z;
    const std::string packed = z.CompressBytes("hello");
    EXPECT_EQ(z.ErrorValue(), 0);
    // Two header bytes and four checksum bytes are the least a zlib stream can have around its
    // data. ASSERT stops the test here, so the indexing below never reads past a shorter string.
    ASSERT_GE(packed.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // deflate, 32K window
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x9c);  // the default level
    EXPECT_EQ(packed, kHelloStream);
}

TEST(ZCompression, RoundTrips) {
    ZCompression z;
    // One ZCompression serves all inputs, so nothing may carry over from one to the next. The set
    // mixes empty, highly repetitive, nearly incompressible and text-like data, up to 2 MiB.
    const std::vector<std::string> inputs = {
        "", "a", "hello", std::string(100000, '\0'), patternBytes(1, 1), patternBytes(777, 2),
        patternBytes(300000, 3), wordyBytes(2 << 20)};
    for (const std::string& data : inputs) {
        SCOPED_TRACE("size " + std::to_string(data.size()));
        const std::string packed = z.CompressBytes(data);
        EXPECT_EQ(z.ErrorValue(), 0);
        // Even the empty input packs to some bytes, since the header and checksum are still
        // written.
        EXPECT_FALSE(packed.empty());
        EXPECT_EQ(z.DecompressBytes(packed, data.size()), data);
        EXPECT_EQ(z.ErrorValue(), 0);
    }
}

TEST(ZCompression, ExpectedSizeIsACapacity) {
    ZCompression z;
    const std::string data = wordyBytes(100000);
    const std::string packed = z.CompressBytes(data);
    // Larger than needed: the actual bytes.
    EXPECT_EQ(z.DecompressBytes(packed, data.size() + 1), data);
    EXPECT_EQ(z.ErrorValue(), 0);
    EXPECT_EQ(z.DecompressBytes(packed, 16777215), data);
    EXPECT_EQ(z.ErrorValue(), 0);
    // At the largest size_t, a computation such as capacity + 1 would wrap to 0, so this call
    // guards the size arithmetic.
    EXPECT_EQ(z.DecompressBytes(packed, std::numeric_limits<size_t>::max()), data);
    EXPECT_EQ(z.ErrorValue(), 0);
    // Smaller: an error.
    for (size_t cap : {data.size() - 1, data.size() / 2, size_t{1}, size_t{0}}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        // One byte too few is already an error, and the part that would have fitted is not
        // returned.
        EXPECT_EQ(z.DecompressBytes(packed, cap), "");
        EXPECT_NE(z.ErrorValue(), 0);
    }
}

// Success and failure both return "" here, so only ErrorValue tells them apart.
TEST(ZCompression, EmptyStreamFitsInZeroBytes) {
    ZCompression z;
    const std::string packed = z.CompressBytes("");
    EXPECT_EQ(z.DecompressBytes(packed, 0), "");
    EXPECT_EQ(z.ErrorValue(), 0);
}

// ErrorValue describes the latest call alone. A success of either DecompressBytes or CompressBytes
// resets it to 0, and a later failure sets it again.
TEST(ZCompression, ErrorValueClearsAfterSuccess) {
    ZCompression z;
    EXPECT_EQ(z.DecompressBytes("garbage", 100), "");
    EXPECT_NE(z.ErrorValue(), 0);
    EXPECT_EQ(z.DecompressBytes(kHelloStream, 5), "hello");
    EXPECT_EQ(z.ErrorValue(), 0);
    EXPECT_EQ(z.DecompressBytes("garbage", 100), "");
    EXPECT_NE(z.ErrorValue(), 0);
    EXPECT_FALSE(z.CompressBytes("x").empty());
    EXPECT_EQ(z.ErrorValue(), 0);
}

TEST(ZCompression, BytesAfterTheStreamAreIgnored) {
    ZCompression z;
    const std::string data = wordyBytes(5000);
    const std::string packed = z.CompressBytes(data);
    // The last tail is a second complete stream. It too is ignored: reading ends at the first
    // stream's checksum, and the two are not joined.
    for (const std::string& tail :
         {std::string("x"), std::string(1000, '\0'), patternBytes(333, 4), packed}) {
        EXPECT_EQ(z.DecompressBytes(packed + tail, data.size()), data);
        EXPECT_EQ(z.ErrorValue(), 0);
    }
}

TEST(ZCompression, TruncatedStreamIsAnError) {
    ZCompression z;
    const std::string data = wordyBytes(3000);
    const std::string packed = z.CompressBytes(data);
    // The prefixes run from nothing to one byte short of the whole. The longest ones hold all the
    // compressed data and lack only checksum bytes, yet they must fail as well.
    for (size_t n = 0; n < packed.size(); ++n) {
        SCOPED_TRACE("prefix " + std::to_string(n));
        EXPECT_EQ(z.DecompressBytes(packed.substr(0, n), data.size()), "");
        EXPECT_NE(z.ErrorValue(), 0);
    }
}

TEST(ZCompression, DamagedChecksumIsAnError) {
    ZCompression z;
    std::string packed = z.CompressBytes("hello, world");
    packed.back() ^= 1;  // the Adler-32 trailer
    // The capacity of 100 is ample and the compressed data is intact, so the checksum is the only
    // thing that can make this fail.
    EXPECT_EQ(z.DecompressBytes(packed, 100), "");
    EXPECT_NE(z.ErrorValue(), 0);
}

TEST(ZCompression, OtherFormatsAreErrors) {
    ZCompression z;
    // The first entry is kHelloStream without its header and checksum. The third has a well-formed
    // zlib header, but in 0xbb the 0x20 bit is set, which announces a dictionary that the caller
    // has no way to pass here.
    const std::vector<std::string> others = {
        fromHex("cb48cdc9c90700"),                                       // raw deflate
        fromHex("1f8b0800000000000203cb48cdc9c9070086a6103605000000"),  // gzip
        fromHex("78bb1a0b045dcb403015c06c003b200691"),                  // preset dictionary
    };
    for (const std::string& data : others) {
        EXPECT_EQ(z.DecompressBytes(data, 100), "");
        EXPECT_NE(z.ErrorValue(), 0);
    }
}

// No input differs from a stream of no data: it fails even with a capacity of 0, where the stream
// packed from "" succeeds.
TEST(ZCompression, EmptyInputIsAnError) {
    ZCompression z;
    EXPECT_EQ(z.DecompressBytes("", 100), "");
    EXPECT_NE(z.ErrorValue(), 0);
    EXPECT_EQ(z.DecompressBytes("", 0), "");
    EXPECT_NE(z.ErrorValue(), 0);
}

TEST(ZCompression, BombIsStoppedAtTheCap) {
    ZCompression z;
    const std::string zeros(32 << 20, '\0');
    const std::string packed = z.CompressBytes(zeros);
    // Deflate shrinks data by at most about 1032 to 1, so 32 MiB of zeros needs at least some 32
    // KiB; the limit checked is 64 KiB.
    EXPECT_LT(packed.size(), 64u << 10);
    EXPECT_EQ(z.DecompressBytes(packed, 1 << 20), "");
    EXPECT_NE(z.ErrorValue(), 0);
    EXPECT_EQ(z.DecompressBytes(packed, 16777215), "");
    EXPECT_NE(z.ErrorValue(), 0);
    // With the full size allowed the same stream decodes, which shows that the two failures above
    // came from the cap and not from the stream.
    EXPECT_EQ(z.DecompressBytes(packed, zeros.size()), zeros);
    EXPECT_EQ(z.ErrorValue(), 0);
}

TEST(ZCompression, HostileExpectedSizeDoesNotPreallocate) {
    // A tiny stream claiming an enormous size: the result is the real bytes,
    // and the string does not keep a buffer of the claimed size.
    ZCompression z;
    const std::string out = z.DecompressBytes(kHelloStream, std::numeric_limits<size_t>::max() / 2);
    EXPECT_EQ(out, "hello");
    EXPECT_EQ(z.ErrorValue(), 0);
    // The check is on capacity because size would be 5 even if a huge buffer had been reserved.
    EXPECT_LT(out.capacity(), size_t{1} << 20);
}

TEST(ZCompression, HostileInputsDoNotCrash) {
    ZCompression z;
    const std::string good = z.CompressBytes(wordyBytes(20000));
    std::vector<std::string> hostile = {
        std::string(1, '\x78'), fromHex("789c"), fromHex("78da"), fromHex("7801"),
        fromHex("789c03"), fromHex("789c0300"), fromHex("789c030000000000"),
        fromHex("7801010000ffff00000001"),  // stored block with a bad length check
        fromHex("7801000500faff"),          // stored block, not final, no data
        std::string(100, '\xff'), std::string(100, '\0'), "x\x9c\xff\xff\xff\xff",
    };
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        hostile.push_back("\x78\x9c" + patternBytes(seed % 97 + 1, seed));  // garbage after a header
        std::string flipped = good;
        // One bit is flipped per seed, with the byte and the bit both moving: seed 9 flips bit 1
        // of byte 9, if the stream is longer than that.
        flipped[seed % flipped.size()] ^= static_cast<char>(1 << (seed % 8));
        hostile.push_back(flipped);
        // The remainder is below good.size(), so this is always a strict prefix and never the
        // whole stream.
        hostile.push_back(good.substr(0, seed % good.size()));
    }
    for (const std::string& data : hostile) {
        // The 12 fixed inputs and 3 for each of 300 seeds make 912, each tried at four capacities.
        // An input is allowed to decode; what must hold is that the output stays within the
        // capacity and that an error returns nothing.
        for (size_t cap : {size_t{0}, size_t{10}, size_t{20000}, size_t{16777215}}) {
            const std::string out = z.DecompressBytes(data, cap);
            EXPECT_LE(out.size(), cap);
            if (z.ErrorValue() != 0) {
                EXPECT_EQ(out, "");
            }
        }
    }
}

}  // namespace
