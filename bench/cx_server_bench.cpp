// The CX Server client's heaviest requests: building a CXWriteData, which
// carries the whole data set (the data-file text, enciphered as a
// distribution file, then framed, enciphered and encoded again), and decoding
// a CXReadData reply that brings such a data set back, at 10,000 and 25,000
// services, each beside its floor: zlib, AES and Base64 over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_services.h"
#include "crypto/cipher_runs.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "cxserver/cx_server_codec.h"
#include "cxserver/cx_server_codes.h"
#include "cxserver/cx_server_request.h"
#include "distribution/distribution_state.h"
#include "platform/crypto_engine.h"
#include "store/cxserver_settings.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

const char* const kPassword = "Correct Horse Battery";

void fillStore(int64_t services) {
    Module1::clearServiceStore();
    for (int64_t i = 1; i <= services; ++i) {
        Module1::appendService(
            bench::benchService(i, "Pw" + std::to_string(i * 7919 % 100000), 3786825600 - i * 60));
    }
}

void prepare(int64_t services) {
    static int64_t made = -1;
    if (made == services) return;
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = kPassword;
    Store::isVaultLoaded = true;
    fillStore(services);
    made = services;
}

// One layer of the floor: zlib, AES-CBC and Base64 of bytes.
std::string sealed(const std::string& bytes, const std::string& key) {
    platform::ZCompression z;
    platform::AES_CBC aes(key);
    return platform::Base64Encode(CommonModule::encryptRun(aes, z.CompressBytes(bytes)));
}

void BM_CXWriteDataBuild(benchmark::State& state) {
    prepare(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string request =
            CXServer::buildCXServerRequest(CXServer::CXWriteData, "127.0.0.1");
        bytes = request.size();
        benchmark::DoNotOptimize(request);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The same bytes through the primitives alone: the vault's services text
// sealed (zlib, AES, Base64), the data-file text that holds it sealed, AES
// and Base64 of its cipher for the distribution layer, then the request
// text sealed.
void BM_CXWriteDataFloor(benchmark::State& state) {
    prepare(state.range(0));
    const std::string text =
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kPassword);
    const std::string vaultText = CommonModule::decryptWithMasterKey(
        Store::coreVaultBlock, CommonModule::vaultKey(kPassword));
    if (vaultText.empty()) state.SkipWithError("no vault text");
    const std::string key(32, 'k');
    const std::string distributionKey(16, 'd');
    for (auto _ : state) {
        benchmark::DoNotOptimize(sealed(vaultText, key));
        const std::string inner = sealed(text, key);
        platform::AES_CBC outer(distributionKey);
        const std::string data =
            platform::Base64Encode(CommonModule::encryptRun(outer, platform::Base64Decode(inner)));
        benchmark::DoNotOptimize(sealed("<CXData>" + data + "</CXData>\r", key));
    }
}

// A reply of the whole data set, as the server would send it.
const std::string& readReplyBody(int64_t services) {
    static int64_t made = -1;
    static std::string body;
    if (made != services) {
        prepare(services);
        const std::string request =
            CXServer::buildCXServerRequest(CXServer::CXWriteData, "127.0.0.1");
        const std::string data =
            CommonModule::getTagValue(CXServer::decryptCXSCommand(request), "CXData");
        body = "<Data>" +
               CXServer::encryptCXSCommand(
                   CXServer::dictionaryToTaggedText({{"CXSCmdReply", "CXReadData"},
                                                     {"CXSTime", "3786825600"},
                                                     {"CXSStatus", "ReadSuccess"},
                                                     {"CXSData", data},
                                                     {"CXSWriteDate", "3786825600"},
                                                     {"CXSNextSyncPeriod", "60"}})) +
               "</Data>";
        made = services;
    }
    return body;
}

// What the reply handler does before it hands the data on: the encoded text
// cut out, decoded, and its fields read.
void BM_CXReadDataDecode(benchmark::State& state) {
    const std::string& body = readReplyBody(state.range(0));
    for (auto _ : state) {
        const size_t start = body.find("<Data>");
        const size_t end = body.find("</Data>");
        const std::string text =
            CXServer::decryptCXSCommand(body.substr(start + 6, end - start - 6));
        benchmark::DoNotOptimize(CXServer::replyField(text, "CXSCmdReply"));
        benchmark::DoNotOptimize(CXServer::replyField(text, "CXSStatus"));
        benchmark::DoNotOptimize(CXServer::replyField(text, "CXSData"));
        benchmark::DoNotOptimize(CXServer::replyField(text, "CXSNextSyncPeriod"));
    }
}

void BM_CXReadDataFloor(benchmark::State& state) {
    const std::string& body = readReplyBody(state.range(0));
    const std::string key = CXServer::buildCommandKey();
    const std::string encoded = body.substr(6, body.size() - 13);
    std::string base64 = encoded;
    for (char& c : base64)
        c = c == '-' ? '+' : c == '.' ? '/' : c;
    platform::AES_CBC aes(key);
    const std::string frame = CommonModule::decryptRun(aes, platform::Base64Decode(base64));
    const size_t size = static_cast<unsigned char>(frame[0]) |
                        static_cast<size_t>(static_cast<unsigned char>(frame[1])) << 8 |
                        static_cast<size_t>(static_cast<unsigned char>(frame[2])) << 16;
    for (auto _ : state) {
        platform::AES_CBC cipher(key);
        const std::string plain = CommonModule::decryptRun(cipher, platform::Base64Decode(base64));
        platform::ZCompression z;
        benchmark::DoNotOptimize(
            z.DecompressBytes(std::string_view(plain).substr(3, plain.size() - 3 - 31), size));
    }
}

}  // namespace

BENCHMARK(BM_CXWriteDataBuild)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CXWriteDataFloor)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CXReadDataDecode)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CXReadDataFloor)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
