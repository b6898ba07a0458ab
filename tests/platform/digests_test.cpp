// The crypto engine's digests: HMAC-SHA-256 on RFC 4231 and MD5 on the
// RFC 1321 test suite, one-shot and incremental.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto_engine.h"
#include "platform/hex.h"

namespace {

using platform::HMAC_SHA_256;
using platform::MD5;
using platform::MD5Digest;
using platform_test::fromHex;
using platform_test::toHex;

// Each call builds its own HMAC_SHA_256, so no state passes from one vector to the next. The
// result is the raw MAC bytes, which callers pass through toHex before comparing with published
// digits.
std::string hmac(const std::string& key, const std::string& message) {
    HMAC_SHA_256 mac(key);
    mac.Update(message);
    return mac.Final();
}

// ---------------------------------------------------------------------------
// HMAC-SHA-256, RFC 4231 section 4.

struct HmacVector {
    const char* name;
    // Key and data are std::string so that they carry their own length and can hold any byte
    // value.
    std::string key;
    std::string data;
    // Lower-case hex, because toHex emits lower case and the comparison is character by character.
    const char* mac;
};

// Case 5 is left out because its published MAC is cut to 128 bits; it has its own test below. The
// 131-byte keys of Case6 and Case7 exceed SHA-256's 64-byte block, so they take HMAC's path of
// hashing the key first.
std::vector<HmacVector> rfc4231() {
    return {
        {"Case1", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Case2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"Case3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"Case4", fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
         std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"Case6", std::string(131, '\xaa'),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"Case7", std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size "
         "data. The key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
}

TEST(HmacSha256, Rfc4231) {
    for (const HmacVector& v : rfc4231()) {
        SCOPED_TRACE(v.name);
        const std::string mac = hmac(v.key, v.data);
        EXPECT_EQ(mac.size(), 32u);
        EXPECT_EQ(toHex(mac), v.mac);
    }
}

// The engine returns the full 32 bytes and the test does the cutting: the first 16 bytes give the
// 32 hex digits that are compared.
TEST(HmacSha256, Rfc4231Case5TruncatedTo128Bits) {
    const std::string mac = hmac(std::string(20, '\x0c'), "Test With Truncation");
    EXPECT_EQ(toHex(mac.substr(0, 16)), "a3b6167473100ee06e0c796c2955552b");
}

TEST(HmacSha256, IncrementalUpdatesEqualOneShot) {
    for (const HmacVector& v : rfc4231()) {
        SCOPED_TRACE(v.name);
        HMAC_SHA_256 mac(v.key);
        // One byte per Update makes the engine buffer partial blocks. Case7's data is longer than
        // 64 bytes, so its buffer also has to fill and be processed between calls.
        for (char c : v.data) {
            mac.Update(std::string(1, c));
        }
        // An empty update after the data must leave the running hash as it was.
        mac.Update("");
        EXPECT_EQ(toHex(mac.Final()), v.mac);
    }
}

// Final has to clear the message state but keep the key. If old message bytes or a finished hash
// stayed behind, the second MAC would differ from the first.
TEST(HmacSha256, FinalStartsANewMessageWithTheSameKey) {
    HMAC_SHA_256 mac("Jefe");
    mac.Update("what do ya want for nothing?");
    EXPECT_EQ(toHex(mac.Final()),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The same message as above, now split in two, so the restarted object must also join pieces
    // correctly.
    mac.Update("what do ya ");
    mac.Update("want for nothing?");
    EXPECT_EQ(toHex(mac.Final()),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

// HMAC pads a short key with zero bytes to the block size, so an empty key is valid input and not
// an error.
TEST(HmacSha256, EmptyKeyAndMessage) {
    // HMAC-SHA-256 with the empty key over the empty message.
    EXPECT_EQ(toHex(hmac("", "")),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(HmacSha256, KeyWithNulBytes) {
    // Keys are bytes, not C strings: Case 4's key starts 01 02 ..., a key with
    // a NUL inside must not be cut.
    const std::string withNul("ab\0cd", 5);
    // HMAC's zero padding makes "ab" and "ab" followed by NULs the same key, so the bytes after
    // the NUL are what make these MACs differ. Without "cd" the two sides would be equal even if
    // the key were handled correctly.
    EXPECT_NE(hmac(withNul, "m"), hmac("ab", "m"));
}

// ---------------------------------------------------------------------------
// MD5, RFC 1321 appendix A.5.

struct Md5Vector {
    std::string data;
    const char* digest;
};

// The lengths run from 0 to 80 bytes. The 62-byte input fits in one 64-byte block but leaves no
// space there for MD5's 9 bytes of minimum padding, so the padding spills into a second block; the
// 80-byte input fills a block with data alone.
std::vector<Md5Vector> rfc1321() {
    return {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
}

TEST(Md5, Rfc1321SuiteOneShot) {
    for (const Md5Vector& v : rfc1321()) {
        // The quotes keep the empty input visible in a failure message.
        SCOPED_TRACE("\"" + v.data + "\"");
        const std::string digest = MD5(v.data);
        EXPECT_EQ(digest.size(), 16u);
        EXPECT_EQ(toHex(digest), v.digest);
    }
}

TEST(Md5, Rfc1321SuiteIncremental) {
    MD5Digest md5;  // one object for the whole suite: Final restarts it
    for (const Md5Vector& v : rfc1321()) {
        SCOPED_TRACE("\"" + v.data + "\"");
        // Pieces of 3 do not divide 64, so in the 80-byte input the piece at offset 63 straddles
        // the block boundary. substr shortens the last piece: 14 bytes go in as 3, 3, 3, 3, 2. For
        // the empty input the loop does not run, and Final alone must give the digest of nothing.
        for (size_t i = 0; i < v.data.size(); i += 3) {
            md5.Update(v.data.substr(i, 3));
        }
        EXPECT_EQ(toHex(md5.Final()), v.digest);
    }
}

TEST(Md5, MillionAs) {
    const std::string data(1000000, 'a');
    EXPECT_EQ(toHex(MD5(data)), "7707d6ae4e027c70eea2a935c2296f21");
    MD5Digest md5;
    // 4099 is 64 * 64 + 3, so each full piece shifts the position within a block by 3 bytes and
    // the buffer is entered at many different offsets. The last of the 244 pieces holds the
    // remaining 3943 bytes.
    for (size_t i = 0; i < data.size(); i += 4099) {
        md5.Update(data.substr(i, 4099));
    }
    EXPECT_EQ(toHex(md5.Final()), "7707d6ae4e027c70eea2a935c2296f21");
}

// Read as a C string this input would have length 0 and give the empty message's digest,
// d41d8cd9..., instead.
TEST(Md5, BytesNotCStrings) {
    EXPECT_EQ(toHex(MD5(std::string(1, '\0'))), "93b885adfe0da089cdf634904fd59f71");
}

}  // namespace
