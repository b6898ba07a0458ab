// The auto-lock timer object: its action locks at once, with no deadline to
// wait for, unless a login or another modal window is up. Nothing in the
// program switches it on; here it is switched on and fired as an expiry
// would fire it.
#include <gtest/gtest.h>

#include "login/auto_lock_timer.h"
#include "login/login_fixture.h"

namespace {

using AutoLockTimerTest = testsupport::LoginTest;

void expire(AutoLockTimerClass& timer) {
    timer.setMode(fw::Timer::Mode::Single);
    timer.fire();
}

TEST_F(AutoLockTimerTest, ItsActionLocksWithoutADeadlineAndShowsTheKeyButtonForClues) {
    startWith("Secret", {{"First pet?", "Rex"}});
    MainWindow& main = shownMain();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    ASSERT_TRUE(Login::isUnlocked);
    ASSERT_EQ(Login::autoLockTime, 0) << "the auto-lock is off: no deadline would ever pass";
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    login.MasterPasswordRecoveryButton.setVisible(false);

    AutoLockTimerClass timer;
    bool lockedAndAsked = false;
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        lockedAndAsked = !Login::isUnlocked && !main.Visible() && Login::isLoginPending;
        EXPECT_TRUE(w.MasterPasswordRecoveryButton.Visible()) << "a clue exists";
        logIn("Secret")(w);
    });
    expire(timer);
    EXPECT_TRUE(lockedAndAsked);
    EXPECT_EQ(dialogs.modalsRun().size(), 2u);
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(timer.enabled()) << "one expiry of a single timer";
}

TEST_F(AutoLockTimerTest, WhileALoginOrAModalWindowIsUpItsActionLocksNothing) {
    startWith("Secret");
    MainWindow& main = shownMain();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    ASSERT_TRUE(Login::isUnlocked);

    AutoLockTimerClass timer;
    Login::isLoginPending = true;  // as a handler that opens a modal window sets it
    expire(timer);
    Login::isLoginPending = false;
    Login::importMergeRunning = true;  // an import's merge, which yields
    expire(timer);
    Login::importMergeRunning = false;
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(dialogs.modalsRun().size(), 1u) << "only the first login";
}

}  // namespace
