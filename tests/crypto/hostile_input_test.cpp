// Every reader of stored forms takes truncated, garbage and oversized input
// without crashing or reading out of bounds, and gives the empty text.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "support/recording_interaction.h"

namespace {

using namespace CommonModule;

// Draws from a seeded mt19937, whose sequence the C++ standard fixes, so the same n and seed give
// the same bytes on each run and a failing input can be made again.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(generator() & 0xFF);
    return out;
}

// The order matters, since a failure names an input by its index alone: 0 to 14 are the literals,
// 15 to 20 the cuts of a valid text, and from 21 on come three forms for each garbage length.
// Index 34, for example, is the base64 of the 16 random bytes (21 + 3 * 4 + 1).
std::vector<std::string> hostileInputs() {
    const std::string valid = encryptPreferences("xVersionx 2.0\r", true);
    std::vector<std::string> inputs = {
        "", "\r", "\r\n\r\n", "A", "AA", "AAA=", "====", "=", "****", "not base64 at all!",
        std::string("\0\0\0\0", 4), std::string("\xFF\xFF\xFF", 3),
        std::string("\xFF\xFF\xFF") + std::string(64, '\x00'),  // huge prefix, no stream
        std::string(100'000, 'A'), std::string(1'000'000, '\r'),
    };
    // Cuts of 1, 2, 5 and 17 also break the base64 groups of four; the last two leave half and
    // nearly all of a real text.
    for (size_t cut : {1ul, 2ul, 5ul, 17ul, valid.size() / 2, valid.size() - 2}) {
        inputs.push_back(valid.substr(0, cut));
    }
    // 7, 8 and 15, 16, 17 lie around the 8- and 16-byte boundaries.
    for (size_t n : {1ul, 7ul, 8ul, 15ul, 16ul, 17ul, 48ul, 1000ul, 65536ul}) {
        const std::string garbage = randomBytes(n, static_cast<unsigned>(n));
        inputs.push_back(garbage);
        inputs.push_back(platform::Base64Encode(garbage));
        inputs.push_back(platform::Base64Encode(garbage) + "\r");
    }
    return inputs;
}

struct Reader {
    const char* name;
    std::function<std::string(const std::string&)> read;
};

TEST(HostileInput, EveryReaderGivesTheEmptyTextQuietly) {
    testsupport::RecordingInteraction boxes;
    // Declared after boxes, so it is destroyed first, while the recorder still exists.
    testsupport::ScopedInteraction installed{boxes};
    const std::vector<Reader> readers = {
        {"decompressText", decompressText},
        {"decryptPreferences base64",
         [](const std::string& s) { return decryptPreferences(s, true); }},
        {"decryptPreferences raw",
         [](const std::string& s) { return decryptPreferences(s, false); }},
        {"decryptWithMasterKey",
         [](const std::string& s) { return decryptWithMasterKey(s, vaultKey("pw")); }},
        {"decryptImportExportPrefs",
         [](const std::string& s) { return decryptImportExportPrefs(s, "pw"); }},
        {"decryptCXServerPrefs", decryptCXServerPrefs},
        // The distribution layer checks nothing itself; the next layer must
        // find nothing in what it hands on.
        {"distribution then scheme A",
         [](const std::string& s) {
             return decryptPreferences(decryptForDistribution(s, "pw"), false);
         }},
    };
    const auto inputs = hostileInputs();
    for (const Reader& reader : readers) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            EXPECT_EQ(reader.read(inputs[i]), "") << reader.name << ", input " << i;
        }
    }
    // Checked once after all readers have run: a message shown by one of them fails here, without
    // its name.
    EXPECT_EQ(boxes.messages(), std::vector<std::string>{});
}

TEST(HostileInput, Base64DecodingOfGarbageNeverCrashes) {
    for (const std::string& input : hostileInputs()) {
        const std::string decoded = platform::Base64Decode(input);
        // Base64 turns four characters into at most three bytes, so a longer result would mean
        // bytes that the input did not hold.
        EXPECT_LE(decoded.size(), input.size());
    }
}

}  // namespace
