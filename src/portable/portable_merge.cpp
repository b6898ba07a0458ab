#include "portable/portable_merge.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/clock.h"
#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "portable/portable_store.h"
#include "portable/store_items.h"
#include "store/service_change_list.h"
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

// The item keys of one number, built into one reused text.
class ItemKeys {
public:
    void build(int64_t n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        const std::string_view number(digits, static_cast<size_t>(end - digits));
        text_.clear();
        size_t starts[kFieldCount + 1];
        for (size_t f = 0; f < kFieldCount; ++f) {
            starts[f] = text_.size();
            text_.append(kServiceFields[f]).append(number).append("x");
        }
        starts[kFieldCount] = text_.size();
        const std::string_view all(text_);
        for (size_t f = 0; f < kFieldCount; ++f)
            keys_[f] = all.substr(starts[f], starts[f + 1] - starts[f]);
    }
    std::string_view operator[](size_t field) const { return keys_[field]; }

private:
    std::string text_;
    std::string_view keys_[kFieldCount];
};

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// One store's items (read once, before the merge changes anything) and its
// writes, handed to the store deferred so that it places them together.
struct Side : StoreItems {
    Side(fw::TextDictionary& store, const char* setLabel) : dict(store), label(setLabel) {}

    fw::TextDictionary& dict;
    const char* label;

    void collect() { StoreItems::collect(dict); }

    // The labelled setter ("13", "15"): a failure is told, and the merge goes
    // on.
    void set(std::string_view key, std::string_view value) {
        Guarded(label, [&] { dict.setDeferred(fw::TextDictionary::prepare(key), value); });
    }
    // The appending setter: a failure passes to the merge.
    void append(std::string_view key, std::string_view value) {
        dict.setDeferred(fw::TextDictionary::prepare(key), value);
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

std::string changeLine(const char* label, std::string_view category, std::string_view name,
                       double updateTime) {
    std::string line(label);
    line.append(category).append(" / ").append(name).append(" (");
    line.append(changeTimeText(updateTime)).append(")");
    return line;
}

}  // namespace

std::string changeTimeText(double updateTime) {
    const fw::Date date = fw::Date::fromTotalSeconds(std::fabs(updateTime));
    // The short time is ASCII ("9:05 PM").
    std::string text;
    for (char c : date.shortTime())
        if (c != ' ') text += lowerAscii(c);
    return text + " " + date.shortDate();
}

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

    Side master(running, "13");
    master.collect();
    if (master.names.size() > master.index.count())
        display.diagnostic("Duplicate MasterNameDict entry: syncMasterAndPortableServices(1)");
    Side portable(desktop, "15");
    portable.collect();
    if (portable.names.size() > portable.index.count())
        display.diagnostic("Duplicate PortableNameDict entry: syncMasterAndPortableServices(2)");

    // Room for every write the merge can make, so that the stores' tables
    // are not moved while they grow: twelve records per service appended
    // (its count among them), ten per service copied.
    running.reserve(running.count() + 12 * portable.names.size());
    desktop.reserve(desktop.count() + 12 * master.names.size());

    if (display.splashVisible()) {
        display.setStatus("Syncing desktop and portable services...");
        display.setProgress(0);
    }

    ItemKeys keys;
    const size_t masterNames = master.names.size();
    for (size_t i = 0; i < masterNames; ++i) {
        if (display.splashVisible() && fw::ticks() > nextRefresh) {
            nextRefresh = fw::ticks() + kProgressInterval;
            display.setProgress(static_cast<int>(100 * static_cast<int64_t>(i) /
                                                 static_cast<int64_t>(masterNames)));
        }
        ItemRecord& mine = master.records[i];
        const int64_t* match = portable.index.find(master.names[i]);
        if (match) {
            const size_t j = static_cast<size_t>(*match);
            // The desktop item as this merge left it: a repeated running name
            // meets the version an earlier item of its name copied there.
            ItemRecord& theirs = portable.records[j];
            const UpdateTime tm = updateTimeOf(mine[kUpdateTime]);
            const UpdateTime tp = updateTimeOf(theirs[kUpdateTime]);
            if (tm.seconds > tp.seconds) {
                display.diagnostic("ServiceUpdateTime: ", mine[kUpdateTime]);
                display.diagnostic("MasterRecordDelete: ", tm.tombstone ? "true" : "false");
                keys.build(portable.numbers[j]);
                std::string_view copied[kFieldCount];
                copied[kName] = theirs[kName];
                for (size_t f = kCategory; f < kFieldCount; ++f) {
                    portable.set(keys[f], mine[f]);
                    copied[f] = mine[f];
                }
                theirs.assign(copied);
                const std::string_view name = master.names[i];
                if (tm.tombstone) {
                    ++counts.portableDeleted;
                    display.diagnostic("Auto-Sync Deleted Portable Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Portable service deleted: ", mine[kCategory], name, tm.seconds));
                } else {
                    ++counts.portableUpdated;
                    display.diagnostic("Auto-Sync Update Portable Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Portable service updated: ", mine[kCategory], name, tm.seconds));
                }
            } else if (tp.seconds > tm.seconds) {
                keys.build(master.numbers[i]);
                for (size_t f = kCategory; f < kFieldCount; ++f)
                    master.set(keys[f], theirs[f]);
                const std::string_view name = portable.names[j];
                if (tp.tombstone) {
                    ++counts.desktopDeleted;
                    display.diagnostic("Auto-Sync Delete Master Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Desktop service deleted: ", theirs[kCategory], name, tp.seconds));
                } else {
                    ++counts.desktopUpdated;
                    display.diagnostic("Auto-Sync Update Master Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Desktop service updated: ", theirs[kCategory], name, tp.seconds));
                }
            }
        } else {
            const double updateTime = numberOf(mine[kUpdateTime]);
            if (updateTime > 0) {
                ++portable.count;
                portable.set(kCountKey, std::to_string(portable.count));
                keys.build(portable.count);
                for (size_t f = 0; f < kFieldCount; ++f)
                    portable.append(keys[f], mine[f]);
                ++counts.portableAdded;
                display.diagnostic("Auto-Sync New Portable Service Name: ", mine[kName]);
                Store::ServiceChangeList.push_back(changeLine(
                    "Portable service added: ", mine[kCategory], mine[kName], updateTime));
            }
        }
        fw::yieldToEventLoop();
    }

    for (size_t j = 0; j < portable.names.size(); ++j) {
        if (!master.index.hasKey(portable.names[j])) {
            // Never written by the first pass: only matched items were.
            const ItemRecord& theirs = portable.records[j];
            const double updateTime = numberOf(theirs[kUpdateTime]);
            if (updateTime > 0) {
                ++master.count;
                master.set(kCountKey, std::to_string(master.count));
                keys.build(master.count);
                for (size_t f = 0; f < kFieldCount; ++f)
                    master.append(keys[f], theirs[f]);
                ++counts.desktopAdded;
                display.diagnostic("Auto-Sync New Master Service Name: ", theirs[kName]);
                Store::ServiceChangeList.push_back(changeLine(
                    "Desktop service added: ", theirs[kCategory], theirs[kName], updateTime));
            }
        }
        fw::yieldToEventLoop();
    }
    // The deferred writes are placed now, inside the merge, not at some
    // reader's later lookup.
    running.hasKey(kCountKey);
    desktop.hasKey(kCountKey);

    display.setProgress(100);
    if (display.splashVisible()) display.waitAndHideSplash();
    return counts;
}

}  // namespace Portable
