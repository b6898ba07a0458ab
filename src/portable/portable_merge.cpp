#include "portable/portable_merge.h"

#include <algorithm>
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

// The number of key when it is "xServiceName", a number as the writer puts
// it (no sign, no leading zero) and "x", letter case aside; else 0.
int64_t nameItemNumber(std::string_view key) {
    static constexpr std::string_view kHead = "xservicename";
    if (key.size() < kHead.size() + 2 || key.size() > kHead.size() + 19) return 0;
    for (size_t i = 0; i < kHead.size(); ++i) {
        const char c = key[i];
        if (((c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c) != kHead[i]) return 0;
    }
    if (key.back() != 'x' && key.back() != 'X') return 0;
    const std::string_view digits = key.substr(kHead.size(), key.size() - kHead.size() - 1);
    if (digits.front() == '0') return 0;
    int64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

double numberOf(std::string_view text) {
    const double value = fw::val(text);
    return std::isnan(value) ? 0 : value;
}

// One store's names, as they stood before the merge changed anything.
struct Side {
    explicit Side(fw::TextDictionary& store) : dict(store) {}

    fw::TextDictionary& dict;
    // Position to item number and name; a name to its last position.
    std::vector<int64_t> numbers;
    std::vector<std::string> names;
    fw::CIDictionary<int64_t> index;
    // The item count, raised by every service appended.
    int64_t count = 0;

    std::string value(std::string_view key) const { return valueOf(dict, key); }

    // The items 1 to the stored count, read from their name keys. The loop
    // never runs more often than the store has name keys: a damaged count
    // above them reads only the items that have one, and appends go after
    // the highest of those.
    void collect() {
        const double stored = std::trunc(numberOf(value(kCountKey)));
        const int64_t limit = stored >= 1 ? static_cast<int64_t>(std::min(stored, 1e15)) : 0;
        std::vector<std::pair<int64_t, std::string>> found;
        dict.forEachEntry([&](std::string_view key, std::string_view name) {
            const int64_t n = nameItemNumber(key);
            if (n >= 1 && n <= limit) found.emplace_back(n, std::string(name));
        });
        const bool dense = static_cast<int64_t>(found.size()) == limit;
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        numbers.reserve(found.size());
        names.reserve(found.size());
        index.reserve(found.size());
        for (auto& [n, name] : found) {
            index.set(name, static_cast<int64_t>(numbers.size()));
            numbers.push_back(n);
            names.push_back(std::move(name));
            fw::yieldToEventLoop();
        }
        count = dense ? limit : (numbers.empty() ? 0 : numbers.back());
    }
};

struct Record {
    std::string fields[kFieldCount];
};

Record readRecord(const Side& side, const ItemKeys& keys, size_t from) {
    Record record;
    for (size_t f = from; f < kFieldCount; ++f)
        record.fields[f] = side.value(keys[f]);
    return record;
}

// An update time's size, its sign (a tombstone's) aside.
struct UpdateTime {
    double seconds;
    bool tombstone;
};
UpdateTime updateTimeOf(const std::string& text) {
    const double value = numberOf(text);
    return {std::fabs(value), value < 0};
}

std::string changeLine(const char* label, const std::string& category, const std::string& name,
                       double updateTime) {
    std::string line(label);
    line.append(category).append(" / ").append(name).append(" (");
    line.append(changeTimeText(updateTime)).append(")");
    return line;
}

}  // namespace

std::string changeTimeText(double updateTime) {
    const fw::Date date = fw::Date::fromTotalSeconds(std::fabs(updateTime));
    std::string time = fw::lowerCase(date.shortTime());
    time.erase(std::remove(time.begin(), time.end(), ' '), time.end());
    return time + " " + date.shortDate();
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

    Side master(running);
    master.collect();
    if (master.names.size() > static_cast<size_t>(master.index.count()))
        display.diagnostic("Duplicate MasterNameDict entry: syncMasterAndPortableServices(1)");
    Side portable(desktop);
    portable.collect();
    if (portable.names.size() > static_cast<size_t>(portable.index.count()))
        display.diagnostic("Duplicate PortableNameDict entry: syncMasterAndPortableServices(2)");

    const bool splash = display.splashVisible();
    if (splash) {
        display.setStatus("Syncing desktop and portable services...");
        display.setProgress(0);
    }

    ItemKeys masterKeys;
    ItemKeys portableKeys;
    const size_t masterNames = master.names.size();
    for (size_t i = 0; i < masterNames; ++i) {
        if (display.splashVisible() && fw::ticks() > nextRefresh) {
            nextRefresh = fw::ticks() + kProgressInterval;
            display.setProgress(static_cast<int>(100 * static_cast<int64_t>(i) /
                                                 static_cast<int64_t>(masterNames)));
        }
        masterKeys.build(master.numbers[i]);
        const int64_t* match = portable.index.find(master.names[i]);
        if (match) {
            portableKeys.build(portable.numbers[static_cast<size_t>(*match)]);
            const std::string masterTime = master.value(masterKeys[kUpdateTime]);
            const UpdateTime tm = updateTimeOf(masterTime);
            const UpdateTime tp = updateTimeOf(portable.value(portableKeys[kUpdateTime]));
            if (tm.seconds > tp.seconds) {
                const Record record = readRecord(master, masterKeys, kCategory);
                display.diagnostic("ServiceUpdateTime: " + masterTime);
                display.diagnostic(std::string("MasterRecordDelete: ") +
                                   (tm.tombstone ? "true" : "false"));
                for (size_t f = kCategory; f < kFieldCount; ++f)
                    setPortableValue(desktop, portableKeys[f], record.fields[f]);
                const std::string& name = master.names[i];
                if (tm.tombstone) {
                    ++counts.portableDeleted;
                    display.diagnostic("Auto-Sync Deleted Portable Service Name: " + name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Portable service deleted: ", record.fields[kCategory], name, tm.seconds));
                } else {
                    ++counts.portableUpdated;
                    display.diagnostic("Auto-Sync Update Portable Service Name: " + name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Portable service updated: ", record.fields[kCategory], name, tm.seconds));
                }
            } else if (tp.seconds > tm.seconds) {
                const Record record = readRecord(portable, portableKeys, kCategory);
                for (size_t f = kCategory; f < kFieldCount; ++f)
                    setMasterValue(running, masterKeys[f], record.fields[f]);
                const std::string& name = portable.names[static_cast<size_t>(*match)];
                if (tp.tombstone) {
                    ++counts.desktopDeleted;
                    display.diagnostic("Auto-Sync Delete Master Service Name: " + name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Desktop service deleted: ", record.fields[kCategory], name, tp.seconds));
                } else {
                    ++counts.desktopUpdated;
                    display.diagnostic("Auto-Sync Update Master Service Name: " + name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Desktop service updated: ", record.fields[kCategory], name, tp.seconds));
                }
            }
        } else {
            const Record record = readRecord(master, masterKeys, kName);
            const double updateTime = numberOf(record.fields[kUpdateTime]);
            if (updateTime > 0) {
                ++portable.count;
                setPortableValue(desktop, kCountKey,
                                 fw::formatHash(static_cast<double>(portable.count)));
                portableKeys.build(portable.count);
                for (size_t f = 0; f < kFieldCount; ++f)
                    appendPortableValue(desktop, portableKeys[f], record.fields[f]);
                ++counts.portableAdded;
                display.diagnostic("Auto-Sync New Portable Service Name: " + record.fields[kName]);
                Store::ServiceChangeList.push_back(
                    changeLine("Portable service added: ", record.fields[kCategory],
                               record.fields[kName], updateTime));
            }
        }
        fw::yieldToEventLoop();
    }

    for (size_t j = 0; j < portable.names.size(); ++j) {
        if (!master.index.hasKey(portable.names[j])) {
            portableKeys.build(portable.numbers[j]);
            const Record record = readRecord(portable, portableKeys, kName);
            const double updateTime = numberOf(record.fields[kUpdateTime]);
            if (updateTime > 0) {
                ++master.count;
                setMasterValue(running, kCountKey,
                               fw::formatHash(static_cast<double>(master.count)));
                masterKeys.build(master.count);
                for (size_t f = 0; f < kFieldCount; ++f)
                    appendMasterValue(running, masterKeys[f], record.fields[f]);
                ++counts.desktopAdded;
                display.diagnostic("Auto-Sync New Master Service Name: " + record.fields[kName]);
                Store::ServiceChangeList.push_back(
                    changeLine("Desktop service added: ", record.fields[kCategory],
                               record.fields[kName], updateTime));
            }
        }
        fw::yieldToEventLoop();
    }

    display.setProgress(100);
    if (display.splashVisible()) display.waitAndHideSplash();
    return counts;
}

}  // namespace Portable
