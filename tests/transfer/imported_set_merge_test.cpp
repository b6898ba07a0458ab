// The merge of an imported data set into the service store, in plain code:
// who wins by update time, what is added, the change lines and counts, and
// the records that take no part.
#include "transfer/import/imported_set_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/category_list.h"
#include "store/load_test_support.h"
#include "store/name_value_text.h"
#include "store/service_change_list.h"

namespace {

using Strings = std::vector<std::string>;

// Midnight of 12/31/23 (UTC, the test clock's zone) plus hours.
std::string at(int hours) {
    return std::to_string(3786825600LL + hours * 3600LL);
}

struct Record {
    std::string name;
    std::string updateTime;
    std::string category = "Work";
    std::string username = "them";
    std::string password = "theirs";
    std::string useCount = "4";
};

// A data set as a decrypted file holds it: records numbered from 1 and the
// count (the number of records unless given).
fw::TextDictionary setOf(const std::vector<Record>& records,
                         std::optional<std::string> count = std::nullopt) {
    fw::TextDictionary set;
    set.set("xServiceCountx", count.value_or(std::to_string(records.size())));
    for (size_t i = 0; i < records.size(); ++i) {
        const int64_t n = static_cast<int64_t>(i) + 1;
        const Record& r = records[i];
        const auto put = [&](const char* head, const std::string& value) {
            set.set(Store::numberedKey(head, n), value);
        };
        put("xServiceName", r.name);
        put("xServiceTypeArray", "Account No/PIN");
        put("xServiceUsername", r.username);
        put("xServicePassword", r.password);
        put("xServiceNotes", "imported\tnote");
        put("xServiceCategoryArray", r.category);
        put("xServiceSubCategory", "In/Sub");
        put("xServiceWebAddressArray", "https://in.example");
        put("xServiceUpdateTimeArray", r.updateTime);
        put("xServiceUseCount", r.useCount);
        put("xServiceLastUseTime", "3786000900");
    }
    return set;
}

// The popups' refill and the selection of the last selected service.
class PickerRecorder : public loadtest::LoadControlsRecorder {
public:
    int categoryRefills = 0;
    std::vector<int> serviceRowsSelected;
    Strings serviceRows;
    void setCategoryPopupRows(PickerWindow, const std::vector<std::string>&) override {
        ++categoryRefills;
    }
    std::vector<std::string> mainServiceMenuRows() override { return serviceRows; }
    void selectServiceMenuRow(PickerWindow, int row) override {
        serviceRowsSelected.push_back(row);
    }
};

class ImportedSetMergeTest : public ::testing::Test {
protected:
    ImportedSetMergeTest() {
        loadtest::resetLoadState();
        Module1::addBuiltInCategories();
        Store::ServiceChangeList.clear();
    }
    ~ImportedSetMergeTest() override {
        loadtest::resetLoadState();
        Store::ServiceChangeList.clear();
    }

    static void local(const std::string& name, const std::string& updateTime,
                      const std::string& category = "Home") {
        ServiceRecordClass s = loadtest::makeService(name, category, updateTime);
        Module1::appendService(s);
    }
    Transfer::ImportedSetCounts merge(const fw::TextDictionary& set) {
        Transfer::ImportedSetCounts counts;
        Transfer::mergeImportedSet(set, counts, [&](std::string_view head, std::string_view name) {
            trace.push_back(std::string(head) + std::string(name));
        });
        return counts;
    }
    // name|category|update time|user|password of every service, in order.
    static Strings store() {
        Strings out;
        for (size_t i = 0; i < Store::serviceNames.size(); ++i)
            out.push_back(Store::serviceNames[i] + "|" + Store::serviceCategories[i] + "|" +
                          Store::serviceUpdateTimes[i] + "|" + Store::serviceUsernames[i] + "|" +
                          Store::servicePasswords[i]);
        return out;
    }

    fw::TestClock clock{3786825600.0};
    fw::ScopedClock scopedClock{clock};
    testsupport::RecordingInteraction boxes{testsupport::RecordingInteraction::Mode::Scripted};
    testsupport::ScopedInteraction scopedBoxes{boxes};
    PickerRecorder controls;
    Strings trace;
};

// The newer copy wins by the size of its time, a tombstone by its deletion
// time; equal times change nothing; names match whatever their letter case,
// and the local spelling stays.
TEST_F(ImportedSetMergeTest, TheNewerCopyOfEachServiceWins) {
    local("Newer", at(1));
    local("Older", at(5));
    local("Equal", at(3));
    local("KILLED", at(2));
    local("Revived", "-" + at(2), "Deleted");
    local("TombOlder", "-" + at(6), "Deleted");
    const auto counts = merge(setOf({{"Newer", at(4)},
                                     {"Older", at(4)},
                                     {"Equal", "-" + at(3), "Deleted"},
                                     {"killed", "-" + at(4), "Deleted"},
                                     {"revived", at(3)},
                                     {"TombOlder", at(5)}}));

    EXPECT_EQ(counts.recordsChecked, 6);
    EXPECT_EQ(counts.updated, 3);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(store(), (Strings{"Newer|Work|" + at(4) + "|them|theirs",
                                "Older|Home|" + at(5) + "|Older-user|Older-Pw",
                                "Equal|Home|" + at(3) + "|Equal-user|Equal-Pw",
                                "KILLED|Deleted|-" + at(4) + "|them|theirs",
                                "Revived|Work|" + at(3) + "|them|theirs",
                                "TombOlder|Deleted|-" + at(6) + "|TombOlder-user|TombOlder-Pw"}));
    EXPECT_EQ(Store::ServiceChangeList,
              (Strings{"Service updated: Work / Newer (4:00am 12/31/23)",
                       "Service updated: Deleted / KILLED (4:00am 12/31/23)",
                       "Service updated: Work / Revived (3:00am 12/31/23)"}));
    EXPECT_EQ(trace, (Strings{"Update Service Name: Newer", "Update Service Name: KILLED",
                              "Update Service Name: Revived"}));
    // Every field but the name comes from the file.
    const ServiceRecordClass newer = loadtest::serviceAt(0);
    EXPECT_EQ(newer.ServiceType, "Account No/PIN");
    EXPECT_EQ(newer.ServiceNotes, "imported\tnote");
    EXPECT_EQ(newer.ServiceSubCategory, "In/Sub");
    EXPECT_EQ(newer.ServiceWebAddress, "https://in.example");
    EXPECT_EQ(newer.ServiceUseCount, 4);
    EXPECT_EQ(newer.ServiceLastUseTime, "3786000900");
}

// Names the store lacks are appended after every local service, in record
// order, tombstones too; a new category joins the list, cut as the list
// keeps it.
TEST_F(ImportedSetMergeTest, ServicesTheStoreLacksAreAppendedInRecordOrder) {
    local("Bank", at(1));
    const std::string longCategory = "A category name well over thirty characters";
    const auto counts = merge(setOf({{"Zed", at(2), longCategory},
                                     {"bank", at(0)},
                                     {"Gone", "-" + at(3), "Deleted"},
                                     {"Alpha", at(1), "Travel", "", "", "many"}}));

    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.deletions, 1) << "a tombstone is no service added";
    EXPECT_EQ(counts.updated, 0);
    const std::string cut = longCategory.substr(0, 30);
    EXPECT_EQ(store(), (Strings{"Bank|Home|" + at(1) + "|Bank-user|Bank-Pw",
                                "Zed|" + cut + "|" + at(2) + "|them|theirs",
                                "Gone|Deleted|-" + at(3) + "|them|theirs",
                                "Alpha|Travel|" + at(1) + "|NoUsername|NoPassword"}));
    EXPECT_EQ(Store::ServiceChangeList,
              (Strings{"Service added: " + cut + " / Zed (2:00am 12/31/23)",
                       "Service deleted: Deleted / Gone (3:00am 12/31/23)",
                       "Service added: Travel / Alpha (1:00am 12/31/23)"}));
    EXPECT_EQ(Store::serviceUseCounts.back(), 0) << "a use count that is no number";
    const Strings& list = Store::categoryList;
    EXPECT_NE(std::find(list.begin(), list.end(), cut), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), "Travel"), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), "Deleted"), list.end());
    EXPECT_EQ(controls.categoryRefills, 2) << "once, in both pickers, at the end";
}

// Records that would come back as no service, or as a second service of one
// name, at the next load take no part: an empty name, a record the count
// announces but the file lacks, and every earlier record of a repeated name.
TEST_F(ImportedSetMergeTest, RecordsTheLoaderWouldDropOrDoubleTakeNoPart) {
    local("Shared", at(1));
    const auto counts = merge(setOf({{"Twice", at(2), "First"},
                                     {"", at(9)},
                                     {"Shared", at(9), "Early"},
                                     {"twice", at(1), "Second"},
                                     {"Shared", at(3), "Late"}},
                                    "8"));

    EXPECT_EQ(counts.recordsChecked, 8) << "as announced";
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(store(), (Strings{"Shared|Late|" + at(3) + "|them|theirs",
                                "twice|Second|" + at(1) + "|them|theirs"}));
}

// A record that lacks some of its keys reads them as empty, wherever it
// stands in a store large enough for the merge to look some services ahead:
// without an update time it is never the newer copy; without notes it
// overwrites them with nothing.
TEST_F(ImportedSetMergeTest, ARecordsMissingKeysReadAsEmpty) {
    std::vector<Record> records;
    for (int n = 1; n <= 40; ++n) {
        local("Service " + std::to_string(n), at(1));
        records.push_back({"service " + std::to_string(n), at(2)});
    }
    fw::TextDictionary set = setOf(records);
    const std::vector<int> withoutTime = {1, 6, 9, 30, 40};
    for (const int n : withoutTime)
        set.remove(Store::numberedKey("xServiceUpdateTimeArray", n));
    set.remove(Store::numberedKey("xServiceNotes", 7));

    const auto counts = merge(set);
    EXPECT_EQ(counts.updated, 40 - static_cast<int32_t>(withoutTime.size()));
    EXPECT_EQ(counts.added, 0);
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const ServiceRecordClass service = loadtest::serviceAt(n - 1);
        const bool kept = std::find(withoutTime.begin(), withoutTime.end(), n) != withoutTime.end();
        EXPECT_EQ(service.ServiceUpdateTime, kept ? at(1) : at(2));
        EXPECT_EQ(service.ServicePassword,
                  kept ? "Service " + std::to_string(n) + "-Pw" : "theirs");
        EXPECT_EQ(service.ServiceNotes, n == 7 ? ""
                                        : kept ? "line one\tline two"
                                               : "imported\tnote");
    }
}

// Sets that announce no records change nothing, and the pickers are still
// refilled and the last selected service selected again.
TEST_F(ImportedSetMergeTest, ASetWithoutRecordsChangesNothing) {
    for (const std::optional<std::string>& count :
         std::vector<std::optional<std::string>>{std::nullopt, "0", "", "many", "-3"}) {
        SCOPED_TRACE(count.value_or("(absent)"));
        loadtest::resetLoadState();
        Module1::addBuiltInCategories();
        local("Bank", at(1));
        Store::lastSelectedService = "Bank";
        controls.serviceRows = {"Mail", "Bank"};
        controls.serviceRowsSelected.clear();
        Store::ServiceChangeList = {"a line of the merge before"};
        fw::TextDictionary set = setOf({{"Bank", at(5)}, {"New", at(5)}});
        if (count) {
            set.set("xServiceCountx", *count);
        } else {
            set.remove("xServiceCountx");
        }
        const auto counts = merge(set);
        EXPECT_EQ(counts.recordsChecked, count == "-3" ? -3 : 0);
        EXPECT_EQ(counts.added, 0);
        EXPECT_EQ(counts.updated, 0);
        EXPECT_TRUE(Store::ServiceChangeList.empty());
        EXPECT_EQ(store(), Strings{"Bank|Home|" + at(1) + "|Bank-user|Bank-Pw"});
        EXPECT_EQ(controls.serviceRowsSelected, (std::vector<int>{1, 1}));
    }
}

// A failure part way leaves the work done until then in the store, the
// counts and the change list.
TEST_F(ImportedSetMergeTest, AFailurePartWayLeavesTheWorkDoneCounted) {
    local("One", at(1));
    local("Two", at(1));
    const fw::TextDictionary set = setOf({{"One", at(2)}, {"Two", at(2)}, {"Three", at(2)}});
    int yields = 0;
    // Reading the set yields three times; the failure comes after the
    // first local service.
    loadtest::ScopedYieldHandler failing([&] {
        if (++yields == 4) throw std::runtime_error("stopped");
    });
    Transfer::ImportedSetCounts counts{99, 99, 99};
    EXPECT_THROW(Transfer::mergeImportedSet(set, counts), std::runtime_error);
    EXPECT_EQ(counts.recordsChecked, 3);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(Store::ServiceChangeList.size(), 1u);
    EXPECT_EQ(Store::serviceUpdateTimes, (Strings{at(2), at(1)}));
}

// A merge in one step gives no handler a chance to run between its changes,
// and comes to the same result as one that yields.
TEST_F(ImportedSetMergeTest, AMergeInOneStepNeverYields) {
    local("One", at(1));
    const fw::TextDictionary set = setOf({{"One", at(2)}, {"Two", at(2)}, {"", at(2)}});
    int yields = 0;
    loadtest::ScopedYieldHandler counting([&] { ++yields; });
    Transfer::ImportedSetCounts counts;
    Transfer::mergeImportedSet(set, counts, nullptr, Transfer::MergeOptions{.yields = false});
    EXPECT_EQ(yields, 0);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(store(), (Strings{"One|Work|" + at(2) + "|them|theirs",
                                "Two|Work|" + at(2) + "|them|theirs"}));

    // The yielding merge of the same set into the same store.
    loadtest::resetLoadState();
    Module1::addBuiltInCategories();
    local("One", at(1));
    const auto yielded = merge(set);
    EXPECT_GT(yields, 0);
    EXPECT_EQ(yielded.updated, 1);
    EXPECT_EQ(yielded.added, 1);
    EXPECT_EQ(store(), (Strings{"One|Work|" + at(2) + "|them|theirs",
                                "Two|Work|" + at(2) + "|them|theirs"}));
}

// The merge reads the set where its values stand: a handler that changes
// the set during a yield ends the merge there, with the work done until then
// counted, rather than let it read values that moved.
TEST_F(ImportedSetMergeTest, ASetChangedDuringAYieldEndsTheMerge) {
    local("One", at(1));
    local("Two", at(1));
    fw::TextDictionary set = setOf({{"One", at(2)}, {"Two", at(2)}, {"Three", at(2)}});
    int yields = 0;
    // Reading the names yields three times; the change comes after the
    // first local service.
    loadtest::ScopedYieldHandler changing([&] {
        if (++yields == 4) set.set("xServiceNotes1x", "changed by a handler");
    });
    Transfer::ImportedSetCounts counts;
    EXPECT_THROW(Transfer::mergeImportedSet(set, counts), std::runtime_error);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(Store::serviceUpdateTimes, (Strings{at(2), at(1)}));
}

}  // namespace
