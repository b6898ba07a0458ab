// The crypto engine's block ciphers: AES (ECB, CBC) on FIPS-197 and NIST
// SP 800-38A, Blowfish on Eric Young's ECB set, then the shared framing:
// PKCS#7 fill, streaming, the failure contract and misuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/crypto_engine.h"
#include "platform/hex.h"

namespace {

using platform_test::patternBytes;

using platform::AES_CBC;
using platform::AES_ECB;
using platform::BlockCipher;
using platform::BlowfishECB;
using platform::CryptoError;
using platform_test::fromHex;
using platform_test::toHex;

// Runs one whole encryption: the full blocks Encrypt returns come first, then whatever
// FinishEncrypt adds. The finish call also closes the run, which is why tests can pass the same
// cipher in again. With padding off and an incomplete last block the CryptoError from
// FinishEncrypt passes through to the caller.
std::string encryptAll(BlockCipher& cipher, const std::string& plain) {
    std::string out = cipher.Encrypt(plain);
    out += cipher.FinishEncrypt();
    return out;
}

// Does not look at Failed(). On damaged input the result still holds the blocks Decrypt released
// before the failure showed, so a caller that cares has to ask the cipher afterwards.
std::string decryptAll(BlockCipher& cipher, const std::string& data) {
    std::string out = cipher.Decrypt(data);
    out += cipher.FinishDecrypt();
    return out;
}

// Feeds data in pieces of the given sizes, cycling through them.
std::string encryptInPieces(BlockCipher& cipher, const std::string& plain,
                            const std::vector<size_t>& pieces) {
    std::string out;
    size_t at = 0;
    // The list must not be empty, or the modulo divides by zero, and must hold a size above zero,
    // or the loop never ends. For 16 bytes and pieces {5, 7} the calls take 5, 7 and then the
    // remaining 4.
    for (size_t k = 0; at < plain.size(); ++k) {
        const size_t n = std::min(pieces[k % pieces.size()], plain.size() - at);
        out += cipher.Encrypt(plain.substr(at, n));
        at += n;
    }
    out += cipher.FinishEncrypt();
    return out;
}

// The counterpart of encryptInPieces, with the same demands on the piece list. Empty data makes no
// Decrypt call at all here, while decryptAll makes one with an empty string.
std::string decryptInPieces(BlockCipher& cipher, const std::string& data,
                            const std::vector<size_t>& pieces) {
    std::string out;
    size_t at = 0;
    for (size_t k = 0; at < data.size(); ++k) {
        const size_t n = std::min(pieces[k % pieces.size()], data.size() - at);
        out += cipher.Decrypt(data.substr(at, n));
        at += n;
    }
    out += cipher.FinishDecrypt();
    return out;
}


// ---------------------------------------------------------------------------
// AES known answers.

struct AesVector {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores only.
    const char* name;
    // In hex, like the texts below; its length picks the AES variant, 32 digits being 16 bytes and
    // AES-128.
    const char* key;
    const char* iv;  // nullptr for ECB
    const char* plain;
    const char* cipher;
};

// Four 16-byte blocks shared by all the SP 800-38A rows. The blanks only part the blocks for the
// reader, so fromHex has to pass over them.
const char* const kSp800Plain =
    "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710";

// Every text is a whole number of blocks, which the tests need because they run with padding off.
const AesVector kAesVectors[] = {
    // FIPS-197 appendix C.
    {"FIPS197_C1_AES128", "000102030405060708090a0b0c0d0e0f", nullptr,
     "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS197_C2_AES192", "000102030405060708090a0b0c0d0e0f1011121314151617", nullptr,
     "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS197_C3_AES256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     nullptr, "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    // NIST SP 800-38A appendix F.
    {"SP800_38A_F11_ECB_AES128", "2b7e151628aed2a6abf7158809cf4f3c", nullptr, kSp800Plain,
     "3ad77bb40d7a3660a89ecaf32466ef97 f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed030688 7b0c785e27e8ad3f8223207104725dd4"},
    {"SP800_38A_F13_ECB_AES192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", nullptr,
     kSp800Plain,
     "bd334f1d6e45f25ff712a214571fa5cc 974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e 9a4b41ba738d6c72fb16691603c18e0e"},
    {"SP800_38A_F15_ECB_AES256",
     "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", nullptr, kSp800Plain,
     "f3eed1bdb5d2a03c064b5a7e3db181f8 591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d 23304b7a39f9f3ff067d8d8f9e24ecc7"},
    {"SP800_38A_F21_CBC_AES128", "2b7e151628aed2a6abf7158809cf4f3c",
     "000102030405060708090a0b0c0d0e0f", kSp800Plain,
     "7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e22229516 3ff1caa1681fac09120eca307586e1a7"},
    {"SP800_38A_F23_CBC_AES192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "000102030405060708090a0b0c0d0e0f", kSp800Plain,
     "4f021db243bc633d7178183a9fa071e8 b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e0 08b0e27988598881d920a9e64f5615cd"},
    {"SP800_38A_F25_CBC_AES256",
     "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "000102030405060708090a0b0c0d0e0f", kSp800Plain,
     "f58c4c04d6e5f1ba779eabfb5f7bfbd6 9cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461 b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AesVector. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const AesVector& v, std::ostream* os) { *os << v.name; }

// The null IV alone selects the mode; the row's name plays no part. A CBC row therefore has to
// carry its IV, even an all-zero one.
std::unique_ptr<BlockCipher> makeAes(const AesVector& v) {
    if (v.iv == nullptr) {
        return std::make_unique<AES_ECB>(fromHex(v.key));
    }
    return std::make_unique<AES_CBC>(fromHex(v.key), fromHex(v.iv));
}

// Holds no state: each test builds its own cipher from the row.
class AesKnownAnswer : public ::testing::TestWithParam<AesVector> {};

TEST_P(AesKnownAnswer, EncryptsWithPaddingOff) {
    const AesVector& v = GetParam();
    auto cipher = makeAes(v);
    // With padding on, a further block of fill would follow and the output would be longer than
    // the published cipher text.
    cipher->SetPadding(false);
    EXPECT_EQ(toHex(encryptAll(*cipher, fromHex(v.plain))), toHex(fromHex(v.cipher)));
    EXPECT_FALSE(cipher->Failed());
}

TEST_P(AesKnownAnswer, DecryptsWithPaddingOff) {
    const AesVector& v = GetParam();
    auto cipher = makeAes(v);
    // The published plain texts do not end in PKCS#7 fill. The FIPS-197 one ends in ff, which
    // would claim 255 fill bytes, so FinishDecrypt would fail if padding were on.
    cipher->SetPadding(false);
    EXPECT_EQ(toHex(decryptAll(*cipher, fromHex(v.cipher))), toHex(fromHex(v.plain)));
    EXPECT_FALSE(cipher->Failed());
}

TEST_P(AesKnownAnswer, StreamsInOddPiecesWithPaddingOff) {
    const AesVector& v = GetParam();
    auto cipher = makeAes(v);
    cipher->SetPadding(false);
    // One object serves all ten runs, five piece lists in both directions, so bytes or chaining
    // state left over from one run would spoil the next. In {15, 1, 17} the first two pieces fill
    // a block exactly and the third crosses a boundary by one byte.
    for (const std::vector<size_t>& pieces :
         {std::vector<size_t>{1}, {3}, {5, 7}, {15, 1, 17}, {13, 29, 2}}) {
        EXPECT_EQ(toHex(encryptInPieces(*cipher, fromHex(v.plain), pieces)),
                  toHex(fromHex(v.cipher)));
        EXPECT_EQ(toHex(decryptInPieces(*cipher, fromHex(v.cipher), pieces)),
                  toHex(fromHex(v.plain)));
        EXPECT_FALSE(cipher->Failed());
    }
}

INSTANTIATE_TEST_SUITE_P(Published, AesKnownAnswer, ::testing::ValuesIn(kAesVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AesCbc, EmptyIvIsZeroIv) {
    const std::string key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    AES_CBC withEmpty(key);
    AES_CBC withZero(key, std::string(16, '\0'));
    // 77 bytes are four blocks and 13 bytes, so with the fill five blocks are compared and the
    // chaining after the first block is covered too.
    const std::string plain = patternBytes(77);
    EXPECT_EQ(encryptAll(withEmpty, plain), encryptAll(withZero, plain));
}

// CBC XORs the first plain block with the IV, and zeros change nothing, so the cipher sees the
// same input as in ECB. This holds for one block only: a second would be mixed with the first
// cipher block.
TEST(AesCbc, FirstBlockWithZeroIvIsEcb) {
    const std::string key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    AES_CBC cbc(key);
    AES_ECB ecb(key);
    cbc.SetPadding(false);
    ecb.SetPadding(false);
    const std::string block = fromHex("6bc1bee22e409f96e93d7e117393172a");
    EXPECT_EQ(encryptAll(cbc, block), encryptAll(ecb, block));
}

// ---------------------------------------------------------------------------
// Blowfish known answers (Eric Young's ECB set, 8-byte keys).

struct BlowfishVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

const BlowfishVector kBlowfishVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

TEST(BlowfishKnownAnswer, EricYoungEcbSet) {
    for (const BlowfishVector& v : kBlowfishVectors) {
        SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
        BlowfishECB cipher(fromHex(v.key));
        // Each row is a single 8-byte block; the fill would add a second that the table does not
        // have.
        cipher.SetPadding(false);
        // Both sides go through toHex, so the upper-case digits of the table do not matter and a
        // mismatch prints readably.
        EXPECT_EQ(toHex(encryptAll(cipher, fromHex(v.plain))), toHex(fromHex(v.cipher)));
        EXPECT_EQ(toHex(decryptAll(cipher, fromHex(v.cipher))), toHex(fromHex(v.plain)));
        EXPECT_FALSE(cipher.Failed());
    }
}

TEST(BlowfishKnownAnswer, AllBlocksOfTheSetInOneStream) {
    // One key over several blocks: ECB is the blocks one by one.
    const std::string key = fromHex("0123456789ABCDEF");
    std::string plain, expected;
    for (const BlowfishVector& v : kBlowfishVectors) {
        // A comparison of text, so a row with the same key in lower case would be passed over.
        if (std::string(v.key) == "0123456789ABCDEF") {
            plain += fromHex(v.plain);
            expected += fromHex(v.cipher);
        }
    }
    // Two rows have this key, 8 bytes each. The check keeps the test from passing on an empty
    // stream, and has to change if another row with the key is added.
    ASSERT_EQ(plain.size(), 16u);
    BlowfishECB cipher(key);
    cipher.SetPadding(false);
    EXPECT_EQ(toHex(encryptInPieces(cipher, plain, {3, 5})), toHex(expected));
    EXPECT_EQ(toHex(decryptInPieces(cipher, expected, {7})), toHex(plain));
}

// ---------------------------------------------------------------------------
// The framing, for every cipher.

struct CipherCase {
    const char* name;
    // A factory and not a cipher, because GoogleTest copies parameters and a unique_ptr cannot be
    // copied. Repeated calls have to give equal keys, since several tests compare the output of
    // two objects made from one row.
    std::function<std::unique_ptr<BlockCipher>()> make;
    size_t blockSize;
};

// Both CBC forms are here: one with an IV and one that leaves it out and so starts from zeros. The
// 4 and 56 byte Blowfish keys are the shortest and longest that BlowfishKeySizes expects to be
// accepted.
std::vector<CipherCase> allCiphers() {
    return {
        {"AES128_ECB", [] { return std::make_unique<AES_ECB>(patternBytes(16, 7)); }, 16},
        {"AES192_ECB", [] { return std::make_unique<AES_ECB>(patternBytes(24, 8)); }, 16},
        {"AES256_ECB", [] { return std::make_unique<AES_ECB>(patternBytes(32, 9)); }, 16},
        {"AES128_CBC",
         [] { return std::make_unique<AES_CBC>(patternBytes(16, 10), patternBytes(16, 11)); }, 16},
        {"AES256_CBC", [] { return std::make_unique<AES_CBC>(patternBytes(32, 12)); }, 16},
        {"Blowfish4", [] { return std::make_unique<BlowfishECB>(patternBytes(4, 13)); }, 8},
        {"Blowfish16", [] { return std::make_unique<BlowfishECB>(patternBytes(16, 14)); }, 8},
        {"Blowfish56", [] { return std::make_unique<BlowfishECB>(patternBytes(56, 15)); }, 8},
    };
}

void PrintTo(const CipherCase& c, std::ostream* os) { *os << c.name; }

class Framing : public ::testing::TestWithParam<CipherCase> {};

TEST_P(Framing, BlockSize) {
    // The other tests compute their lengths from the table's number, so this ties it to what the
    // cipher itself reports.
    EXPECT_EQ(GetParam().make()->BlockSize(), GetParam().blockSize);
}

TEST_P(Framing, Pkcs7RoundTripsOfLengths0To40) {
    const size_t bs = GetParam().blockSize;
    auto cipher = GetParam().make();
    for (size_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE("length " + std::to_string(n));
        const std::string plain = patternBytes(n, static_cast<uint32_t>(n + 100));
        const std::string sealed = encryptAll(*cipher, plain);
        // The fill is at least one byte, so an exact multiple grows by a whole block. For 16-byte
        // blocks, 15 bytes seal to 16 and 16 bytes seal to 32.
        EXPECT_EQ(sealed.size(), (n / bs + 1) * bs);
        EXPECT_EQ(decryptAll(*cipher, sealed), plain);
        EXPECT_FALSE(cipher->Failed());
    }
}

TEST_P(Framing, Pkcs7RoundTripsStreamedInOddPieces) {
    // The sizes lie around both block sizes: 7 and 9 for 8 bytes, 17, 31 and 33 for 16. The mixed
    // lists shift the boundaries from call to call.
    const std::vector<std::vector<size_t>> pieceSets = {
        {1}, {3}, {5}, {7}, {9}, {2, 11}, {17}, {13, 1, 3}, {31}, {33}};
    // Only ever encrypts in one call, so the streamed output is measured against an object that
    // has not streamed.
    auto reference = GetParam().make();
    auto cipher = GetParam().make();
    for (size_t n = 0; n <= 40; ++n) {
        const std::string plain = patternBytes(n, static_cast<uint32_t>(n + 200));
        const std::string oneShot = encryptAll(*reference, plain);
        for (const auto& pieces : pieceSets) {
            SCOPED_TRACE("length " + std::to_string(n) + " first piece " +
                         std::to_string(pieces[0]));
            EXPECT_EQ(encryptInPieces(*cipher, plain, pieces), oneShot);
            EXPECT_EQ(decryptInPieces(*cipher, oneShot, pieces), plain);
            EXPECT_FALSE(cipher->Failed());
        }
    }
}

TEST_P(Framing, EncryptReturnsWholeBlocksAndDecryptHoldsTheLastBack) {
    const size_t bs = GetParam().blockSize;
    auto cipher = GetParam().make();
    // These calls form one run and depend on their order: bs - 1 bytes wait in the cipher, the
    // single "y" completes the block, and the next call leaves 3 bytes waiting.
    EXPECT_EQ(cipher->Encrypt(std::string(bs - 1, 'x')).size(), 0u);
    EXPECT_EQ(cipher->Encrypt("y").size(), bs);
    EXPECT_EQ(cipher->Encrypt(std::string(2 * bs + 3, 'z')).size(), 2 * bs);
    const std::string rest = cipher->FinishEncrypt();
    EXPECT_EQ(rest.size(), bs);  // 3 bytes and 13 (or 5) of fill

    const std::string sealed = encryptAll(*cipher, std::string(2 * bs, 'q'));
    ASSERT_EQ(sealed.size(), 3 * bs);
    // With padding on, the cipher cannot tell whether a block is the last, and so holds fill,
    // until more data comes. Each later call therefore releases the block before it, and
    // FinishDecrypt strips the one still held.
    EXPECT_EQ(cipher->Decrypt(sealed.substr(0, bs)).size(), 0u);  // held back
    EXPECT_EQ(cipher->Decrypt(sealed.substr(bs, bs)).size(), bs);
    EXPECT_EQ(cipher->Decrypt(sealed.substr(2 * bs)).size(), bs);
    EXPECT_EQ(cipher->FinishDecrypt(), "");  // a whole block of fill
    EXPECT_FALSE(cipher->Failed());
}

TEST_P(Framing, FillIsPkcs7) {
    // Encrypting n bytes with the fill on is encrypting them with k bytes of
    // value k appended with the fill off.
    const size_t bs = GetParam().blockSize;
    auto padded = GetParam().make();
    auto raw = GetParam().make();
    // With the fill off this cipher takes the bytes appended by hand as plain data, and on
    // decrypting leaves them in place.
    raw->SetPadding(false);
    // Going to 2 * bs includes three exact multiples, 0, bs and 2 * bs, where the fill is a full
    // block. With bs = 8, n = 5 gives k = 3 and n = 8 gives k = 8.
    for (size_t n = 0; n <= 2 * bs; ++n) {
        SCOPED_TRACE("length " + std::to_string(n));
        const std::string plain = patternBytes(n, 300);
        const size_t k = bs - n % bs;
        EXPECT_EQ(encryptAll(*padded, plain),
                  encryptAll(*raw, plain + std::string(k, static_cast<char>(k))));
        // And decrypting with the fill off shows it.
        const std::string opened = decryptAll(*raw, encryptAll(*padded, plain));
        EXPECT_EQ(opened, plain + std::string(k, static_cast<char>(k)));
    }
}

TEST_P(Framing, EveryValidFillLengthIsStripped) {
    const size_t bs = GetParam().blockSize;
    auto raw = GetParam().make();
    raw->SetPadding(false);
    auto cipher = GetParam().make();
    for (size_t k = 1; k <= bs; ++k) {
        std::string block = patternBytes(bs - k, static_cast<uint32_t>(k));
        block.append(k, static_cast<char>(k));
        // The raw cipher seals hand-made fill as it stands. The block in front shows that only the
        // last one is stripped; at k = bs that last block is all fill and nothing of it comes
        // back.
        const std::string sealed = encryptAll(*raw, patternBytes(bs, 5) + block);
        EXPECT_EQ(decryptAll(*cipher, sealed), patternBytes(bs, 5) + block.substr(0, bs - k));
        EXPECT_FALSE(cipher->Failed());
    }
}

TEST_P(Framing, BadFillFailsQuietly) {
    const size_t bs = GetParam().blockSize;
    auto raw = GetParam().make();
    raw->SetPadding(false);
    std::vector<std::string> badLastBlocks;
    badLastBlocks.push_back(std::string(bs, '\0'));                           // fill byte 0
    badLastBlocks.push_back(std::string(bs, static_cast<char>(bs + 1)));      // longer than a block
    badLastBlocks.push_back(std::string(bs, static_cast<char>(0xFF)));        // far too long
    // The last byte claims three fill bytes but the middle one differs. In the next case it is the
    // first of the three, so looking only at the neighbour of the last byte would not do.
    badLastBlocks.push_back(std::string(bs - 3, 'a') + "\x03\x02\x03");       // inconsistent
    badLastBlocks.push_back(std::string(bs - 3, 'a') + "\x02\x03\x03");       // inconsistent
    // The last byte makes all bs bytes fill, so the check has to reach back to the very first byte
    // of the block.
    std::string allButFirst(bs, static_cast<char>(bs));
    allButFirst[0] = static_cast<char>(bs - 1);
    badLastBlocks.push_back(allButFirst);  // full-block fill with its first byte wrong
    // Starts at 2 because a fill of one byte has no other byte to disagree with it.
    for (size_t k = 2; k <= bs; ++k) {
        // Covers each fill byte but the last, which states the length. With bs = 8 and k = 3 the
        // positions are 5 and 6. Over all k that makes 28 blocks for 8-byte ciphers and 120 for
        // 16-byte ones.
        for (size_t wrong = bs - k; wrong < bs - 1; ++wrong) {
            std::string block = patternBytes(bs - k, 9);
            block.append(k, static_cast<char>(k));
            block[wrong] ^= 0x40;  // one fill byte off
            badLastBlocks.push_back(block);
        }
    }
    // Shared by all the bad blocks, so each failure must also leave the object fit for the next
    // run.
    auto cipher = GetParam().make();
    for (const std::string& last : badLastBlocks) {
        SCOPED_TRACE("last block " + toHex(last));
        const std::string sealed = encryptAll(*raw, patternBytes(2 * bs, 3) + last);
        std::string out;
        // Bad fill comes from the data, not from wrong use of the class, so it is reported through
        // Failed() and not by an exception. The first two blocks are already out by then, as only
        // the third was held back.
        ASSERT_NO_THROW(out = cipher->Decrypt(sealed));
        EXPECT_EQ(out, patternBytes(2 * bs, 3));  // what Decrypt gave stays given
        // A starting value other than "" proves that the empty string came from FinishDecrypt.
        std::string rest = "unset";
        ASSERT_NO_THROW(rest = cipher->FinishDecrypt());
        EXPECT_EQ(rest, "");
        EXPECT_TRUE(cipher->Failed());
    }
}

TEST_P(Framing, WrongLengthFailsQuietly) {
    const size_t bs = GetParam().blockSize;
    auto cipher = GetParam().make();
    // Seals to 4 * bs bytes. With bs = 8 the damaged lengths below are 31, 33, 1, 7 and 25, none a
    // multiple of the block size.
    const std::string sealed = encryptAll(*cipher, patternBytes(3 * bs + 2, 4));
    for (const std::string& damaged :
         {sealed.substr(0, sealed.size() - 1), sealed + "x", sealed.substr(0, 1),
          sealed.substr(0, bs - 1), sealed.substr(0, sealed.size() - bs + 1)}) {
        SCOPED_TRACE("length " + std::to_string(damaged.size()));
        std::string rest = "unset";
        // The return value is dropped on purpose: whole blocks may come out before the wrong
        // length can be known.
        ASSERT_NO_THROW(cipher->Decrypt(damaged));
        ASSERT_NO_THROW(rest = cipher->FinishDecrypt());
        EXPECT_EQ(rest, "");
        EXPECT_TRUE(cipher->Failed());
    }
}

TEST_P(Framing, EmptyCiphertextFails) {
    auto cipher = GetParam().make();
    // Padded data has at least one block even for an empty plain text, so no bytes at all is a
    // failure. It has to be one both without any Decrypt call and, below, after a call with an
    // empty string.
    EXPECT_EQ(cipher->FinishDecrypt(), "");
    EXPECT_TRUE(cipher->Failed());

    auto other = GetParam().make();
    EXPECT_EQ(other->Decrypt(""), "");
    EXPECT_EQ(other->FinishDecrypt(), "");
    EXPECT_TRUE(other->Failed());
}

TEST_P(Framing, FailedClearsWhenTheNextRunStarts) {
    auto cipher = GetParam().make();
    cipher->FinishDecrypt();
    ASSERT_TRUE(cipher->Failed());
    // An encrypting run has to clear the failure of a decrypting one; the second half shows the
    // same for a decrypting run.
    const std::string sealed = encryptAll(*cipher, "hello");
    EXPECT_FALSE(cipher->Failed());
    // Three bytes are no whole block for any of the ciphers, so this run is bound to fail.
    cipher->Decrypt("abc");
    cipher->FinishDecrypt();
    ASSERT_TRUE(cipher->Failed());
    EXPECT_EQ(decryptAll(*cipher, sealed), "hello");
    EXPECT_FALSE(cipher->Failed());
}

TEST_P(Framing, ObjectIsReusableAfterEachRun) {
    auto cipher = GetParam().make();
    auto fresh = GetParam().make();
    // 50 bytes leave 2 over for both block sizes, so a run that kept its remainder would change
    // the next one.
    const std::string plain = patternBytes(50, 6);
    const std::string first = encryptAll(*cipher, plain);
    EXPECT_EQ(encryptAll(*cipher, plain), first);  // CBC restarts from the IV
    EXPECT_EQ(encryptAll(*fresh, plain), first);
    EXPECT_EQ(decryptAll(*cipher, first), plain);
    EXPECT_EQ(decryptAll(*cipher, first), plain);
    // Encrypts once more after two decryptions, so chaining state from the other direction would
    // show here as well.
    EXPECT_EQ(encryptAll(*cipher, plain), first);
}

TEST_P(Framing, PaddingOffTakesWholeBlocksOnly) {
    const size_t bs = GetParam().blockSize;
    auto cipher = GetParam().make();
    cipher->SetPadding(false);
    // The empty input is a valid run of no blocks.
    EXPECT_EQ(encryptAll(*cipher, ""), "");
    // Unlike in EmptyCiphertextFails this is no error: without fill there need not be a last
    // block.
    EXPECT_EQ(decryptAll(*cipher, ""), "");
    EXPECT_FALSE(cipher->Failed());

    const std::string plain = patternBytes(3 * bs, 8);
    const std::string sealed = encryptAll(*cipher, plain);
    EXPECT_EQ(sealed.size(), plain.size());
    EXPECT_EQ(decryptAll(*cipher, sealed), plain);
    EXPECT_FALSE(cipher->Failed());

    // An incomplete final block: an error on decrypt, misuse on encrypt.
    EXPECT_EQ(cipher->Decrypt(sealed.substr(0, 2 * bs + 1)).size(), 2 * bs);
    // With padding off nothing is held back, so both whole blocks came out at once. The odd byte
    // counts as an error only here, where no more data can complete it.
    EXPECT_EQ(cipher->FinishDecrypt(), "");
    EXPECT_TRUE(cipher->Failed());

    cipher->Encrypt(plain.substr(0, bs + 1));
    // Encrypt accepts the odd byte, since more might follow; the exception comes when the run is
    // closed.
    EXPECT_THROW(cipher->FinishEncrypt(), CryptoError);
    // ...and the object is usable again afterwards.
    EXPECT_EQ(encryptAll(*cipher, plain), sealed);
}

TEST_P(Framing, MixingDirectionsInOneRunIsMisuse) {
    auto cipher = GetParam().make();
    // Opens an encrypting run although three bytes yield no block yet. The three calls that throw
    // must leave that run open, as FinishEncrypt then has to close it normally.
    cipher->Encrypt("abc");
    EXPECT_THROW(cipher->Decrypt("abc"), CryptoError);
    EXPECT_THROW(cipher->FinishDecrypt(), CryptoError);
    EXPECT_THROW(cipher->SetPadding(false), CryptoError);
    cipher->FinishEncrypt();
    cipher->Decrypt("abc");
    EXPECT_THROW(cipher->Encrypt("abc"), CryptoError);
    EXPECT_THROW(cipher->FinishEncrypt(), CryptoError);
    // This run fails, three bytes being no block, but it still ends, and that is what allows
    // SetPadding again.
    cipher->FinishDecrypt();
    EXPECT_NO_THROW(cipher->SetPadding(false));
}

TEST_P(Framing, LargeDataRoundTripsInPieces) {
    auto cipher = GetParam().make();
    // The 13 extra bytes leave a part block for both block sizes, and the piece sizes are mostly
    // odd so that calls and blocks stay out of step.
    const std::string plain = patternBytes((1 << 20) + 13, 77);
    const std::string sealed = encryptInPieces(*cipher, plain, {65536 + 5, 1, 100003});
    EXPECT_EQ(sealed, encryptAll(*cipher, plain));
    EXPECT_EQ(decryptInPieces(*cipher, sealed, {4097, 65535}), plain);
    EXPECT_FALSE(cipher->Failed());
}

TEST_P(Framing, GarbageCiphertextNeverThrows) {
    const size_t bs = GetParam().blockSize;
    auto cipher = GetParam().make();
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Lengths run from 0 to 4 * bs + 2, so both whole and broken block counts occur.
        const std::string junk = patternBytes(seed % (4 * bs + 3), seed);
        std::string out;
        ASSERT_NO_THROW(out = cipher->Decrypt(junk));
        ASSERT_NO_THROW(out += cipher->FinishDecrypt());
        // Junk can end in valid fill by chance, for instance a last byte of 1, so success is
        // allowed. At least one byte must then have been removed.
        if (!cipher->Failed()) {
            EXPECT_LT(out.size(), junk.size());  // a fill was stripped
        }
    }
}

// Each Framing test runs once per row, so a cipher added to allCiphers goes through all of them.
INSTANTIATE_TEST_SUITE_P(AllCiphers, Framing, ::testing::ValuesIn(allCiphers()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Misuse: sizes the ciphers do not take.

TEST(CipherMisuse, AesKeySizes) {
    // Holds the neighbours of the three accepted sizes, 15 and 17, 23 and 25, 31 and 33, and
    // larger multiples of 16 that must not pass either.
    for (size_t n : {0, 1, 8, 15, 17, 23, 25, 31, 33, 48, 64}) {
        SCOPED_TRACE("key size " + std::to_string(n));
        EXPECT_THROW(AES_ECB{std::string(n, 'k')}, CryptoError);
        EXPECT_THROW(AES_CBC{std::string(n, 'k')}, CryptoError);
    }
    for (size_t n : {16, 24, 32}) {
        EXPECT_NO_THROW(AES_ECB{std::string(n, 'k')});
        EXPECT_NO_THROW(AES_CBC{std::string(n, 'k')});
    }
}

TEST(CipherMisuse, CbcIvSizes) {
    const std::string key(16, 'k');
    // 32 is refused although it is a valid key size: the IV is one block whatever the key. Size 0
    // is left out because an empty IV stands for zeros, as checked below.
    for (size_t n : {1, 8, 15, 17, 32}) {
        SCOPED_TRACE("IV size " + std::to_string(n));
        EXPECT_THROW(AES_CBC(key, std::string(n, 'v')), CryptoError);
    }
    EXPECT_NO_THROW(AES_CBC(key, std::string()));
    EXPECT_NO_THROW(AES_CBC(key, std::string(16, 'v')));
}

TEST(CipherMisuse, BlowfishKeySizes) {
    // 3 and 57 lie just outside the accepted range of 4 to 56 bytes.
    for (size_t n : {0, 1, 3, 57, 72, 100}) {
        SCOPED_TRACE("key size " + std::to_string(n));
        EXPECT_THROW(BlowfishECB{std::string(n, 'k')}, CryptoError);
    }
    // 5 and 55 show that the key need not be a multiple of four bytes.
    for (size_t n : {4, 5, 8, 16, 32, 55, 56}) {
        EXPECT_NO_THROW(BlowfishECB{std::string(n, 'k')});
    }
}

}  // namespace
