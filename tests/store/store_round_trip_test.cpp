// Whole stores through the disk: written by this code and read back as the
// start-up and the login do it; and a version-1.0 file, made here as the
// first generation wrote it, loaded and upgraded.
#include <gtest/gtest.h>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "store/data_file.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/jobs_file.h"
#include "store/load_test_support.h"
#include "store/master_store_text.h"
#include "store/pref_dict.h"
#include "store/vault.h"
#include "support/temp_folder.h"

namespace {

using loadtest::allFields;
using loadtest::makeService;
using loadtest::serviceAt;

// Every preference and credential the data file keeps, to compare.
std::vector<std::string> storedSettings() {
    using namespace Store;
    auto n = [](double v) { return fw::formatHash(v); };
    // Numbers are turned into text so that one list can hold every setting and one comparison can
    // cover them. The recovery value, binarySettings, has to stay last, because the upgrade test
    // replaces the last entry.
    return {n(mainWindowHori),
            n(mainWindowVert),
            n(addWindowHori),
            n(addWindowVert),
            n(masterWindowHori),
            n(masterWindowVert),
            MainWindowState::mainWindowInUse ? "in use" : "floater",
            skinName,
            lastSelectedCategory,
            lastSelectedService,
            n(Login::autoLockTime),
            autoSyncToDesktop ? "sync" : "no sync",
            maskPasswords ? "mask" : "no mask",
            passwordGeneratorType,
            n(passwordSize),
            installationID,
            usernamePasswordTransferType,
            n(timedPasteTime),
            autoEnterKeyPress ? "enter" : "no enter",
            enableAutoDistribution ? "auto" : "no auto",
            getNewsOnLaunch ? "news" : "no news",
            buttonStyleName,
            n(windowTransparency),
            onlineSyncEveryDay ? "daily" : "not daily",
            onlineSyncTime,
            currentUserName,
            Login::masterPassword,
            Login::masterPasswordLast,
            OnlineSync::onlineSyncUsername,
            OnlineSync::onlineSyncPassword,
            OnlineSync::onlineEncryptSyncPassword,
            binarySettings};
}

// One list of field texts for each service, in store order, so comparing two results also finds
// rows that changed places.
std::vector<std::vector<std::string>> storedServices() {
    std::vector<std::vector<std::string>> out;
    for (size_t i = 0; i < Store::serviceNames.size(); ++i)
        out.push_back(allFields(serviceAt(i)));
    return out;
}

class StoreRoundTrip : public loadtest::LoadTest {
protected:
    StoreRoundTrip() {
        // Includes the 9:00 pm that the first test stores as its sync time.
        controls.syncTimeRows = {"Midnight", "9:00 pm"};
        dataFile_ = folder_.child("Prefs.txt");
        Store::importExportPrefsFile = folder_.child("ImportExportPrefs.txt");
    }
    ~StoreRoundTrip() override {
        // The path is program-wide and leads into this test's temporary folder, so it must not
        // remain for the next test.
        Store::importExportPrefsFile = fw::FolderItem();
        clearJobs();
    }

    static void clearJobs() {
        using namespace Distribution;
        // The jobs come from a file of their own, so a test that reads them back has to empty
        // these columns first, or it would find its own leftovers.
        for (auto* a : {&ImportExportName, &ImportExportType, &ImportExportEvery,
                        &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories})
            a->clear();
    }

    // The start-up's share: a new prefDict, the file read, parsed and applied.
    void startUp() {
        Store::prefDict.clear();
        const std::string text = CommonModule::readEncryptedFile(dataFile_);
        // A failed ASSERT leaves startUp only, not the test that called it. It also requires a
        // function returning void.
        ASSERT_FALSE(text.empty());
        // The same text is used twice: first its pairs go into prefDict, then the settings are
        // applied from it.
        CommonModule::loadMasterNameValuePairs(text);
        CommonModule::loadMasterData(text);
    }
    // The login's share: the vault opened with the typed password.
    bool logIn(const std::string& typed) {
        // Opens the vault block held in the Store, so startUp has to come first. The typed
        // password is never compared as text; its hash is what has to open the block.
        return CommonModule::openCoreVault(Store::coreVaultBlock,
                                           Module1::hashMasterPassword(typed));
    }
    void save() {
        const std::string text = CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter,
                                                                         Login::masterPassword);
        // An empty result means that the file was not written, and the test would go on to read an
        // older file or none.
        ASSERT_FALSE(CommonModule::writeEncryptedFile(dataFile_, text, false).empty());
    }

    testsupport::TempFolder folder_;
    fw::FolderItem dataFile_;
};

TEST_F(StoreRoundTrip, AWrittenStoreReadsBackTheSame) {
    using namespace Store;
    Login::masterPassword = "Correct Horse";
    Login::masterPasswordLast = "Older";
    Login::recoveryQuestions = {"Pet?", "Town?"};
    Login::recoveryAnswers = {"Rex", "Oslo"};
    OnlineSync::onlineSyncUsername = "sync-user";
    OnlineSync::onlineSyncPassword = "sync pw";
    OnlineSync::onlineEncryptSyncPassword = "12345678";
    // The values here and below are set apart from what a new file gets, such as a password size
    // of 24 where the default is 12, so a setting that was lost and then filled with its default
    // is noticed.
    mainWindowHori = 300, mainWindowVert = 310, addWindowHori = 320, addWindowVert = 330;
    masterWindowHori = 340, masterWindowVert = 350;
    MainWindowState::mainWindowInUse = false;
    skinName = "White Marble", lastSelectedCategory = "Work", lastSelectedService = "Bank";
    Login::autoLockTime = 300000;
    autoSyncToDesktop = false, maskPasswords = false, passwordGeneratorType = "Hexadecimal";
    passwordSize = 24, installationID = "3786000000-42";
    usernamePasswordTransferType = "DragAndDrop", timedPasteTime = 0;
    autoEnterKeyPress = false, enableAutoDistribution = true, getNewsOnLaunch = false;
    buttonStyleName = "Aqua", onlineSyncEveryDay = true, onlineSyncTime = "9:00 pm";
    currentUserName = "Default";
    ServiceRecordClass unicode = makeService("Caf\xC3\xA9 \xE2\x82\xAC", "Work");
    // A tab inside and blanks at the end, which a trimming or tab-separated format would lose.
    unicode.ServiceNotes = "tab\there  trailing blanks  ";
    // Blanks inside the password and a character of four bytes in UTF-8.
    unicode.ServicePassword = "p w \xF0\x9F\x94\x91";
    Module1::appendService(makeService("Bank", "Work"));
    Module1::appendService(unicode);
    // A deleted service, marked by its negative update time, has to be written and read like the
    // others.
    Module1::appendService(makeService("Old", "Deleted", "-3786000000"));
    ServiceRecordClass clip = makeService("Clip", "Textclip");
    // The markers of an entry without a login. With the fields cleared below, it also shows that
    // empty texts and a zero count come back as they were.
    clip.ServiceUsername = "NoUsername", clip.ServicePassword = "NoPassword";
    clip.ServiceWebAddress.clear(), clip.ServiceSubCategory.clear(), clip.ServiceUseCount = 0;
    Module1::appendService(clip);
    Distribution::ImportExportName = {"Nightly"};
    Distribution::ImportExportType = {"Export"};
    Distribution::ImportExportEvery = {"Every 60"};
    Distribution::ImportExportPassword = {"job pw"};
    Distribution::ImportExportFilePathURL = {"file://abc="};
    Distribution::ImportExportCategories = {"Work\tHome"};
    // The store was filled by hand and not by opening a vault, so the flag is raised by hand as
    // well before saving.
    Store::isVaultLoaded = true;
    save();
    CommonModule::saveImportExportPrefs();
    // Taken after the save, because the save itself sets the recovery value, which belongs to the
    // comparison.
    const auto settings = storedSettings();
    const auto services = storedServices();

    // Empties the state in memory, so that what is found from here on can only come from the two
    // files.
    loadtest::resetLoadState();
    clearJobs();
    startUp();
    // The questions are readable before the login, since someone who forgot the password has to be
    // asked them. The answers are checked only after it.
    EXPECT_EQ(Login::recoveryQuestions, (std::vector<std::string>{"Pet?", "Town?"}));
    // Services are inside the vault, so the start-up alone brings none.
    EXPECT_TRUE(serviceNames.empty());
    EXPECT_FALSE(logIn("correct horse"));  // passwords are exact
    // Also shows that the failed attempt before it left the vault block usable.
    ASSERT_TRUE(logIn("Correct Horse"));
    // The jobs are in the second file, which neither startUp nor logIn reads.
    CommonModule::loadImportExportPrefs();

    EXPECT_EQ(storedSettings(), settings);
    EXPECT_EQ(storedServices(), services);
    // The answers keep the case in which they were given, although the recovery check below
    // accepts them in another.
    EXPECT_EQ(Login::recoveryAnswers, (std::vector<std::string>{"Rex", "Oslo"}));
    EXPECT_EQ(Distribution::ImportExportName, std::vector<std::string>{"Nightly"});
    EXPECT_EQ(Distribution::ImportExportCategories, std::vector<std::string>{"Work\tHome"});
    EXPECT_EQ(Distribution::ImportExportPassword, std::vector<std::string>{"job pw"});
    EXPECT_NE(std::find(categoryList.begin(), categoryList.end(), "Work"), categoryList.end());

    // The recovery value gives back the data key under the right answers.
    EXPECT_EQ(Module1::dataKeyFromRecoveryValue(binarySettings, {"rex", "OSLO"}),
              Module1::hashMasterPassword("Correct Horse"));
}

TEST_F(StoreRoundTrip, ANewDataFileRoundTripsEmpty) {
    // Fills in the settings of a fresh account; only the master password is added before the save.
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = "pw";
    save();
    loadtest::resetLoadState();
    startUp();
    ASSERT_TRUE(logIn("pw"));
    EXPECT_TRUE(Store::serviceNames.empty());
    // The default size and transfer type must come through the file, not merely be set in memory,
    // as the state was reset in between.
    EXPECT_EQ(Store::passwordSize, 12);
    EXPECT_EQ(Store::usernamePasswordTransferType, "TimedPaste");
    // Still false after start-up and login: no key that was looked up is absent from the file just
    // written.
    EXPECT_FALSE(Store::prefKeyMissing);
}

// A file the start-up cannot use gives the empty text, never a crash.
TEST_F(StoreRoundTrip, DamagedOrForeignFilesReadAsNoData) {
    Login::masterPassword = "pw";
    Store::isVaultLoaded = true;
    Module1::appendService(makeService("Bank", "Work"));
    save();
    // The bytes of a file that does read, kept so that the first two damaged forms can be made
    // from its content and its length.
    const std::string good = fw::readFile(dataFile_);
    // The first half of the good file, another content of the same length, text that was never
    // enciphered, and a file with nothing in it.
    const std::string damaged[] = {good.substr(0, good.size() / 2), std::string(good.size(), 'A'),
                                   "plain text, not a data file\r", ""};
    testsupport::RecordingInteraction tolerant;  // a decipher step may report itself
    testsupport::ScopedInteraction installed{tolerant};
    for (const std::string& bytes : damaged) {
        fw::writeFileAtomically(dataFile_, bytes);
        // The empty text is the one sign of failure here, and it is what startUp checks before it
        // parses anything.
        EXPECT_EQ(CommonModule::readEncryptedFile(dataFile_), "");
    }
}

// A version-1.0 file as the first generation wrote it (sequential records),
// enciphered as every data file: it loads whole, and the next save turns it
// into a version-2.0 file with a vault that reads back the same.
TEST_F(StoreRoundTrip, AVersion1FileLoadsAndUpgrades) {
    // Each record ends with a carriage return, and service keys have no numbers: the order alone
    // tells which service a record belongs to. Notes may contain line breaks, so they end at a
    // marker of their own. The master password and the services are ordinary records here, with no
    // vault around them.
    const std::string v1 =
        "xVersionx 1.0\rxMasterPasswordx Secret\rxMasterPasswordLastx \r"
        "xOnlineSyncUsernamex sync-user\rxOnlineSyncPasswordx sync-pw\r"
        "xOnlineEncryptSyncPasswordx 12345678\r"
        "xMasterQuestionCountx 1\rxMasterQuestionx Pet?\rxMasterAnswerx Rex\r"
        "xServiceCountx 2\r"
        "xServiceNamex Bank\rxServiceTypeArrayx Username/Password\rxServiceUsernamex me\r"
        "xServicePasswordx pw1\rxServiceNotesx first\r\nsecond <b>xServiceNotesxEndx\r"
        "xServiceNamex Mail\rxServiceTypeArrayx Username/Password\rxServiceUsernamex you\r"
        "xServicePasswordx pw2\rxServiceNotesx xServiceNotesxEndx\r"
        "xMainWindowHorix 300\rxMainWindowVertx 310\rxAddWindowHorix 320\rxAddWindowVertx 330\r"
        "xMasterWindowHorix 340\rxMasterWindowVertx 350\rxMainWindowSmallx false\r"
        "xSkinNamex White Marble\rxLastSelectedCategoryx Unsorted\rxLastSelectedServicex Bank\r"
        "xAutoLockTimex 60000\rxAutoSyncToDesktopx false\rxMaskPasswordsx true\r"
        "xPasswordGeneratorTypex Numeric\rxPasswordSizex 16\rxInstallationIDx 1-2\r"
        "xUsernamePasswordTransferTypex CopyToClipboard\rxTimedPasteTimex 4\r"
        "xAutoEnterKeyPressx true\rxEnableAutoDistributionx false\rxGetNewsOnLaunchx true\r"
        "xButtonStylex Aqua\rxWindowTransparencyx 0\rxOnlineSyncEveryDayx false\r"
        "xOnlineSyncTimex \rxUserNameAccountx Default\r";
    fw::writeFileAtomically(dataFile_, CommonModule::encryptPreferences(v1, true));
    // Has to be raised before startUp. The service keys repeat, so a lookup by name could not tell
    // the two services apart.
    Store::readPrefsSequentially = true;
    startUp();
    // The load lowers the flag again, so the version-2.0 file read later in this test is looked up
    // by numbered keys.
    EXPECT_FALSE(Store::readPrefsSequentially);
    EXPECT_EQ(Store::dataVersion, "1.0");
    // Present without a login, unlike after the upgrade below.
    ASSERT_EQ(Store::serviceNames.size(), 2u);
    // The line break, "\r\n", has become one tab, and the angle brackets are gone: "<b>" leaves
    // just "b".
    EXPECT_EQ(Store::serviceNotes[0], "first\tsecond b");
    EXPECT_EQ(Store::passwordSize, 16);
    // Taken before the save, so the upgraded file is compared with what the old one held.
    const auto settings = storedSettings();
    const auto services = storedServices();

    save();  // the write gate is open for a version-1.0 store
    loadtest::resetLoadState();
    startUp();
    EXPECT_EQ(Store::dataVersion, "2.0");
    // The save has moved the services into the vault, so they now appear only after the login.
    EXPECT_TRUE(Store::serviceNames.empty());
    // The password comes from the old file's own record; the test never set it in memory.
    ASSERT_TRUE(logIn("Secret"));
    EXPECT_EQ(storedServices(), services);
    auto upgraded = storedSettings();
    // The old file had no such value, so the last entry is taken out of the comparison by copying
    // the old one over it.
    upgraded.back() = settings.back();  // the recovery value is new in version 2.0
    EXPECT_EQ(upgraded, settings);
    EXPECT_EQ(Login::recoveryAnswers, std::vector<std::string>{"Rex"});
    // Since the comparison above leaves the recovery value out, its length is checked here to show
    // that the upgrade did create one.
    EXPECT_EQ(Store::binarySettings.size(), 64u);
}

}  // namespace
