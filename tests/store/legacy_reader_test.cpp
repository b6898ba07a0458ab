// Reading a version-1.0 data file, in both forms: the first generation's
// sequential records and the keyed records; the upgrade on the next save.
#include <gtest/gtest.h>

#include <chrono>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "store/category_list.h"
#include "store/data_file_loader.h"
#include "store/legacy_data_reader.h"
#include "store/load_test_support.h"
#include "store/master_store_text.h"
#include "store/pref_dict.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// The window and preference records that follow the services in both forms.
const Records kTail = {{"xMainWindowHorix", "300"},
                       {"xMainWindowVertx", "310"},
                       {"xAddWindowHorix", "320"},
                       {"xAddWindowVertx", "330"},
                       {"xMasterWindowHorix", "340"},
                       {"xMasterWindowVertx", "350"},
                       {"xMainWindowSmallx", "false"},
                       {"xSkinNamex", "White Marble"},
                       {"xLastSelectedCategoryx", "Unsorted"},
                       {"xLastSelectedServicex", "Bank"},
                       {"xAutoLockTimex", "60000"},
                       {"xAutoSyncToDesktopx", "false"},
                       {"xMaskPasswordsx", "false"},
                       {"xPasswordGeneratorTypex", "Numeric"},
                       {"xPasswordSizex", "16"},
                       {"xInstallationIDx", "1-2"},
                       {"xUsernamePasswordTransferTypex", "CopyToClipboard"},
                       {"xTimedPasteTimex", "4"},
                       {"xAutoEnterKeyPressx", "true"},
                       {"xEnableAutoDistributionx", "false"},
                       {"xGetNewsOnLaunchx", "true"},
                       {"xButtonStylex", "Aqua"},
                       {"xWindowTransparencyx", "0"},
                       {"xOnlineSyncEveryDayx", "false"},
                       {"xOnlineSyncTimex", ""},
                       {"xUserNameAccountx", "Default"}};

// Joins the tail into text for the sequential form; keyedText appends the same records directly,
// so both forms are checked against the same window places and preferences.
std::string tailText() {
    return loadtest::recordsText(kTail);
}

// One service in the sequential form, with keys that carry no number. Notes may contain carriage
// returns, so a line end cannot close them; the end mark follows the last character of the notes
// directly, even when they are empty.
std::string group(const std::string& name, const std::string& user, const std::string& password,
                  const std::string& notes) {
    return "xServiceNamex " + name + "\rxServiceTypeArrayx Username/Password\rxServiceUsernamex " +
           user + "\rxServicePasswordx " + password + "\rxServiceNotesx " + notes +
           "xServiceNotesxEndx\r";
}

// The records at the head of a sequential file. The ones after the master password may be absent
// in a real file, and a later test leaves them out.
std::string credentials() {
    return "xVersionx 1.0\rxMasterPasswordx Secret\rxMasterPasswordLastx Older\r"
           "xOnlineSyncUsernamex sync-user\rxOnlineSyncPasswordx sync-pw\r"
           "xOnlineEncryptSyncPasswordx 12345678\r";
}

// The count comes first and then question and answer in turn. With no numbers in the keys, each
// answer belongs to the question just before it.
std::string clues() {
    return "xMasterQuestionCountx 2\rxMasterQuestionx Pet?\rxMasterAnswerx Rex\r"
           "xMasterQuestionx Town?\rxMasterAnswerx Oslo\r";
}

// The two loaders differ in one flag. Both fill the pair dictionary from the text and then hand
// the same text to loadMasterData, which reads either the records in their order or the numbered
// keys. The control log is cleared just before that call, so it shows what the load itself did.
class Version1Reader : public loadtest::LoadTest {
protected:
    // As the start-up does it for a first-generation file.
    void loadSequential(const std::string& text) {
        // Pairs from an earlier load would otherwise answer for keys that this text does not have.
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        // Set for this one load; loadMasterData clears it again.
        Store::readPrefsSequentially = true;
        controls.log.clear();
        CommonModule::loadMasterData(text);
    }
    // The flag is not touched here, so a keyed load depends on it being clear from before.
    void loadKeyed(const std::string& text) {
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        controls.log.clear();
        CommonModule::loadMasterData(text);
    }
};

TEST_F(Version1Reader, SequentialFileLoadsWhole) {
    controls.splashShown = true;
    // Version 1.0 has no vault, so a block left from another file has to go. If it stayed, it
    // would not belong to the services now in memory.
    Store::coreVaultBlock = "stale";
    const std::string text = credentials() + clues() + "xServiceCountx 2\r" +
                             group("Bank", "me", "pw1", "first\r\nsecond <b>bold</b>\r") +
                             group("Mail", "you", "pw2", "") + tailText();
    loadSequential(text);

    EXPECT_EQ(Store::dataVersion, "1.0");
    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_TRUE(Store::coreVaultBlock.empty());
    // If the flag stayed up, the next file would be read in sequence even if its keys are
    // numbered.
    EXPECT_FALSE(Store::readPrefsSequentially);
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_EQ(Login::masterPasswordLast, "Older");
    EXPECT_EQ(OnlineSync::onlineSyncUsername, "sync-user");
    EXPECT_EQ(OnlineSync::onlineSyncPassword, "sync-pw");
    EXPECT_EQ(OnlineSync::onlineEncryptSyncPassword, "12345678");
    EXPECT_EQ(Login::recoveryQuestions, (std::vector<std::string>{"Pet?", "Town?"}));
    EXPECT_EQ(Login::recoveryAnswers, (std::vector<std::string>{"Rex", "Oslo"}));
    // Each question goes to the list on screen together with its own answer, which shows that the
    // pairs were not shifted.
    EXPECT_EQ(controls.linesStartingWith("addQuestionAnswerRow"),
              (std::vector<std::string>{"addQuestionAnswerRow Pet?|Rex",
                                        "addQuestionAnswerRow Town?|Oslo"}));
    EXPECT_TRUE(controls.wrote("setOnlineSyncUsernameField sync-user"));
    EXPECT_TRUE(controls.wrote("setOnlineEncryptPasswordField 12345678"));
    EXPECT_EQ(controls.countStartingWith("setSplashStatusText Loading services..."), 1);

    ASSERT_EQ(Store::serviceNames.size(), 2u);
    // The group supplies the first five fields and the other six are filled in: the category
    // Unsorted, two empty texts, a zero and two stamps of the current time. In the notes, the
    // return with line feed becomes one TAB, the angle brackets vanish while the letters between
    // them stay, and the closing return becomes the last TAB.
    const std::vector<std::string> bank = {"Bank",
                                           "Username/Password",
                                           "me",
                                           "pw1",
                                           "first\tsecond bbold/b\t",
                                           "Unsorted",
                                           "",
                                           "",
                                           kNowText,
                                           "0",
                                           kNowText};
    EXPECT_EQ(loadtest::allFields(loadtest::serviceAt(0)), bank);
    EXPECT_EQ(Store::serviceNotes[1], "");

    // The shared records and the preference block follow the services.
    EXPECT_EQ(Store::mainWindowHori, 300);
    EXPECT_EQ(Store::lastSelectedService, "Bank");
    EXPECT_FALSE(Store::maskPasswords);
    EXPECT_EQ(Store::passwordSize, 16);
    EXPECT_EQ(Store::passwordGeneratorType, "Numeric");
    // A clear flag means that every expected record was found. The other tests show that a missing
    // one also keeps the preference block from being applied.
    EXPECT_FALSE(Store::prefKeyMissing);
}

TEST_F(Version1Reader, NotesLineBreaksBecomeTabsAndMarksGo) {
    // A return with line feed counts as one break, so two of them give two TABs and not four. Only
    // the bracket characters are removed, not what they enclose, and bytes of accented letters
    // pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"first\r\nsecond <word>", "first\tsecond word"},
        {"a\rb", "a\tb"},
        {"a\nb", "a\tb"},
        {"a\r\n\r\nb", "a\t\tb"},
        {"<<>>", ""},
        {"caf\xC3\xA9 <\xC3\xBC>", "caf\xC3\xA9 \xC3\xBC"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(Store::convertLegacyNotes(stored), expected);
}

TEST_F(Version1Reader, SequentialFileWithoutTheOptionalCredentials) {
    // Everything between the master password and the clues is left out. The reader must notice
    // that the next record is another key and not use it up, or the clues would be lost.
    const std::string text = "xVersionx 1.0\rxMasterPasswordx Secret\r" + clues() +
                             "xServiceCountx 1\r" + group("Bank", "me", "pw", "") + tailText();
    loadSequential(text);
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_TRUE(Login::masterPasswordLast.empty());
    EXPECT_TRUE(OnlineSync::onlineSyncUsername.empty());
    // Clues and services still load after the gap.
    EXPECT_EQ(Login::recoveryQuestions.size(), 2u);
    EXPECT_EQ(Store::serviceNames.size(), 1u);
    EXPECT_TRUE(Store::prefKeyMissing);
    // The file says false and the value is still true. A missing record blocks the whole
    // preference block, not just its own setting.
    EXPECT_TRUE(Store::maskPasswords);  // the block was not applied
    EXPECT_EQ(controls.countStartingWith("setPasswordSizeFieldText"), 0);
}

TEST_F(Version1Reader, SequentialCountAboveTheGroupsGivesEmptyServices) {
    // The count promises three services and the text holds two groups.
    const std::string text = credentials() + clues() + "xServiceCountx 3\r" +
                             group("Bank", "me", "pw", "") + group("Bank", "", "pw", "") +
                             tailText();
    loadSequential(text);
    ASSERT_EQ(Store::serviceNames.size(), 3u);
    // Nothing is skipped in this form: the repeated name and the empty user
    // name stay, and the third service is empty.
    EXPECT_EQ(Store::serviceNames[1], "Bank");
    EXPECT_EQ(Store::serviceUsernames[1], "");
    // The third read finds window records where a group should be. It takes empty values and
    // leaves those records in place, which is why the window position is still right afterwards.
    EXPECT_EQ(Store::serviceNames[2], "");
    EXPECT_EQ(Store::serviceCategories[2], "Unsorted");
    EXPECT_EQ(Store::mainWindowHori, 300);  // the records after them are still read
    EXPECT_TRUE(Store::prefKeyMissing);
}

TEST_F(Version1Reader, SequentialSurplusGroupBlocksTheRecordsAfterIt) {
    // Here the count is too small: the second group is left unread in front of the window records.
    const std::string text = credentials() + clues() + "xServiceCountx 1\r" +
                             group("Bank", "me", "pw", "") + group("Mail", "me", "pw", "") +
                             tailText();
    loadSequential(text);
    EXPECT_EQ(Store::serviceNames.size(), 1u);
    // The reader compares the next record with the key it wants. It meets the name of the second
    // service, does not skip ahead, and so reaches none of the tail.
    EXPECT_EQ(Store::mainWindowHori, 60);  // read as absent, so replaced
    EXPECT_TRUE(Store::maskPasswords);
}

// A damaged count can neither hang the load nor fill the memory.
TEST_F(Version1Reader, HugeCountsAreBoundedByTheText) {
    // The first number does not fit a signed 32-bit integer, and the second would take hours to
    // loop over. Both promise far more than the text can hold.
    const std::string text = credentials() + "xMasterQuestionCountx 4000000000\r" +
                             "xServiceCountx 9000000000000\r" + group("Bank", "me", "pw", "");
    const auto started = std::chrono::steady_clock::now();
    loadSequential(text);
    // A generous limit that a slow machine still meets; it is there to catch a loop that follows
    // the count.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Every entry needs at least a record of its own, so the number of records, plus one for an
    // unfinished last line, is the most that can be real.
    const size_t lines = size_t(loadtest::parseRecords(text).size()) + 1;
    EXPECT_LE(Login::recoveryQuestions.size(), lines);
    EXPECT_LE(Store::serviceNames.size(), lines);
    EXPECT_TRUE(Store::prefKeyMissing);
}

// A service count below 99 has no whole progress step: the bar must show the
// share read rather than divide by zero.
TEST_F(Version1Reader, SplashProgressWithFewServices) {
    // The progress bar is written during the load only while the splash window is shown.
    controls.splashShown = true;
    std::string services;
    for (int i = 1; i <= 3; ++i)
        services += group("S" + std::to_string(i), "me", "pw", "");
    loadSequential(credentials() + clues() + "xServiceCountx 3\r" + services + tailText());
    // With three services the share after the first is 100 / 3, cut to 33, and the last write is
    // 100.
    const auto values = controls.linesStartingWith("setSplashProgressValue");
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values.front(), "setSplashProgressValue 33");  // the first item always refreshes
    EXPECT_EQ(values.back(), "setSplashProgressValue 100");
}

TEST_F(Version1Reader, SplashProgressIsThrottledAndBounded) {
    controls.splashShown = true;
    std::string services;
    for (int i = 1; i <= 300; ++i)
        services += group("S" + std::to_string(i), "me", "pw", "");
    int written = 0;
    // The hook sees each control call as it is made. It counts the progress writes, checks that
    // each value lies between 0 and 100, and lets the clock move on, so that time passes during
    // the load.
    controls.onWrite = [&](const std::string& line) {
        if (line.rfind("setSplashProgressValue", 0) == 0) {
            ++written;
            // The value is the text after the first blank of the logged line.
            const int value = std::stoi(line.substr(line.find(' ') + 1));
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 100);
        }
        clock_.advanceTicks(1);
    };
    loadSequential(credentials() + clues() + "xServiceCountx 300\r" + services + tailText());
    EXPECT_EQ(Store::serviceNames.size(), 300u);
    // 300 services must give fewer than 150 writes; a refresh for each service would slow the load
    // down.
    EXPECT_LT(written, 300 / 2);
}

TEST_F(Version1Reader, SplashHiddenShowsNothing) {
    loadSequential(credentials() + clues() + "xServiceCountx 1\r" + group("Bank", "me", "pw", "") +
                   tailText());
    // Without a splash window no status text is written, and the bar gets just its final value.
    EXPECT_EQ(controls.countStartingWith("setSplashStatusText"), 0);
    EXPECT_EQ(controls.linesStartingWith("setSplashProgressValue"),
              std::vector<std::string>{"setSplashProgressValue 100"});
}

// Builds one service with numbered keys: for n = 1 the suffix is 1x, so the name is under
// xServiceName1x and the user name is u1x. The keys in extra are given without the suffix. An
// extra replaces a record of the same key or is added at the end, and the value <absent> takes the
// record out, which is not the same as leaving it empty.
Records keyedItem(int n, const std::string& name, Records extra = {}) {
    const std::string k = std::to_string(n) + "x";
    Records records = {{"xServiceName" + k, name},
                       {"xServiceTypeArray" + k, "Username/Password"},
                       {"xServiceUsername" + k, "u" + k},
                       {"xServicePassword" + k, "p" + k},
                       {"xServiceNotes" + k, "n"},
                       {"xServiceCategoryArray" + k, "Work"},
                       {"xServiceWebAddressArray" + k, "https://a.example"},
                       {"xServiceUpdateTimeArray" + k, "3786000000"}};
    // The list was passed by value, so working through it here does not change the caller's copy.
    for (auto& [key, value] : extra) {
        auto found = std::find_if(records.begin(), records.end(),
                                  [&](const auto& r) { return r.first == key + k; });
        if (value == "<absent>") {
            if (found != records.end()) records.erase(found);
        } else if (found != records.end()) {
            found->second = value;
        } else {
            records.emplace_back(key + k, value);
        }
    }
    return records;
}

// Builds a whole keyed file around the given services. The count is separate from the number of
// items, so the two can disagree, and <absent> leaves the record out altogether.
std::string keyedText(const std::string& count, const std::vector<Records>& items) {
    Records records = {{"xVersionx", "1.0"},           {"xMasterPasswordx", "Secret"},
                       {"xMasterPasswordLastx", ""},   {"xOnlineSyncUsernamex", "sync-user"},
                       {"xOnlineSyncPasswordx", ""},   {"xOnlineEncryptSyncPasswordx", ""},
                       {"xMasterQuestionCountx", "1"}, {"xMasterQuestion1x", "Pet?"},
                       {"xMasterAnswer1x", "Rex"}};
    if (count != "<absent>") records.emplace_back("xServiceCountx", count);
    for (const auto& item : items)
        records.insert(records.end(), item.begin(), item.end());
    // The tail is complete, so a missing key in a test comes from the count or from an item.
    records.insert(records.end(), kTail.begin(), kTail.end());
    return loadtest::recordsText(records);
}

TEST_F(Version1Reader, KeyedFileSkipsUnusableItemsAndKeepsTheirCategories) {
    // Item 1 is complete and item 2 repeats its name in capitals. Item 3 has an empty password,
    // item 4 no update time and item 5 a negative one, which marks a deleted service.
    const std::string text = keyedText(
        "5",
        {keyedItem(1, "Bank",
                   {{"xServiceSubCategory", "A/B"},
                    {"xServiceUseCount", "4"},
                    {"xServiceLastUseTime", "3786000100"}}),
         keyedItem(2, "BANK"),
         keyedItem(3, "Mail", {{"xServicePassword", ""}, {"xServiceCategoryArray", "Brand New"}}),
         keyedItem(4, "Shop", {{"xServiceUpdateTimeArray", "<absent>"}}),
         keyedItem(5, "Gone", {{"xServiceUpdateTimeArray", "-3786000000"}})});
    loadKeyed(text);

    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_EQ(Login::recoveryAnswers, std::vector<std::string>{"Rex"});
    // Item 2 falls out because names are compared without regard to case, and item 3 because of
    // its password. Item 5 stays although it is deleted.
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"Bank", "Shop", "Gone"}));
    EXPECT_EQ(Store::serviceSubCategories[0], "A/B");
    EXPECT_EQ(Store::serviceUseCounts[0], 4);
    EXPECT_EQ(Store::serviceLastUseTimes[0], "3786000100");
    EXPECT_EQ(Store::serviceSubCategories[1], "");
    EXPECT_EQ(Store::serviceUseCounts[1], 0);
    EXPECT_EQ(Store::serviceLastUseTimes[1], "0");
    // A missing update time becomes the current time.
    EXPECT_EQ(Store::serviceUpdateTimes[1], kNowText);
    // The sign has to survive the load, since it is what tells a deleted service from a live one.
    EXPECT_EQ(Store::serviceUpdateTimes[2], "-3786000000");
    // Its only service was skipped, but the category is still added to the list.
    EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(), "Brand New"),
              Store::categoryList.end());
    EXPECT_TRUE(Store::prefKeyMissing);  // item 4 lacks its update time
}

TEST_F(Version1Reader, KeyedFileKeepsALiveServiceOverATombstoneOfItsName) {
    // The deleted entry comes first and the live one second, with names that differ only in case.
    // The live one wins although it is later; between two live ones the first is kept, as the test
    // above shows.
    loadKeyed(keyedText(
        "2", {keyedItem(1, "Bank", {{"xServiceUpdateTimeArray", "-5"}}), keyedItem(2, "bank")}));
    ASSERT_EQ(Store::serviceNames.size(), 1u);
    EXPECT_EQ(Store::serviceNames[0], "bank");
    EXPECT_EQ(Store::serviceUpdateTimes[0], "3786000000");
}

TEST_F(Version1Reader, KeyedCountsDecideTheClues) {
    // No count record means no clues and no services, and that is not an error: the master
    // password is still taken.
    loadKeyed(loadtest::recordsText({{"xVersionx", "1.0"}, {"xMasterPasswordx", "Secret"}}));
    EXPECT_TRUE(Login::recoveryQuestions.empty());
    EXPECT_TRUE(Store::serviceNames.empty());
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_EQ(controls.countStartingWith("addQuestionAnswerRow"), 0);

    // Now the count says 2 and no clue records exist. The count is followed, and two empty clues
    // are made, each with its row on screen, so questions and answers stay equally long.
    loadKeyed(loadtest::recordsText({{"xVersionx", "1.0"}, {"xMasterQuestionCountx", "2"}}));
    EXPECT_EQ(Login::recoveryQuestions, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Login::recoveryAnswers, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(controls.linesStartingWith("addQuestionAnswerRow"),
              (std::vector<std::string>{"addQuestionAnswerRow |", "addQuestionAnswerRow |"}));
}

TEST_F(Version1Reader, KeyedCountAboveTheItemsSkipsThePreferences) {
    // The count is 3 and item 3 does not exist. Unlike the sequential form, this one drops the
    // nameless service instead of storing an empty one.
    loadKeyed(keyedText("3", {keyedItem(1, "Bank"), keyedItem(2, "Mail")}));
    EXPECT_EQ(Store::serviceNames.size(), 2u);
    // The missing item still raises the flag, so the preferences in the tail are not applied and
    // the masking stays on, although the file says false.
    EXPECT_TRUE(Store::prefKeyMissing);
    EXPECT_TRUE(Store::maskPasswords);
}

TEST_F(Version1Reader, NextSaveWritesAVersion2StoreWithAVault) {
    // After this the store in memory carries no trace of the old layout except its version number.
    loadKeyed(keyedText("1", {keyedItem(1, "Bank")}));
    const std::string text =
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, Login::masterPassword);
    const auto outer = loadtest::recordMap(text);
    EXPECT_EQ(outer.at("xVersionx"), "2.0");
    // The vault opens with the key made from Secret, the password that the version 1.0 file held
    // in its own record. Services and clues have both moved inside it.
    const auto inner = loadtest::recordMap(CommonModule::decryptWithMasterKey(
        outer.at("xCoreVaultx"), Module1::hashMasterPassword("Secret")));
    EXPECT_EQ(inner.at("xServiceName1x"), "Bank");
    EXPECT_EQ(inner.at("xMasterAnswer1x"), "Rex");
}

// A failure half-way must not leave a partly loaded store behind, nor a
// version "1.0" that would let the old, unloaded state be saved.
TEST_F(Version1Reader, AFailureHalfWayChangesNothing) {
    // An older store is in memory first, so the test can tell an untouched state from a cleared
    // one.
    Module1::appendService(loadtest::makeService("Old", "Work"));
    Login::masterPassword = "Before";
    Store::dataVersion = "2.0";
    controls.splashShown = true;
    // The error is thrown from a control call when the services are announced, at a point where
    // the password and the clues stand earlier in the text and could already have been taken over.
    controls.onWrite = [](const std::string& line) {
        if (line == "setSplashStatusText Loading services...")
            throw std::runtime_error("no splash");
    };
    const std::string text =
        credentials() + clues() + "xServiceCountx 1\r" + group("Bank", "me", "pw", "") + tailText();
    // The error reaches the caller and is not swallowed.
    EXPECT_THROW(loadSequential(text), std::runtime_error);
    EXPECT_EQ(Store::serviceNames, std::vector<std::string>{"Old"});
    EXPECT_EQ(Login::masterPassword, "Before");
    // Together with version 2.0 this keeps the write gate shut, so the old store cannot be saved
    // over the file that failed to load.
    EXPECT_FALSE(Store::isVaultLoaded);
    EXPECT_EQ(Store::dataVersion, "2.0");
    // The flag is lowered on the way out of an error too; otherwise the next attempt would start
    // in the wrong form.
    EXPECT_FALSE(Store::readPrefsSequentially);
}

}  // namespace
