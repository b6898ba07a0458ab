// The service picker over 10,000 services in 200 categories, the floater's
// lists filled as after every login: one keystroke in the search field
// (filter, sort, refill of the service popup, the floater's selection, the
// shown service) and one change of category, beside the bare filter and sort
// over the same arrays. A keystroke must stay under 8 ms, half a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_application.h"

#include "app/window_store_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/service_filter.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace {

constexpr int kServices = 10000;
constexpr int kCategories = 200;

void fillPicker() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    bench::application();
    Store::installWindowStoreControls();
    Module1::clearServiceStore();
    Store::categoryList.clear();
    Module1::addBuiltInCategories();
    for (int i = 0; i < kServices; ++i) {
        ServiceRecordClass r;
        r.ServiceName = "Service " + std::to_string((i * 7919) % kServices) + " shop";
        r.ServiceCategory = "Category " + std::to_string(i % kCategories);
        r.ServiceUsername = "user" + std::to_string(i);
        r.ServicePassword = "password" + std::to_string(i);
        r.ServiceWebAddress = i % 3 ? "https://example.org/" + std::to_string(i) : "";
        r.ServiceSubCategory = i % 5 ? "" : "Sub/Level";
        r.ServiceUpdateTime = "3786825600";
        r.ServiceLastUseTime = "0";
        r.ServiceType = "Username/Password";
        Module1::appendService(r);
        Module1::ensureCategory(r.ServiceCategory, false);
    }
    Store::lastSelectedCategory = "All";
    Module1::rebuildCategoryPopups();
    MainWindow_ImplicitInstance().rebuildServiceMenu();
    // As after every login: the floater holds the same lists.
    MainWindow_ImplicitInstance().copyPopupsToFloater();
}

void BM_BareFilter(benchmark::State& state) {
    fillPicker();
    const Picker::ServiceFilter filter{"All", "S", "", ""};
    for (auto _ : state)
        benchmark::DoNotOptimize(Picker::listedServiceRows(filter));
}
BENCHMARK(BM_BareFilter)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
    fillPicker();
    MainWindow& w = MainWindow_ImplicitInstance();
    bool longer = false;
    for (auto _ : state) {
        // Every service starts with "S": each keystroke lists all 10,000.
        w.SearchEditField.setText(longer ? "Se" : "S");
        longer = !longer;
    }
    state.counters["rows"] = w.ServiceMenu.ListCount();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_CategoryChange(benchmark::State& state) {
    fillPicker();
    MainWindow& w = MainWindow_ImplicitInstance();
    w.SearchEditField.setText("");
    // Between "All" (10,000 rows) and one category (50 rows).
    const int one = w.CategoryPopupMenu.ListCount() - 1;
    bool toAll = false;
    for (auto _ : state) {
        w.CategoryPopupMenu_MouseDown();
        w.CategoryPopupMenu.setListIndex(toAll ? 0 : one);
        toAll = !toAll;
    }
}
BENCHMARK(BM_CategoryChange)->Unit(benchmark::kMillisecond);

}  // namespace
