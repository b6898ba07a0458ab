// The crypto engine's Base64: RFC 4648 vectors, white space, padding rules and
// hostile input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crypto_engine.h"
#include "platform/hex.h"

namespace {

using platform_test::patternBytes;

using platform::Base64Decode;
using platform::Base64Encode;


struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648 section 10.
const Vector kRfc4648[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesRfc4648Vectors) {
    for (const Vector& v : kRfc4648) {
        EXPECT_EQ(Base64Encode(v.plain), v.encoded) << "\"" << v.plain << "\"";
    }
}

TEST(Base64, DecodesRfc4648Vectors) {
    for (const Vector& v : kRfc4648) {
        EXPECT_EQ(Base64Decode(v.encoded), v.plain) << "\"" << v.encoded << "\"";
    }
}

TEST(Base64, UsesTheStandardAlphabet) {
    EXPECT_EQ(Base64Encode("\xfb\xff\xbf"), "+/+/");
    EXPECT_EQ(Base64Decode("+/+/"), "\xfb\xff\xbf");
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    const std::string encoded = Base64Encode(all);
    EXPECT_EQ(encoded.substr(0, 16), "AAECAwQFBgcICQoL");
    EXPECT_EQ(Base64Decode(encoded), all);
    // 0x00 0x10 0x83 0x10 0x51 0x87 ... spells the alphabet in order.
    const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    EXPECT_EQ(Base64Encode(Base64Decode(alphabet)), alphabet);
}

TEST(Base64, NoLineBreaksOnOutput) {
    const std::string encoded = Base64Encode(patternBytes(10000, 1));
    EXPECT_EQ(encoded.size(), (10000 + 2) / 3 * 4);
    EXPECT_EQ(encoded.find_first_of("\r\n "), std::string::npos);
}

TEST(Base64, RoundTripsEveryLengthUpTo300) {
    for (size_t n = 0; n <= 300; ++n) {
        const std::string data = patternBytes(n, static_cast<uint32_t>(n));
        const std::string encoded = Base64Encode(data);
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(Base64Decode(encoded), data) << "length " << n;
    }
}

TEST(Base64, SkipsCrLfSpaceAndTabAnywhere) {
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64Decode("\r\nZ m\t9\nv Y\r\nm F y \r\n"), "foobar");
    EXPECT_EQ(Base64Decode("Zm9vYg=\r\n="), "foob");
    EXPECT_EQ(Base64Decode("Zm9vYg==\r\n"), "foob");
    EXPECT_EQ(Base64Decode("Zm9vYmE=  \t\n"), "fooba");
    EXPECT_EQ(Base64Decode(" \r\n\t "), "");

    // MIME-style lines of 76 characters.
    const std::string data = patternBytes(5000, 2);
    const std::string encoded = Base64Encode(data);
    std::string wrapped;
    for (size_t i = 0; i < encoded.size(); i += 76) {
        wrapped += encoded.substr(i, 76) + "\r\n";
    }
    EXPECT_EQ(Base64Decode(wrapped), data);
    // And lines of an odd length, so breaks fall inside groups of four.
    std::string odd;
    for (size_t i = 0; i < encoded.size(); i += 37) {
        odd += encoded.substr(i, 37) + "\n";
    }
    EXPECT_EQ(Base64Decode(odd), data);
}

TEST(Base64, AcceptsMissingPadding) {
    EXPECT_EQ(Base64Decode("Zg"), "f");
    EXPECT_EQ(Base64Decode("Zm8"), "fo");
    EXPECT_EQ(Base64Decode("Zm9vYg"), "foob");
    EXPECT_EQ(Base64Decode("Zm9vYmE"), "fooba");
    EXPECT_EQ(Base64Decode("Zm9vYmE\r\n"), "fooba");
}

TEST(Base64, RejectsGarbage) {
    const std::vector<std::string> garbage = {
        "Zm9v!",        // a character outside the alphabet
        "Zm9v YmF-",    // the URL-safe alphabet is not ours
        "Zm9_",         //
        "Zm9v\x01",     // control character
        "Zm9v\vYmFy",   // vertical tab is not skipped
        std::string("Zm\0v", 4),  // NUL
        "Zm9v\x80YmFy",  // bytes over 0x7F
        "\xff\xfe",      //
        "Z",             // one character: no whole byte
        "Zm9vY",         // significant length mod 4 == 1
        "Zm9vYmFyZ",     //
        "Zm9vY===",      // fill after one character
        "=",             // fill alone
        "==",            //
        "====",          //
        "=Zm9v",         // fill first
        "Zm=9v",         // fill in the middle
        "Zm9v=",         // fill after a whole group
        "Zm9v====",      //
        "Zg=",           // fill that does not complete the group
        "Zg===",         // too much fill
        "Zm8==",         //
        "Zg==Zg==",      // data after the fill
        "Zg== x",        //
        "Zg==\r\nZm9v",  //
        "Zg==\r\n=",     //
    };
    for (const std::string& text : garbage) {
        EXPECT_EQ(Base64Decode(text), "") << "\"" << text << "\"";
    }
}

TEST(Base64, HostileInputsDoNotCrash) {
    const std::string alphabetAndMore =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \r\n\t";
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        const std::string bytes = patternBytes(seed % 200, seed);
        // Mostly alphabet characters, so that some inputs get far.
        std::string text;
        for (unsigned char b : bytes) {
            text.push_back(alphabetAndMore[b % alphabetAndMore.size()]);
        }
        const std::string decoded = Base64Decode(text);
        EXPECT_LE(decoded.size(), text.size() * 3 / 4 + 1);
        EXPECT_LE(Base64Decode(bytes).size(), bytes.size());
    }
}

TEST(Base64, LargeText) {
    // About the size of the largest data files' text (13 MB).
    const std::string data = patternBytes(10 << 20, 3);
    const std::string encoded = Base64Encode(data);
    EXPECT_EQ(encoded.size(), ((10u << 20) + 2) / 3 * 4);
    EXPECT_EQ(Base64Decode(encoded), data);
}

}  // namespace
