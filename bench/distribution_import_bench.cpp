// A folder importer's run over a distribution file of 10,000 services (200
// categories) into an account of 10,000, half of them shared (of those a
// third newer in the file, a third older, a third equal): the file read,
// its framing and creation time checked, both layers deciphered, its
// records and vault loaded, the password checked, the set merged in one step
// with the store's copy kept for a failure, and the report, with the
// programs' yield handler installed; beside the floor of its two deciphers
// (the distribution layer under the job's password, then the data layer).
// Each run starts from the account's services, an empty list of files seen
// and an empty portable store (the freeing of the file the run before loaded
// belongs to no import), all outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_application.h"
#include "bench_services.h"
#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "distribution/distribution_state.h"
#include "editing/distribution_hook.h"
#include "framework/folder_item.h"
#include "framework/text_dictionary.h"
#include "layer_floors.h"
#include "mainwindow/main_window.h"
#include "per_floor.h"
#include "scratch_folder.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "store/service_change_list.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_snapshot.h"
#include "store/store_state.h"
#include "store/stored_file.h"

namespace {

const char* const kJobPassword = "Shared Team Passphrase";

std::string scratchFile() {
    static const bench::ScratchFolder folder("cx-distribution-bench");
    return folder.file("share.cxd");
}

// The file (the other half shifted by half) and the account, made once per
// size.
const Store::StoreSnapshot& prepare(int64_t services) {
    static int64_t made = -1;
    static Store::StoreSnapshot account;
    if (made != services) {
        CommonModule::setDefaultPreferences("Default");
        Login::masterPassword = "Own Master Password";
        Store::isVaultLoaded = true;
        const int64_t half = services / 2;
        bench::fillMergeStore(half + 1, services + half, true);
        Distribution::DistributionPassword = kJobPassword;
        CommonModule::writeEncryptedFile(
            fw::FolderItem(scratchFile()),
            CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kJobPassword),
            true);
        bench::fillMergeStore(1, services, false);
        // No earlier run\'s change lines come back with every restore.
        Store::ServiceChangeList.clear();
        account = Store::StoreSnapshot::take();
        made = services;
    }
    return account;
}

// The account back, no file seen, the job's password, nothing loaded.
void startRun(const Store::StoreSnapshot& account) {
    account.restore();
    Distribution::ImportedTimestampList.clear();
    Distribution::DistributionPassword = kJobPassword;
    MainWindow_ImplicitInstance().PortablePrefName = fw::TextDictionary();
}

// The floor with the vault's decipher (see below), once.
void decipherWithVault(const fw::FolderItem& file, const std::string& key) {
    const std::string text = Store::readStoredFile(file).value_or("");
    const std::string outer = CommonModule::decryptForDistribution(text.substr(18), kJobPassword);
    const std::string plain = CommonModule::decryptPreferences(outer, false);
    const size_t at = plain.find("xCoreVaultx ");
    const size_t end = plain.find('\r', at);
    benchmark::DoNotOptimize(
        CommonModule::decryptWithMasterKey(plain.substr(at + 12, end - at - 12), key));
}

void BM_DistributionFileImport(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    MainWindow& main = MainWindow_ImplicitInstance();
    Distribution::CurrentJobName = "Share";
    for (auto _ : state) {
        state.PauseTiming();
        startRun(account);
        state.ResumeTiming();
        if (main.autoImportFolderItem(file, "", "Share") != "Success") {
            state.SkipWithError("the file did not import");
            break;
        }
    }
    // Half the file is new.
    if (Store::serviceNames.size() != static_cast<size_t>(state.range(0) * 3 / 2))
        state.SkipWithError("wrong number added");
    state.SetComplexityN(state.range(0));
}

void BM_DistributionFileImportFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    for (auto _ : state) {
        const std::string text = Store::readStoredFile(file).value_or("");
        const std::string outer =
            CommonModule::decryptForDistribution(text.substr(18), kJobPassword);
        benchmark::DoNotOptimize(CommonModule::decryptPreferences(outer, false));
    }
    state.SetComplexityN(state.range(0));
}

// The same and the third decipher the file's services need: the vault
// block, under the key of the job's password.
void BM_DistributionFileImportFloorWithVault(benchmark::State& state) {
    const bench::ProgramYield yield;
    prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    const std::string key = Module1::hashMasterPassword(kJobPassword);
    for (auto _ : state)
        decipherWithVault(file, key);
    state.SetComplexityN(state.range(0));
}

// The import and its floor in turns (see bench::timeInTurns), reported as
// the counter import_per_floor. An import that changed the store writes the
// data file before it ends, so its floor is the deciphers with the vault and
// the save's primitives over the merged store.
void BM_DistributionFileImportPerFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    const fw::FolderItem file(scratchFile());
    const std::string key = Module1::hashMasterPassword(kJobPassword);
    MainWindow& main = MainWindow_ImplicitInstance();
    Distribution::CurrentJobName = "Share";
    // The merged store, once, for the save's floor.
    startRun(account);
    if (main.autoImportFolderItem(file, "", "Share") != "Success") {
        state.SkipWithError("the file did not import");
        return;
    }
    const bench::SaveFloor save(Login::masterPassword);
    bench::timeInTurns(
        state, "import_per_floor", [&] { startRun(account); },
        [&] {
            if (main.autoImportFolderItem(file, "", "Share") != "Success")
                state.SkipWithError("the file did not import");
        },
        [&] {
            decipherWithVault(file, key);
            save.run();
        });
    if (Store::serviceNames.size() != static_cast<size_t>(state.range(0) * 3 / 2))
        state.SkipWithError("wrong number added");
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_DistributionFileImport)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DistributionFileImportFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DistributionFileImportFloorWithVault)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DistributionFileImportPerFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
