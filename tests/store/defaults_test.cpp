// The defaults of a new data file: every preference, the empty store, the
// window places and the controls brought into line.
#include <gtest/gtest.h>

#include "store/default_preferences.h"
#include "store/load_test_support.h"
#include "styles/button_style_reader.h"
#include "styles/button_styles.h"
#include "support/png_files.h"
#include "support/temp_folder.h"

namespace {

// Each test puts shared program state in place, calls setDefaultPreferences and then looks at two
// things: the globals it set and the log of calls it made on the recorded controls. State and
// controls have to agree, since a control left at its old value would show the user a setting that
// no longer holds.
class DefaultPreferences : public loadtest::LoadTest {
protected:
    // Two rows give the sync time list something to select; the defaults pick row 0.
    DefaultPreferences() { controls.syncTimeRows = {"Midnight", "1:00 am"}; }

    // A program in the middle of a run: everything away from its default.
    static void dirtyEverything() {
        // Every setting that must be reset gets a value other than its default here, so an
        // assignment that is left out fails the test instead of passing by luck.
        Store::prefDict.set("xSkinNamex", "old");
        Module1::appendService(loadtest::makeService("Bank", "Work"));
        Store::categoryList = {"All", "Work"};
        Login::masterPassword = "Secret";
        Login::masterPasswordLast = "Older";
        Login::recoveryQuestions = {"Pet?"};
        Login::recoveryAnswers = {"Rex"};
        Store::coreVaultBlock = "block";
        Store::binarySettings = "ABC";
        Store::dataVersion = "1.0";
        // Both flags go to false because the defaults must raise them.
        Store::isVaultLoaded = false;
        MainWindowState::mainWindowInUse = false;
        Login::autoLockTime = 60000;
        Store::autoSyncToDesktop = false;
        Store::lastSelectedCategory = "Work";
        Store::lastSelectedService = "Bank";
        Store::maskPasswords = false;
        Store::passwordGeneratorType = "Numeric";
        Store::passwordSize = 30;
        Store::usernamePasswordTransferType = "DragAndDrop";
        Store::timedPasteTime = 8;
        Store::autoEnterKeyPress = false;
        Store::enableAutoDistribution = true;
        Store::windowTransparency = 5;
        Store::getNewsOnLaunch = false;
        OnlineSync::onlineSyncUsername = "user";
        OnlineSync::onlineSyncPassword = "pw";
        OnlineSync::onlineEncryptSyncPassword = "pin";
        Store::onlineSyncEveryDay = true;
        Store::onlineSyncTime = "1:00 am";
        Store::lastOnlineSyncTimeStamp = 3786000000;
    }
};

TEST_F(DefaultPreferences, PutsTheProgramInTheStateOfANewDataFile) {
    dirtyEverything();
    // The argument is the account name, which ends up in currentUserName.
    CommonModule::setDefaultPreferences("Alice");

    EXPECT_EQ(Store::prefDict.count(), 0u);
    EXPECT_TRUE(Store::serviceNames.empty());
    // The built-in categories in their fixed order; the user's own category Work is gone.
    EXPECT_EQ(Store::categoryList, (std::vector<std::string>{"All", "Bookmark", "Textclip",
                                                             "Unsorted", "CXDistribution"}));
    EXPECT_TRUE(Login::masterPassword.empty());
    EXPECT_TRUE(Login::recoveryQuestions.empty());
    EXPECT_TRUE(Login::recoveryAnswers.empty());
    EXPECT_TRUE(Store::coreVaultBlock.empty());
    // An empty new store counts as loaded. Otherwise the write gate would refuse to save a version
    // 2.0 file for a new user.
    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_TRUE(MainWindowState::mainWindowInUse);
    EXPECT_EQ(Login::autoLockTime, 0);
    EXPECT_TRUE(Store::autoSyncToDesktop);  // the desktop edition
    EXPECT_EQ(Store::lastSelectedCategory, "All");
    EXPECT_EQ(Store::lastSelectedService, "");
    EXPECT_TRUE(Store::maskPasswords);
    EXPECT_EQ(Store::passwordGeneratorType, "Alphanumeric");
    EXPECT_EQ(Store::passwordSize, 12);
    EXPECT_EQ(Store::usernamePasswordTransferType, "TimedPaste");
    EXPECT_EQ(Store::timedPasteTime, 3);
    EXPECT_TRUE(Store::autoEnterKeyPress);
    EXPECT_FALSE(Store::enableAutoDistribution);
    EXPECT_EQ(Store::windowTransparency, 0);
    EXPECT_TRUE(Store::getNewsOnLaunch);
    EXPECT_EQ(OnlineSync::onlineSyncUsername, "");
    EXPECT_EQ(OnlineSync::onlineSyncPassword, "");
    EXPECT_EQ(OnlineSync::onlineEncryptSyncPassword, "");
    EXPECT_FALSE(Store::onlineSyncEveryDay);
    EXPECT_EQ(Store::onlineSyncTime, "");
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0);
    EXPECT_EQ(Store::currentUserName, "Alice");
    // Not the defaults' business.
    EXPECT_EQ(Store::dataVersion, "1.0");
    // These three keep the values from dirtyEverything, so a caller that wants them fresh has to
    // set them itself.
    EXPECT_EQ(Store::binarySettings, "ABC");
    EXPECT_EQ(Login::masterPasswordLast, "Older");

    // The windows are staggered by 40 in both directions: main at 100 and 160, add at 140 and 200,
    // master at 180 and 240. The floater shares the place of the main window.
    EXPECT_EQ(Store::mainWindowHori, 100);
    EXPECT_EQ(Store::mainWindowVert, 160);
    EXPECT_EQ(controls.floaterLeft(), 100);
    EXPECT_EQ(controls.floaterTop(), 160);
    EXPECT_EQ(Store::addWindowHori, 140);
    EXPECT_EQ(Store::addWindowVert, 200);
    EXPECT_EQ(Store::masterWindowHori, 180);
    EXPECT_EQ(Store::masterWindowVert, 240);

    // A line that ends in a blank records a call with an empty value, so the blank matters. The
    // loop asks that each call was made and does not check their order.
    for (const char* line :
         {"setQuestionFieldText ", "setAnswerFieldText ", "clearQuestionAnswerList",
          "rebuildServiceMenu", "changeServiceLabels", "copyPopupsToFloater",
          "setPasswordGeneratorRadio Alphanumeric", "setPasswordSizeFieldText 12",
          "setTransferTypeRadio TimedPaste", "setTimedPasteFieldText 3",
          "setAutoEnterKeyPressCheckBox true", "selectButtonStyleRow WinXP",
          "setGetNewsOnLaunchCheckBox true", "setOnlineSyncUsernameField ",
          "setOnlineSyncPasswordField ", "setOnlineEncryptPasswordField ",
          "setSyncEveryDayCheckBox false", "selectSyncTimeRow 0"})
        EXPECT_TRUE(controls.wrote(line)) << line;
}

TEST_F(DefaultPreferences, AVisibleLoginWindowIsNotMoved) {
    controls.loginShown = true;
    // The window stands at 500 and 510 while the store holds 501 and 511. The difference of one
    // shows whether either place was copied over the other.
    controls.placeLoginWindow(500, 510);
    Store::masterWindowHori = 501;
    Store::masterWindowVert = 511;
    CommonModule::setDefaultPreferences("Default");
    // No call of this kind may be made, not even one that would set the same place again.
    EXPECT_EQ(controls.countStartingWith("setLoginWindow"), 0);
    EXPECT_EQ(Store::masterWindowHori, 501);
    EXPECT_EQ(Store::masterWindowVert, 511);
}

TEST_F(DefaultPreferences, AnInstallationKeepsItsIdentity) {
    // An identifier that is already there survives the reset, so the installation is not taken for
    // a new one.
    Store::installationID = "3786000000-7";
    CommonModule::setDefaultPreferences("Default");
    EXPECT_EQ(Store::installationID, "3786000000-7");

    Store::installationID.clear();
    CommonModule::setDefaultPreferences("Default");
    // Searching backwards from position 0 matches at the very start or not at all. The new
    // identifier begins with a number of seconds and a hyphen; the part after the hyphen is left
    // open.
    EXPECT_EQ(Store::installationID.rfind("3786825600-", 0), 0u) << Store::installationID;
}

TEST_F(DefaultPreferences, SkinAndButtonStyleFollowTheSystem) {
    // One system name with the state of the style folder, and the skin and button style that must
    // follow from them. The row is the place of the skin in its list.
    struct Case {
        std::string osName;
        bool origamiPresent;
        std::string skin;
        int skinRow;
        std::string buttonStyle;
    };
    // The skin depends on the system name alone: Windows XP and an empty name give Brushed
    // Platinum in row 0, the others White Marble in row 1. The button style needs both conditions.
    // Windows XP has Origami at hand and still gets WinXP, while Vista gets WinXP here with the
    // style absent.
    const Case cases[] = {
        {"Mac OS X", true, "White Marble", 1, "Origami"},
        {"Linux 6.1.0-13-amd64", true, "White Marble", 1, "Origami"},
        {"Windows Vista", false, "White Marble", 1, "WinXP"},
        {"Windows XP", true, "Brushed Platinum", 0, "WinXP"},
        {"", false, "Brushed Platinum", 0, "WinXP"},
    };
    // A real custom style folder "Origami", read as the start-up reads it.
    testsupport::TempFolder skins;
    const fw::FolderItem buttonSets = skins.child("Button_Sets");
    testsupport::writeButtonStyle(buttonSets.child("Origami"));
    // The style lists are global and are not emptied by setDefaultPreferences. Without this the
    // Origami read for the Linux case would still be found in the Vista case, and after the last
    // case it would reach other tests.
    const auto forgetStyles = [] {
        Styles::buttonStyleNames.clear();
        Styles::buttonStyleDicts.clear();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osName);
        App::osName = c.osName;
        forgetStyles();
        if (c.origamiPresent) {
            // The callback receives problem lines; any line at all fails the test, since the
            // folder was written as a valid style.
            Styles::readButtonStyles(buttonSets,
                                     [](const std::string& line) { ADD_FAILURE() << line; });
            EXPECT_EQ(Styles::buttonStyleNames, std::vector<std::string>{"Origami"});
        }
        // Cleared for each case, so a selection logged by the case before cannot satisfy this one.
        controls.log.clear();
        CommonModule::setDefaultPreferences("Default");
        EXPECT_EQ(Store::skinName, c.skin);
        EXPECT_TRUE(controls.wrote("selectSkinRow " + std::to_string(c.skinRow)));
        EXPECT_EQ(Store::buttonStyleName, c.buttonStyle);
        EXPECT_TRUE(controls.wrote("selectButtonStyleRow " + c.buttonStyle));
    }
    forgetStyles();
}

TEST_F(DefaultPreferences, TheAccountNameIsTakenAsGiven) {
    CommonModule::setDefaultPreferences("");
    EXPECT_EQ(Store::currentUserName, "");
}

}  // namespace
