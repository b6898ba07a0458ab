#include "portable/portable_merge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "framework/ascii_words.h"
#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "portable/item_keys.h"
#include "portable/name_index.h"
#include "portable/portable_store.h"
#include "store/service_change_list.h"
#include "store/service_item_table.h"
#include "store/store_state.h"
#include "util/guard.h"

namespace Portable {
namespace {

constexpr std::string_view kCountKey = "xServiceCountx";
constexpr size_t kName = 0;
constexpr size_t kCategory = 1;
constexpr size_t kUpdateTime = 7;
constexpr size_t kFieldCount = 11;
// The progress bar is redrawn at most this often, in ticks.
constexpr int64_t kProgressInterval = 10;

// The bytes of the eleven item keys' heads.
constexpr size_t kItemKeyBytes = [] {
    size_t bytes = 0;
    for (std::string_view field : kServiceFields)
        bytes += field.size();
    return bytes;
}();

double numberOf(std::string_view text) {
    const double value = fw::val(text);
    return std::isnan(value) ? 0 : value;
}

// Where the items' fields stand in their store (ServiceItemTable), read from
// it when needed: the merge writes only through setAt and setDeferred, which
// move no value's bytes, and never writes an item before its last read. A
// desktop item that a running item was copied over shows that item's fields
// from then on.
constexpr uint32_t kAbsent = Store::ServiceItemTable::kAbsent;

size_t digitsOf(int64_t n) {
    size_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// A hint that text is read soon: the cache lines of its first and its last
// byte (a store's texts are mostly shorter than two lines, and many cross
// one: fetching only the first left the merge waiting on the second).
inline void prefetchText(std::string_view text) {
    __builtin_prefetch(text.data());
    __builtin_prefetch(text.data() + text.size());
}

// How many items ahead of the one at hand the passes fetch entries and
// values (see Side::prefetchEntries): an item's work outlasts a wait on
// memory, so a few are enough.
constexpr size_t kEntriesAhead = 4;
constexpr size_t kValuesAhead = 2;

// The field a service appended stands for in a write.
constexpr uint8_t kAppendWrite = kFieldCount;

// One store's services as they stood before the merge changed anything,
// read in one pass over the store (a lookup per field would wait for memory
// each time), and its writes: to a key the store had, in place at once; to
// any other, in their order at the end, deferred, so that the store places
// them together and the first pass never waits for a placing.
struct Side {
    Side(fw::TextDictionary& store, const char* setLabel) : dict(store), label(setLabel) {}

    fw::TextDictionary& dict;
    const char* label;
    // By position: the items' fields, name, and the item whose fields an
    // item shows (kAbsent for its own).
    Store::ServiceItemTable items;
    std::vector<std::string_view> names;
    std::vector<uint32_t> shownBy;
    // By position: the name's place in the merge's index of names.
    std::vector<uint32_t> nameAt;
    // The side whose items this side's items may show.
    const Side* shows = nullptr;
    // The side whose items this side appends.
    const Side* other = nullptr;
    // The item count, raised by every service appended.
    int64_t count = 0;
    // The writes to keys the store did not have, in their order. A service
    // appended is one write that stands for the count's and its eleven
    // fields', whose values (views of the other side's item) are kept in
    // appended (an item appended is one neither pass writes, and neither
    // store's writes move or give back the bytes the views show).
    struct Write {
        int64_t number;
        std::string_view value;
        uint32_t item;
        uint8_t field;
    };
    std::vector<Write> pending;
    // The fields of each service appended, by the item of its write.
    std::vector<std::array<std::string_view, kFieldCount>> appended;
    // The keys the writes set, and their bytes at most.
    size_t pendingKeys = 0;
    size_t pendingKeyBytes = 0;

    // The items 1 to the stored count that have a name key. The loops never
    // run more often than the store has name keys: a damaged count above
    // them reads only the items that have one, and appends go after the
    // highest of those.
    void collect() {
        items = namedItems(dict, Store::announcedItemCount(dict));
        shownBy.assign(items.size(), kAbsent);
        names.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            names.push_back(dict.valueAt(items[i][kName]));
        count = items.dense() ? static_cast<int64_t>(items.size())
                              : (items.size() == 0 ? 0 : items.number(items.size() - 1));
    }

    // Field f of item i as the merge has left it.
    std::string_view value(size_t i, size_t f) const {
        if (shownBy[i] != kAbsent && f != kName) return shows->value(shownBy[i], f);
        const uint32_t position = items[i][f];
        return position == kAbsent ? std::string_view() : dict.valueAt(position);
    }

    // Hints that item i's fields are read or written soon (nothing for an
    // item past the last): first their entries, then, some items later when
    // those have come in, the bytes the merge reads (the update time, and
    // the name and category a change line shows; the others are passed on
    // as views, unread). The stores lie far apart in memory and are rarely
    // in the cache by the merge, so each item would wait on memory for its
    // entries and again for those bytes.
    void prefetchEntries(size_t i) const {
        if (i >= items.size()) return;
        for (const uint32_t position : items[i])
            if (position != kAbsent) __builtin_prefetch(&dict.valueAt(position));
    }
    void prefetchValues(size_t i) const {
        if (i >= items.size()) return;
        for (const size_t f : {kName, kCategory, kUpdateTime})
            if (const uint32_t position = items[i][f]; position != kAbsent)
                prefetchText(dict.valueAt(position));
    }

    // The labelled setter ("13", "15") of a field of item i: a failure is
    // told, and the merge goes on.
    void set(size_t i, size_t field, std::string_view value) {
        const uint32_t position = items[i][field];
        if (position == kAbsent) {
            pending.push_back({items.number(i), value, 0, static_cast<uint8_t>(field)});
            ++pendingKeys;
            pendingKeyBytes += kServiceFields[field].size() + 21;
            return;
        }
        Guarded(label, [&] { dict.setAtShared(position, value); });
    }
    // The other side's item i appended as number count + 1, the count key
    // first.
    void append(size_t i) {
        ++count;
        // The fields as the other side shows them now, which is what it
        // shows at the end too: neither pass writes an item it appends.
        // Read here, where the pass has just fetched the item's entries.
        std::array<std::string_view, kFieldCount>& values = appended.emplace_back();
        for (size_t f = 0; f < kFieldCount; ++f)
            values[f] = other->value(i, f);
        pending.push_back({count, {}, static_cast<uint32_t>(appended.size() - 1), kAppendWrite});
        pendingKeys += 1 + kFieldCount;
        pendingKeyBytes += kItemKeyBytes + kFieldCount * (digitsOf(count) + 1);
    }

    // Room for all the pending writes, so that the store's tables move at
    // most once.
    void makeRoom() {
        dict.reserve(dict.count() + pendingKeys);
        dict.reserveKeyBytes(pendingKeyBytes + kCountKey.size());
    }
    // The pending writes, deferred in their order: a labelled one's failure
    // is kept in failures, to be told by tellFailures once both stores are
    // written, any other failure passes to the merge. It touches this store
    // alone: the values are views taken before.
    void writePending(std::vector<std::exception_ptr>& failures) {
        const auto keepingFailure = [&](auto&& write) {
            try {
                write();
            } catch (...) {
                failures.push_back(std::current_exception());
            }
        };
        ItemKeys keys;
        int64_t built = 0;
        // Of the count's writes the last one's value stands, at the place
        // the first one gives the key: one write there leaves the same.
        bool countWritten = false;
        const std::string countText = std::to_string(count);
        for (size_t k = 0; k < pending.size(); ++k) {
            const Write& write = pending[k];
            if (built != write.number) {
                keys.build(write.number);
                built = write.number;
            }
            if (write.field != kAppendWrite) {
                const auto key = keys.prepared(write.field);
                keepingFailure([&] { dict.setDeferredShared(key, write.value); });
                continue;
            }
            if (!countWritten)
                keepingFailure(
                    [&] { dict.setDeferred(fw::TextDictionary::prepare(kCountKey), countText); });
            countWritten = true;
            for (size_t f = 0; f < kFieldCount; ++f)
                dict.setDeferredShared(keys.prepared(f), appended[write.item][f]);
        }
        pending.clear();
        appended.clear();
        pendingKeys = 0;
        pendingKeyBytes = 0;
    }
    // The keys writePending deferred, placed now, inside the merge, not at
    // some reader's later lookup. It touches this store alone.
    void placePending() const { dict.hasKey(kCountKey); }
    // The labelled writes' failures, told as the setter tells them.
    void tellFailures(const std::vector<std::exception_ptr>& failures) const {
        for (const std::exception_ptr& failure : failures)
            Guarded(label, [&] { std::rethrow_exception(failure); });
    }
};

// An update time's size, its sign (a tombstone's) aside.
struct UpdateTime {
    double seconds;
    bool tombstone;
};
UpdateTime updateTimeOf(std::string_view text) {
    const double value = numberOf(text);
    return {std::fabs(value), value < 0};
}

}  // namespace

void setMasterValue(fw::TextDictionary& running, std::string_view key, std::string_view value) {
    Guarded("13", [&] { running.set(key, value); });
}
void appendMasterValue(fw::TextDictionary& running, std::string_view key, std::string_view value) {
    running.set(key, value);
}
void setPortableValue(fw::TextDictionary& desktop, std::string_view key, std::string_view value) {
    Guarded("15", [&] { desktop.set(key, value); });
}
void appendPortableValue(fw::TextDictionary& desktop, std::string_view key,
                         std::string_view value) {
    desktop.set(key, value);
}

MergeCounts mergeStores(fw::TextDictionary& running, fw::TextDictionary& desktop,
                        MergeDisplay& display) {
    Store::ServiceChangeList.clear();
    MergeCounts counts;
    int64_t nextRefresh = 0;
    ChangeLineWriter lines;

    Side master(running, "13");
    master.collect();
    Side portable(desktop, "15");
    portable.shows = &master;
    portable.other = &master;
    master.other = &portable;
    portable.collect();
    // Every value either store is given shows its own bytes or the other's,
    // which each shares rather than copies (see Side::set and
    // Side::writePending): the merge itself makes no storage.
    running.shareStorageOf(desktop);
    desktop.shareStorageOf(running);

    // Both sides' names in one index, letter case aside: for each name the
    // last running and the last desktop position that has it, so that each
    // name is hashed and looked up once.
    struct Holders {
        uint32_t at[2] = {kAbsent, kAbsent};
    };
    std::vector<Holders> holders;
    holders.reserve(master.names.size() + portable.names.size());
    NameIndex byName(master.names.size() + portable.names.size());
    // The number of different names the side has.
    const auto addNames = [&](Side& side, size_t k) {
        size_t different = 0;
        const std::vector<std::string_view>& names = side.names;
        side.nameAt.reserve(names.size());
        // The names lie far apart in their store, and so do their slots in
        // the index: a name's bytes are fetched kBytesAhead names before it
        // is inserted, then it is hashed and its slot fetched kHashAhead
        // names before.
        constexpr size_t kBytesAhead = 12;
        constexpr size_t kHashAhead = 4;
        uint64_t hashes[kHashAhead] = {};
        const auto hashAhead = [&](size_t i) {
            if (i >= names.size()) return;
            hashes[i % kHashAhead] = NameIndex::hashOf(names[i]);
            byName.prefetch(hashes[i % kHashAhead]);
        };
        for (size_t i = 0; i < kHashAhead; ++i)
            hashAhead(i);
        for (size_t i = 0; i < names.size(); ++i) {
            if (i + kBytesAhead < names.size()) prefetchText(names[i + kBytesAhead]);
            const uint64_t hash = hashes[i % kHashAhead];
            hashAhead(i + kHashAhead);
            const auto [place, added] = byName.insert(names[i], hash);
            if (added) holders.emplace_back();
            if (holders[place].at[k] == kAbsent) ++different;
            holders[place].at[k] = static_cast<uint32_t>(i);
            side.nameAt.push_back(place);
            fw::yieldToEventLoop();
        }
        return different;
    };
    if (master.names.size() > addNames(master, 0))
        display.diagnostic("Duplicate MasterNameDict entry: syncMasterAndPortableServices(1)");
    if (portable.names.size() > addNames(portable, 1))
        display.diagnostic("Duplicate PortableNameDict entry: syncMasterAndPortableServices(2)");

    // Room for a line per item of either side, the most there can be.
    Store::ServiceChangeList.reserve(master.names.size() + portable.names.size());
    // Room for a service appended from each of the other side's items.
    master.pending.reserve(portable.names.size());
    portable.pending.reserve(master.names.size());
    master.appended.reserve(portable.names.size());
    portable.appended.reserve(master.names.size());

    if (display.splashVisible()) {
        display.setStatus("Syncing desktop and portable services...");
        display.setProgress(0);
    }

    const size_t masterNames = master.names.size();
    // The running item i + ahead and the desktop item of its name.
    const auto matchAhead = [&](size_t i, size_t ahead) {
        return i + ahead < masterNames ? holders[master.nameAt[i + ahead]].at[1] : kAbsent;
    };
    for (size_t i = 0; i < masterNames; ++i) {
        master.prefetchEntries(i + kEntriesAhead);
        master.prefetchValues(i + kValuesAhead);
        if (const uint32_t ahead = matchAhead(i, kEntriesAhead); ahead != kAbsent)
            portable.prefetchEntries(ahead);
        if (const uint32_t ahead = matchAhead(i, kValuesAhead); ahead != kAbsent)
            portable.prefetchValues(ahead);
        if (display.splashVisible() && fw::ticks() > nextRefresh) {
            nextRefresh = fw::ticks() + kProgressInterval;
            display.setProgress(static_cast<int>(100 * static_cast<int64_t>(i) /
                                                 static_cast<int64_t>(masterNames)));
        }
        const auto mine = [&](size_t f) { return master.value(i, f); };
        const uint32_t match = holders[master.nameAt[i]].at[1];
        if (match != kAbsent) {
            const size_t j = match;
            // The desktop item as this merge left it: a repeated running name
            // meets the version an earlier item of its name copied there.
            const auto theirs = [&](size_t f) { return portable.value(j, f); };
            const UpdateTime tm = updateTimeOf(mine(kUpdateTime));
            const UpdateTime tp = updateTimeOf(theirs(kUpdateTime));
            if (tm.seconds > tp.seconds) {
                display.diagnostic("ServiceUpdateTime: ", mine(kUpdateTime));
                display.diagnostic("MasterRecordDelete: ", tm.tombstone ? "true" : "false");
                for (size_t f = kCategory; f < kFieldCount; ++f)
                    portable.set(j, f, mine(f));
                portable.shownBy[j] = static_cast<uint32_t>(i);
                const std::string_view name = master.names[i];
                if (tm.tombstone) {
                    ++counts.portableDeleted;
                    display.diagnostic("Auto-Sync Deleted Portable Service Name: ", name);
                    Store::ServiceChangeList.push_back(lines.line(
                        "Portable service deleted: ", mine(kCategory), name, tm.seconds));
                } else {
                    ++counts.portableUpdated;
                    display.diagnostic("Auto-Sync Update Portable Service Name: ", name);
                    Store::ServiceChangeList.push_back(lines.line(
                        "Portable service updated: ", mine(kCategory), name, tm.seconds));
                }
            } else if (tp.seconds > tm.seconds) {
                for (size_t f = kCategory; f < kFieldCount; ++f)
                    master.set(i, f, theirs(f));
                const std::string_view name = portable.names[j];
                if (tp.tombstone) {
                    ++counts.desktopDeleted;
                    display.diagnostic("Auto-Sync Delete Master Service Name: ", name);
                    Store::ServiceChangeList.push_back(lines.line(
                        "Desktop service deleted: ", theirs(kCategory), name, tp.seconds));
                } else {
                    ++counts.desktopUpdated;
                    display.diagnostic("Auto-Sync Update Master Service Name: ", name);
                    Store::ServiceChangeList.push_back(lines.line(
                        "Desktop service updated: ", theirs(kCategory), name, tp.seconds));
                }
            }
        } else {
            const double updateTime = numberOf(mine(kUpdateTime));
            if (updateTime > 0) {
                portable.append(i);
                ++counts.portableAdded;
                display.diagnostic("Auto-Sync New Portable Service Name: ", mine(kName));
                Store::ServiceChangeList.push_back(lines.line(
                    "Portable service added: ", mine(kCategory), mine(kName), updateTime));
            }
        }
        fw::yieldToEventLoop();
    }

    // Whether desktop item j has no running item of its name.
    const auto desktopOnly = [&](size_t j) {
        return j < portable.names.size() && holders[portable.nameAt[j]].at[0] == kAbsent;
    };
    for (size_t j = 0; j < portable.names.size(); ++j) {
        if (desktopOnly(j + kEntriesAhead)) portable.prefetchEntries(j + kEntriesAhead);
        if (desktopOnly(j + kValuesAhead)) portable.prefetchValues(j + kValuesAhead);
        if (desktopOnly(j)) {
            // Never written by the first pass: only matched items were.
            const auto theirs = [&](size_t f) { return portable.value(j, f); };
            const double updateTime = numberOf(theirs(kUpdateTime));
            if (updateTime > 0) {
                master.append(j);
                ++counts.desktopAdded;
                display.diagnostic("Auto-Sync New Master Service Name: ", theirs(kName));
                Store::ServiceChangeList.push_back(lines.line(
                    "Desktop service added: ", theirs(kCategory), theirs(kName), updateTime));
            }
        }
        fw::yieldToEventLoop();
    }
    // Each store's writes to new keys, in the order the passes made them (no
    // key written in place is among them); the failures the writes tell are
    // told once both are done, the running store's first.
    master.makeRoom();
    portable.makeRoom();
    std::vector<std::exception_ptr> masterFailures, portableFailures;
    const auto tellFailures = [&] {
        master.tellFailures(masterFailures);
        portable.tellFailures(portableFailures);
    };
    try {
        master.writePending(masterFailures);
        master.placePending();
        portable.writePending(portableFailures);
        portable.placePending();
    } catch (...) {
        tellFailures();
        throw;
    }
    tellFailures();

    display.setProgress(100);
    if (display.splashVisible()) display.waitAndHideSplash();
    return counts;
}

}  // namespace Portable
