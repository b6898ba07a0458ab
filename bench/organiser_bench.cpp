// The service organiser over 10,000 services, 5,000 in "Bookmark" and 5,000
// in "Work", with "All" chosen: the opening (its category "Bookmark"), one
// keystroke in the search field, a change of category, a drop of 1,000
// services with its save, and the rename of the category of 5,000 with its
// rebuild and save. Beside them the floor, one case-blind pass and one sort
// over the same arrays, and one save of the data file alone. A keystroke
// must stay within a frame (16 ms); the rest within the floor and one save.
//
// A save swings with the machine's load by more than the rest of a change
// costs, so the drop and the rename also time, in turns with each change,
// one save alone and one floor pass, on the processor clock: `over_save_ms`
// is the median of the change's time less the saves' beside it, `save_ms`
// and `floor_ms` the medians of the save's and the floor's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_application.h"
#include "scratch_folder.h"

#include "app/window_store_controls.h"
#include "editing/service_changes.h"
#include "framework/text.h"
#include "organiser/organize_services_dialog.h"
#include "store/category_list.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

constexpr int kServices = 10000;

std::string name(int i) {
    return "Service " + std::to_string((i * 7919) % kServices) + " shop";
}

void fillStore() {
    bench::application();
    Store::installWindowStoreControls();
    Module1::clearServiceStore();
    Store::categoryList.clear();
    Module1::addBuiltInCategories();
    for (int i = 0; i < kServices; ++i) {
        ServiceRecordClass r;
        r.ServiceName = name(i);
        r.ServiceCategory = i % 2 ? "Work" : "Bookmark";
        r.ServiceUsername = "user" + std::to_string(i);
        r.ServicePassword = "password" + std::to_string(i);
        r.ServiceWebAddress = i % 3 ? "https://example.org/" + std::to_string(i) : "";
        r.ServiceSubCategory = i % 5 ? "" : "Level" + std::to_string(i % 40) + "/Second";
        r.ServiceUpdateTime = "3786825600";
        r.ServiceLastUseTime = "0";
        r.ServiceType = "Username/Password";
        Module1::appendService(r);
        Module1::ensureCategory(r.ServiceCategory, false);
    }
    static const bench::ScratchFolder folder("cx-organiser-bench");
    Store::accountPrefsFile = fw::FolderItem(folder.file("Prefs.txt"));
    Store::isVaultLoaded = true;
    Login::masterPassword = "bench password";
}

int rowOf(const fw::ui::ListBox& list, const std::string& text) {
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.List(row) == text) return row;
    return -1;
}

// The organiser as the opener leaves it, shown, with "All" chosen.
OrganizeServicesDialog& organiserOnAll() {
    fillStore();
    OrganizeServicesDialog& w = OrganizeServicesDialog_ImplicitInstance();
    w.rebuildCategoryListbox("Bookmark");
    if (!w.Visible()) w.Show();
    w.CategoryListbox.setListIndex(0);
    return w;
}

// One case-blind pass and one sort over the service names.
void floorPass() {
    std::vector<std::string> keys;
    keys.reserve(Store::serviceNames.size());
    for (const std::string& n : Store::serviceNames)
        keys.push_back(fw::foldCase(n));
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys);
}

// Times each timed change on the thread's processor clock (the other
// programs on the machine then move it less) and, with the benchmark's
// clock paused after it, one save alone and one floor pass. A change is set
// against the saves on either side of it, so that a drift of the saves over
// the run cancels; reports the medians of the change less the save and of
// the floor.
class OverSave {
public:
    void started() { start_ = now(); }
    // Called with the benchmark's clock running, right after the change.
    void ended(benchmark::State& state) {
        const double acted = now();
        state.PauseTiming();
        Editing::writeDataFile();
        const double saved = now();
        floorPass();
        const double floored = now();
        state.ResumeTiming();
        changes_.push_back(acted - start_);
        saves_.push_back(saved - acted);
        floors_.push_back(floored - saved);
    }
    void report(benchmark::State& state) {
        std::vector<double> over;
        for (size_t n = 0; n < changes_.size(); ++n) {
            const double save = n == 0 ? saves_[n] : (saves_[n - 1] + saves_[n]) / 2;
            over.push_back(changes_[n] - save);
        }
        state.counters["over_save_ms"] = median(over);
        state.counters["save_ms"] = median(saves_);
        state.counters["floor_ms"] = median(floors_);
    }

private:
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    static double median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double start_ = 0;
    std::vector<double> changes_, saves_, floors_;
};

void BM_OrganiserFloor(benchmark::State& state) {
    fillStore();
    for (auto _ : state)
        floorPass();
}
BENCHMARK(BM_OrganiserFloor)->Unit(benchmark::kMillisecond);

void BM_OrganiserSaveAlone(benchmark::State& state) {
    fillStore();
    for (auto _ : state)
        Editing::writeDataFile();
}
BENCHMARK(BM_OrganiserSaveAlone)->Unit(benchmark::kMillisecond);

void BM_OrganiserOpening(benchmark::State& state) {
    OrganizeServicesDialog& w = organiserOnAll();
    for (auto _ : state) {
        // The list showing other rows, as when the organiser was left on
        // another category: the opening lists its rows anew.
        state.PauseTiming();
        w.ServicesListbox.DeleteAllRows();
        state.ResumeTiming();
        w.rebuildCategoryListbox("Bookmark");
    }
    state.counters["rows"] = w.ServicesListbox.ListCount();
}
BENCHMARK(BM_OrganiserOpening)->Unit(benchmark::kMillisecond);

void BM_OrganiserSearchKeystroke(benchmark::State& state) {
    OrganizeServicesDialog& w = organiserOnAll();
    bool longer = false;
    for (auto _ : state) {
        // Every service starts with "S": each keystroke lists all 10,000,
        // anew (the rows shown before are others), not kept as they were.
        state.PauseTiming();
        w.ServicesListbox.DeleteAllRows();
        state.ResumeTiming();
        w.SearchEditField.setText(longer ? "Se" : "S");
        longer = !longer;
    }
    state.counters["rows"] = w.ServicesListbox.ListCount();
}
BENCHMARK(BM_OrganiserSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_OrganiserCategoryChange(benchmark::State& state) {
    OrganizeServicesDialog& w = organiserOnAll();
    const int work = rowOf(w.CategoryListbox, "Work");
    bool toWork = true;
    for (auto _ : state) {
        w.CategoryListbox.setListIndex(toWork ? work : 0);
        toWork = !toWork;
    }
}
BENCHMARK(BM_OrganiserCategoryChange)->Unit(benchmark::kMillisecond);

void BM_OrganiserDropThousand(benchmark::State& state) {
    OrganizeServicesDialog& w = organiserOnAll();
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "\t" + name(i * 2);
    const auto middleOf = [&](const std::string& category) {
        const QModelIndex index =
            w.CategoryListbox.view()->model()->index(rowOf(w.CategoryListbox, category), 0);
        const QPoint at = w.CategoryListbox.view()->viewport()->mapTo(
            w.CategoryListbox.widget(), w.CategoryListbox.view()->visualRect(index).center());
        fw::ui::DragItem drag(text, {});
        drag.setMouse(at.x(), at.y());
        return drag;
    };
    const fw::ui::DragItem toOther = middleOf("Unsorted");
    const fw::ui::DragItem back = middleOf("Bookmark");
    bool there = true;
    OverSave turns;
    for (auto _ : state) {
        turns.started();
        w.CategoryListbox_DropObject(there ? toOther : back, 0);
        turns.ended(state);
        there = !there;
    }
    turns.report(state);
}
BENCHMARK(BM_OrganiserDropThousand)->Unit(benchmark::kMillisecond);

void BM_OrganiserRenameCategory(benchmark::State& state) {
    OrganizeServicesDialog& w = organiserOnAll();
    Store::currentUserName = "Bench";
    std::string current = "Work";
    OverSave turns;
    for (auto _ : state) {
        const std::string next = current == "Work" ? "Office" : "Work";
        // The user's choice of the row comes before the rename.
        state.PauseTiming();
        const int row = rowOf(w.CategoryListbox, current);
        w.CategoryListbox.setListIndex(row);
        state.ResumeTiming();
        turns.started();
        // The edit as the cell leaves it: the old text, then the new one.
        w.CategoryListbox_CellGotFocus(row, 0);
        w.CategoryListbox.setCell(row, 0, next);
        w.CategoryListbox_CellLostFocus(row, 0);
        w.RebuildTimer.fire();
        turns.ended(state);
        current = next;
    }
    turns.report(state);
}
BENCHMARK(BM_OrganiserRenameCategory)->Unit(benchmark::kMillisecond);

}  // namespace
