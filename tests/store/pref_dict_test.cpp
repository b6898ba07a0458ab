// Parsing name/value texts into the preferences dictionary, and reading it.
#include "store/pref_dict.h"

#include <gtest/gtest.h>

#include "framework/event_loop.h"
#include "store_files_fixture.h"

namespace {

using CommonModule::getPrefValue;
using CommonModule::hasPrefValue;
using CommonModule::loadMasterNameValuePairs;

class PrefDictTest : public storefiles::StoreFilesTest {};

TEST_F(PrefDictTest, RecordsAreStoredLaterOnesWinningAndMalformedOnesSkipped) {
    loadMasterNameValuePairs(
        "xAutoLockTimex 60000\r"
        "noblank\r"
        "\r"
        " xLeadingx 1\r"
        "xSkinNamex \r"
        "xOnlineSyncTimex 12:30 pm  \r"
        "XAUTOLOCKTIMEX 120000\r");

    EXPECT_EQ(Store::prefDict.count(), 3u);
    EXPECT_EQ(getPrefValue("xAutoLockTimex"), "120000");
    EXPECT_EQ(getPrefValue("xOnlineSyncTimex"), "12:30 pm  ");
    EXPECT_FALSE(hasPrefValue("noblank"));
    EXPECT_FALSE(Store::prefKeyMissing);

    // Present and empty is not missing; absent is.
    EXPECT_EQ(getPrefValue("xSkinNamex"), "");
    EXPECT_TRUE(hasPrefValue("xSkinNamex"));
    EXPECT_FALSE(Store::prefKeyMissing);
    EXPECT_EQ(getPrefValue("xNoSuchKeyx"), "");
    EXPECT_TRUE(Store::prefKeyMissing);
    EXPECT_TRUE(boxes_.messages().empty());
}

TEST_F(PrefDictTest, ASecondTextAddsToTheFirst) {
    loadMasterNameValuePairs("xVersionx 2.0\rxCoreVaultx outer\r");
    loadMasterNameValuePairs("xCoreVaultx inner\rxServiceCountx 1\r");
    EXPECT_EQ(getPrefValue("xVersionx"), "2.0");
    EXPECT_EQ(getPrefValue("xCoreVaultx"), "inner");
    EXPECT_EQ(getPrefValue("xServiceCountx"), "1");
    // The clock stood still: no time is 0, not nothing.
    ASSERT_EQ(controls_.monitorLines.size(), 2u);
    EXPECT_EQ(controls_.monitorLines[1].second, "Total time: 0mS");
}

TEST_F(PrefDictTest, ShowsProgressOnTheVisibleLoginWindowAtIntervals) {
    // Each record takes 10 ticks, so the bar moves every second record.
    fw::setYieldHandler([this] { clock_.advanceTicks(10); });
    controls_.loginVisible = true;
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += "xKey" + std::to_string(i) + "x v\r";
    loadMasterNameValuePairs(text);
    fw::setYieldHandler({});

    ASSERT_EQ(controls_.statusTexts, std::vector<std::string>{"Status: Loading data..."});
    // 11 pieces (the last one empty): deadlines passed at pieces 3, 5, 7, 9, 11.
    EXPECT_EQ(controls_.progressValues, (std::vector<int>{27, 45, 63, 81, 100, 100}));
    ASSERT_EQ(controls_.monitorLines.size(), 1u);
    EXPECT_FALSE(controls_.monitorLines[0].first);
    EXPECT_EQ(controls_.monitorLines[0].second, "Total time: 1833mS");
}

// The monotonic clock, counting how often it is read.
class CountingClock : public fw::TestClock {
public:
    int64_t microseconds() const override {
        ++reads;
        return TestClock::microseconds();
    }
    mutable int reads = 0;
};

TEST_F(PrefDictTest, ALongLoadReadsTheClockEverySoManyRecordsAndStillMovesTheBar) {
    // 60,000 records, a tick every 250 of them: 240 ticks in all.
    CountingClock clock;
    const fw::ScopedClock inForce(clock);
    int records = 0;
    fw::setYieldHandler([&] {
        if (++records % 250 == 0) clock.advanceTicks(1);
    });
    controls_.loginVisible = true;
    std::string text;
    for (int i = 1; i <= 60000; ++i)
        text += "xKey" + std::to_string(i) + "x v\r";
    clock.reads = 0;
    loadMasterNameValuePairs(text);
    fw::setYieldHandler({});

    EXPECT_EQ(Store::prefDict.count(), 60000u);
    EXPECT_LE(clock.reads, 60000 / 10) << "not once per record";
    // The bar moved every quarter second or so (15 ticks), in steps of some
    // 7 %, to the end.
    const std::vector<int>& values = controls_.progressValues;
    ASSERT_GE(values.size(), 14u);
    for (size_t k = 1; k + 1 < values.size(); ++k) {
        EXPECT_GT(values[k], values[k - 1]);
        EXPECT_LE(values[k] - values[k - 1], 8);
    }
    EXPECT_EQ(values.back(), 100);
}

TEST_F(PrefDictTest, LeavesAHiddenLoginWindowsBarAloneUntilTheEnd) {
    fw::setYieldHandler([this] { clock_.advanceTicks(100); });
    loadMasterNameValuePairs("xAx 1\rxBx 2\rxCx 3\r");
    fw::setYieldHandler({});
    EXPECT_EQ(controls_.progressValues, std::vector<int>{100});
}

TEST_F(PrefDictTest, SequentialModeReadsTheCallersTextNotTheDictionary) {
    loadMasterNameValuePairs("xVersionx 2.0\r");
    Store::readPrefsSequentially = true;
    std::string rest = "xVersionx 1.0\rxMasterPasswordx pw\r";
    EXPECT_EQ(getPrefValue("xVersionx", rest), "1.0");
    EXPECT_EQ(rest, "xMasterPasswordx pw\r");
    // Without a text of its own the key counts as absent.
    EXPECT_EQ(getPrefValue("xVersionx"), "");
    EXPECT_TRUE(Store::prefKeyMissing);

    // Once the loader clears the mode, reads go to the dictionary again.
    Store::readPrefsSequentially = false;
    EXPECT_EQ(getPrefValue("xVersionx", rest), "2.0");
    EXPECT_EQ(rest, "xMasterPasswordx pw\r");
}

}  // namespace
