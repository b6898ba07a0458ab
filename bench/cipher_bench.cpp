// The data-file cipher against its floor: zlib and AES alone on the same
// bytes, for name/value texts of 1 MB and 10 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"

namespace {

// A name/value text shaped like a data file's: one record per line ended by
// CR, keys numbered per service.
std::string nameValueText(size_t bytes) {
    std::string text;
    text.reserve(bytes + 128);
    // The size is tested before each service, not each record, so the text runs past the wanted
    // length by up to one service's four records.
    for (size_t i = 1; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += "xServiceName" + n + "x Service number " + n + "\r";
        text += "xServiceUsername" + n + "x user" + n + "@example.org\r";
        // The multiplier scatters the digits so that neighbouring passwords differ: service 12
        // gets p95028!Qz, and service 13 wraps past 100003 to p2944!Qz.
        text += "xServicePassword" + n + "x p" + std::to_string(i * 7919 % 100003) + "!Qz\r";
        text += "xServiceUpdateTime" + n + "x " + std::to_string(3786825600 + i) + "\r";
    }
    // Cuts the overshoot to the exact byte count, which can leave the last record broken off
    // without its CR.
    text.resize(bytes);
    return text;
}

// Both texts are built on the first call, whichever size is asked for, and then shared by
// reference. A size other than 1 gets the ten-megabyte text.
const std::string& textOfSize(int64_t megabytes) {
    static const std::string one = nameValueText(1'000'000);
    static const std::string ten = nameValueText(10'000'000);
    return megabytes == 1 ? one : ten;
}

void BM_encryptPreferences(benchmark::State& state) {
    const std::string& text = textOfSize(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CommonModule::encryptPreferences(text, true));
    // Throughput counts the plain text's bytes, not the compressed ones, so it compares directly
    // with the floor's.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_encryptFloor(benchmark::State& state) {
    const std::string& text = textOfSize(state.range(0));
    const std::string key = CommonModule::dataFileKey();
    for (auto _ : state) {
        // Compressor and cipher are made anew in each pass, so their setup counts towards the
        // floor; the key is built once, outside the timing.
        platform::ZCompression z;
        platform::AES_ECB aes(key);
        std::string out = aes.Encrypt(z.CompressBytes(text));
        out += aes.FinishEncrypt();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_decryptPreferences(benchmark::State& state) {
    const std::string& text = textOfSize(state.range(0));
    // Enciphered once before the loop, so that only the way back is timed.
    const std::string stored = CommonModule::encryptPreferences(text, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(CommonModule::decryptPreferences(stored, true));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_decryptFloor(benchmark::State& state) {
    const std::string& text = textOfSize(state.range(0));
    const std::string key = CommonModule::dataFileKey();
    platform::ZCompression z;
    platform::AES_ECB encryptor(key);
    // Built from the bare primitives because the loop undoes just these two steps, in reverse
    // order.
    std::string cipherText = encryptor.Encrypt(z.CompressBytes(text));
    cipherText += encryptor.FinishEncrypt();
    for (auto _ : state) {
        platform::AES_ECB aes(key);
        std::string compressed = aes.Decrypt(cipherText);
        compressed += aes.FinishDecrypt();
        platform::ZCompression inflater;
        benchmark::DoNotOptimize(inflater.DecompressBytes(compressed, text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_encryptPreferences)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_encryptFloor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decryptPreferences)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decryptFloor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Defines the program's main, so it can stand in only one of the source files linked together.
BENCHMARK_MAIN();
