// Cleaning the title of a large page: 1 MiB of text with the kinds of
// character the clean-up acts on (controls, underscores, the quote entity,
// runs of blanks, UTF-8), beside the floor of one copy of the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "editing/page_title.h"
#include "util/import_texts.h"

namespace {

// Repeats the eleven pieces in a fixed order, 77 bytes a round, so every run and every benchmark
// here works on the same bytes.
std::string largeTitle() {
    static const char* const pieces[] = {"Bank_of_Somewhere",
                                         "  ",
                                         "&#8217;s",
                                         "\t\r\n",
                                         "caf\xC3\xA9",
                                         "     ",
                                         "cr\xC3\xA8me \xE2\x80\x93 ",
                                         "\x01\x02",
                                         "Online Account Portal ",
                                         "_",
                                         " "};
    std::string text;
    for (size_t i = 0; text.size() < 1024 * 1024; ++i)
        text += pieces[i % std::size(pieces)];
    // The loop stops at the first piece to reach 1 MiB, here 1,048,584 bytes, so the last 8 are
    // cut. They are plain ASCII, but other pieces could leave a UTF-8 character split at the end.
    text.resize(1024 * 1024);
    return text;
}

void BM_CleanPageTitle(benchmark::State& state) {
    const std::string text = largeTitle();
    for (auto _ : state)
        benchmark::DoNotOptimize(Module1::cleanText(text));
    // The rate needs the total over all iterations, not the size of one text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_TitleOfLargePage(benchmark::State& state) {
    // Built before the loop, so the timing leaves out joining the strings. The tags add 41 bytes
    // to the title's 1 MiB.
    const std::string page = "<html><head><title>" + largeTitle() + "</title></head></html>";
    for (auto _ : state)
        benchmark::DoNotOptimize(Editing::titleOfPage(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_CleanPageTitleFloor(benchmark::State& state) {
    const std::string text = largeTitle();
    for (auto _ : state) {
        // Made anew in each iteration, so allocating and freeing the copy count towards the floor.
        std::string copy(text);
        // Without this the compiler could drop the unused copy.
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_CleanPageTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleOfLargePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanPageTitleFloor)->Unit(benchmark::kMillisecond);
