// The importers of File > Import on large files: 10,000 records of the own
// tab text (half of them named like stored services, of those a third
// newer, a third older, a third equal) into an account of 10,000, and a
// browser's bookmark file of 10,000 links (half of them held by stored
// bookmarks) into 10,000 services. Each is read from disk, read into
// records and applied, beside the floor of reading and splitting the same
// file. Each run starts from the account's services, restored outside the
// timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_application.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "framework/text_file_reader.h"
#include "per_floor.h"
#include "scratch_folder.h"
#include "store/category_list.h"
#include "store/service_change_list.h"
#include "store/service_store.h"
#include "store/store_snapshot.h"
#include "store/store_state.h"
#include "transfer/import/bookmark_import.h"
#include "transfer/import/bookmark_lines.h"
#include "transfer/import/text_import_apply.h"
#include "transfer/import/text_import_parsers.h"

namespace {

// Equals the number that fillStore and prepare count their times back from, so the import is later
// than every update time in the store and in the tab text.
const std::string kImportTime = "3786825600";

// The folder is created on the first call and kept until the program ends, so the writer in
// prepare and the later readers get the same path.
std::string scratchFolder() {
    static const bench::ScratchFolder folder("cx-text-import-bench");
    return folder.path();
}

// Stored services and tab text records both take their names from here; that is what makes the
// records numbered up to count meet a stored service.
std::string serviceName(int64_t i) {
    return "Online Account " + std::to_string(i) + " Portal";
}
// Does for the bookmark links what serviceName does for the records: the same number gives the
// same address in the store and in both files.
std::string address(int64_t i) {
    return "https://www.service" + std::to_string(i) + ".example.com/account/login";
}

// Services 1..count; the even ones are bookmarks of their address.
void fillStore(int64_t count) {
    Module1::clearServiceStore();
    Store::categoryList.clear();
    Module1::addBuiltInCategories();
    for (int64_t i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        ServiceRecordClass s;
        s.ServiceName = serviceName(i);
        s.ServiceType = "Username/Password";
        s.ServiceUsername = "firstname.lastname" + n + "@example-mail.org";
        // 7919 shares no factor with 100000, so the numbers stay distinct for i below 100000: i =
        // 13 gives 102947 and so "Mine2947". The tab text writes "File" before the same number, so
        // a record's password always differs from the stored one.
        s.ServicePassword = "Mine" + std::to_string(i * 7919 % 100000);
        s.ServiceNotes = "Customer number " + n + "\tSupport line +44 20 7946 0" + n;
        // Odd i leave only odd remainders of 200, so the store gets 100 client categories, "Client
        // 1 Accounts" to "Client 199 Accounts". The tab text also uses the even ones, which are
        // not created here.
        s.ServiceCategory =
            i % 2 == 0
                ? "Bookmark"
                : Module1::ensureCategory("Client " + std::to_string(i % 200) + " Accounts", false);
        s.ServiceWebAddress = address(i);
        // Steps of 60 leave room for the shift of 30 in prepare, which makes a record newer or
        // older without reaching a neighbour's time.
        s.ServiceUpdateTime = std::to_string(3786825600 - i * 60);
        s.ServiceUseCount = static_cast<int32_t>(i % 500);
        s.ServiceLastUseTime = std::to_string(3786825600 - i);
        Module1::appendService(s);
    }
}

// The account and both files, made once per size: the records and links
// numbered from count / 2 + 1, so that half of them meet stored ones.
const Store::StoreSnapshot& prepare(int64_t count) {
    // Only the latest size is kept. A call with another count rewrites the files and the snapshot,
    // so the returned reference then shows the new account. A call with the same count returns at
    // once and leaves the live store as the last run left it; callers that import must restore
    // first.
    static int64_t made = -1;
    static Store::StoreSnapshot account;
    if (made == count) return account;
    std::string tab = "CX data 12-31-23\r\r";
    std::string html =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
        "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks "
        "Menu</H1>\n\n<DL><p>\n";
    // For a count of 1000 this runs from 501 to 1500: 1000 entries, of which 501 to 1000 are also
    // in the store and 1001 to 1500 are new.
    for (int64_t i = count / 2 + 1; i <= count + count / 2; ++i) {
        const std::string n = std::to_string(i);
        int64_t time = 3786825600 - i * 60;
        // The stored time is the unshifted one. For i = 501 it is 3786795540 and the record says
        // 3786795570, newer; 502 divides with remainder 1 and becomes 30 older; 503 stays equal.
        if (i % 3 == 0) time += 30;
        if (i % 3 == 1) time -= 30;
        // Eleven fields parted by tabs, closed by a carriage return. The notes hold ">" where the
        // stored notes hold a tab, since a tab here would begin another field and shift those
        // after it.
        tab += "Client " + std::to_string(i % 200) + " Accounts\t" + serviceName(i) +
               "\tfirstname.lastname" + n + "@example-mail.org\tFile" +
               std::to_string(i * 7919 % 100000) + "\tUsername/Password\t" + address(i) + "\t" +
               std::to_string(time) + "\tCustomer number " + n + ">Support line\tPersonal/Main\t" +
               std::to_string(i % 500) + "\t" + std::to_string(3786825600 - i) + "\r";
        // A folder opens at remainder 1 and closes at remainder 0, so each holds 100 links. The
        // tags balance only if count / 2 is a multiple of 100, as with 1000, where the loop starts
        // at 501 and ends at 1500.
        if (i % 100 == 1)
            html += "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">Folder " + n +
                    "</H3>\n    <DL><p>\n";
        // The inline icon makes the lines long, which both the import and its floor have to read
        // through. The title carries an "&amp;" entity.
        html += "        <DT><A HREF=\"" + address(i) +
                "\" ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\" "
                "ICON=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/"
                "9hAAAAAXNSR0IArs4c6QAAAARnQU1BAACxjwv8YQUAAAAJcEhZcwAADsMAAA7DAcdvqGQAAA==\">"
                "Account " +
                n + " &amp; Login</A>\n";
        if (i % 100 == 0) html += "    </DL><p>\n";
    }
    html += "</DL>\n";
    fw::writeFileAtomically(fw::FolderItem(scratchFolder() + "/tab.txt"), tab);
    fw::writeFileAtomically(fw::FolderItem(scratchFolder() + "/bookmarks.html"), html);
    fillStore(count);
    // No earlier run\'s change lines come back with every restore.
    Store::ServiceChangeList.clear();
    // Must follow fillStore and the clearing of the change list, because this state is what each
    // restore brings back.
    account = Store::StoreSnapshot::take();
    made = count;
    return account;
}

fw::FolderItem tabFile() {
    return fw::FolderItem(scratchFolder() + "/tab.txt");
}
fw::FolderItem htmlFile() {
    return fw::FolderItem(scratchFolder() + "/bookmarks.html");
}

// Needs the file from prepare, and changes the live store, so a second call without a restore
// would meet its own records. Reading the file is part of the measured work.
Transfer::TextApplyResult importTabText() {
    const fw::TextFileRead read = fw::readTextFile(tabFile(), fw::ByteFallback::Windows1252);
    Transfer::ParsedTextImport parsed = Transfer::parseCXTabText(read.text, kImportTime);
    // A new journal for each import, dropped on return, so that none grows from run to run.
    Transfer::StoreJournal journal;
    return Transfer::applyTextImport(std::move(parsed.records), true, journal);
}

// Reads with the same fallback as importTabText, so that both spend the same on reading. The sum
// is returned to give the caller a result that depends on each split.
int64_t tabTextFloor() {
    const fw::TextFileRead read = fw::readTextFile(tabFile(), fw::ByteFallback::Windows1252);
    int64_t fields = 0;
    for (const std::string_view line : fw::splitLines(read.text))
        fields += static_cast<int64_t>(fw::splitFields(line, "\t").size());
    return fields;
}

// The import time enters when the links are applied, while the tab text import hands it to the
// parser.
Transfer::BookmarkApplyResult importBookmarks() {
    const fw::TextFileRead read = fw::readTextFile(htmlFile(), fw::ByteFallback::Windows1252);
    const Transfer::ParsedBookmarks parsed = Transfer::parseWebBookmarks(read.text);
    return Transfer::applyBookmarks(parsed.links, kImportTime);
}

int64_t bookmarkFloor() {
    const fw::TextFileRead read = fw::readTextFile(htmlFile(), fw::ByteFallback::Windows1252);
    int64_t links = 0;
    // The comparison adds 0 or 1, so a line counts once however many links it holds.
    for (const std::string_view line : fw::splitLines(read.text))
        links += fw::findCI(line, "<A HREF=") != std::string_view::npos;
    return links;
}

// An import and its floor in turns (see bench::timeInTurns).
template <class Import, class Floor>
void perFloor(benchmark::State& state, Import import, Floor floor) {
    // Lives until the function returns, so it covers both the preparation and the timed turns.
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    // Only the import changes the store, so the restore is handed over as a step of its own and
    // the floor does without one. The account reference stays valid because nothing here calls
    // prepare again.
    bench::timeInTurns(
        state, "import_per_floor", [&] { account.restore(); },
        [&] { benchmark::DoNotOptimize(import()); }, [&] { benchmark::DoNotOptimize(floor()); });
}

// The import and the floor must read the same file, or their ratio means nothing.
void BM_TabTextImportPerFloor(benchmark::State& state) {
    perFloor(state, importTabText, tabTextFloor);
}

void BM_BookmarkImportPerFloor(benchmark::State& state) {
    perFloor(state, importBookmarks, bookmarkFloor);
}

void BM_TabTextImport(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    Transfer::TextApplyResult result;
    for (auto _ : state) {
        // Without the restore, the second iteration would find the records of the first already
        // stored and add none.
        state.PauseTiming();
        account.restore();
        state.ResumeTiming();
        result = importTabText();
    }
    // The records above count are the new ones: 500 of 1000, 5000 of 10000. Only the last
    // iteration's result is checked.
    if (result.added != state.range(0) / 2) state.SkipWithError("wrong number added");
    state.counters["added"] = result.added;
    state.counters["updated"] = result.updated;
    state.SetComplexityN(state.range(0));
}

// Reading the file and splitting it into lines and fields.
void BM_TabTextImportFloor(benchmark::State& state) {
    // Called for the files alone; the floor never touches the store, so it needs no snapshot and
    // no pause.
    prepare(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tabTextFloor());
    state.SetComplexityN(state.range(0));
}

void BM_BookmarkImport(benchmark::State& state) {
    const bench::ProgramYield yield;
    const Store::StoreSnapshot& account = prepare(state.range(0));
    Transfer::BookmarkApplyResult result;
    for (auto _ : state) {
        state.PauseTiming();
        account.restore();
        state.ResumeTiming();
        result = importBookmarks();
    }
    // Each link must end up as added or as a duplicate, so the sum is the number of links. How
    // they divide is only reported.
    if (result.added + result.duplicates != state.range(0)) state.SkipWithError("links lost");
    state.counters["added"] = result.added;
    state.counters["duplicates"] = result.duplicates;
    state.SetComplexityN(state.range(0));
}

// Reading the file, splitting it into lines, and finding each line's link.
void BM_BookmarkImportFloor(benchmark::State& state) {
    prepare(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(bookmarkFloor());
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Both sizes are multiples of 200, which the halves and the folders of 100 links in prepare rely
// on. Going from one size to the other makes prepare build everything again.
BENCHMARK(BM_TabTextImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabTextImportFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookmarkImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookmarkImportFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabTextImportPerFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookmarkImportPerFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
