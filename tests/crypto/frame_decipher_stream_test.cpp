// The vault block read on a second thread gives, piece by piece, exactly the
// text decryptWithMasterKey gives, and nothing where that gives nothing.
#include "crypto/frame_decipher_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "cipher_test_support.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"

namespace {

using CommonModule::FrameDecipherStream;

const std::string kPassword = "Correct Horse";

// Records of many services: a vault that spans many of the stream's chunks.
std::string servicesText(int services) {
    // The numbers come from a fixed recurrence whose unsigned overflow wraps by definition, so the
    // text is the same in each run. Their irregularity keeps compression from shrinking the vault
    // to a few chunks.
    std::string text = "xMasterPasswordx " + kPassword + "\r";
    uint32_t x = 17;
    for (int i = 1; i <= services; ++i) {
        x = x * 1103515245u + 12345u;
        text += "xServiceName" + std::to_string(i) + "x Service " + std::to_string(x % 100000) +
                "\rxPassword" + std::to_string(i) + "x " + std::to_string(x) + "\r";
    }
    return text;
}

// Reads the stream to its end as a loader does, checking on the way that
// every start it gave out is the start of the text it ends with.
std::string readToTheEnd(const std::string& block, const std::string& key) {
    FrameDecipherStream stream(block, key);
    std::string seen;
    FrameDecipherStream::Known known;
    do {
        // Waits until more than the bytes already known are there or the reading has ended, so the
        // loop neither spins nor stops early. The first call passes the zero of a fresh Known.
        known = stream.waitBeyond(known.bytes);
        // Only the new part is copied; the last wait may report the end without further bytes.
        if (known.bytes > seen.size())
            seen.append(stream.storage().get() + seen.size(), known.bytes - seen.size());
    } while (!known.ended);
    // Returns before storage() is touched, since a reading that gave nothing need not have any
    // text to point to.
    if (known.bytes == 0) return {};
    EXPECT_EQ(seen.size(), known.bytes);
    return std::string(stream.storage().get(), known.bytes);
}

TEST(FrameDecipherStream, GivesWhatTheWholeReadingGives) {
    const std::string key = CommonModule::vaultKey(kPassword);
    const std::string large = servicesText(20'000);
    const std::string block = CommonModule::encryptWithMasterKey(large, kPassword);
    std::string withLineBreaks;
    // Breaks the block into lines of 76 characters, the last possibly shorter; the reader has to
    // skip the CR LF pairs.
    for (size_t at = 0; at < block.size(); at += 76)
        withLineBreaks += block.substr(at, 76) + "\r\n";
    std::string damagedMiddle = block;
    damagedMiddle[block.size() / 2] = damagedMiddle[block.size() / 2] == 'A' ? 'B' : 'A';
    std::string damagedEnd = block;
    // Base64 ends with at most two padding signs, so the third character from the end carries data
    // and changing it damages the last cipher bytes.
    damagedEnd[block.size() - 3] = damagedEnd[block.size() - 3] == 'A' ? 'B' : 'A';
    std::string foreignCharacter = block;
    // Placed near the end, so much of the block has been read before the bad character turns up;
    // the final result must nevertheless match the whole reading.
    foreignCharacter[block.size() - 100] = '*';
    struct Case {
        const char* what;
        std::string block;
        std::string key;
    };
    const Case cases[] = {
        {"a small vault", CommonModule::encryptWithMasterKey("xAx 1\r", kPassword), key},
        {"a vault of many chunks", block, key},
        {"a vault in lines of 76 characters", withLineBreaks, key},
        {"white space after the block", block + "\r\n  ", key},
        {"the wrong key", block, CommonModule::vaultKey("Wrong")},
        {"a block damaged in its middle", damagedMiddle, key},
        {"a block damaged at its end", damagedEnd, key},
        {"a character outside Base64 near the end", foreignCharacter, key},
        {"a block without its last groups", block.substr(0, block.size() - 8), key},
        {"the empty block", "", key},
        {"an empty text enciphered", CommonModule::encryptWithMasterKey("", kPassword), key},
        {"a frame under four bytes",
         platform::Base64Encode(
             cipher_test::run(platform::AES_ECB(key), "ab" + std::string(31, '\r'))),
         key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected value is computed by the whole reading, not written out, so the two readers
        // are held to the same answer even for damaged input.
        EXPECT_EQ(readToTheEnd(c.block, c.key), CommonModule::decryptWithMasterKey(c.block, c.key));
    }
    // Two readers that both returned nothing would agree in every case above; this shows that the
    // large vault is really read.
    EXPECT_EQ(readToTheEnd(block, key), large) << "the test's own vault reads back";
}

// A data-file layer read as a stream, and the vault block inside it read
// from that stream as it comes, give what the whole readings give.
TEST(FrameDecipherStream, ALayerAndTheVaultReadFromItGiveWhatTheWholeReadingsGive) {
    const std::string key = CommonModule::vaultKey(kPassword);
    const std::string block = CommonModule::encryptWithMasterKey(servicesText(20'000), kPassword);
    const std::string layerText = "xVersionx 2.0\rxCoreVaultx " + block + "\rxAfterx 1\r";
    const std::string layer = CommonModule::encryptPreferences(layerText, false);
    std::string damaged = layer;
    // Flips a single bit in the middle of the raw cipher bytes, leaving the length as it was.
    damaged[damaged.size() / 2] ^= 0x20;
    // Pointers are listed so that the trace below can tell the two inputs apart by address.
    for (const std::string* bytes : std::initializer_list<const std::string*>{&layer, &damaged}) {
        SCOPED_TRACE(bytes == &layer ? "a whole layer" : "a damaged layer");
        std::string older;
        const auto stream = CommonModule::streamPreferences(*bytes, false, older);
        ASSERT_TRUE(stream);
        // `older` stays empty because the layer is in the AES form and is delivered through the
        // stream.
        EXPECT_EQ(older, "");
        // The 12 is the length of "xCoreVaultx " with its trailing space, so `from` is the offset
        // of the block's first character in the layer's text.
        const size_t from = layerText.find("xCoreVaultx ") + 12;
        // Built before the outer stream has been waited for, so it may have to follow text that is
        // still being deciphered. It reads from `stream`, which must outlive it; being declared
        // later, it is destroyed first.
        FrameDecipherStream vault(*stream, from, key);
        FrameDecipherStream::Known known;
        // Waiting for the end here is enough: the text is taken from storage() afterwards, so the
        // pieces need no copying.
        while (!(known = stream->waitBeyond(known.bytes)).ended) {
        }
        const std::string whole = CommonModule::decryptPreferences(*bytes, false);
        EXPECT_EQ(std::string(stream->storage().get(), known.bytes), whole);
        FrameDecipherStream::Known inner;
        while (!(inner = vault.waitBeyond(inner.bytes)).ended) {
        }
        // With zero bytes an empty literal stands in for the storage pointer. When the layer as a
        // whole is unreadable, the vault inside it must come out empty too, even if its start had
        // already been read.
        EXPECT_EQ(std::string(inner.bytes ? vault.storage().get() : "", inner.bytes),
                  whole.empty() ? "" : CommonModule::decryptWithMasterKey(block, key));
        if (!whole.empty()) {
            // The block is read in place: its start points into the outer stream's storage and not
            // to a copy.
            EXPECT_EQ(vault.blockStart(), stream->storage().get() + from);
        }
    }
}

// Leaving the scope destroys a stream whose second thread may still be at work on a large vault,
// and that must neither hang nor crash. Passing means getting through the loop, as there is no
// expectation to fail.
TEST(FrameDecipherStream, ALoaderThatLeavesEarlyStopsTheReading) {
    const std::string block = CommonModule::encryptWithMasterKey(servicesText(50'000), kPassword);
    for (int i = 0; i < 20; ++i) {
        FrameDecipherStream stream(block, CommonModule::vaultKey(kPassword));
        // Even rounds leave after the first piece has arrived, odd rounds at once, when the thread
        // may hardly have started.
        if (i % 2 == 0) stream.waitBeyond(0);
    }
}

}  // namespace
