// The plain-text exports of 10,000 services in 200 categories (and 1,000,
// for the growth), each built from the store and written whole as the
// exporters write it, beside the floor of writing the same bytes the same
// way. The programs' yield handler is installed, as in the programs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "bench_application.h"
#include "bench_services.h"
#include "framework/folder_item.h"
#include "scratch_folder.h"
#include "store/category_list.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "transfer/text_exports.h"

namespace {

// The size last made is remembered, so repeated calls for one size, which the benchmark library
// makes while settling its iteration count, return at once; another size clears the store and
// fills it anew.
void fillStore(int64_t services) {
    static int64_t made = -1;
    if (made == services) return;
    Module1::clearServiceStore();
    // Assigned whole rather than appended to, so a refill for another size again ends with 205
    // categories, not 405.
    Store::categoryList = {"All", "Bookmark", "Textclip", "Unsorted", "CXDistribution"};
    for (int c = 0; c < 200; ++c)
        Store::categoryList.push_back("Client " + std::to_string(c) + " Accounts");
    for (int64_t i = 1; i <= services; ++i) {
        // For i = 13, 13 * 7919 is 102947, which leaves 2947 and gives "Pw2947!x"; 7919 shares no
        // factor with 100000, so no password repeats within 10,000 services.
        Module1::appendService(bench::benchService(
            i, "Pw" + std::to_string(i * 7919 % 100000) + "!x", 3786825600 - i * 60));
    }
    made = services;
}

const fw::FolderItem& target() {
    // The folder must be made before the file, whose path comes from it; both last until the
    // program ends, so every run overwrites one file.
    static const bench::ScratchFolder folder("cx-export-bench");
    static const fw::FolderItem file(folder.file("export.txt"));
    return file;
}

using Build = std::function<std::string()>;

// The order must match kFormatNames, and the count the loop in formatsAndSizes, since the
// benchmark's first argument indexes both arrays.
const Build kFormats[] = {
    [] { return Transfer::cxTabText("CX data 1-1-24"); },
    [] { return Transfer::printableText(); },
    [] { return Transfer::passwordWalletText(); },
    [] {
        return Transfer::customText({"Category", "Name", "Username", "Password", "Web Address",
                                     "Type", "Last Modified", "Notes", "Blank"});
    },
};
const char* const kFormatNames[] = {"CXTab", "Printable", "PasswordWallet", "Custom"};

void BM_Export(benchmark::State& state) {
    const bench::ProgramYield yield;
    fillStore(state.range(1));
    const Build& build = kFormats[state.range(0)];
    int64_t bytes = 0;
    for (auto _ : state) {
        const std::string text = build();
        fw::writeFileAtomically(target(), text);
        bytes = static_cast<int64_t>(text.size());
    }
    state.SetLabel(kFormatNames[state.range(0)]);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(state.range(1));
}

void BM_ExportFloor(benchmark::State& state) {
    const bench::ProgramYield yield;
    fillStore(state.range(1));
    // Built once, ahead of the loop, so that only the write is timed and the gap to BM_Export is
    // the cost of building the text.
    const std::string text = kFormats[state.range(0)]();
    for (auto _ : state)
        fw::writeFileAtomically(target(), text);
    state.SetLabel(kFormatNames[state.range(0)]);
    state.SetComplexityN(state.range(1));
}

void formatsAndSizes(benchmark::internal::Benchmark* b) {
    // The first argument picks the format, the second the number of services.
    for (int64_t format = 0; format < 4; ++format) {
        b->Args({format, 1000});
        b->Args({format, 10000});
    }
}

}  // namespace

BENCHMARK(BM_Export)->Apply(formatsAndSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFloor)->Apply(formatsAndSizes)->Unit(benchmark::kMillisecond);
