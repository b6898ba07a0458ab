#include "portable/portable_merge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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
    static constexpr std::string_view kCommon = "xservice";
    if (key.size() < kCommon.size() + 3 || lowerAscii(key.back()) != 'x') return false;
    if (!startsLowered(key, kCommon)) return false;
    // The letter after the common start leaves one to three heads.
    size_t candidates[3] = {kFieldCount, kFieldCount, kFieldCount};
    switch (lowerAscii(key[kCommon.size()])) {
        case 'n':
            candidates[0] = 0, candidates[1] = 8;
            break;
        case 'c':
            candidates[0] = 1;
            break;
        case 's':
            candidates[0] = 2;
            break;
        case 'u':
            candidates[0] = 3, candidates[1] = 7, candidates[2] = 9;
            break;
        case 'p':
            candidates[0] = 4;
            break;
        case 't':
            candidates[0] = 5;
            break;
        case 'w':
            candidates[0] = 6;
            break;
        case 'l':
            candidates[0] = 10;
            break;
        default:
            return false;
    }
    for (const size_t f : candidates) {
        if (f == kFieldCount) break;
        const std::string_view head = kLowered[f];
        if (key.size() < head.size() + 2 || key.size() > head.size() + 19) continue;
        if (!startsLowered(key, head)) continue;
        const std::string_view digits = key.substr(head.size(), key.size() - head.size() - 1);
        if (digits.front() < '1' || digits.front() > '9') continue;
        int64_t number = 0;
        bool allDigits = true;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                allDigits = false;
                break;
            }
            number = number * 10 + (c - '0');
        }
        if (!allDigits) continue;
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

// One item's eleven fields, copied out of its store: into the side's one
// text of all items, or, once the merge has changed the item, a text of its
// own.
class Record {
public:
    explicit Record(const std::string& shared) : shared_(&shared) {}

    std::string_view operator[](size_t field) const {
        const char* base = owned_ ? own_.data() : shared_->data();
        return std::string_view(base + starts_[field], starts_[field + 1] - starts_[field]);
    }
    // Appends the fields to the shared text (which has room for them).
    void placeIn(std::string& shared, const std::string_view (&fields)[kFieldCount]) {
        for (size_t f = 0; f < kFieldCount; ++f) {
            starts_[f] = static_cast<uint32_t>(shared.size());
            shared.append(fields[f]);
        }
        starts_[kFieldCount] = static_cast<uint32_t>(shared.size());
    }
    // The fields replaced by a text of the record's own.
    void assign(const std::string_view (&fields)[kFieldCount]) {
        std::string bytes;
        for (size_t f = 0; f < kFieldCount; ++f) {
            starts_[f] = static_cast<uint32_t>(bytes.size());
            bytes.append(fields[f]);
        }
        starts_[kFieldCount] = static_cast<uint32_t>(bytes.size());
        own_ = std::move(bytes);
        owned_ = true;
    }

private:
    const std::string* shared_;
    std::string own_;
    bool owned_ = false;
    uint32_t starts_[kFieldCount + 1] = {};
};

// One store's services as they stood before the merge changed anything,
// read in one pass over the store (a lookup per field would wait for memory
// each time), and its writes, handed to the store deferred so that it places
// them together.
struct Side {
    Side(fw::TextDictionary& store, const char* setLabel) : dict(store), label(setLabel) {}

    fw::TextDictionary& dict;
    const char* label;
    // By position: item number, name, fields; the fields of all items in
    // one text.
    std::vector<int64_t> numbers;
    std::vector<std::string_view> names;
    std::vector<Record> records;
    std::string fieldBytes;
    // A name to its last position, letter case aside.
    fw::CIDictionary<int64_t> index;
    // The item count, raised by every service appended.
    int64_t count = 0;

    // The items 1 to the stored count that have a name key. The loops never
    // run more often than the store has name keys: a damaged count above
    // them reads only the items that have one, and appends go after the
    // highest of those.
    void collect() {
        const double stored = std::trunc(numberOf(valueOf(dict, kCountKey)));
        const int64_t limit = stored >= 1 ? static_cast<int64_t>(std::min(stored, 1e15)) : 0;
        // The views of each item's fields, by item number: into a table of
        // the numbers when the count is within reach of the keys there are,
        // else gathered and sorted.
        using Fields = std::string_view[kFieldCount];
        struct Cell {
            int64_t n;
            size_t field;
            std::string_view value;
        };
        const bool direct = limit <= static_cast<int64_t>(dict.count());
        std::vector<std::array<std::string_view, kFieldCount>> byNumber(
            direct ? static_cast<size_t>(limit) : 0);
        std::vector<bool> named(direct ? static_cast<size_t>(limit) : 0);
        std::vector<Cell> cells;
        size_t nameKeys = 0;
        std::string folded;
        dict.forEachEntry([&](std::string_view key, std::string_view value) {
            // A key with other than ASCII letters is matched by its folded
            // form, as the dictionary matches it.
            if (!isAscii(key)) key = folded = fw::foldCase(key);
            size_t field = 0;
            int64_t n = 0;
            if (!itemFieldOf(key, field, n) || n > limit) return;
            if (field == kName) ++nameKeys;
            if (direct) {
                byNumber[static_cast<size_t>(n - 1)][field] = value;
                if (field == kName) named[static_cast<size_t>(n - 1)] = true;
            } else {
                cells.push_back({n, field, value});
            }
        });
        // The values are copied before anything else runs: views into the
        // store hold only until its next change.
        numbers.reserve(nameKeys);
        records.reserve(nameKeys);
        // The shared text is sized first, so that it never moves.
        size_t bytes = 0;
        if (direct) {
            for (size_t k = 0; k < byNumber.size(); ++k)
                if (named[k])
                    for (std::string_view value : byNumber[k])
                        bytes += value.size();
        } else {
            for (const Cell& cell : cells)
                bytes += cell.value.size();
        }
        fieldBytes.reserve(bytes);
        if (direct) {
            for (size_t k = 0; k < byNumber.size(); ++k) {
                if (!named[k]) continue;
                numbers.push_back(static_cast<int64_t>(k) + 1);
                Fields fields;
                std::copy(byNumber[k].begin(), byNumber[k].end(), fields);
                records.emplace_back(fieldBytes).placeIn(fieldBytes, fields);
            }
        } else {
            std::sort(cells.begin(), cells.end(),
                      [](const Cell& a, const Cell& b) { return a.n < b.n; });
            for (size_t c = 0; c < cells.size();) {
                size_t end = c;
                Fields fields = {};
                bool hasName = false;
                while (end < cells.size() && cells[end].n == cells[c].n) {
                    hasName |= cells[end].field == kName;
                    fields[cells[end].field] = cells[end].value;
                    ++end;
                }
                if (hasName) {
                    numbers.push_back(cells[c].n);
                    records.emplace_back(fieldBytes).placeIn(fieldBytes, fields);
                }
                c = end;
            }
        }
        const bool dense = static_cast<int64_t>(nameKeys) == limit;
        names.reserve(records.size());
        index.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            names.push_back(records[i][kName]);
            index.set(names.back(), static_cast<int64_t>(i));
            fw::yieldToEventLoop();
        }
        count = dense ? limit : (numbers.empty() ? 0 : numbers.back());
    }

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
        Record& mine = master.records[i];
        const int64_t* match = portable.index.find(master.names[i]);
        if (match) {
            const size_t j = static_cast<size_t>(*match);
            // The desktop item as this merge left it: a repeated running name
            // meets the version an earlier item of its name copied there.
            Record& theirs = portable.records[j];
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
            const Record& theirs = portable.records[j];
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
