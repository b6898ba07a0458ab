// The online sync's upload as the runner builds it: the whole store's
// distribution text under the PIN's password, enciphered in both layers,
// then form-encoded with the account, at 10,000 and 25,000 services; beside
// the floor of a store save, zlib, AES and Base64 of the same two layers.
// The build and the floor run in turns, each timed on its own; the counter
// upload_per_floor is the median of the pairs' ratios (the aim: 1.5 at most).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_services.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "crypto/master_password_keys.h"
#include "distribution/pseudo_jobs.h"
#include "framework/http_socket.h"
#include "layer_floors.h"
#include "platform/crypto_engine.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

const char* const kPassword = "Correct Horse Battery";
const char* const kPin = "12, 345, 6789, 10111, 21314, 5161, 718, 19";

void prepare(int64_t services) {
    static int64_t made = -1;
    if (made == services) return;
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = kPassword;
    Store::isVaultLoaded = true;
    Module1::clearServiceStore();
    for (int64_t i = 1; i <= services; ++i) {
        Module1::appendService(bench::benchService(
            i, "Pw" + std::to_string(i * 7919 % 100000) + "#x!", 3786825600 - i * 60));
    }
    made = services;
}

std::string uploadBody() {
    Distribution::DistributionPassword = Distribution::numberListToHex(kPin);
    const std::string data = CommonModule::writeEncryptedFile(
        {}, CommonModule::buildDistributionNameValuePairs({}, Distribution::DistributionPassword),
        true);
    return fw::formEncoded(
        {{"myusername", "syncuser1"}, {"mypassword", "secret42"}, {"mydata", data}});
}

void BM_OnlineSyncUploadBuild(benchmark::State& state) {
    prepare(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string body = uploadBody();
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    if (Store::writtenServiceCount != state.range(0)) state.SkipWithError("services left out");
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_OnlineSyncUploadPerFloor(benchmark::State& state) {
    prepare(state.range(0));
    const bench::SaveFloor floor(kPassword);
    if (floor.inner.empty()) state.SkipWithError("no vault text");
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(uploadBody());
        const auto built = Clock::now();
        floor.run();
        const auto floored = Clock::now();
        ratios.push_back(std::chrono::duration<double>(built - start).count() /
                         std::chrono::duration<double>(floored - built).count());
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) state.counters["upload_per_floor"] = ratios[ratios.size() / 2];
}

}  // namespace

BENCHMARK(BM_OnlineSyncUploadBuild)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineSyncUploadPerFloor)
    ->Arg(10000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
