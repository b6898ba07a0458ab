// The portable edition's merge with a desktop account: two stores of 10,000
// services, half of them shared (of those a third newer on each side, a third
// equal), merged in memory with the programs' yield handler installed,
// beside the floor of loading the two texts into their dictionaries (the
// portable edition's vault text into prefDict, the desktop account's into the
// portable store). The merge is measured alone and as the portable
// edition's login hands it the stores: each run starts, outside the timing,
// from fresh loads of both texts (the desktop load notes its keys, as the
// login's does) and the service store's fill from the running one, as the
// login's vault opener runs it; the stores and change lines of the run before
// are freed there too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_application.h"
#include "bench_services.h"
#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "per_floor.h"
#include "portable/portable_merge.h"
#include "portable/portable_store.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/pref_dict.h"
#include "store/service_change_list.h"
#include "store/service_store.h"
#include "store/session_state.h"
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

void loadDesktop(const Texts& t, fw::TextDictionary& desktop) {
    Portable::LoadResult result;
    Portable::loadNameValuePairs(desktop, t.desktop, kPassword, result);
}

void loadBoth(const Texts& t, fw::TextDictionary& desktop) {
    Store::prefDict.clear();
    CommonModule::loadMasterNameValuePairs(t.running);
    loadDesktop(t, desktop);
}

// The two stores as the login hands them to the merge: the running one
// loaded and read into the service store (the vault opener's fill), the
// desktop one just loaded.
class MergeStart {
public:
    explicit MergeStart(const Texts& t) : texts_(t) {}
    void restore(fw::TextDictionary& desktop) const {
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(texts_.running);
        Module1::fillServiceStoreFromPrefDict();
        loadDesktop(texts_, desktop);
        // The login's merge finds no change lines; the last run's are freed
        // here.
        Store::ServiceChangeList.clear();
    }

private:
    const Texts& texts_;
};

void BM_PortableMerge(benchmark::State& state) {
    const bench::ProgramYield yield;
    const MergeStart start(texts(state.range(0)));
    Portable::MergeDisplay hiddenSplash;
    int64_t changes = 0;
    fw::TextDictionary desktop;
    for (auto _ : state) {
        state.PauseTiming();
        start.restore(desktop);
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

// The merge and its floor in turns (see bench::timeInTurns), reported as the
// counter merge_per_floor.
void BM_PortableMergePerFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Texts& t = texts(state.range(0));
    const MergeStart start(t);
    Portable::MergeDisplay hiddenSplash;
    fw::TextDictionary desktop;
    fw::TextDictionary floorDesktop;
    bench::timeInTurns(
        state, "merge_per_floor", [&] { start.restore(desktop); },
        [&] {
            if (Portable::mergeStores(Store::prefDict, desktop, hiddenSplash).total() <
                state.range(0))
                state.SkipWithError("too few changes");
        },
        [&] { loadBoth(t, floorDesktop); });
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
BENCHMARK(BM_PortableMergePerFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
