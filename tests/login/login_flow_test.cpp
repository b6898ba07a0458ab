// The plain decisions of the login: the version-1.0 answers, the news step
// and the online-sync times kept per account.
#include "login/login_flow.h"

#include <gtest/gtest.h>

#include "login/master_password_state.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

TEST(StoredAnswersTest, LetterCaseAsideEveryQuestionNeedsItsStoredAnswer) {
    // An empty vault block leaves the stored answers as what the typed ones are compared with.
    Store::coreVaultBlock.clear();
    Login::recoveryAnswers = {"Rex", "Leeds"};
    const struct {
        std::vector<std::string> typed;
        bool right;
    } cases[] = {
        {{"rex", "LEEDS"}, true},
        {{"Rex", "Leeds "}, false},
        {{"Max", "Leeds"}, false},
        {{"Rex", "Leeds", "extra question"}, false},  // no stored answer to read
    };
    // Only letter case is forgiven: "LEEDS" matches "Leeds", while "Leeds " with its trailing
    // space does not. Three typed answers against two stored ones fail as well.
    for (const auto& c : cases)
        EXPECT_EQ(Login::checkRecoveryAnswers(c.typed) == Login::RecoveryCheck::RightStoredAnswers,
                  c.right)
            << c.typed.back();
    Login::recoveryAnswers.clear();
}

TEST(NewsStepTest, FetchesOnceThenOnlyAfterEightHours) {
    Login::secondsSinceNewsFetch = 0;
    EXPECT_TRUE(Login::takeNewsFetch());
    EXPECT_EQ(Login::secondsSinceNewsFetch, 1);
    // The limit itself is still too early: 28800 seconds are eight hours, and the next fetch is
    // granted at 28801.
    Login::secondsSinceNewsFetch = 28800;
    EXPECT_FALSE(Login::takeNewsFetch());
    Login::secondsSinceNewsFetch = 28801;
    EXPECT_TRUE(Login::takeNewsFetch());
    Login::secondsSinceNewsFetch = 0;
}

TEST(SyncTimeStampsTest, SwitchingAwayAndBackRestoresEachAccountsTime) {
    Login::accountSyncTimeStamps = {};
    Login::accountSyncTimeStamps.set("Default", 0);
    Store::lastOnlineSyncTimeStamp = 500;
    // Leaving "Default" keeps its 500; "Work" has no time yet, so the current one becomes 0.
    Login::keepSyncTimeStamps("Default", "Work");
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0);
    Store::lastOnlineSyncTimeStamp = 900;
    // "default" finds the time kept under "Default": account names match in any letter case.
    Login::keepSyncTimeStamps("Work", "default");
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 500);
    Login::keepSyncTimeStamps("Default", "WORK");
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 900);
    Store::lastOnlineSyncTimeStamp = 0;
}

}  // namespace
