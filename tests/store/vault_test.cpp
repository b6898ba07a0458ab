// Opening the vault: the key test, what a passing key loads, what a failing
// key (or a failure on the way) leaves untouched, and the load's progress.
#include <gtest/gtest.h>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "store/load_test_support.h"
#include "store/pref_dict.h"
#include "store/vault.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Gives the eleven records of service n, each key ending in the number and an x, so n = 2 yields
// xServiceName2x and the user name "u2x". The order counts: RepeatedNamesAndTombstones overwrites
// entries 2 and 5, the user name and the category, by position.
Records item(int n, const std::string& name, const std::string& updated = "3786000000") {
    const std::string k = std::to_string(n) + "x";
    return {{"xServiceName" + k, name},
            {"xServiceTypeArray" + k, "Username/Password"},
            {"xServiceUsername" + k, "u" + k},
            {"xServicePassword" + k, "p" + k},
            {"xServiceNotes" + k, "notes"},
            {"xServiceCategoryArray" + k, "Work"},
            {"xServiceSubCategory" + k, "A/B"},
            {"xServiceWebAddressArray" + k, "https://x"},
            {"xServiceUpdateTimeArray" + k, updated},
            {"xServiceUseCount" + k, "3"},
            {"xServiceLastUseTime" + k, "3786000100"}};
}

// The count is passed as text apart from the items, so a test can make the two disagree. The
// master password record says "Secret", the password under which open() enciphers the text.
std::string innerText(const std::string& count, const std::vector<Records>& items,
                      Records answers = {{"xMasterAnswer1x", "Rex"}, {"xMasterAnswer2x", "Oslo"}}) {
    Records records = {{"xMasterPasswordx", "Secret"},
                       {"xMasterPasswordLastx", "Older"},
                       {"xOnlineSyncUsernamex", "sync-user"},
                       {"xOnlineSyncPasswordx", "sync-pw"},
                       {"xOnlineEncryptSyncPasswordx", "12345678"}};
    records.insert(records.end(), answers.begin(), answers.end());
    // "<absent>" leaves the count record out altogether, which is a different case from a count of
    // "0".
    if (count != "<absent>") records.emplace_back("xServiceCountx", count);
    for (const auto& i : items)
        records.insert(records.end(), i.begin(), i.end());
    return loadtest::recordsText(records);
}

// The constructor seeds a service, credentials, an answer and a category that differ from what
// innerText() supplies. That difference lets a test tell a load that was applied from one that was
// not.
class OpenCoreVault : public loadtest::LoadTest {
protected:
    OpenCoreVault() {
        Login::recoveryQuestions = {"Pet?", "Town?"};
        Module1::appendService(loadtest::makeService("Old", "Work"));
        // No service uses "Extra", so its absence after an open shows that the category list was
        // rebuilt and not merely added to.
        Store::categoryList = {"All", "Work", "Extra"};
        Login::masterPassword = "typed";
        Login::recoveryAnswers = {"old"};
        OnlineSync::onlineSyncUsername = "old-user";
    }
    // The block is enciphered under "Secret" whatever the password argument says; the argument
    // only decides the key used to open it. Passing another password therefore gives a sound block
    // and a wrong key.
    static bool open(const std::string& inner, const std::string& password = "Secret") {
        const std::string block = CommonModule::encryptWithMasterKey(inner, "Secret");
        return CommonModule::openCoreVault(block, Module1::hashMasterPassword(password));
    }
    // The list is compared with its order, so these five names must stand as the store puts them,
    // ahead of the categories that come from services.
    static std::vector<std::string> builtIn() {
        return {"All", "Bookmark", "Textclip", "Unsorted", "CXDistribution"};
    }
    // The category list is left out because a failed open resets it to the built-in names. The
    // last two checks count over the whole control log, so they hold only if no earlier open in
    // the same test succeeded, unless the log was cleared.
    void expectUntouched() {
        EXPECT_FALSE(Store::isVaultLoaded);
        EXPECT_EQ(Store::serviceNames, std::vector<std::string>{"Old"});
        EXPECT_EQ(Login::masterPassword, "typed");
        EXPECT_EQ(Login::recoveryAnswers, std::vector<std::string>{"old"});
        EXPECT_EQ(OnlineSync::onlineSyncUsername, "old-user");
        EXPECT_EQ(controls.countStartingWith("addQuestionAnswerRow"), 0);
        EXPECT_EQ(controls.countStartingWith("setOnlineSync"), 0);
    }
};

TEST_F(OpenCoreVault, ARightKeyLoadsEverything) {
    EXPECT_TRUE(open(innerText("2", {item(1, "Bank"), item(2, "Mail")})));
    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_EQ(Login::masterPasswordLast, "Older");
    EXPECT_EQ(OnlineSync::onlineSyncUsername, "sync-user");
    EXPECT_EQ(OnlineSync::onlineSyncPassword, "sync-pw");
    EXPECT_EQ(OnlineSync::onlineEncryptSyncPassword, "12345678");
    EXPECT_TRUE(controls.wrote("setOnlineSyncPasswordField sync-pw"));
    EXPECT_EQ(Login::recoveryAnswers, (std::vector<std::string>{"Rex", "Oslo"}));
    EXPECT_EQ(controls.linesStartingWith("addQuestionAnswerRow"),
              (std::vector<std::string>{"addQuestionAnswerRow Pet?|Rex",
                                        "addQuestionAnswerRow Town?|Oslo"}));
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"Bank", "Mail"}));
    const std::vector<std::string> bank = {
        "Bank", "Username/Password", "u1x",        "p1x", "notes",     "Work",
        "A/B",  "https://x",         "3786000000", "3",   "3786000100"};
    EXPECT_EQ(loadtest::allFields(loadtest::serviceAt(0)), bank);
    // Both services are in "Work", yet it is expected once, behind the five built-in names. The
    // seeded "Extra" is gone.
    std::vector<std::string> categories = builtIn();
    categories.push_back("Work");
    EXPECT_EQ(Store::categoryList, categories);
    EXPECT_TRUE(controls.wrote("setLoginProgressVisible true"));
    EXPECT_TRUE(controls.wrote("setLoginProgressValue 0"));
    EXPECT_EQ(Store::prefDict.value("xServiceName2x"), "Mail");  // kept after the open
}

TEST_F(OpenCoreVault, AWrongKeyOrDamagedBlockChangesNothingButTheCategories) {
    // The flag is raised first so that finding it down afterwards proves the failed open lowered
    // it.
    Store::isVaultLoaded = true;
    // The password differs from "Secret" only in the case of its first letter, which must be
    // enough to fail the key test.
    EXPECT_FALSE(open(innerText("1", {item(1, "Bank")}), "secret"));
    EXPECT_EQ(Store::categoryList, builtIn());
    expectUntouched();

    // The first failed open has lowered the flag, so it is raised again before the damaged blocks
    // are tried.
    Store::isVaultLoaded = true;
    EXPECT_FALSE(
        CommonModule::openCoreVault("not a vault block", Module1::hashMasterPassword("x")));
    EXPECT_FALSE(CommonModule::openCoreVault("", Module1::hashMasterPassword("Secret")));
    // A block that opens to something other than records.
    EXPECT_FALSE(open("garbage without records\r"));
    EXPECT_EQ(Store::categoryList, builtIn());
    expectUntouched();
    // Nothing read from the last block may stay in the dictionary, although that block did open
    // under the right key.
    EXPECT_EQ(Store::prefDict.count(), 0u);
}

// The outer text is enciphered under a built-in key: records planted there
// must not pass for the vault's services, answers or credentials.
TEST_F(OpenCoreVault, RecordsOutsideTheVaultDoNotPassForItsOwn) {
    // A full set of records for service 2 goes into the shared dictionary, while the vault below
    // claims two services but holds just the first. A load that trusted the dictionary would list
    // "Planted" as the second.
    for (const auto& [key, value] : item(2, "Planted"))
        Store::prefDict.set(key, value);
    Store::prefDict.set("xMasterAnswer2x", "planted answer");
    Store::prefDict.set("xOnlineSyncPasswordx", "planted");
    Store::prefDict.set("xSkinNamex", "White Marble");
    EXPECT_TRUE(open(innerText("2", {item(1, "Bank")}, {{"xMasterAnswer1x", "Rex"}})));
    EXPECT_EQ(Store::serviceNames, std::vector<std::string>{"Bank"});
    // The second question has no answer inside the vault, so its place is kept with an empty text
    // and the planted one is not used.
    EXPECT_EQ(Login::recoveryAnswers, (std::vector<std::string>{"Rex", ""}));
    EXPECT_EQ(OnlineSync::onlineSyncPassword, "sync-pw");
    EXPECT_EQ(Store::prefDict.value("xSkinNamex"), "White Marble");  // outer records stay
}

TEST_F(OpenCoreVault, AnInnerTextBeginningWithUpperCaseXPasses) {
    // Written out by hand because innerText() starts with a lower-case key. A space parts key from
    // value and \r ends each record; the password must still be found under the capital X.
    EXPECT_TRUE(open("XMasterPasswordx Secret\rxServiceCountx 0\r"));
    EXPECT_EQ(Login::masterPassword, "Secret");
}

TEST_F(OpenCoreVault, ServiceCountAndItemsDecideWhatLoads) {
    // Without a count no service loads, although item 1 is there, and the seeded "Old" is gone
    // too.
    EXPECT_TRUE(open(innerText("<absent>", {item(1, "Bank")})));
    EXPECT_TRUE(Store::serviceNames.empty());

    // A count of 5 with three items loads the three; the two numbers without records add no empty
    // rows.
    EXPECT_TRUE(open(innerText("5", {item(1, "A"), item(2, "B"), item(3, "C")})));
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"A", "B", "C"}));

    // Here the count is the smaller limit: item 2 has full records but lies beyond 1. The three
    // services of the open before are replaced.
    EXPECT_TRUE(open(innerText("1", {item(1, "A"), item(2, "B")})));
    EXPECT_EQ(Store::serviceNames, std::vector<std::string>{"A"});
}

TEST_F(OpenCoreVault, HugeServiceCountDoesNotHang) {
    // The count does not fit in 32 bits, and stepping through it one by one would not end in
    // useful time. The records present have to bound the work.
    EXPECT_TRUE(open(innerText("90000000000000", {item(1, "A"), item(2, "B")})));
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"A", "B"}));
}

TEST_F(OpenCoreVault, RepeatedNamesAndTombstones) {
    Records noUser = item(3, "Bare");
    // An empty user name keeps "Bare" out of the store, while its category is still expected in
    // the list below.
    noUser[2].second = "";
    noUser[5].second = "Fresh Category";
    // With a count of 5, "Bank" stays and "BANK" is dropped as the same name in another case.
    // "Bare" is left out, and "Shop" with its negative update time is a tombstone that gives way
    // to "shop".
    EXPECT_TRUE(open(
        innerText("5", {item(1, "Bank"), item(2, "BANK"), noUser, item(4, "Shop", "-3786000000"),
                        item(5, "shop"), item(6, "Zero", "0")})));
    // Item 6 lies beyond the count; item 5 is live and takes the tombstone's place.
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"Bank", "shop"}));
    EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(), "Fresh Category"),
              Store::categoryList.end());
}

TEST_F(OpenCoreVault, MissingTimesAndCountsGetTheirDefaults) {
    // Both services sit in one group of records, which is enough because innerText() just joins
    // them. Service 1 has no update time and service 2 has "0"; the two must end up alike.
    Records bare = {{"xServiceName1x", "A"},           {"xServiceUsername1x", "u"},
                    {"xServicePassword1x", "p"},       {"xServiceName2x", "B"},
                    {"xServiceUsername2x", "u"},       {"xServicePassword2x", "p"},
                    {"xServiceUpdateTimeArray2x", "0"}};
    EXPECT_TRUE(open(innerText("2", {bare})));
    ASSERT_EQ(Store::serviceNames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Store::serviceUpdateTimes[i], kNowText);
        EXPECT_EQ(Store::serviceUseCounts[i], 0);
        EXPECT_EQ(Store::serviceLastUseTimes[i], "0");
        EXPECT_EQ(Store::serviceSubCategories[i], "");
        EXPECT_EQ(Store::serviceCategories[i], "Unsorted");
    }
}

TEST_F(OpenCoreVault, AnswersFollowTheQuestionsInMemory) {
    // Three questions meet two stored answers, so the third answer becomes empty but still gets
    // its row in the list.
    Login::recoveryQuestions = {"a?", "b?", "c?"};
    EXPECT_TRUE(open(innerText("0", {})));
    EXPECT_EQ(Login::recoveryAnswers, (std::vector<std::string>{"Rex", "Oslo", ""}));
    EXPECT_EQ(controls.countStartingWith("addQuestionAnswerRow"), 3);

    Login::recoveryQuestions.clear();
    // The log is emptied so that the row count below speaks of the second open and not of the
    // three rows written before.
    controls.log.clear();
    EXPECT_TRUE(open(innerText("0", {})));
    // The vault still holds two answers; with no questions in memory to pair them with, none is
    // kept.
    EXPECT_TRUE(Login::recoveryAnswers.empty());
    EXPECT_EQ(controls.countStartingWith("addQuestionAnswerRow"), 0);
    EXPECT_TRUE(controls.wrote("clearQuestionAnswerList"));
}

TEST_F(OpenCoreVault, RecoveryWindowShowsTheShareLoaded) {
    controls.recoveryShown = true;
    EXPECT_TRUE(open(innerText("4", {item(1, "A"), item(2, "B"), item(3, "C"), item(4, "D")})));
    const auto lines = controls.linesStartingWith("setRecoveryStatusText");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "setRecoveryStatusText Loading services ( 0% )");
    EXPECT_EQ(lines.back(), "setRecoveryStatusText Loading services ( 100% )");

    controls.log.clear();
    // With no services there is no share to work out, 0 of 0, so the one text expected is the
    // finished state.
    EXPECT_TRUE(open(innerText("0", {})));
    EXPECT_EQ(controls.linesStartingWith("setRecoveryStatusText"),
              std::vector<std::string>{"setRecoveryStatusText Loading services ( 100% )"});
}

TEST_F(OpenCoreVault, LoginProgressIsThrottled) {
    controls.loginShown = true;
    std::vector<Records> items;
    for (int n = 1; n <= 200; ++n)
        items.push_back(item(n, "S" + std::to_string(n)));
    const std::string inner = innerText("200", items);
    // Counted from the service load on (the parse before it has its own).
    int values = 0;
    // The hook sees each control write. Showing the bar marks the start of the service load and
    // sets the counter back to 0, which discards the values written during the parse.
    controls.onWrite = [&](const std::string& line) {
        if (line == "setLoginProgressVisible true") values = 0;
        if (line.rfind("setLoginProgressValue", 0) == 0) ++values;
    };
    // Ticks pass as the load yields: a refresh every few services at most.
    loadtest::ScopedYieldHandler ticking([&] { clock_.advanceTicks(1); });
    EXPECT_TRUE(open(inner));
    EXPECT_EQ(Store::serviceNames.size(), 200u);
    // A write for each service would give 200 or more, so staying below 100 shows that refreshes
    // depend on the ticks passed and not on the number of services.
    EXPECT_LT(values, 200 / 2);
    EXPECT_TRUE(controls.wrote("setLoginProgressValue 100"));
}

// Nothing is applied unless the whole vault was read: a failure on the way
// leaves the old services, credentials and a clear vault flag.
TEST_F(OpenCoreVault, AFailureHalfWayAppliesNothing) {
    // Status texts are written when the recovery window is shown, and the hook below needs them to
    // choose the moment of failure.
    controls.recoveryShown = true;
    int refreshes = 0;
    controls.onWrite = [&](const std::string& line) {
        // The first text is the 0% one, so throwing at the second places the failure after the
        // load has begun.
        if (line.rfind("setRecoveryStatusText", 0) == 0 && ++refreshes == 2)
            throw std::runtime_error("window gone");
    };
    // Refreshes are throttled by time, so the clock must move at each yield for a second text to
    // be written at all.
    loadtest::ScopedYieldHandler ticking([&] { clock_.advanceTicks(10); });
    EXPECT_THROW(open(innerText("3", {item(1, "A"), item(2, "B"), item(3, "C")})),
                 std::runtime_error);
    expectUntouched();
}

// An empty store is not set aside for the load, but a failure still leaves
// it empty: none of the services read before the failure stays.
TEST_F(OpenCoreVault, AFailureHalfWayLeavesAnEmptyStoreEmpty) {
    // Removes the "Old" service seeded by the constructor, so expectUntouched(), which looks for
    // it, cannot be used in this test.
    Module1::clearServiceStore();
    controls.recoveryShown = true;
    int refreshes = 0;
    controls.onWrite = [&](const std::string& line) {
        if (line.rfind("setRecoveryStatusText", 0) == 0 && ++refreshes == 2)
            throw std::runtime_error("window gone");
    };
    loadtest::ScopedYieldHandler ticking([&] { clock_.advanceTicks(10); });
    EXPECT_THROW(open(innerText("3", {item(1, "A"), item(2, "B"), item(3, "C")})),
                 std::runtime_error);
    EXPECT_FALSE(Store::isVaultLoaded);
    // The columns are parallel, one row per service, so a single column left with entries would
    // put the rows out of step.
    for (const auto* texts :
         {&Store::serviceNames, &Store::serviceTypes, &Store::serviceUsernames,
          &Store::servicePasswords, &Store::serviceNotes, &Store::serviceCategories,
          &Store::serviceSubCategories, &Store::serviceWebAddresses, &Store::serviceUpdateTimes,
          &Store::serviceLastUseTimes})
        EXPECT_TRUE(texts->empty());
    // Checked apart from the loop because this column holds numbers and its address does not fit
    // among the text lists.
    EXPECT_TRUE(Store::serviceUseCounts.empty());
    EXPECT_EQ(Login::masterPassword, "typed");
}

}  // namespace
