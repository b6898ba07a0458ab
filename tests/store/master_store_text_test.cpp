// The master store text: its record layout, the category filter, what a text
// under another password leaves out, and the window-state saver.
#include <gtest/gtest.h>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "store/load_test_support.h"
#include "store/master_store_text.h"
#include "store/name_value_text.h"

namespace {

using loadtest::makeService;
using loadtest::parseRecords;
using loadtest::recordMap;

class MasterStoreText : public loadtest::LoadTest {
protected:
    // Returns the keys in text order, which a lookup by key would not show; the layout test
    // compares this list as a whole.
    static std::vector<std::string> keysOf(const std::string& text) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : parseRecords(text))
            keys.push_back(key);
        return keys;
    }
    // The vault's inner text of a master store text, opened with password.
    static std::string innerText(const std::string& text, const std::string& password) {
        // Takes the vault block out of the outer text and decrypts it with the key hashed from
        // password. A wrong password gives an empty text, which one of the tests below relies on.
        return CommonModule::decryptWithMasterKey(recordMap(text).at("xCoreVaultx"),
                                                  Module1::hashMasterPassword(password));
    }
    // An empty filter means the whole store. The password is read from Login at the time of the
    // call, so a test has to set it before building.
    static std::string build(const std::vector<std::string>& filter = {}) {
        return CommonModule::buildMasterNameValuePairs(filter, Login::masterPassword);
    }
};

TEST_F(MasterStoreText, NewStoreHasEveryRecordInWriteOrder) {
    Login::masterPassword = "Secret";
    Store::currentUserName = "Alice";
    const std::string text = build();

    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\r');
    // No xMasterQuestion record appears because there are no questions; with some, they are
    // numbered from 1. The comparison is of the complete list, so a record added, dropped or moved
    // in the writer has to be changed here too.
    const std::vector<std::string> expected = {"xVersionx",
                                               "xMainWindowHorix",
                                               "xMainWindowVertx",
                                               "xAddWindowHorix",
                                               "xAddWindowVertx",
                                               "xMasterWindowHorix",
                                               "xMasterWindowVertx",
                                               "xMainWindowSmallx",
                                               "xMasterQuestionCountx",
                                               "xBinarySettingsx",
                                               "xCoreVaultx",
                                               "xSkinNamex",
                                               "xLastSelectedCategoryx",
                                               "xLastSelectedServicex",
                                               "xAutoLockTimex",
                                               "xAutoSyncToDesktopx",
                                               "xMaskPasswordsx",
                                               "xPasswordGeneratorTypex",
                                               "xPasswordSizex",
                                               "xInstallationIDx",
                                               "xUsernamePasswordTransferTypex",
                                               "xTimedPasteTimex",
                                               "xAutoEnterKeyPressx",
                                               "xEnableAutoDistributionx",
                                               "xGetNewsOnLaunchx",
                                               "xButtonStylex",
                                               "xWindowTransparencyx",
                                               "xOnlineSyncEveryDayx",
                                               "xOnlineSyncTimex",
                                               "xLastOnlineSyncTimeStampx",
                                               "xUserNameAccountx"};
    EXPECT_EQ(keysOf(text), expected);

    const auto records = parseRecords(text);
    EXPECT_EQ(records.front().second, "2.0");
    EXPECT_EQ(records.back().second, "Alice");
    const auto values = recordMap(text);
    EXPECT_EQ(values.at("xMainWindowSmallx"), "false");
    EXPECT_EQ(values.at("xMasterQuestionCountx"), "");  // zero in format "#"
    EXPECT_EQ(values.at("xBinarySettingsx"), "");
    EXPECT_EQ(values.at("xMaskPasswordsx"), "true");
    EXPECT_EQ(values.at("xPasswordSizex"), "12");
    // Building is not free of side effects: a full text under the user's own password also puts
    // its vault block and the number of services written into the Store globals.
    EXPECT_EQ(Store::coreVaultBlock, values.at("xCoreVaultx"));
    EXPECT_EQ(Store::writtenServiceCount, 0);

    // The vault's fixed records, with the service count last when there are no services. The
    // online account records are present even when their values are empty, so the list has the
    // same start with or without an account.
    const std::vector<std::string> innerKeys = {
        "xMasterPasswordx",     "xMasterPasswordLastx",        "xOnlineSyncUsernamex",
        "xOnlineSyncPasswordx", "xOnlineEncryptSyncPasswordx", "xServiceCountx"};
    const std::string inner = innerText(text, "Secret");
    EXPECT_EQ(keysOf(inner), innerKeys);
    EXPECT_EQ(recordMap(inner).at("xMasterPasswordx"), "Secret");
}

// The record has the opposite sense of the global, so false is written as "true". The loader turns
// it round again when it reads the record.
TEST_F(MasterStoreText, FloaterInUseIsStoredAsSmallMainWindow) {
    MainWindowState::mainWindowInUse = false;
    EXPECT_EQ(recordMap(build()).at("xMainWindowSmallx"), "true");
}

TEST_F(MasterStoreText, ServicesAreNumberedInStoreOrderWithEveryField) {
    Module1::appendService(makeService("Bank", "Work"));
    // Without a filter a service in the category "Deleted" is written like the others and takes
    // number 2. Its negative update time must come through with the sign and all its digits.
    Module1::appendService(makeService("Gone", "Deleted", "-3786000000"));
    Module1::appendService(makeService("Mail", "Home"));
    const auto inner = recordMap(innerText(build(), ""));

    EXPECT_EQ(inner.at("xServiceCountx"), "3");
    EXPECT_EQ(inner.at("xServiceName1x"), "Bank");
    EXPECT_EQ(inner.at("xServiceName2x"), "Gone");
    EXPECT_EQ(inner.at("xServiceUpdateTimeArray2x"), "-3786000000");
    EXPECT_EQ(inner.at("xServiceName3x"), "Mail");
    EXPECT_EQ(inner.at("xServiceTypeArray3x"), "Username/Password");
    EXPECT_EQ(inner.at("xServiceUsername3x"), "Mail-user");
    EXPECT_EQ(inner.at("xServicePassword3x"), "Mail-Pw");
    EXPECT_EQ(inner.at("xServiceNotes3x"), "line one\tline two");
    EXPECT_EQ(inner.at("xServiceCategoryArray3x"), "Home");
    EXPECT_EQ(inner.at("xServiceSubCategory3x"), "Top/Sub");
    EXPECT_EQ(inner.at("xServiceWebAddressArray3x"), "https://Mail.example");
    EXPECT_EQ(inner.at("xServiceUseCount3x"), "7");
    EXPECT_EQ(inner.at("xServiceLastUseTime3x"), "3786000500");
    EXPECT_EQ(Store::writtenServiceCount, 3);
}

// Names are matched without regard to case, and deleted services are left out unless "Deleted" is
// listed. Numbers follow the chosen services, not the store: with the filter "Work", C is third in
// the store but becomes xServiceName2x.
TEST_F(MasterStoreText, CategoryFilterChoosesAndRenumbers) {
    Module1::appendService(makeService("A", "Work"));
    Module1::appendService(makeService("B", "Deleted", "-5"));
    Module1::appendService(makeService("C", "Work"));
    struct Case {
        std::vector<std::string> filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {{{"Work"}, {"A", "C"}},
                          {{"work"}, {"A", "C"}},
                          {{"Work", "Deleted"}, {"A", "B", "C"}},
                          {{"Home"}, {}}};
    for (const Case& c : cases) {
        const auto inner = recordMap(innerText(build(c.filter), ""));
        SCOPED_TRACE(c.filter.front());
        // The expected count goes through the same format as the writer's, because zero comes out
        // there as an empty text and not as "0". The filter "Home" reaches that case.
        EXPECT_EQ(inner.at("xServiceCountx"), fw::formatHash(double(c.names.size())));
        for (size_t n = 0; n < c.names.size(); ++n)
            EXPECT_EQ(inner.at(Store::numberedKey("xServiceName", int64_t(n) + 1)), c.names[n]);
        // The number after the last chosen service must be absent. For "Work" that is
        // xServiceName3x, so no service that was filtered out can trail behind the count.
        EXPECT_EQ(inner.count(Store::numberedKey("xServiceName", int64_t(c.names.size()) + 1)), 0u);
        EXPECT_EQ(Store::writtenServiceCount, int64_t(c.names.size()));
    }
}

TEST_F(MasterStoreText, OwnPasswordCarriesTheCluesAndTheRecoveryValue) {
    Login::masterPassword = "Secret";
    Login::masterPasswordLast = "Older";
    Login::recoveryQuestions = {"Pet?", "Town?"};
    Login::recoveryAnswers = {"Rex", "Oslo"};
    OnlineSync::onlineSyncUsername = "alice@example.org";
    OnlineSync::onlineSyncPassword = "online-pw";
    OnlineSync::onlineEncryptSyncPassword = "sync-key";
    const std::string text = build();
    const auto head = recordMap(text);
    const auto inner = recordMap(innerText(text, "Secret"));

    EXPECT_EQ(inner.at("xOnlineSyncUsernamex"), "alice@example.org");
    EXPECT_EQ(inner.at("xOnlineSyncPasswordx"), "online-pw");
    EXPECT_EQ(inner.at("xOnlineEncryptSyncPasswordx"), "sync-key");

    // The questions stand in the outer text, where they can be read before the vault is open,
    // while the answers appear only inside it. The outer text holds just a 64-character value made
    // from the password and the answers.
    EXPECT_EQ(head.at("xMasterQuestionCountx"), "2");
    EXPECT_EQ(head.at("xMasterQuestion1x"), "Pet?");
    EXPECT_EQ(head.at("xMasterQuestion2x"), "Town?");
    EXPECT_EQ(head.at("xBinarySettingsx").size(), 64u);
    EXPECT_EQ(head.at("xBinarySettingsx"), Module1::recoveryValue("Secret", {"Rex", "Oslo"}));
    EXPECT_EQ(Store::binarySettings, head.at("xBinarySettingsx"));
    EXPECT_EQ(inner.at("xMasterPasswordLastx"), "Older");
    EXPECT_EQ(inner.at("xMasterAnswer1x"), "Rex");
    EXPECT_EQ(inner.at("xMasterAnswer2x"), "Oslo");
}

// A text made for someone else (an export, a distribution job) carries none
// of the user's own recovery material and no online account, not even under
// a password that only differs in letter case.
TEST_F(MasterStoreText, AnotherPasswordCarriesNoRecoveryMaterial) {
    for (const std::string other : {"Shared", "secret", "SECRET"}) {
        SCOPED_TRACE(other);
        // The state is set anew in each pass, so all three passwords are tried against the same
        // full set of recovery and online data.
        Login::masterPassword = "Secret";
        Login::masterPasswordLast = "Older";
        Login::recoveryQuestions = {"Pet?", "Town?"};
        Login::recoveryAnswers = {"Rex", "Oslo"};
        OnlineSync::onlineSyncUsername = "alice@example.org";
        OnlineSync::onlineSyncPassword = "online-pw";
        OnlineSync::onlineEncryptSyncPassword = "sync-key";
        // A marker rather than a real value: the text gets an empty xBinarySettingsx, and the
        // user's own value in the global must survive that.
        Store::binarySettings = "kept";
        const std::string text = CommonModule::buildMasterNameValuePairs({}, other);
        const auto head = recordMap(text);
        const auto inner = recordMap(innerText(text, other));

        // Here the count is written as "0", whereas a user's own text without questions has an
        // empty one.
        EXPECT_EQ(head.at("xMasterQuestionCountx"), "0");
        EXPECT_EQ(head.count("xMasterQuestion1x"), 0u);
        EXPECT_EQ(head.at("xBinarySettingsx"), "");
        EXPECT_EQ(Store::binarySettings, "kept");
        EXPECT_EQ(inner.at("xMasterPasswordx"), other);
        // The earlier password and the answers have no record at all, while the online account
        // below keeps its records with empty values. A reader of the vault must expect both forms.
        EXPECT_EQ(inner.count("xMasterPasswordLastx"), 0u);
        EXPECT_EQ(inner.count("xMasterAnswer1x"), 0u);
        EXPECT_EQ(inner.at("xOnlineSyncUsernamex"), "");
        EXPECT_EQ(inner.at("xOnlineSyncPasswordx"), "");
        EXPECT_EQ(inner.at("xOnlineEncryptSyncPasswordx"), "");
        // The vault is encrypted under the other password alone, so the user's own password opens
        // nothing.
        EXPECT_TRUE(innerText(text, "Secret").empty());
    }
}

// The vault block held for the loaded data file is the account's own: a
// text of some categories or under another password (an export) leaves it,
// or a recovery by clues would test the answers against the export's block.
TEST_F(MasterStoreText, OnlyTheAccountsOwnTextReplacesTheVaultBlock) {
    Module1::appendService(makeService("A", "Work"));
    Module1::appendService(makeService("B", "Home"));
    const struct {
        std::vector<std::string> filter;
        std::string password;
        bool replaces;
    } cases[] = {{{}, "Secret", true},
                 {{"Work", "Deleted"}, "Secret", false},
                 {{}, "Shared", false},
                 {{"Work"}, "Shared", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " " + std::to_string(c.filter.size()));
        Login::masterPassword = "Secret";
        // Put back in each pass, as the first case overwrites it and the later ones would
        // otherwise compare against that block.
        Store::coreVaultBlock = "the loaded block";
        const std::string text = CommonModule::buildMasterNameValuePairs(c.filter, c.password);
        const std::string built = recordMap(text).at("xCoreVaultx");
        EXPECT_EQ(Store::coreVaultBlock, c.replaces ? built : "the loaded block");
    }
}

// A line break that reached a stored value must not end its record early and
// let the rest pose as a record of its own.
TEST_F(MasterStoreText, LineBreakInAValueCannotForgeARecord) {
    Login::masterPassword = "Secret";
    ServiceRecordClass forged = makeService("Forged", "Work");
    // The note tries both kinds of break, a lone CR and a CR LF pair. Each becomes one tab, so the
    // pair does not leave two, and the would-be records stay part of the note's value.
    forged.ServiceNotes = "note\rxMasterPasswordx stolen\r\nxServiceCountx 9";
    Module1::appendService(forged);
    const auto inner = recordMap(innerText(build(), "Secret"));
    // Had the breaks been kept, the vault would hold two records for the password and two for the
    // count. The real values, "Secret" and 1, must be the ones found.
    EXPECT_EQ(inner.at("xMasterPasswordx"), "Secret");
    EXPECT_EQ(inner.at("xServiceCountx"), "1");
    EXPECT_EQ(inner.at("xServiceNotes1x"), "note\txMasterPasswordx stolen\txServiceCountx 9");
}

TEST_F(MasterStoreText, UnevenServiceArraysAreRefusedNotReadPastTheirEnd) {
    Module1::appendService(makeService("A", "Work"));
    // The service fields lie in parallel arrays with one entry per service. Emptying one leaves
    // lengths of 1 and 0, and reading entry 0 of it would go past the end.
    Store::serviceLastUseTimes.clear();
    EXPECT_THROW(build(), std::logic_error);
    // The refusal has to come before the vault block is stored, so a failed build leaves the
    // global as it was.
    EXPECT_TRUE(Store::coreVaultBlock.empty());
}

// Before the store is loaded the windows do not yet show stored places. Saving then would
// overwrite the globals, so the call must change nothing and leave the changed flag false.
TEST_F(MasterStoreText, WindowStatesWaitForTheStoreToBeLoaded) {
    controls.setMainWindowLeft(300);
    controls.categoryText = "Work";
    CommonModule::saveWindowStates();
    EXPECT_EQ(Store::mainWindowHori, 100);
    EXPECT_EQ(Store::lastSelectedCategory, "All");
    EXPECT_FALSE(Store::windowStatesChanged);
}

TEST_F(MasterStoreText, WindowStatesCopyPlacesAndSelection) {
    // This flag opens the gate that the test above finds shut; without it the saver returns with
    // the globals untouched.
    App::isStoreLoaded = true;
    // The six places are all different, so a mix-up of two windows or of left and top shows as a
    // wrong number. The login window's place goes to the masterWindow globals.
    controls.setMainWindowLeft(300);
    controls.setMainWindowTop(310);
    controls.setAddWindowLeft(320);
    controls.setAddWindowTop(330);
    controls.placeLoginWindow(340, 350);
    controls.categoryText = "Work";
    controls.serviceText = "Bank";
    CommonModule::saveWindowStates();
    EXPECT_EQ(Store::mainWindowHori, 300);
    EXPECT_EQ(Store::mainWindowVert, 310);
    EXPECT_EQ(Store::addWindowHori, 320);
    EXPECT_EQ(Store::addWindowVert, 330);
    EXPECT_EQ(Store::masterWindowHori, 340);
    EXPECT_EQ(Store::masterWindowVert, 350);
    EXPECT_EQ(Store::lastSelectedCategory, "Work");
    EXPECT_EQ(Store::lastSelectedService, "Bank");
    EXPECT_TRUE(Store::windowStatesChanged);
}

}  // namespace
