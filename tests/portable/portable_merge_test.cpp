// The merge of two stores in plain code: its progress, the numbering of what
// it appends, and its bound against a damaged item count.
#include "portable/portable_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/clock.h"
#include "framework/event_loop.h"
#include "store/name_value_text.h"
#include "store/service_change_list.h"
#include "store/store_state.h"

namespace {

class RecordingDisplay : public Portable::MergeDisplay {
public:
    bool visible = true;
    std::vector<int> progress;
    std::vector<std::string> statuses;
    std::vector<std::string> diagnostics;
    int hides = 0;

    bool splashVisible() override { return visible; }
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    void setProgress(int value) override { progress.push_back(value); }
    void waitAndHideSplash() override {
        ++hides;
        visible = false;
    }
    void diagnostic(std::string_view head, std::string_view detail) override {
        diagnostics.push_back(std::string(head) + std::string(detail));
    }
};

// A store of services named prefix1, prefix2, ... updated at time.
fw::TextDictionary storeOf(const std::string& prefix, int services, const std::string& time) {
    fw::TextDictionary store;
    store.set("xServiceCountx", std::to_string(services));
    for (int n = 1; n <= services; ++n) {
        store.set(Store::numberedKey("xServiceName", n), prefix + std::to_string(n));
        store.set(Store::numberedKey("xServiceCategoryArray", n), "Work");
        store.set(Store::numberedKey("xServiceUpdateTimeArray", n), time);
    }
    return store;
}

class PortableMergeTest : public ::testing::Test {
protected:
    void TearDown() override {
        fw::setYieldHandler(previousYield);
        Store::ServiceChangeList.clear();
    }
    fw::TestClock clock;
    fw::ScopedClock scoped{clock};
    RecordingDisplay display;
    std::function<void()> previousYield = fw::setYieldHandler(nullptr);
};

// The bar runs from 0 to 100 whatever the number of services: the redraws
// every 10 ticks show 100 * i / n, and the end shows the maximum.
TEST_F(PortableMergeTest, TheProgressStaysWithinTheBarsRange) {
    for (const int services : {0, 1, 99, 100, 150, 2000}) {
        SCOPED_TRACE(services);
        display = RecordingDisplay();
        fw::TextDictionary running = storeOf("s", services, "3786825600");
        fw::TextDictionary desktop;
        // Eleven ticks pass between two services: every one is redrawn.
        fw::setYieldHandler([&] { clock.advanceTicks(11); });
        Portable::mergeStores(running, desktop, display);
        ASSERT_FALSE(display.progress.empty());
        EXPECT_EQ(display.statuses,
                  std::vector<std::string>{"Syncing desktop and portable services..."});
        EXPECT_EQ(display.progress.front(), 0);
        EXPECT_EQ(display.progress.back(), 100);
        for (size_t k = 1; k < display.progress.size(); ++k) {
            EXPECT_GE(display.progress[k], display.progress[k - 1]);
            EXPECT_LE(display.progress[k], 100);
        }
        EXPECT_EQ(display.hides, 1);
    }
}

TEST_F(PortableMergeTest, WithoutTheSplashOnlyTheEndIsShown) {
    display.visible = false;
    fw::TextDictionary running = storeOf("s", 3, "3786825600");
    fw::TextDictionary desktop;
    Portable::mergeStores(running, desktop, display);
    EXPECT_EQ(display.progress, std::vector<int>{100});
    EXPECT_TRUE(display.statuses.empty());
    EXPECT_EQ(display.hides, 0);
}

// The same for a merge large enough to write each store's new keys on a
// thread of its own.
TEST_F(PortableMergeTest, AppendedServicesFollowTheStoresLastItem) {
    for (const auto& [mine, theirs] : {std::pair{2, 3}, std::pair{2'500, 2'000}}) {
        SCOPED_TRACE(mine);
        Store::ServiceChangeList.clear();
        fw::TextDictionary running = storeOf("port", mine, "3786825600");
        fw::TextDictionary desktop = storeOf("desk", theirs, "3786825600");
        const Portable::MergeCounts counts = Portable::mergeStores(running, desktop, display);
        const std::string all = std::to_string(mine + theirs);
        EXPECT_EQ(counts.portableAdded, mine);
        EXPECT_EQ(counts.desktopAdded, theirs);
        EXPECT_EQ(desktop.value("xServiceCountx"), all);
        EXPECT_EQ(desktop.value(Store::numberedKey("xServiceName", theirs + 1)), "port1");
        EXPECT_EQ(desktop.value(Store::numberedKey("xServiceName", mine + theirs)),
                  "port" + std::to_string(mine));
        EXPECT_EQ(desktop.value(Store::numberedKey("xServiceCategoryArray", mine + theirs)),
                  "Work");
        EXPECT_EQ(desktop.value(Store::numberedKey("xServiceUpdateTimeArray", mine + theirs)),
                  "3786825600");
        EXPECT_EQ(running.value("xServiceCountx"), all);
        EXPECT_EQ(running.value(Store::numberedKey("xServiceName", mine + 1)), "desk1");
        EXPECT_EQ(running.value(Store::numberedKey("xServiceName", mine + theirs)),
                  "desk" + std::to_string(theirs));
        // Absent fields travel as empty texts.
        EXPECT_TRUE(running.hasKey(Store::numberedKey("xServiceNotes", mine + theirs)));
        EXPECT_EQ(running.value(Store::numberedKey("xServiceNotes", mine + theirs)), "");
        // Each store holds its own keys and eleven for each service it took.
        EXPECT_EQ(running.count(), static_cast<size_t>(1 + 3 * mine + 11 * theirs));
        EXPECT_EQ(desktop.count(), static_cast<size_t>(1 + 3 * theirs + 11 * mine));
        EXPECT_EQ(Store::ServiceChangeList.size(), static_cast<size_t>(mine + theirs));
    }
}

// A huge item count costs no more passes than the store has name keys, and
// what is appended goes after the highest of them.
TEST_F(PortableMergeTest, AHugeItemCountIsBoundByTheNameKeys) {
    fw::TextDictionary running = storeOf("port", 2, "3786825600");
    running.set("xServiceCountx", "1000000000000");
    fw::TextDictionary desktop = storeOf("desk", 1, "3786825600");
    desktop.set("xServiceCountx", "9e17");
    int yields = 0;
    fw::setYieldHandler([&] { ++yields; });
    const Portable::MergeCounts counts = Portable::mergeStores(running, desktop, display);
    EXPECT_LT(yields, 20);
    EXPECT_EQ(counts.portableAdded, 2);
    EXPECT_EQ(counts.desktopAdded, 1);
    EXPECT_EQ(running.value("xServiceCountx"), "3");
    EXPECT_EQ(running.value("xServiceName3x"), "desk1");
    EXPECT_EQ(desktop.value("xServiceCountx"), "3");
    EXPECT_EQ(desktop.value("xServiceName2x"), "port1");
}

// A running item copied over a desktop item is what a later running item of
// that name meets: an older one takes the copied version, fields the first
// one lacked as empty texts. Keys the desktop item lacked are added, keys it
// had keep their spelling and place.
TEST_F(PortableMergeTest, ALaterRepeatedNameMeetsTheVersionCopiedOverItsDesktopItem) {
    fw::TextDictionary running;
    running.set("xServiceCountx", "2");
    running.set("xServiceName1x", "Mail");
    running.set("xServiceCategoryArray1x", "Work");
    running.set("xServiceUpdateTimeArray1x", "3786825620");
    running.set("xServicePassword1x", "p1");
    running.set("xServiceName2x", "MAIL");
    running.set("xServiceCategoryArray2x", "Home");
    running.set("xServiceUpdateTimeArray2x", "3786825615");
    running.set("xServicePassword2x", "p2");
    running.set("xServiceNotes2x", "n2");
    fw::TextDictionary desktop;
    desktop.set("xServiceCountx", "1");
    desktop.set("xServiceName1x", "mail");
    desktop.set("XSERVICECATEGORYARRAY1X", "Desk");
    desktop.set("xServiceUpdateTimeArray1x", "3786825610");
    desktop.set("xServiceNotes1x", "dn");
    const Portable::MergeCounts counts = Portable::mergeStores(running, desktop, display);
    EXPECT_EQ(counts.portableUpdated, 1);
    EXPECT_EQ(counts.desktopUpdated, 1);
    EXPECT_EQ(counts.total(), 2);

    EXPECT_EQ(desktop.value("xServiceName1x"), "mail");
    EXPECT_EQ(desktop.value("xServiceCategoryArray1x"), "Work");
    EXPECT_EQ(desktop.value("xServiceUpdateTimeArray1x"), "3786825620");
    EXPECT_EQ(desktop.value("xServicePassword1x"), "p1");
    EXPECT_EQ(desktop.value("xServiceNotes1x"), "");
    EXPECT_EQ(desktop.value("xServiceCountx"), "1");
    std::vector<std::string> keys;
    desktop.forEachEntry([&](std::string_view key, std::string_view) { keys.emplace_back(key); });
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(keys[2], "XSERVICECATEGORYARRAY1X");
    EXPECT_EQ(keys[4], "xServiceNotes1x");
    EXPECT_EQ(keys[5], "xServiceSubCategory1x") << "added in the order of the fields";

    EXPECT_EQ(running.value("xServiceName2x"), "MAIL");
    EXPECT_EQ(running.value("xServiceCategoryArray2x"), "Work");
    EXPECT_EQ(running.value("xServiceUpdateTimeArray2x"), "3786825620");
    EXPECT_EQ(running.value("xServicePassword2x"), "p1");
    EXPECT_EQ(running.value("xServiceNotes2x"), "");
    EXPECT_EQ(running.value("xServicePassword1x"), "p1");
    EXPECT_EQ(running.count(), 16u);
    EXPECT_EQ(Store::ServiceChangeList,
              (std::vector<std::string>{"Portable service updated: Work / Mail (" +
                                            Portable::changeTimeText(3786825620) + ")",
                                        "Desktop service updated: Work / mail (" +
                                            Portable::changeTimeText(3786825620) + ")"}));
}

TEST_F(PortableMergeTest, TheChangeLinesTimeIsTheShortTimeInLowerCaseWithoutBlanks) {
    EXPECT_EQ(Portable::changeTimeText(3786825600.0 + 21 * 3600 + 5 * 60), "9:05pm 12/31/23");
    EXPECT_EQ(Portable::changeTimeText(-3786825600.0), "12:00am 12/31/23");
    clock.setUtcOffset(3600);
    EXPECT_EQ(Portable::changeTimeText(3786825600.0), "1:00am 12/31/23");
}

}  // namespace
