// The login's first open of the vault over 10,000 services in 200 categories,
// on the real windows: from the typed password (the login window's Enter) to
// the filled pickers of the main and floater windows. The vault's decipher
// and load are part of it (bench/store_bench.cpp has them alone); the rest is
// the category popups, one rebuild of the service list, the shown service's
// labels and the copy into the floater. The login window is shown in a real
// login, so its progress bar follows the load; the first benchmark keeps it
// hidden, as the earlier figures were measured.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "app/window_store_controls.h"
#include "bench_application.h"
#include "delivery/floater_window.h"
#include "framework/text_dictionary.h"
#include "login/login_flow.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/pref_dict.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

constexpr int kServices = 10000;
constexpr int kCategories = 200;
const char* const kPassword = "Correct Horse Battery";

// The data file's records as the open-document event leaves them: the outer
// records in prefDict, the vault block still enciphered.
struct OpenedDataFile {
    fw::TextDictionary outer;
    std::string coreVaultBlock;
};

const OpenedDataFile& openedDataFile(int services = kServices) {
    static std::map<int, OpenedDataFile> opened;
    if (const auto at = opened.find(services); at != opened.end()) return at->second;
    OpenedDataFile file;
    file.outer = [services] {
        bench::application();
        Store::installWindowStoreControls();
        CommonModule::setDefaultPreferences("Default");
        Login::masterPassword = kPassword;
        Module1::clearServiceStore();
        for (int i = 0; i < services; ++i) {
            ServiceRecordClass r;
            r.ServiceName = "Service " + std::to_string((i * 7919) % services) + " shop";
            r.ServiceCategory = "Category " + std::to_string(i % kCategories);
            r.ServiceUsername = "user" + std::to_string(i) + "@example.org";
            r.ServicePassword = "password" + std::to_string(i * 31);
            r.ServiceWebAddress = i % 3 ? "https://example.org/" + std::to_string(i) : "";
            r.ServiceSubCategory = i % 5 ? "" : "Sub/Level";
            r.ServiceUpdateTime = "3786825600";
            r.ServiceLastUseTime = "0";
            r.ServiceType = "Username/Password";
            Module1::appendService(r);
        }
        Store::isVaultLoaded = true;
        const std::string text =
            CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kPassword);
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        CommonModule::loadMasterData(text);
        // No news fetch on the way.
        Store::getNewsOnLaunch = false;
        Store::lastSelectedCategory = "All";
        return Store::prefDict;
    }();
    file.coreVaultBlock = Store::coreVaultBlock;
    return opened.emplace(services, std::move(file)).first->second;
}

// Back to the state the open-document event left: the vault not opened.
void reopen(const OpenedDataFile& file) {
    Store::prefDict = file.outer;
    Store::coreVaultBlock = file.coreVaultBlock;
    Store::isVaultLoaded = false;
}

void BM_LoginFirstOpen(benchmark::State& state) {
    const bench::ProgramYield yield;
    const OpenedDataFile& file = openedDataFile();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    MainWindow& main = MainWindow_ImplicitInstance();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    for (auto _ : state) {
        state.PauseTiming();
        reopen(file);
        Login::isUnlocked = false;
        login.MasterPasswordField.setText(kPassword);
        state.ResumeTiming();
        login.doEnterAction();
    }
    if (!Login::isUnlocked || Store::serviceNames.size() != size_t(kServices) ||
        main.ServiceMenu.ListCount() != kServices || floater.ServiceMenu.ListCount() != kServices)
        state.SkipWithError("the pickers were not filled");
}
BENCHMARK(BM_LoginFirstOpen)->Unit(benchmark::kMillisecond);

// The same open with the login window shown, as a person logs in: the load
// moves its progress bar.
void BM_LoginFirstOpenShown(benchmark::State& state) {
    const bench::ProgramYield yield;
    const int services = static_cast<int>(state.range(0));
    const OpenedDataFile& file = openedDataFile(services);
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    MainWindow& main = MainWindow_ImplicitInstance();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    bool shown = true;
    for (auto _ : state) {
        state.PauseTiming();
        reopen(file);
        Login::isUnlocked = false;
        login.MasterPasswordField.setText(kPassword);
        login.Show();
        shown = shown && login.Visible();
        state.ResumeTiming();
        login.doEnterAction();
    }
    if (!shown) {
        state.SkipWithError("the login window was not shown");
    } else if (!Login::isUnlocked || Store::serviceNames.size() != size_t(services) ||
               main.ServiceMenu.ListCount() != services ||
               floater.ServiceMenu.ListCount() != services) {
        state.SkipWithError("the pickers were not filled");
    }
}
BENCHMARK(BM_LoginFirstOpenShown)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The password check alone (the vault's decipher and load), so that the
// pickers' share is the difference.
void BM_LoginVaultOpenOnly(benchmark::State& state) {
    const OpenedDataFile& file = openedDataFile();
    for (auto _ : state) {
        state.PauseTiming();
        reopen(file);
        state.ResumeTiming();
        if (!Login::checkMasterPassword(kPassword).ok) {
            state.SkipWithError("no vault");
            break;
        }
    }
}
BENCHMARK(BM_LoginVaultOpenOnly)->Unit(benchmark::kMillisecond);

}  // namespace
