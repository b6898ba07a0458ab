// Opening the auto-distribution window on 100 jobs and 500 categories, as
// Sync > Auto-Distribution does it (the table copied in, both lists built,
// the editor cleared, the window shown), beside its floor: the same two
// lists filled with their rows and nothing else. The opening must stay
// within twice the floor and under 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_application.h"

#include "mainwindow/menu_bar.h"
#include "distribution/auto_distribution_dialog.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/distribution_job_table.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

constexpr int kJobs = 100;
constexpr int kCategories = 500;

// The modal run shows the window and ends at once, as a user's Cancel would
// without the closing reset.
class ShowAndLeave final : public fw::Dialogs {
public:
    void runModal(fw::ui::Window& window) override {
        window.Show();
        window.Hide();
    }
    void messageBox(const std::string&) override {}
    std::optional<fw::FolderItem> chooseFileToOpen(const fw::FileDialogOptions&) override {
        return std::nullopt;
    }
    std::optional<fw::FolderItem> chooseFileToSave(const fw::FileDialogOptions&) override {
        return std::nullopt;
    }
    std::optional<fw::FolderItem> chooseFolder(const fw::FileDialogOptions&) override {
        return std::nullopt;
    }
};

std::string category(int i) {
    return "Category " + std::to_string(i);
}

void fillJobsAndCategories() {
    bench::application();
    Module1::clearServiceStore();
    Store::categoryList = {"All"};
    for (int i = 0; i < kCategories; ++i)
        Store::categoryList.push_back(category(i));
    Store::currentUserName = "Default";
    Login::masterPassword = "bench password";
    using namespace Distribution;
    for (auto* column : {&ImportExportName, &ImportExportType, &ImportExportEvery,
                         &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories})
        column->clear();
    for (int i = 0; i < kJobs; ++i) {
        const bool exporter = i % 2 == 0;
        ImportExportName.push_back("Job " + std::to_string(i));
        ImportExportType.push_back(exporter ? "Export" : "Import");
        ImportExportEvery.push_back(i % 3 ? "Every 60" : "OnEveryChange");
        ImportExportPassword.push_back("job password");
        ImportExportFilePathURL.push_back(exporter ? "" : "http://192.168.1.20/job.cxd");
        std::string categories;
        for (int c = i; c < i + 20; ++c)
            categories += (categories.empty() ? "" : fw::TAB) + category(c % kCategories);
        ImportExportCategories.push_back(exporter ? categories : "");
    }
}

void BM_AutoDistributionOpen(benchmark::State& state) {
    fillJobsAndCategories();
    bench::ProgramYield yield;
    ShowAndLeave leave;
    fw::Dialogs* previous = fw::setDialogs(&leave);
    Menu_ImplicitInstance();
    MainWindow& main = MainWindow_ImplicitInstance();
    for (auto _ : state) {
        main._SyncAutoDistribution_Action();
        benchmark::DoNotOptimize(AutoDistributionDialog_ImplicitInstance().ImporterExporterListBox);
    }
    fw::setDialogs(previous);
    Login::DialogOpen = false;
}
BENCHMARK(BM_AutoDistributionOpen)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The floor: the entry list's 100 rows of two cells and the category list's
// 500 ticked rows, written straight into the same window's lists.
void BM_AutoDistributionListsFloor(benchmark::State& state) {
    fillJobsAndCategories();
    bench::ProgramYield yield;
    AutoDistributionDialog& w = AutoDistributionDialog_ImplicitInstance();
    w.Show();
    for (auto _ : state) {
        w.ImporterExporterListBox.DeleteAllRows();
        for (size_t i = 0; i < Distribution::ImportExportName.size(); ++i)
            w.ImporterExporterListBox.AddRow(
                std::vector<std::string>{Distribution::ImportExportName[i], "Every 60 Minutes"});
        w.CategoryListBox.DeleteAllRows();
        for (size_t i = 1; i < Store::categoryList.size(); ++i) {
            w.CategoryListBox.AddRow(Store::categoryList[i]);
            const int row = w.CategoryListBox.ListCount() - 1;
            w.CategoryListBox.setCellType(row, 0, fw::ui::ListBox::CellType::CheckBox);
            w.CategoryListBox.setCellCheck(row, 0, true);
        }
        benchmark::DoNotOptimize(w.CategoryListBox);
    }
    w.Hide();
}
BENCHMARK(BM_AutoDistributionListsFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
