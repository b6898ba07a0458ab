#include "portable/portable_merge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/ascii_words.h"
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

// The bytes of the eleven item keys' heads.
constexpr size_t kItemKeyBytes = [] {
    size_t bytes = 0;
    for (std::string_view field : kServiceFields)
        bytes += field.size();
    return bytes;
}();

// The item keys of one number, built into one reused buffer (thousands of
// items are appended by a large merge).
class ItemKeys {
public:
    void build(int64_t n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        const auto length = static_cast<size_t>(end - digits);
        char* at = text_;
        for (size_t f = 0; f < kFieldCount; ++f) {
            const std::string_view head = kServiceFields[f];
            char* const start = at;
            std::memcpy(at, head.data(), head.size());
            at += head.size();
            std::memcpy(at, digits, length);
            at += length;
            *at++ = 'x';
            keys_[f] = std::string_view(start, static_cast<size_t>(at - start));
        }
    }
    std::string_view operator[](size_t field) const { return keys_[field]; }

private:
    char text_[kItemKeyBytes + kFieldCount * 25];
    std::string_view keys_[kFieldCount];
};

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Whether text (at least as long as lowerHead, which is at least eight
// bytes) begins with lowerHead, text's A-Z lowered; eight bytes at a time,
// the last word ending at the head's end.
bool startsLowered(std::string_view text, std::string_view lowerHead) {
    using fw::ci_detail::loadWord;
    using fw::ci_detail::lowerWord;
    const size_t last = lowerHead.size() - 8;
    uint64_t differ =
        lowerWord(loadWord(text.data() + last, 8)) ^ loadWord(lowerHead.data() + last, 8);
    for (size_t i = 0; i < last; i += 8)
        differ |= lowerWord(loadWord(text.data() + i, 8)) ^ loadWord(lowerHead.data() + i, 8);
    return differ == 0;
}

// The per-service field and item number of key ("xServiceNotes12x"), letter
// case aside and the number as the writer puts it (no sign, no leading zero):
// exactly the keys a lookup of that item's field finds. False for any other
// key.
bool itemFieldOf(std::string_view key, size_t& field, int64_t& n) {
    static constexpr std::string_view kLowered[kFieldCount] = {"xservicename",
                                                               "xservicecategoryarray",
                                                               "xservicesubcategory",
                                                               "xserviceusername",
                                                               "xservicepassword",
                                                               "xservicetypearray",
                                                               "xservicewebaddressarray",
                                                               "xserviceupdatetimearray",
                                                               "xservicenotes",
                                                               "xserviceusecount",
                                                               "xservicelastusetime"};
    // The number runs back from the closing "x"; what stands before it is
    // the head, which its length and ninth letter leave one or two heads to
    // compare with (no head ends in a digit).
    if (key.size() < kLowered[kName].size() + 2 || lowerAscii(key.back()) != 'x') return false;
    const size_t end = key.size() - 1;
    size_t at = end;
    while (at > 0 && key[at - 1] >= '0' && key[at - 1] <= '9')
        --at;
    if (at == end || end - at > 18 || key[at] == '0') return false;
    size_t candidates[2] = {kFieldCount, kFieldCount};
    const char letter = lowerAscii(key[8]);
    switch (at) {
        case 12:
            candidates[0] = 0;
            break;
        case 13:
            candidates[0] = 8;
            break;
        case 16:
            candidates[0] = letter == 'p' ? 4 : 3, candidates[1] = 9;
            break;
        case 17:
            candidates[0] = 5;
            break;
        case 19:
            candidates[0] = letter == 's' ? 2 : 10;
            break;
        case 21:
            candidates[0] = 1;
            break;
        case 23:
            candidates[0] = letter == 'w' ? 6 : 7;
            break;
        default:
            return false;
    }
    for (const size_t f : candidates) {
        if (f == kFieldCount) break;
        if (!startsLowered(key, kLowered[f])) continue;
        int64_t number = 0;
        for (size_t k = at; k < end; ++k)
            number = number * 10 + (key[k] - '0');
        field = f;
        n = number;
        return true;
    }
    return false;
}

// Eight bytes at a time: every key of both stores passes through here.
bool isAscii(std::string_view key) {
    using fw::ci_detail::loadWord;
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= key.size(); i += 8)
        high |= loadWord(key.data() + i, 8);
    if (i < key.size()) high |= loadWord(key.data() + i, key.size() - i);
    return (high & fw::ci_detail::kHighBits) == 0;
}

double numberOf(std::string_view text) {
    const double value = fw::val(text);
    return std::isnan(value) ? 0 : value;
}

// Where one item's eleven fields stand in its store (kAbsent for a field
// without a key), read from it when needed: the merge writes only through
// setAt and setDeferred, which move no value's bytes, and never writes an
// item before its last read. A desktop item that a running item was copied
// over shows that item's fields from then on.
constexpr uint32_t kAbsent = 0xFFFFFFFFu;
struct Record {
    Record() { std::fill(std::begin(positions), std::end(positions), kAbsent); }
    uint32_t positions[kFieldCount];
    uint32_t shownBy = kAbsent;
};

size_t digitsOf(int64_t n) {
    size_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// The field the count key stands for in a write.
constexpr uint8_t kCountWrite = kFieldCount;

// One store's services as they stood before the merge changed anything,
// read in one pass over the store (a lookup per field would wait for memory
// each time), and its writes: to a key the store had, in place at once; to
// any other, in their order at the end, deferred, so that the store places
// them together and the first pass never waits for a placing.
struct Side {
    Side(fw::TextDictionary& store, const char* setLabel) : dict(store), label(setLabel) {}

    fw::TextDictionary& dict;
    const char* label;
    // By position: item number, name, fields.
    std::vector<int64_t> numbers;
    std::vector<std::string_view> names;
    std::vector<Record> records;
    // By position: the name's place in the merge's index of names.
    std::vector<uint32_t> nameAt;
    // The side whose items this side's items may show.
    const Side* shows = nullptr;
    // The item count, raised by every service appended.
    int64_t count = 0;
    // The writes to keys the store did not have, in their order.
    struct Write {
        int64_t number;
        std::string_view value;
        uint8_t field;
        bool labelled;
    };
    std::vector<Write> pending;
    // The bytes of the keys the writes add at most.
    size_t pendingKeyBytes = 0;

    // The items 1 to the stored count that have a name key. The loops never
    // run more often than the store has name keys: a damaged count above
    // them reads only the items that have one, and appends go after the
    // highest of those.
    void collect() {
        const double stored = std::trunc(numberOf(valueOf(dict, kCountKey)));
        const int64_t limit = stored >= 1 ? static_cast<int64_t>(std::min(stored, 1e15)) : 0;
        // Each item's fields by item number: in a table of the numbers when
        // the count is within reach of the keys there are, else gathered and
        // sorted.
        struct Cell {
            int64_t n;
            size_t field;
            uint32_t position;
        };
        const bool direct = limit <= static_cast<int64_t>(dict.count());
        std::vector<Record> byNumber(direct ? static_cast<size_t>(limit) : 0);
        std::vector<bool> named(direct ? static_cast<size_t>(limit) : 0);
        std::vector<Cell> cells;
        size_t nameKeys = 0;
        std::string folded;
        dict.forEachPositioned([&](size_t position, std::string_view key, std::string_view) {
            // A key with other than ASCII letters is matched by its folded
            // form, as the dictionary matches it.
            if (!isAscii(key)) key = folded = fw::foldCase(key);
            size_t field = 0;
            int64_t n = 0;
            if (!itemFieldOf(key, field, n) || n > limit) return;
            if (field == kName) ++nameKeys;
            const auto at = static_cast<uint32_t>(position);
            if (direct) {
                byNumber[static_cast<size_t>(n - 1)].positions[field] = at;
                if (field == kName) named[static_cast<size_t>(n - 1)] = true;
            } else {
                cells.push_back({n, field, at});
            }
        });
        numbers.reserve(nameKeys);
        if (direct) {
            // The named items move down over the others, keeping their order.
            size_t kept = 0;
            for (size_t k = 0; k < byNumber.size(); ++k) {
                if (!named[k]) continue;
                numbers.push_back(static_cast<int64_t>(k) + 1);
                if (kept != k) byNumber[kept] = byNumber[k];
                ++kept;
            }
            byNumber.resize(kept);
            records = std::move(byNumber);
        } else {
            records.reserve(nameKeys);
            std::sort(cells.begin(), cells.end(),
                      [](const Cell& a, const Cell& b) { return a.n < b.n; });
            for (size_t c = 0; c < cells.size();) {
                size_t end = c;
                Record record;
                bool hasName = false;
                while (end < cells.size() && cells[end].n == cells[c].n) {
                    hasName |= cells[end].field == kName;
                    record.positions[cells[end].field] = cells[end].position;
                    ++end;
                }
                if (hasName) {
                    numbers.push_back(cells[c].n);
                    records.push_back(record);
                }
                c = end;
            }
        }
        const bool dense = static_cast<int64_t>(nameKeys) == limit;
        names.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            names.push_back(value(i, kName));
        count = dense ? limit : (numbers.empty() ? 0 : numbers.back());
    }

    // Field f of item i as the merge has left it.
    std::string_view value(size_t i, size_t f) const {
        const Record& record = records[i];
        if (record.shownBy != kAbsent && f != kName) return shows->value(record.shownBy, f);
        const uint32_t position = record.positions[f];
        return position == kAbsent ? std::string_view() : dict.valueAt(position);
    }

    // The labelled setter ("13", "15") of a field of item i: a failure is
    // told, and the merge goes on.
    void set(size_t i, size_t field, std::string_view value) {
        const uint32_t position = records[i].positions[field];
        if (position == kAbsent) {
            pending.push_back({numbers[i], value, static_cast<uint8_t>(field), true});
            pendingKeyBytes += kServiceFields[field].size() + 21;
            return;
        }
        Guarded(label, [&] { dict.setAt(position, value); });
    }
    // A service appended as number count + 1, the count key first.
    void append(const Side& from, size_t i) {
        ++count;
        pending.push_back({count, {}, kCountWrite, true});
        pendingKeyBytes += kItemKeyBytes + kFieldCount * (digitsOf(count) + 1);
        for (size_t f = 0; f < kFieldCount; ++f)
            pending.push_back({count, from.value(i, f), static_cast<uint8_t>(f), false});
    }

    // The pending writes, deferred in their order: the labelled ones report
    // their own failures, any other failure passes to the merge.
    void writePending() {
        // Room for them all, so that the store's tables move at most once.
        dict.reserve(dict.count() + pending.size());
        dict.reserveKeyBytes(pendingKeyBytes + kCountKey.size());
        ItemKeys keys;
        int64_t built = 0;
        // Of the count's writes the last one's value stands, at the place
        // the first one gives the key: one write there leaves the same.
        bool countWritten = false;
        const std::string countText = std::to_string(count);
        for (const Write& write : pending) {
            if (write.field == kCountWrite) {
                if (!countWritten)
                    Guarded(label, [&] {
                        dict.setDeferred(fw::TextDictionary::prepare(kCountKey), countText);
                    });
                countWritten = true;
                continue;
            }
            if (built != write.number) {
                keys.build(write.number);
                built = write.number;
            }
            const auto key = fw::TextDictionary::prepare(keys[write.field]);
            if (write.labelled)
                Guarded(label, [&] { dict.setDeferred(key, write.value); });
            else
                dict.setDeferred(key, write.value);
        }
        pending.clear();
        pendingKeyBytes = 0;
        // Placed now, inside the merge, not at some reader's later lookup.
        dict.hasKey(kCountKey);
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
    // Sized first: thirteen thousand lines of a large merge, one
    // allocation each.
    const std::string time = changeTimeText(updateTime);
    const std::string_view head(label);
    std::string line;
    line.reserve(head.size() + category.size() + 3 + name.size() + 2 + time.size() + 1);
    line.append(head).append(category).append(" / ").append(name).append(" (");
    line.append(time).append(")");
    return line;
}

}  // namespace

std::string changeTimeText(double updateTime) {
    const fw::Date date = fw::Date::fromTotalSeconds(std::fabs(updateTime));
    // The short time is ASCII ("9:05 PM").
    std::string text;
    for (char c : date.shortTime())
        if (c != ' ') text += lowerAscii(c);
    text += ' ';
    text += date.shortDate();
    return text;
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
    Side portable(desktop, "15");
    portable.shows = &master;
    portable.collect();

    // Both sides' names in one index, letter case aside: for each name the
    // last running and the last desktop position that has it, so that each
    // name is hashed and looked up once.
    struct Holders {
        uint32_t at[2] = {kAbsent, kAbsent};
    };
    std::vector<Holders> holders;
    fw::CIDictionary<uint32_t> byName;
    byName.reserve(master.names.size() + portable.names.size());
    // The number of different names the side has.
    const auto addNames = [&](Side& side, size_t k) {
        size_t different = 0;
        side.nameAt.reserve(side.names.size());
        for (size_t i = 0; i < side.names.size(); ++i) {
            // The names lie far apart in their store: the next ones are
            // fetched while this one is hashed.
            if (i + 8 < side.names.size()) __builtin_prefetch(side.names[i + 8].data());
            const auto [at, added] =
                byName.insert(fw::CIDictionary<uint32_t>::prepare(side.names[i]),
                              static_cast<uint32_t>(holders.size()));
            const uint32_t place = *at;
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
    master.pending.reserve((kFieldCount + 1) * portable.names.size());
    portable.pending.reserve((kFieldCount + 1) * master.names.size());

    if (display.splashVisible()) {
        display.setStatus("Syncing desktop and portable services...");
        display.setProgress(0);
    }

    const size_t masterNames = master.names.size();
    for (size_t i = 0; i < masterNames; ++i) {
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
                portable.records[j].shownBy = static_cast<uint32_t>(i);
                const std::string_view name = master.names[i];
                if (tm.tombstone) {
                    ++counts.portableDeleted;
                    display.diagnostic("Auto-Sync Deleted Portable Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Portable service deleted: ", mine(kCategory), name, tm.seconds));
                } else {
                    ++counts.portableUpdated;
                    display.diagnostic("Auto-Sync Update Portable Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Portable service updated: ", mine(kCategory), name, tm.seconds));
                }
            } else if (tp.seconds > tm.seconds) {
                for (size_t f = kCategory; f < kFieldCount; ++f)
                    master.set(i, f, theirs(f));
                const std::string_view name = portable.names[j];
                if (tp.tombstone) {
                    ++counts.desktopDeleted;
                    display.diagnostic("Auto-Sync Delete Master Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Desktop service deleted: ", theirs(kCategory), name, tp.seconds));
                } else {
                    ++counts.desktopUpdated;
                    display.diagnostic("Auto-Sync Update Master Service Name: ", name);
                    Store::ServiceChangeList.push_back(changeLine(
                        "Desktop service updated: ", theirs(kCategory), name, tp.seconds));
                }
            }
        } else {
            const double updateTime = numberOf(mine(kUpdateTime));
            if (updateTime > 0) {
                portable.append(master, i);
                ++counts.portableAdded;
                display.diagnostic("Auto-Sync New Portable Service Name: ", mine(kName));
                Store::ServiceChangeList.push_back(changeLine(
                    "Portable service added: ", mine(kCategory), mine(kName), updateTime));
            }
        }
        fw::yieldToEventLoop();
    }

    for (size_t j = 0; j < portable.names.size(); ++j) {
        if (holders[portable.nameAt[j]].at[0] == kAbsent) {
            // Never written by the first pass: only matched items were.
            const auto theirs = [&](size_t f) { return portable.value(j, f); };
            const double updateTime = numberOf(theirs(kUpdateTime));
            if (updateTime > 0) {
                master.append(portable, j);
                ++counts.desktopAdded;
                display.diagnostic("Auto-Sync New Master Service Name: ", theirs(kName));
                Store::ServiceChangeList.push_back(changeLine(
                    "Desktop service added: ", theirs(kCategory), theirs(kName), updateTime));
            }
        }
        fw::yieldToEventLoop();
    }
    // Each store's writes to new keys, in the order the passes made them (no
    // key written in place is among them).
    master.writePending();
    portable.writePending();

    display.setProgress(100);
    if (display.splashVisible()) display.waitAndHideSplash();
    return counts;
}

}  // namespace Portable
