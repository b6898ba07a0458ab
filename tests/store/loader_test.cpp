// Loading a data file: the version switch, the version-2.0 outer lines, the
// window places and the login window's slide, and the preference block with
// its checks, its gate and the controls it sets.
#include <gtest/gtest.h>

#include "store/data_file_loader.h"
#include "store/load_test_support.h"
#include "store/pref_dict.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Every record a version-2.0 store holds, with values inside every range.
Records completeStore() {
    // The order follows the file: version, window places, recovery, vault, then the preference
    // block that starts at xAutoLockTimex. Numbers and flags are mostly chosen away from the
    // fallbacks the tests below expect, such as size 20 against 12 or lock time 300000 against 0,
    // so a value that was not read shows up as a wrong one.
    return {{"xVersionx", "2.0"},
            {"xMainWindowHorix", "300"},
            {"xMainWindowVertx", "310"},
            {"xAddWindowHorix", "320"},
            {"xAddWindowVertx", "330"},
            {"xMasterWindowHorix", "340"},
            {"xMasterWindowVertx", "350"},
            {"xMainWindowSmallx", "false"},
            {"xMasterQuestionCountx", "1"},
            {"xMasterQuestion1x", "Pet?"},
            {"xBinarySettingsx", "ABCDEF"},
            {"xCoreVaultx", "VAULTBLOCK"},
            {"xSkinNamex", "White Marble"},
            {"xLastSelectedCategoryx", "Work"},
            {"xLastSelectedServicex", "Bank"},
            {"xAutoLockTimex", "300000"},
            {"xAutoSyncToDesktopx", "true"},
            {"xMaskPasswordsx", "false"},
            {"xPasswordGeneratorTypex", "Hexadecimal"},
            {"xPasswordSizex", "20"},
            {"xInstallationIDx", "3786000000-42"},
            {"xUsernamePasswordTransferTypex", "DragAndDrop"},
            {"xTimedPasteTimex", "5"},
            {"xAutoEnterKeyPressx", "false"},
            {"xEnableAutoDistributionx", "true"},
            {"xGetNewsOnLaunchx", "false"},
            {"xButtonStylex", "Aqua"},
            {"xWindowTransparencyx", "4"},
            {"xOnlineSyncEveryDayx", "true"},
            {"xOnlineSyncTimex", "9:00 pm"},
            {"xLastOnlineSyncTimeStampx", "3786000000"},
            {"xUserNameAccountx", "Alice"}};
}

// The list is taken by value, so the caller's records stay as they were and calls can be nested. A
// key already present keeps its position in the text, and one not found goes to the end.
Records with(Records records, const std::string& key, const std::string& value) {
    for (auto& record : records) {
        if (record.first == key) {
            record.second = value;
            return records;
        }
    }
    records.emplace_back(key, value);
    return records;
}

// Drops the records under key and keeps the order of the rest; a key that is not there leaves the
// list unchanged. The result stands for a text in which the record is absent, which the loader
// treats differently from one with an empty value.
Records without(Records records, const std::string& key) {
    std::erase_if(records, [&](const auto& record) { return record.first == key; });
    return records;
}

class LoadMasterData : public loadtest::LoadTest {
protected:
    // "9:00 pm" has to sit at row 1 here: the complete store names that time, and the test of it
    // expects row 0 to be selected first and row 1 after it.
    LoadMasterData() { controls.syncTimeRows = {"Midnight", "9:00 pm", "10:00 pm"}; }

    // As the start-up does it: a new prefDict, the text parsed into it, then
    // applied.
    void load(const Records& records) {
        const std::string text = loadtest::recordsText(records);
        // Several tests load repeatedly in one loop. Without the clear, a key taken out of this
        // text would still be found from the pass before, and the tests of missing keys would
        // prove nothing.
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        // The log is emptied between parsing and applying, so later checks of written or unwritten
        // controls speak of this load alone and not of set-up calls or earlier passes.
        controls.log.clear();
        CommonModule::loadMasterData(text);
    }
    // Matches the start of the logged lines against the fixture's list of preference controls and
    // stops at the first hit. As load() empties the log, the answer covers the latest load.
    bool anyPreferenceControlWritten() const {
        for (const auto& name : loadtest::kPreferenceControls)
            if (controls.countStartingWith(name) > 0) return true;
        return false;
    }
    // The values differ from what a load could leave: size 33 is neither the stored 20 nor the
    // fallback 12, and 60000 is neither 300000 nor 0. Only maskPasswords equals its own fallback,
    // so there the sentinel tells just that the stored false was not applied. Call this before
    // load(), as a full load overwrites them.
    void setSentinels() {
        Store::maskPasswords = true;
        Store::passwordSize = 33;
        Store::currentUserName = "Before";
        Store::buttonStyleName = "Before";
        Login::autoLockTime = 60000;
    }
    // Checks both halves of a skipped preference block: the globals still hold the sentinels, and
    // no preference control was written. It has a meaning only when setSentinels() ran before the
    // load.
    void expectSentinelsKept() {
        EXPECT_TRUE(Store::maskPasswords);
        EXPECT_EQ(Store::passwordSize, 33);
        EXPECT_EQ(Store::currentUserName, "Before");
        EXPECT_EQ(Store::buttonStyleName, "Before");
        EXPECT_EQ(Login::autoLockTime, 60000);
        EXPECT_FALSE(anyPreferenceControlWritten());
    }
};

TEST_F(LoadMasterData, CompleteStoreAppliesEverything) {
    // A service and a recovery answer are left over on purpose. Both lists must be empty after the
    // load, which shows that loading replaces the earlier data instead of adding to it.
    Module1::appendService(loadtest::makeService("Old", "Work"));
    Login::recoveryAnswers = {"old answer"};
    controls.splashShown = true;
    load(completeStore());

    EXPECT_EQ(Store::dataVersion, "2.0");
    EXPECT_TRUE(controls.wrote("setSplashStatusText Loading preferences..."));
    EXPECT_TRUE(Store::serviceNames.empty());
    EXPECT_TRUE(Login::recoveryAnswers.empty());
    EXPECT_EQ(Login::recoveryQuestions, std::vector<std::string>{"Pet?"});
    EXPECT_EQ(Store::binarySettings, "ABCDEF");
    EXPECT_EQ(Store::coreVaultBlock, "VAULTBLOCK");
    EXPECT_FALSE(Store::isVaultLoaded);  // the vault stays shut until the login

    EXPECT_EQ(Store::mainWindowHori, 300);
    EXPECT_EQ(Store::mainWindowVert, 310);
    EXPECT_EQ(Store::addWindowHori, 320);
    EXPECT_EQ(Store::addWindowVert, 330);
    EXPECT_EQ(Store::masterWindowHori, 340);
    EXPECT_EQ(Store::masterWindowVert, 350);
    // Here the login window gets its place by a direct write. A login window that is already
    // visible slides there by timer instead, and its test expects no such write.
    EXPECT_TRUE(controls.wrote("setLoginWindowLeft 340"));
    // The floater takes the main window's stored place, 300 and 310; the data file has no record
    // of its own for it.
    EXPECT_EQ(controls.floaterLeft(), 300);
    EXPECT_EQ(controls.floaterTop(), 310);
    // The record has the opposite sense of the global: xMainWindowSmallx "false" means that the
    // main window is in use.
    EXPECT_TRUE(MainWindowState::mainWindowInUse);
    EXPECT_TRUE(controls.wrote("setSplashProgressValue 100"));

    EXPECT_EQ(Store::skinName, "White Marble");
    EXPECT_EQ(Store::lastSelectedCategory, "Work");
    EXPECT_EQ(Store::lastSelectedService, "Bank");
    EXPECT_EQ(Login::autoLockTime, 300000);
    EXPECT_TRUE(Store::autoSyncToDesktop);
    EXPECT_FALSE(Store::maskPasswords);
    EXPECT_EQ(Store::passwordGeneratorType, "Hexadecimal");
    EXPECT_EQ(Store::passwordSize, 20);
    EXPECT_EQ(Store::installationID, "3786000000-42");
    EXPECT_EQ(Store::usernamePasswordTransferType, "DragAndDrop");
    EXPECT_EQ(Store::timedPasteTime, 5);
    EXPECT_FALSE(Store::autoEnterKeyPress);
    EXPECT_TRUE(Store::enableAutoDistribution);
    EXPECT_FALSE(Store::getNewsOnLaunch);
    EXPECT_EQ(Store::buttonStyleName, "Aqua");
    EXPECT_EQ(Store::windowTransparency, 0);  // no translucent windows here
    EXPECT_TRUE(Store::onlineSyncEveryDay);
    EXPECT_EQ(Store::onlineSyncTime, "9:00 pm");
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0);  // written, never read back
    EXPECT_EQ(Store::currentUserName, "Alice");
    EXPECT_FALSE(Store::prefKeyMissing);

    for (const char* line :
         {"setPasswordGeneratorRadio Hexadecimal", "setPasswordSizeFieldText 20",
          "setTransferTypeRadio DragAndDrop", "setTimedPasteFieldText 5",
          "setAutoEnterKeyPressCheckBox false", "setEnableAutoDistributionCheckBox true",
          "setGetNewsOnLaunchCheckBox false", "selectButtonStyleRow Aqua",
          "setRecoveryButtonVisible true", "setSyncEveryDayCheckBox true"})
        EXPECT_TRUE(controls.wrote(line)) << line;
    // Row 0 is selected first as a fallback, then the row whose text equals the stored time. With
    // "9:00 pm" at index 1 the log holds both lines in that order.
    EXPECT_EQ(controls.linesStartingWith("selectSyncTimeRow"),
              (std::vector<std::string>{"selectSyncTimeRow 0", "selectSyncTimeRow 1"}));
    EXPECT_EQ(controls.countStartingWith("setTransparencySlider"), 0);
    // The desktop edition leaves the account popup alone.
    EXPECT_EQ(controls.countStartingWith("setUserAccountPopupEnabled"), 0);
}

TEST_F(LoadMasterData, NoVersionGivesTheDefaultsOfANewFile) {
    // An empty version and a missing one must lead to the same result, though one record is there
    // to be found and the other is not.
    for (const std::string version : {"", "absent"}) {
        SCOPED_TRACE(version);
        Records records = completeStore();
        records =
            version == "absent" ? without(records, "xVersionx") : with(records, "xVersionx", "");
        // Reset in each pass, since the first one leaves it true and the check below would then
        // hold without the load doing anything.
        Store::isVaultLoaded = false;
        load(records);
        EXPECT_EQ(Store::dataVersion, "2.0");
        // Nothing of the text is used, although its other records are complete: "Alice" gives way
        // to "Default", the place 300 to 100, and the dictionary that the parser had just filled
        // ends up empty.
        EXPECT_EQ(Store::currentUserName, "Default");
        EXPECT_EQ(Store::lastSelectedCategory, "All");
        EXPECT_TRUE(Store::coreVaultBlock.empty());
        EXPECT_TRUE(Store::prefDict.count() == 0);
        EXPECT_TRUE(Store::isVaultLoaded);
        EXPECT_EQ(Store::mainWindowHori, 100);
    }
}

// The version is not compared as a number, and even "beta" takes the version-2.0 path. The text is
// kept in dataVersion as it was read, not turned into "2.0".
TEST_F(LoadMasterData, AnyOtherVersionIsReadAsVersion2) {
    for (const std::string version : {"3.0", "2.1", "beta"}) {
        SCOPED_TRACE(version);
        load(with(completeStore(), "xVersionx", version));
        EXPECT_EQ(Store::dataVersion, version);
        EXPECT_EQ(Store::coreVaultBlock, "VAULTBLOCK");
        EXPECT_EQ(Store::currentUserName, "Alice");
    }
}

TEST_F(LoadMasterData, RecoveryQuestionsFollowTheirCount) {
    load(with(completeStore(), "xMasterQuestionCountx", "0"));
    EXPECT_TRUE(Login::recoveryQuestions.empty());
    EXPECT_TRUE(controls.wrote("setRecoveryButtonVisible false"));

    // The sentinels are set only now because the load above, with a count of 0, was a valid one
    // and applied its preferences over them.
    setSentinels();
    // The count promises two questions but the text holds just xMasterQuestion1x. The second
    // becomes an empty entry, so the list still has the counted length, and the missing key closes
    // the gate before the preference block.
    load(with(completeStore(), "xMasterQuestionCountx", "2"));
    EXPECT_EQ(Login::recoveryQuestions, (std::vector<std::string>{"Pet?", ""}));
    EXPECT_TRUE(Store::prefKeyMissing);
    expectSentinelsKept();
}

// A damaged count can neither hang the load nor fill the memory.
TEST_F(LoadMasterData, HugeQuestionCountIsBoundedByTheText) {
    // The complete store has 32 records, so at most 33 questions may come out of a count of
    // 900000000000. The count is also too large for 32 bits, and the question that does exist must
    // still be read.
    const Records records = with(completeStore(), "xMasterQuestionCountx", "900000000000");
    load(records);
    EXPECT_LE(Login::recoveryQuestions.size(), records.size() + 1);
    EXPECT_EQ(Login::recoveryQuestions.front(), "Pet?");
    EXPECT_TRUE(Store::prefKeyMissing);
}

// The three keys come from different places ahead of the block, the first of them directly before
// it. One missing key there skips the whole block, whereas a key missing inside the block costs no
// more than its own value.
TEST_F(LoadMasterData, AKeyMissingBeforeTheBlockKeepsEveryPreference) {
    for (const char* key : {"xLastSelectedServicex", "xMainWindowHorix", "xBinarySettingsx"}) {
        SCOPED_TRACE(key);
        setSentinels();
        load(without(completeStore(), key));
        EXPECT_TRUE(Store::prefKeyMissing);
        expectSentinelsKept();
    }
}

// A left edge is kept from 21 up to the screen width less 40, and a top edge must be above 40 and
// leave more than 39 below it. Outside that the main window goes to 60, 80 and the other two to
// 80, 100.
TEST_F(LoadMasterData, WindowPlacesOutsideTheScreenAreReplaced) {
    const int w = controls.screenWidth, h = controls.screenHeight;
    struct Place {
        const char* key;
        std::string stored;
        int32_t* global;
        int expected;
    };
    // Most rows sit directly on a limit or one past it, so a changed comparison fails here. The
    // last two show that an empty text and a number beyond 32 bits also end in the fallback
    // instead of an arbitrary place.
    const Place cases[] = {
        {"xMainWindowHorix", "20", &Store::mainWindowHori, 60},
        {"xMainWindowHorix", "21", &Store::mainWindowHori, 21},
        {"xMainWindowHorix", std::to_string(w - 40), &Store::mainWindowHori, w - 40},
        {"xMainWindowHorix", std::to_string(w - 39), &Store::mainWindowHori, 60},
        {"xMainWindowVertx", "40", &Store::mainWindowVert, 80},
        {"xMainWindowVertx", "41", &Store::mainWindowVert, 41},
        {"xMainWindowVertx", std::to_string(h - 39), &Store::mainWindowVert, 80},
        {"xAddWindowHorix", "20", &Store::addWindowHori, 80},
        {"xAddWindowVertx", "40", &Store::addWindowVert, 100},
        {"xMasterWindowHorix", "0", &Store::masterWindowHori, 80},
        {"xMasterWindowVertx", "0", &Store::masterWindowVert, 100},
        {"xMasterWindowHorix", "", &Store::masterWindowHori, 80},
        {"xMainWindowHorix", "99999999999", &Store::mainWindowHori, 60},
    };
    for (const Place& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        load(with(completeStore(), c.key, c.stored));
        EXPECT_EQ(*c.global, c.expected);
    }
    // The last case replaced the main window's left edge, so this reads the window itself and
    // shows that the corrected value, not the stored one, was used to place it.
    EXPECT_EQ(controls.mainWindowLeft(), 60);
}

// With width 60 the upper limit is 60 - 40 = 20 while a left edge must exceed 20, and with height
// 80 it is 40 while a top edge must exceed 40. No place can pass, so the load has to settle on the
// fallbacks without searching for one that fits.
TEST_F(LoadMasterData, OnATinyScreenEveryPlaceIsReplaced) {
    controls.screenWidth = 60;
    controls.screenHeight = 80;
    load(completeStore());
    EXPECT_EQ(Store::mainWindowHori, 60);
    EXPECT_EQ(Store::mainWindowVert, 80);
    EXPECT_EQ(Store::addWindowHori, 80);
    EXPECT_EQ(Store::addWindowVert, 100);
    EXPECT_EQ(Store::masterWindowHori, 80);
    EXPECT_EQ(Store::masterWindowVert, 100);
}

TEST_F(LoadMasterData, AMovedLoginWindowStaysAndItsPlaceIsKept) {
    controls.loginShown = true;
    controls.placeLoginWindow(500, 510);
    // The flag marks the window as moved before the load reaches the places. The stored 340 and
    // 350 then give way to the window's present place, and neither a write nor a slide may pull it
    // back.
    Login::masterWindowMoved = true;
    load(completeStore());
    EXPECT_EQ(Store::masterWindowHori, 500);
    EXPECT_EQ(Store::masterWindowVert, 510);
    EXPECT_EQ(controls.countStartingWith("setLoginWindow"), 0);
    EXPECT_EQ(controls.countStartingWith("startLoginMoveTimer"), 0);
}

TEST_F(LoadMasterData, AVisibleLoginWindowSlidesToItsStoredPlace) {
    controls.loginShown = true;
    controls.placeLoginWindow(100, 400);
    load(with(with(completeStore(), "xMasterWindowHorix", "200"), "xMasterWindowVertx", "250"));
    EXPECT_TRUE(controls.wrote("startLoginMoveTimer"));
    EXPECT_EQ(controls.countStartingWith("setLoginWindow"), 0);
    // The load only prepares the slide and starts the timer. No step has been taken yet, so the
    // count is 0 and the window has not been written.
    EXPECT_EQ(Login::masterMoveCount, 0);
    // Works out the places the ticks will pass through: (200 - 100) / 4 gives steps of 25, hence
    // 100, 125, 150 and 175, and then the end value itself. From the top, (250 - 400) / 4 is
    // -37.5, cut to -37; four such steps would reach 252, which is why the end is kept apart.
    std::vector<int> lefts;
    for (int step = 0; step < 4; ++step)
        lefts.push_back(Login::masterMoveStartLeft + step * Login::masterMoveStepLeft);
    lefts.push_back(Login::masterMoveEndLeft);
    EXPECT_EQ(lefts, (std::vector<int>{100, 125, 150, 175, 200}));
    EXPECT_EQ(Login::masterMoveStartTop, 400);
    EXPECT_EQ(Login::masterMoveEndTop, 250);
    EXPECT_EQ(Login::masterMoveStepTop, -37);  // the last tick lands exactly on 250
}

TEST_F(LoadMasterData, PreferenceChecksAndFallbacks) {
    struct Case {
        const char* key;
        std::string stored;
        std::function<std::string()> global;
        std::string expected;
        std::string control;  // a line the load must have written, if any
    };
    // The helpers return getters that hold a reference to the global, not its value. The table is
    // built before the loads, so a value copied here would be the one from before the case ran.
    auto number = [](auto& global) { return [&global] { return std::to_string(global); }; };
    auto text = [](std::string& global) { return [&global] { return global; }; };
    auto flag = [](bool& global) {
        return [&global] { return std::string(global ? "true" : "false"); };
    };
    // The cast makes to_string print a whole number, so the text compares equal to the "20000" of
    // the table.
    auto lock = [] { return std::to_string(int64_t(Login::autoLockTime)); };
    auto inUse = flag(MainWindowState::mainWindowInUse);
    // Ranges include both ends: lock time 20000 to 1800000, else 0; password size 1 to 1000, else
    // 12; paste time 0 to 9, else 2. A flag with an unknown word takes its own default, true for
    // masking and news but false for the Enter key. Free texts such as the sync time or button
    // style are kept even when no row matches.
    const Case cases[] = {
        {"xAutoLockTimex", "19999", lock, "0", ""},
        {"xAutoLockTimex", "20000", lock, "20000", ""},
        {"xAutoLockTimex", "1800000", lock, "1800000", ""},
        {"xAutoLockTimex", "1800001", lock, "0", ""},
        {"xPasswordSizex", "0", number(Store::passwordSize), "12", "setPasswordSizeFieldText 12"},
        {"xPasswordSizex", "1", number(Store::passwordSize), "1", "setPasswordSizeFieldText 1"},
        {"xPasswordSizex", "1000", number(Store::passwordSize), "1000", ""},
        {"xPasswordSizex", "1001", number(Store::passwordSize), "12",
         "setPasswordSizeFieldText 12"},
        {"xTimedPasteTimex", "-1", number(Store::timedPasteTime), "2", "setTimedPasteFieldText 2"},
        {"xTimedPasteTimex", "0", number(Store::timedPasteTime), "0", "setTimedPasteFieldText 0"},
        {"xTimedPasteTimex", "9", number(Store::timedPasteTime), "9", ""},
        {"xTimedPasteTimex", "10", number(Store::timedPasteTime), "2", ""},
        {"xPasswordGeneratorTypex", "Symbols", text(Store::passwordGeneratorType), "Alphanumeric",
         "setPasswordGeneratorRadio Alphanumeric"},
        {"xPasswordGeneratorTypex", "Numeric", text(Store::passwordGeneratorType), "Numeric",
         "setPasswordGeneratorRadio Numeric"},
        {"xUsernamePasswordTransferTypex", "Clipboard", text(Store::usernamePasswordTransferType),
         "CopyToClipboard", "setTransferTypeRadio CopyToClipboard"},
        {"xUsernamePasswordTransferTypex", "TimedPaste", text(Store::usernamePasswordTransferType),
         "TimedPaste", "setTransferTypeRadio TimedPaste"},
        {"xMainWindowSmallx", "true", inUse, "false", ""},
        {"xMainWindowSmallx", "yes", inUse, "true", ""},
        {"xMaskPasswordsx", "no", flag(Store::maskPasswords), "true", ""},
        {"xGetNewsOnLaunchx", "no", flag(Store::getNewsOnLaunch), "true", ""},
        {"xGetNewsOnLaunchx", "0", flag(Store::getNewsOnLaunch), "true", ""},
        {"xGetNewsOnLaunchx", "", flag(Store::getNewsOnLaunch), "true", ""},
        {"xAutoEnterKeyPressx", "yes", flag(Store::autoEnterKeyPress), "false", ""},
        {"xOnlineSyncTimex", "noon", text(Store::onlineSyncTime), "noon", ""},
        {"xLastSelectedCategoryx", "", text(Store::lastSelectedCategory), "Unsorted", ""},
        {"xLastSelectedServicex", "", text(Store::lastSelectedService), "", ""},
        {"xUserNameAccountx", "", text(Store::currentUserName), "Default", ""},
        {"xButtonStylex", "No Such Style", text(Store::buttonStyleName), "No Such Style",
         "selectButtonStyleRow No Such Style"},
        {"xInstallationIDx", "kept-1", text(Store::installationID), "kept-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " '" + c.stored + "'");
        load(with(completeStore(), c.key, c.stored));
        EXPECT_EQ(c.global(), c.expected);
        if (!c.control.empty()) {
            EXPECT_TRUE(controls.wrote(c.control));
        }
        // A value that fails its check is corrected on the spot and does not count as a missing
        // key, so the rest of the block is still applied.
        EXPECT_FALSE(Store::prefKeyMissing);
    }
}

// A missing number gives the same result as a stored 0. For the password size 0 is out of range
// and becomes 12, but for the paste time it is valid and stays 0, unlike the 2 that an
// out-of-range value gets.
TEST_F(LoadMasterData, KeysMissingInsideTheBlockGiveTheirFallbacks) {
    Records records = completeStore();
    for (const char* key : {"xAutoLockTimex", "xMaskPasswordsx", "xPasswordSizex",
                            "xTimedPasteTimex", "xInstallationIDx", "xGetNewsOnLaunchx",
                            "xOnlineSyncTimex", "xUserNameAccountx", "xPasswordGeneratorTypex"})
        records = without(records, key);
    load(records);
    EXPECT_EQ(Login::autoLockTime, 0);
    EXPECT_TRUE(Store::maskPasswords);
    EXPECT_EQ(Store::passwordSize, 12);
    EXPECT_EQ(Store::timedPasteTime, 0);
    EXPECT_FALSE(Store::installationID.empty());  // a new identity
    EXPECT_TRUE(Store::getNewsOnLaunch);
    EXPECT_EQ(Store::currentUserName, "Default");
    EXPECT_EQ(Store::passwordGeneratorType, "Alphanumeric");
    // With no stored time there is no second selection, and the first row stays chosen.
    EXPECT_EQ(controls.linesStartingWith("selectSyncTimeRow"),
              std::vector<std::string>{"selectSyncTimeRow 0"});
    EXPECT_FALSE(Store::prefKeyMissing);
}

// The sequential mode is for the first generation's version-1.0 texts alone;
// a later text read in it would lose its vault block, so it is read by key,
// and the mode ends with the load whatever the text held.
TEST_F(LoadMasterData, SequentialModeEndsWithTheLoadAndSparesALaterText) {
    Store::readPrefsSequentially = true;
    load(completeStore());
    EXPECT_FALSE(Store::readPrefsSequentially);
    EXPECT_EQ(Store::coreVaultBlock, "VAULTBLOCK");
    EXPECT_EQ(Store::currentUserName, "Alice");

    // The load above switched the mode off, so it is set again. This text has no version and takes
    // the path of a new file, which must end the mode as well.
    Store::readPrefsSequentially = true;
    load(without(completeStore(), "xVersionx"));
    EXPECT_FALSE(Store::readPrefsSequentially);
    EXPECT_EQ(Store::dataVersion, "2.0");
}

TEST_F(LoadMasterData, AFailingWindowStopsTheLoadAndPassesTheFailureOn) {
    // Throws from inside the control write for the generator type, a point in the middle of the
    // preference block. The rfind call with position 0 tests whether the line starts with that
    // name.
    controls.onWrite = [](const std::string& line) {
        if (line.rfind("setPasswordGeneratorRadio", 0) == 0) throw std::runtime_error("no window");
    };
    Store::readPrefsSequentially = true;
    EXPECT_THROW(load(completeStore()), std::runtime_error);
    // The mode must be switched off even when the load is left by an exception, or the next text
    // would be read sequentially.
    EXPECT_FALSE(Store::readPrefsSequentially);
    EXPECT_TRUE(Store::autoSyncToDesktop);  // applied before the failure
    // The block is applied in record order, and the size comes right after the generator type. It
    // keeps the 12 from before the load instead of the stored 20; what was applied earlier is not
    // rolled back.
    EXPECT_EQ(Store::passwordSize, 12);     // not reached
}

}  // namespace
