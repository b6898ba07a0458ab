#include "transfer/import/imported_set_merge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "portable/change_lines.h"
#include "portable/portable_store.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/service_change_list.h"
#include "store/service_item_table.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "transfer/import/import_save.h"
#include "util/guard.h"

namespace Transfer {
namespace {

using Store::ServiceItemTable;

constexpr uint32_t kAbsent = ServiceItemTable::kAbsent;

double numberOf(std::string_view text) {
    const double value = fw::val(text);
    return std::isnan(value) ? 0 : value;
}

int32_t toInt32(double value) {
    value = std::trunc(value);
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// The loader drops a service whose user name or password is empty.
std::string_view orMarker(std::string_view value, std::string_view marker) {
    return value.empty() ? marker : value;
}

// One record of the set, its fields read where they stand.
struct SetRecord {
    const fw::TextDictionary& set;
    const ServiceItemTable::Positions& at;

    std::string_view operator[](Store::ServiceField field) const {
        return at[field] == kAbsent ? std::string_view() : set.valueAt(at[field]);
    }
};

// ensureCategory of the set's category texts, each text's result kept while
// the category list keeps its size: a set of thousands of services names a
// few hundred categories, and what ensureCategory gives a text it has seen
// is what it gave before, as long as the list has not changed.
class Categories {
public:
    // Valid until the next call: the caller copies it into a service, whose
    // text keeps its storage where it can.
    const std::string& of(std::string_view text) {
        if (Store::categoryList.size() != listSize_) known_.clear();
        const auto found = known_.find(text);
        if (found != known_.end()) return found->second;
        std::string category = Module1::ensureCategory(std::string(text), false);
        if (Store::categoryList.size() != listSize_) {
            known_.clear();
            listSize_ = Store::categoryList.size();
        }
        return known_.emplace(text, std::move(category)).first->second;
    }

private:
    // The texts are views into the set, which the merge does not let change.
    std::unordered_map<std::string_view, std::string> known_;
    size_t listSize_ = static_cast<size_t>(-1);
};

// Every field but the name, from the record into the service at j. Handlers
// that ran during a yield cannot make it write past an array's end.
void overwrite(size_t j, const SetRecord& record, Categories& categories, StoreJournal* journal) {
    using namespace Store;
    if (journal) journal->beforeOverwrite(j);
    serviceTypes.at(j) = record[kFieldType];
    serviceUsernames.at(j) = orMarker(record[kFieldUsername], "NoUsername");
    servicePasswords.at(j) = orMarker(record[kFieldPassword], "NoPassword");
    serviceNotes.at(j) = record[kFieldNotes];
    serviceCategories.at(j) = categories.of(record[kFieldCategory]);
    serviceSubCategories.at(j) = record[kFieldSubCategory];
    serviceWebAddresses.at(j) = record[kFieldWebAddress];
    serviceUpdateTimes.at(j) = record[kFieldUpdateTime];
    serviceUseCounts.at(j) = toInt32(numberOf(record[kFieldUseCount]));
    serviceLastUseTimes.at(j) = record[kFieldLastUseTime];
}

void append(std::string_view name, const SetRecord& record, Categories& categories) {
    using namespace Store;
    serviceNames.emplace_back(name);
    serviceTypes.emplace_back(record[kFieldType]);
    serviceUsernames.emplace_back(orMarker(record[kFieldUsername], "NoUsername"));
    servicePasswords.emplace_back(orMarker(record[kFieldPassword], "NoPassword"));
    serviceNotes.emplace_back(record[kFieldNotes]);
    serviceCategories.push_back(categories.of(record[kFieldCategory]));
    serviceSubCategories.emplace_back(record[kFieldSubCategory]);
    serviceWebAddresses.emplace_back(record[kFieldWebAddress]);
    serviceUpdateTimes.emplace_back(record[kFieldUpdateTime]);
    serviceUseCounts.push_back(toInt32(numberOf(record[kFieldUseCount])));
    serviceLastUseTimes.emplace_back(record[kFieldLastUseTime]);
}

}  // namespace

bool mergeImportedSetWhole(const fw::TextDictionary& set, ImportedSetCounts& counts,
                           const MergeTrace& trace, const char* label,
                           const std::function<void(const ImportedSetCounts&)>& afterMerge) {
    StoreJournal journal;
    const auto keepOnlyRecordsChecked = [&] {
        counts.added = 0;
        counts.updated = 0;
        counts.deletions = 0;
    };
    try {
        mergeImportedSet(set, counts, trace, MergeOptions{.yields = false, .journal = &journal});
        if (afterMerge) afterMerge(counts);
        // Every change of the merge has its line. Written before anything is
        // shown, so that a crash before the next edit cannot lose the import.
        if (!Store::ServiceChangeList.empty() && !saveImportOrUndo(journal)) {
            keepOnlyRecordsChecked();
            return false;
        }
    } catch (...) {
        journal.restore();
        keepOnlyRecordsChecked();
        Util::reportCurrentException(label, Util::ReportChannel::ShowMessage);
        return false;
    }
    return true;
}

void mergeImportedSet(const fw::TextDictionary& set, ImportedSetCounts& counts,
                      const MergeTrace& trace, MergeOptions options) {
    counts.added = 0;
    counts.updated = 0;
    counts.deletions = 0;
    Store::ServiceChangeList.clear();

    const int32_t announced = toInt32(numberOf(Portable::valueOf(set, "xServiceCountx")));
    // The set is read where its values stand, not copied: it must not change
    // while the merge runs. A handler that changed it during a yield ends the
    // merge rather than let it read moved values.
    const ServiceItemTable records = Portable::namedItems(set, Store::announcedItemCount(set));
    counts.recordsChecked = announced;
    const auto yield = [&] {
        if (!options.yields) return;
        fw::yieldToEventLoop();
        if (set.generation() != records.generation())
            throw std::runtime_error("The imported data changed during the merge.");
    };

    // One index of the names, letter case aside, for both sides: each name
    // of the set is hashed once and gives the last record that has it; each
    // local name is hashed once and looked up in it.
    struct Holder {
        uint32_t last;
        bool local = false;
    };
    std::vector<Holder> holders;
    holders.reserve(records.size());
    std::vector<uint32_t> nameAt(records.size(), kAbsent);
    using Index = fw::CIDictionary<uint32_t>;
    Index byName;
    byName.reserve(records.size());
    // The names lie far apart in memory, and so do their places in the
    // index: each is fetched some steps before it is needed, the name first,
    // then its index position, its entry and its key's bytes. Each name is
    // hashed once, where its index position is fetched: the set does not
    // change in between (a yield that changed it ends the merge).
    const auto setName = [&](size_t p) { return set.valueAt(records[p][Store::kFieldName]); };
    const auto nameEntry = [&](size_t p) { return &set.valueAt(records[p][Store::kFieldName]); };
    constexpr size_t kHashAhead = 8;
    std::array<Index::PreparedKey, kHashAhead> setKeys{};
    for (size_t p = 0; p < std::min(kHashAhead, records.size()); ++p)
        setKeys[p] = Index::prepare(setName(p));
    for (size_t p = 0; p < records.size(); ++p) {
        if (p + 32 < records.size()) __builtin_prefetch(nameEntry(p + 32));
        if (p + 16 < records.size()) __builtin_prefetch(setName(p + 16).data());
        const Index::PreparedKey key = setKeys[p % kHashAhead];
        if (p + kHashAhead < records.size()) {
            Index::PreparedKey& next = setKeys[p % kHashAhead];
            next = Index::prepare(setName(p + kHashAhead));
            byName.prefetch(next);
        }
        // A record without a name takes no part.
        if (!key.text.empty()) {
            const auto [at, added] = byName.insert(key, static_cast<uint32_t>(holders.size()));
            if (added) holders.push_back({});
            holders[*at].last = static_cast<uint32_t>(p);
            nameAt[p] = *at;
        }
        yield();
    }

    Categories categories;
    // One writer for the merge's change lines: it keeps the date text of
    // the day the last line fell on.
    Portable::ChangeLineWriter lines;
    // Local services first, each overwritten by a newer copy from the set.
    // The hints use only the names' hashes, taken some steps ahead: a
    // handler that runs during a yield may change a name, which then costs a
    // wasted hint, never a wrong lookup. A merge that never yields changes
    // no name in this pass, so its lookups use those hashes too.
    const auto localName = [](size_t j) -> const std::string& { return Store::serviceNames[j]; };
    // The names ahead, each hashed once for the hints and the lookup.
    constexpr size_t kAhead = 32;
    std::array<Index::PreparedKey, kAhead> ahead{};
    std::array<uint32_t, kAhead> hinted;
    hinted.fill(kAbsent);
    for (size_t j = 0; j < Store::serviceNames.size(); ++j) {
        const size_t size = Store::serviceNames.size();
        // This name's hash, taken kAhead steps ago, before its place is
        // reused for the name kAhead steps on.
        const Index::PreparedKey hashed = ahead[j % kAhead];
        if (j + 2 * kAhead < size) __builtin_prefetch(localName(j + 2 * kAhead).data());
        if (j + kAhead < size) {
            Index::PreparedKey& key = ahead[(j + kAhead) % kAhead];
            key = Index::prepare(localName(j + kAhead));
            byName.prefetch(key);
        }
        if (j + 24 < size) byName.prefetchEntry(ahead[(j + 24) % kAhead]);
        if (j + 16 < size) byName.prefetchKeyBytes(ahead[(j + 16) % kAhead]);
        if (j + 8 < size) {
            // The record that will be compared: its entries, then the bytes
            // of its update time. The lookup here is a hint only, made with
            // the hash taken ahead (the name may change meanwhile); the one
            // below decides.
            const uint32_t* hint = byName.find(ahead[(j + 8) % kAhead]);
            hinted[(j + 8) % kAhead] = hint ? holders[*hint].last : kAbsent;
            if (hint) {
                const ServiceItemTable::Positions& at = records[holders[*hint].last];
                for (const Store::ServiceField field : {Store::kFieldUpdateTime, Store::kFieldName})
                    if (at[field] != kAbsent) __builtin_prefetch(&set.valueAt(at[field]));
            }
            __builtin_prefetch(Store::serviceUpdateTimes[j + 8].data());
        }
        // A record may lack its update time (read as empty), which has no
        // position in the set.
        if (j + 7 < size && hinted[(j + 7) % kAhead] != kAbsent) {
            const SetRecord record{set, records[hinted[(j + 7) % kAhead]]};
            __builtin_prefetch(record[Store::kFieldUpdateTime].data());
        }
        const std::string& name = localName(j);
        const bool hashedAhead = !options.yields && j >= kAhead;
        const uint32_t* found =
            name.empty() ? nullptr : byName.find(hashedAhead ? hashed : Index::prepare(name));
        if (found) {
            Holder& holder = holders[*found];
            holder.local = true;
            const SetRecord record{set, records[holder.last]};
            const double mine = std::fabs(numberOf(Store::serviceUpdateTimes.at(j)));
            const double theirs = std::fabs(numberOf(record[Store::kFieldUpdateTime]));
            if (mine < theirs) {
                overwrite(j, record, categories, options.journal);
                if (trace) trace("Update Service Name: ", name);
                Store::ServiceChangeList.push_back(
                    lines.line("Service updated: ", Store::serviceCategories[j], name, theirs));
                ++counts.updated;
            }
        }
        yield();
    }

    // Then the names the store lacks, each from the last record that has it,
    // with room for just those.
    size_t toAdd = 0;
    for (const Holder& holder : holders)
        toAdd += !holder.local;
    Module1::reserveServiceRoom(toAdd);
    for (size_t p = 0; p < records.size(); ++p) {
        const uint32_t place = nameAt[p];
        if (place != kAbsent && holders[place].last == p && !holders[place].local) {
            const SetRecord record{set, records[p]};
            const std::string_view name = record[Store::kFieldName];
            append(name, record, categories);
            if (trace) trace("New Service Name: ", name);
            const double time = numberOf(record[Store::kFieldUpdateTime]);
            // A tombstone is kept, so that the deletion travels on, but it
            // is no service the user gains.
            const bool deletion = time < 0;
            Store::ServiceChangeList.push_back(lines.line(
                deletion ? "Service deleted: " : "Service added: ", Store::serviceCategories.back(),
                name, std::fabs(time)));
            ++(deletion ? counts.deletions : counts.added);
        }
        yield();
    }

    Module1::rebuildCategoryPopups();
    Module1::selectCategoryByText(Store::lastSelectedService);
}

}  // namespace Transfer
