// The import of an encrypted data file of 10,000 services (200 categories)
// into an account of 10,000, half of them shared (of those a third newer in
// the file, a third older, a third equal): the file read and deciphered, its
// records loaded into the portable store, the password checked and the set
// merged, with the programs' yield handler installed, beside the floor of
// reading the same bytes (the file deciphered, the vault block deciphered).
// Each run starts from the account's services, restored outside the timing,
// and from an empty portable store: the freeing of the file loaded by the run
// before belongs to no import.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_application.h"
#include "bench_services.h"
#include "crypto/file_ciphers.h"
#include "crypto/frame_decipher_stream.h"
#include "crypto/master_password_keys.h"
#include "framework/folder_item.h"
#include "framework/text_dictionary.h"
#include "per_floor.h"
#include "portable/portable_store.h"
#include "scratch_folder.h"
#include "store/category_list.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/service_change_list.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_snapshot.h"
#include "store/store_state.h"
#include "store/stored_file.h"
#include "transfer/import/imported_set_merge.h"

namespace {

const char* const kPassword = "Correct Horse Battery";

std::string scratchFile() {
    static const bench::ScratchFolder folder("cx-import-bench");
    return folder.file("CX data.cxe");
}

// The file (the other half shifted by half) and the account, made once per
// size.
const Store::StoreSnapshot& prepare(int64_t services) {
    static int64_t made = -1;
    static Store::StoreSnapshot account;
    if (made != services) {
        CommonModule::setDefaultPreferences("Default");
        Login::masterPassword = kPassword;
        Store::isVaultLoaded = true;
        const int64_t half = services / 2;
        bench::fillMergeStore(half + 1, services + half, true);
        CommonModule::writeEncryptedFile(
            fw::FolderItem(scratchFile()),
            CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kPassword), false);
        bench::fillMergeStore(1, services, false);
        // No earlier run\'s change lines come back with every restore.
        Store::ServiceChangeList.clear();
        account = Store::StoreSnapshot::take();
        made = services;
    }
    return account;
}

// The file read and deciphered and its records loaded into the portable
// store, the vault's among them, as the import loads them (for reading): a
// file this large is read as a stream, its vault's stream started from it.
void loadFile(const fw::FolderItem& file, fw::TextDictionary& portableStore) {
    Portable::LoadResult result;
    std::string older;
    const auto layer =
        CommonModule::streamPreferences(Store::readStoredFile(file).value_or(""), true, older);
    if (layer) Portable::loadStreamedNameValuePairs(portableStore, *layer, kPassword, result);
}

// The whole import: the load, the password checked, the set merged. False
// (reported) when the password does not open the file.
bool importFile(benchmark::State& state, const fw::FolderItem& file,
                fw::TextDictionary& portableStore, Transfer::ImportedSetCounts& counts) {
    loadFile(file, portableStore);
    if (Portable::valueOf(portableStore, "xMasterPasswordx") != kPassword) {
        state.SkipWithError("the password does not open the file");
        return false;
    }
    Transfer::mergeImportedSet(portableStore, counts);
    return true;
}

// The floor: the same bytes read and deciphered, then the vault block.
void decipherWithVault(const fw::FolderItem& file, const std::string& key) {
    const std::string text = CommonModule::readEncryptedFile(file);
    const size_t at = text.find("xCoreVaultx ");
    const size_t end = text.find('\r', at);
    benchmark::DoNotOptimize(
        CommonModule::decryptWithMasterKey(text.substr(at + 12, end - at - 12), key));
}

void BM_CXDataImport(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    fw::TextDictionary portableStore;
    Transfer::ImportedSetCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        account.restore();
        portableStore = fw::TextDictionary();
        state.ResumeTiming();
        if (!importFile(state, file, portableStore, counts)) break;
    }
    // Half the file is new, a third of the shared half newer.
    if (!state.error_occurred() && counts.added != state.range(0) / 2)
        state.SkipWithError("wrong number added");
    state.counters["added"] = counts.added;
    state.counters["updated"] = counts.updated;
    state.SetComplexityN(state.range(0));
}

// The part before the merge: the file read and deciphered and its records
// loaded into the portable store, the vault's among them.
void BM_CXDataImportLoad(benchmark::State& state) {
    const bench::ProgramYield yield;
    prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    fw::TextDictionary portableStore;
    for (auto _ : state) {
        state.PauseTiming();
        portableStore = fw::TextDictionary();
        state.ResumeTiming();
        loadFile(file, portableStore);
    }
    state.SetComplexityN(state.range(0));
}

// The merge alone, from the loaded portable store.
void BM_CXDataImportMerge(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    fw::TextDictionary portableStore;
    loadFile(fw::FolderItem(scratchFile()), portableStore);
    portableStore.hasKey("xMasterPasswordx");
    Transfer::ImportedSetCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        account.restore();
        state.ResumeTiming();
        Transfer::mergeImportedSet(portableStore, counts);
    }
    if (counts.added != state.range(0) / 2) state.SkipWithError("wrong number added");
    state.SetComplexityN(state.range(0));
}

void BM_CXDataImportFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    const std::string key = Module1::hashMasterPassword(kPassword);
    for (auto _ : state)
        decipherWithVault(file, key);
    state.SetComplexityN(state.range(0));
}

// The import and its floor in turns (see bench::timeInTurns), reported as
// the counter import_per_floor.
void BM_CXDataImportPerFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    const std::string key = Module1::hashMasterPassword(kPassword);
    fw::TextDictionary portableStore;
    Transfer::ImportedSetCounts counts;
    bench::timeInTurns(
        state, "import_per_floor",
        [&] {
            account.restore();
            portableStore = fw::TextDictionary();
        },
        [&] { importFile(state, file, portableStore, counts); },
        [&] { decipherWithVault(file, key); });
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CXDataImport)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CXDataImportLoad)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CXDataImportMerge)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CXDataImportPerFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CXDataImportFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
