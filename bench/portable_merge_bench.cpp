// The portable edition's merge with a desktop account: two stores of 10,000
// services, half of them shared (of those a third newer on each side, a third
// equal), merged in memory with the programs' yield handler installed,
// beside the floor of loading the two texts into their dictionaries (the
// portable edition's vault text into prefDict, the desktop account's into the
// portable store). The merge is measured alone: each run starts from fresh
// copies of the loaded dictionaries, made outside the timing, where the
// stores the run before merged are freed too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_application.h"
#include "bench_services.h"
#include "crypto/file_ciphers.h"
#include "login/master_password_keys.h"
#include "login/master_password_state.h"
#include "portable/portable_merge.h"
#include "portable/portable_store.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/pref_dict.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace {

const char* const kPassword = "Correct Horse Battery";

// The vault's inner text of a store of services first..last; a shared
// service is updated later on the desktop side (desktopNewer), earlier, or
// at the same time, by its number.
std::string storeText(int64_t first, int64_t last, bool desktopSide) {
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = kPassword;
    for (int64_t i = first; i <= last; ++i) {
        Module1::appendService(bench::benchService(
            i, (desktopSide ? "Desk" : "Port") + std::to_string(i * 7919 % 100000),
            bench::mergeSideTime(i, desktopSide)));
    }
    CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kPassword);
    return CommonModule::decryptWithMasterKey(Store::coreVaultBlock,
                                              Module1::hashMasterPassword(kPassword));
}

struct Texts {
    std::string running;
    std::string desktop;
};
const Texts& texts(int64_t services) {
    static int64_t made = -1;
    static Texts t;
    if (made != services) {
        const int64_t half = services / 2;
        t.running = storeText(1, services, false);
        t.desktop = storeText(half + 1, services + half, true);
        made = services;
    }
    return t;
}

void loadBoth(const Texts& t, fw::TextDictionary& desktop) {
    Store::prefDict.clear();
    CommonModule::loadMasterNameValuePairs(t.running);
    Portable::LoadResult result;
    Portable::loadNameValuePairs(desktop, t.desktop, kPassword, result);
}

void BM_PortableMerge(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Texts& t = texts(state.range(0));
    fw::TextDictionary loadedDesktop;
    loadBoth(t, loadedDesktop);
    const fw::TextDictionary loadedRunning = Store::prefDict;
    Portable::MergeDisplay hiddenSplash;
    int64_t changes = 0;
    fw::TextDictionary desktop;
    for (auto _ : state) {
        state.PauseTiming();
        Store::prefDict = loadedRunning;
        desktop = loadedDesktop;
        state.ResumeTiming();
        changes = Portable::mergeStores(Store::prefDict, desktop, hiddenSplash).total();
    }
    // Each side gains the other's half; a third of the shared ones go each way.
    if (changes < state.range(0)) state.SkipWithError("too few changes");
    state.counters["changes"] = static_cast<double>(changes);
    state.SetComplexityN(state.range(0));
}

void BM_PortableMergeFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Texts& t = texts(state.range(0));
    fw::TextDictionary desktop;
    for (auto _ : state)
        loadBoth(t, desktop);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_PortableMerge)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PortableMergeFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
