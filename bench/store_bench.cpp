// Opening and saving whole stores of 1,000, 10,000 and 25,000 services in
// 200 categories,
// beside the floor of the same run: Base64, AES and zlib alone on the same
// bytes (both layers: the data file and the vault block inside it).
//   open: read the file, decipher, parse into prefDict, load, open the vault,
//         with the programs' yield handler installed, into the empty store
//         of a start
//   open per floor: the two in turns, the median ratio of each pair
//   save: build the master store text, encipher, write the file
//   folder export: an exporter of every category writes its distribution
//         file, beside the save (run on every save by an "on change" job)
// And reading the deciphered text of a version-1.0 file of the first
// product generation (records in a fixed order, notes up to an end mark) of
// 4,000 and 16,000 services, beside the floor of one pass over its records.
// A service of this shape takes about 570 bytes of the vault's inner text,
// and the compression frame holds at most 16,777,215 bytes: some 29,000 such
// services fit in one data file, so 50,000 cannot be stored at all (the save
// is refused with "The data is too large to be stored").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_application.h"
#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "crypto/master_password_keys.h"
#include "distribution/job_runner.h"
#include "distribution/job_table.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "layer_floors.h"
#include "platform/crypto_engine.h"
#include "scratch_folder.h"
#include "store/data_file.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "store/name_value_text.h"
#include "store/pref_dict.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/vault.h"

namespace {

const char* const kPassword = "Correct Horse Battery";

// A store of realistic services: names, user names, passwords, web
// addresses and notes of a few lines, over a number of categories (a dozen
// common ones, then numbered client folders).
void fillStore(int64_t services, int64_t categoryCount) {
    static const char* const common[] = {"Work",   "Home",   "Banking", "Shopping",
                                         "Travel", "Social", "Email",   "Utilities",
                                         "Health", "Gaming", "News",    "Bookmark"};
    std::vector<std::string> categories;
    for (int64_t c = 0; c < categoryCount; ++c)
        categories.push_back(c < 12 ? std::string(common[c])
                                    : "Client " + std::to_string(c * 7 % 1000) + " Accounts");
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = kPassword;
    Login::recoveryQuestions = {"First pet?", "Town of birth?"};
    Login::recoveryAnswers = {"Rex", "Oslo"};
    uint64_t seed = 88172645463325252ull;
    auto next = [&] {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return seed;
    };
    const std::string alphabet =
        "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!#%&*+-=?@";
    for (int64_t i = 1; i <= services; ++i) {
        const std::string n = std::to_string(i);
        ServiceRecordClass s;
        s.ServiceName = "Online Account " + n + " Portal";
        s.ServiceType = "Username/Password";
        s.ServiceUsername = "firstname.lastname" + n + "@example-mail.org";
        for (int c = 0; c < 16; ++c)
            s.ServicePassword += alphabet[next() % alphabet.size()];
        s.ServiceNotes = "Customer number " + std::to_string(next() % 100000000) +
                         "\tSecurity question: favourite colour\tSupport line +44 20 " +
                         std::to_string(next() % 10000000) + "\tRenewed every year in March";
        s.ServiceCategory = categories[size_t(i % categoryCount)];
        s.ServiceSubCategory = i % 3 ? "Personal/Main" : "";
        s.ServiceWebAddress = "https://www.service" + n + ".example.com/account/login";
        s.ServiceUpdateTime = std::to_string(3786825600 - int64_t(next() % 100000000));
        s.ServiceUseCount = static_cast<int32_t>(next() % 500);
        s.ServiceLastUseTime = std::to_string(3786825600 - int64_t(next() % 1000000));
        Module1::appendService(s);
    }
}

std::string scratchFile() {
    static const bench::ScratchFolder folder("cx-store-bench");
    return folder.file("Prefs.txt");
}

std::string masterText() {
    return CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter,
                                                   Login::masterPassword);
}

// Writes the store's data file; false (reported) when nothing was written,
// so that no run opens a file another size left.
bool writeDataFile(benchmark::State& state, const fw::FolderItem& file) {
    if (!CommonModule::writeEncryptedFile(file, masterText(), false).empty()) return true;
    state.SkipWithError("the data file was not written");
    return false;
}

// Why an open found no vault, for its report: the file's text, the block
// in it (beside the one written), or the block under the key.
void reportNoVault(benchmark::State& state, const std::string& text, const std::string& written) {
    const std::string& read = Store::coreVaultBlock;
    const char* reason = text.empty()      ? "no vault: the data file read as no text"
                         : read.empty()    ? "no vault: the data file holds no vault block"
                         : read != written ? "no vault: the vault block read is not the one written"
                                           : "no vault: the vault block did not open under the key";
    state.SkipWithError(reason);
}

void BM_StoreOpen(benchmark::State& state) {
    const bench::ProgramYield yield;
    fillStore(state.range(0), state.range(1));
    Store::isVaultLoaded = true;
    const fw::FolderItem file(scratchFile());
    if (!writeDataFile(state, file)) return;
    const std::string written = Store::coreVaultBlock;
    const std::string key = Module1::hashMasterPassword(kPassword);
    for (auto _ : state) {
        // Each open starts where a start of the program does, with nothing
        // loaded: the freeing of a store already open (some 2 ms at 10,000
        // services) is paid only when one account's file replaces another's.
        state.PauseTiming();
        Module1::clearServiceStore();
        Store::prefDict.clear();
        state.ResumeTiming();
        const std::string text = CommonModule::readEncryptedFile(file);
        CommonModule::loadMasterNameValuePairs(text);
        CommonModule::loadMasterData(text);
        if (!CommonModule::openCoreVault(Store::coreVaultBlock, key)) {
            // Reported once; the loop is left, so that no next iteration
            // pauses the timer the report stopped.
            reportNoVault(state, text, written);
            break;
        }
    }
    if (!state.error_occurred() && Store::serviceNames.size() != size_t(state.range(0)))
        state.SkipWithError("lost services");
    state.SetComplexityN(state.range(0));
}

void BM_StoreOpenFloor(benchmark::State& state) {
    fillStore(state.range(0), state.range(1));
    Store::isVaultLoaded = true;
    const fw::FolderItem file(scratchFile());
    CommonModule::writeEncryptedFile(file, masterText(), false);
    const std::string dataKey = CommonModule::dataFileKey();
    const std::string vaultKey = Module1::hashMasterPassword(kPassword);
    const std::string vault = Store::coreVaultBlock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::decipherFloor(fw::readFile(file), dataKey));
        benchmark::DoNotOptimize(bench::decipherFloor(vault, vaultKey));
    }
    state.SetComplexityN(state.range(0));
}

// The open and its floor on the same file in turns, each timed on its own:
// the machine's load moves both figures by a half from minute to minute, and
// the median of the ratios of neighbouring pairs stays put. Reported as the
// counter open_per_floor; the time is that of a pair.
void BM_StoreOpenPerFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    fillStore(state.range(0), state.range(1));
    Store::isVaultLoaded = true;
    const fw::FolderItem file(scratchFile());
    if (!writeDataFile(state, file)) return;
    const std::string key = Module1::hashMasterPassword(kPassword);
    const std::string dataKey = CommonModule::dataFileKey();
    const std::string vault = Store::coreVaultBlock;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        Module1::clearServiceStore();
        Store::prefDict.clear();
        state.ResumeTiming();
        const auto start = Clock::now();
        const std::string text = CommonModule::readEncryptedFile(file);
        CommonModule::loadMasterNameValuePairs(text);
        CommonModule::loadMasterData(text);
        if (!CommonModule::openCoreVault(Store::coreVaultBlock, key)) {
            reportNoVault(state, text, vault);
            break;
        }
        const auto opened = Clock::now();
        benchmark::DoNotOptimize(bench::decipherFloor(fw::readFile(file), dataKey));
        benchmark::DoNotOptimize(bench::decipherFloor(vault, key));
        const auto floored = Clock::now();
        ratios.push_back(std::chrono::duration<double>(opened - start).count() /
                         std::chrono::duration<double>(floored - opened).count());
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) state.counters["open_per_floor"] = ratios[ratios.size() / 2];
    state.SetComplexityN(state.range(0));
}

void BM_StoreSave(benchmark::State& state) {
    fillStore(state.range(0), state.range(1));
    Store::isVaultLoaded = true;
    const fw::FolderItem file(scratchFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(CommonModule::writeEncryptedFile(file, masterText(), false));
    state.SetComplexityN(state.range(0));
}

void BM_StoreSaveFloor(benchmark::State& state) {
    fillStore(state.range(0), state.range(1));
    const bench::SaveFloor floor(kPassword);
    for (auto _ : state)
        floor.run();
    state.SetComplexityN(state.range(0));
}

// A folder exporter that carries every category of the store, as one "on
// change" runs after each save, and the save beside it.
struct ExportJob {
    explicit ExportJob(const std::string& file) {
        bench::application();
        // The store's categories, each once, in the order they first appear.
        std::string categories;
        std::vector<std::string> seen;
        for (const std::string& c : Store::serviceCategories) {
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            seen.push_back(c);
            categories += (categories.empty() ? "" : "\t") + c;
        }
        using namespace Distribution;
        ImportExportName = {"Team"};
        ImportExportType = {"Export"};
        ImportExportEvery = {"OnEveryChange"};
        ImportExportPassword = {"Team Password"};
        ImportExportFilePathURL = {fileLocationText(fw::FolderItem(file))};
        ImportExportCategories = {categories};
    }
    ~ExportJob() {
        using namespace Distribution;
        for (auto* column :
             {&ImportExportName, &ImportExportType, &ImportExportEvery, &ImportExportPassword,
              &ImportExportFilePathURL, &ImportExportCategories})
            column->clear();
    }
};

std::string exportFile() {
    return scratchFile().substr(0, scratchFile().size() - 9) + "Team.cxd";
}

void BM_FolderExport(benchmark::State& state) {
    fillStore(state.range(0), state.range(1));
    Store::isVaultLoaded = true;
    const ExportJob job(exportFile());
    for (auto _ : state)
        Distribution::runDistributionJobs(0, true, false);
    if (Store::writtenServiceCount != state.range(0)) state.SkipWithError("services left out");
    state.SetComplexityN(state.range(0));
}

// The export and the save in turns, each timed on its own; the counter
// export_per_save is the median of the pairs' ratios.
void BM_FolderExportPerSave(benchmark::State& state) {
    fillStore(state.range(0), state.range(1));
    Store::isVaultLoaded = true;
    const ExportJob job(exportFile());
    const fw::FolderItem file(scratchFile());
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        Distribution::runDistributionJobs(0, true, false);
        const auto exported = Clock::now();
        benchmark::DoNotOptimize(CommonModule::writeEncryptedFile(file, masterText(), false));
        const auto saved = Clock::now();
        ratios.push_back(std::chrono::duration<double>(exported - start).count() /
                         std::chrono::duration<double>(saved - exported).count());
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) state.counters["export_per_save"] = ratios[ratios.size() / 2];
}

// The text of a first-generation data file: credentials, two clues, the
// services with notes of a few lines, then the window records.
std::string version1Text(int64_t services) {
    std::string text =
        "xVersionx 1.0\rxMasterPasswordx Secret\rxMasterPasswordLastx Older\r"
        "xOnlineSyncUsernamex sync-user\rxOnlineSyncPasswordx sync-pw\r"
        "xOnlineEncryptSyncPasswordx 12345678\r"
        "xMasterQuestionCountx 2\rxMasterQuestionx Pet?\rxMasterAnswerx Rex\r"
        "xMasterQuestionx Town?\rxMasterAnswerx Oslo\r"
        "xServiceCountx " +
        std::to_string(services) + "\r";
    for (int64_t i = 1; i <= services; ++i) {
        const std::string n = std::to_string(i);
        text += "xServiceNamex Online Account " + n +
                " Portal\rxServiceTypeArrayx Username/Password\r"
                "xServiceUsernamex firstname.lastname" +
                n + "@example-mail.org\rxServicePasswordx q7#Lm2!vR9xT" + n +
                "\rxServiceNotesx Customer number " + n +
                "\r\nSecurity question: favourite colour\r\nSupport line +44 20 7946 0" + n +
                "\r\nxServiceNotesxEndx\r";
    }
    return text +
           "xMainWindowHorix 300\rxMainWindowVertx 310\rxAddWindowHorix 320\r"
           "xAddWindowVertx 330\rxMasterWindowHorix 340\rxMasterWindowVertx 350\r"
           "xMainWindowSmallx false\rxSkinNamex White Marble\r";
}

void BM_Version1SequentialRead(benchmark::State& state) {
    const std::string text = version1Text(state.range(0));
    for (auto _ : state) {
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        Store::readPrefsSequentially = true;
        CommonModule::loadMasterData(text);
    }
    if (Store::serviceNames.size() != size_t(state.range(0))) state.SkipWithError("lost services");
    state.SetComplexityN(state.range(0));
}

// One pass over the same text: each record found and split at its blank.
void BM_Version1SequentialReadFloor(benchmark::State& state) {
    const std::string text = version1Text(state.range(0));
    for (auto _ : state) {
        size_t records = 0;
        for (const std::string& line : fw::splitFields(text, "\r"))
            records += Store::splitRecordView(line).has_value();
        benchmark::DoNotOptimize(records);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_Version1SequentialRead)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Version1SequentialReadFloor)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StoreOpen)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Args({25000, 200})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StoreOpenFloor)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Args({25000, 200})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StoreOpenPerFloor)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Args({25000, 200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSave)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Args({25000, 200})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FolderExport)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FolderExportPerSave)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSaveFloor)
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Args({25000, 200})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
