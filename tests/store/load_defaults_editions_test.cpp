// What the loader and the defaults do differently in the two editions: the
// portable edition disables the login window's account popup when auto-sync
// to the desktop is off, and takes the first-run copy window's choice as the
// default of auto-sync. Built once for each edition.
#include <gtest/gtest.h>

#include "util/edition.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/load_test_support.h"
#include "store/pref_dict.h"

namespace {

// Adds one helper to the shared fixture, so both loading tests run the same text through the
// loader with a single value changed. The expected results branch on App::portableBuild, which
// lets the same test bodies serve both editions.
class LoadEditions : public loadtest::LoadTest {
protected:
    void load(const std::string& autoSync) {
        const std::string text = loadtest::recordsText({{"xVersionx", "2.0"},
                                                        {"xMainWindowHorix", "300"},
                                                        {"xMainWindowVertx", "310"},
                                                        {"xAddWindowHorix", "320"},
                                                        {"xAddWindowVertx", "330"},
                                                        {"xMasterWindowHorix", "340"},
                                                        {"xMasterWindowVertx", "350"},
                                                        {"xMainWindowSmallx", "false"},
                                                        {"xMasterQuestionCountx", "0"},
                                                        {"xBinarySettingsx", ""},
                                                        {"xCoreVaultx", "v"},
                                                        {"xSkinNamex", ""},
                                                        {"xLastSelectedCategoryx", "All"},
                                                        {"xLastSelectedServicex", ""},
                                                        {"xAutoSyncToDesktopx", autoSync}});
        // Entries of an earlier text must not survive into this one, since the name/value step
        // fills the dictionary the loader works with.
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        // Emptied between the two steps, so the assertions see just the writes made by
        // loadMasterData.
        controls.log.clear();
        CommonModule::loadMasterData(text);
    }
};

TEST_F(LoadEditions, AutoSyncOffDisablesTheAccountPopupInThePortableEdition) {
    load("false");
    EXPECT_FALSE(Store::autoSyncToDesktop);
    // Comparing the whole list also pins the count: one disabling line in the portable edition,
    // and a second one would fail.
    EXPECT_EQ(controls.linesStartingWith("setUserAccountPopupEnabled"),
              App::portableBuild ? std::vector<std::string>{"setUserAccountPopupEnabled false"}
                                 : std::vector<std::string>{});
}

TEST_F(LoadEditions, AutoSyncOnLeavesTheAccountPopupAlone) {
    load("true");
    // The fixture starts this flag at false, so true here has to come from the loaded text.
    EXPECT_TRUE(Store::autoSyncToDesktop);
    // The prefix has no value, so a write of true would fail as well as a write of false.
    EXPECT_EQ(controls.countStartingWith("setUserAccountPopupEnabled"), 0);
}

TEST_F(LoadEditions, AutoSyncDefault) {
    // Nothing is reset between the passes. In the portable edition the second pass must turn false
    // into true; in the other edition the first pass must already give true although the choice is
    // false.
    for (const bool choice : {false, true}) {
        App::copyPrefsAutoSync = choice;
        CommonModule::setDefaultPreferences("Default");
        EXPECT_EQ(Store::autoSyncToDesktop, App::portableBuild ? choice : true);
    }
}

}  // namespace
