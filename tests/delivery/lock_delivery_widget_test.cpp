// A lock ends every delivery in progress: a timed paste waiting or typing is
// cancelled and its texts forgotten, whichever way the program locks (the
// main window's lock button, the floater's, the auto-lock), and a password
// shown in clear is masked from either window's lock.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <utility>

#include "delivery/delivery_fixture.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "login/auto_lock.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "store/main_window_in_use.h"
#include "store/session_state.h"
#include "styles/button_styles.h"
#include "support/press.h"

namespace {

using Strings = std::vector<std::string>;

// Sets up a logged-in program whose user-name click starts a timed paste, then lets a test lock it
// in one of several ways. A test registers the login handler first and locks second; the handler
// copies the paste state into whileLocked while the login is open, and the test compares that copy
// after the lock call has returned.
class LockDeliveryTest : public deliverytest::DeliveryTest {
protected:
    // TimedPaste with three seconds gives each click a waiting period in which a lock can strike.
    // The master password "pw" is the one the login handlers type, and the auto-lock stays at zero
    // until lockBy turns it on.
    LockDeliveryTest() {
        Store::usernamePasswordTransferType = "TimedPaste";
        Store::timedPasteTime = 3;
        Store::autoEnterKeyPress = true;
        Store::buttonStyleName = "WinXP";
        Login::masterPassword = "pw";
        Login::isUnlocked = true;
        Login::isLoginPending = false;
        Login::autoLockTime = 0;
        Login::autoLockDeadline = 0;
        MainWindowState::mainWindowInUse = true;
    }
    // These settings are program-wide and outlive the fixture object, so a password or an unlocked
    // state left behind could reach the next test in the same process.
    ~LockDeliveryTest() override {
        Login::masterPassword.clear();
        Login::isUnlocked = false;
        Login::isLoginPending = false;
        Login::autoLockTime = 0;
        Login::autoLockDeadline = 0;
        Store::buttonStyleName.clear();
    }

    // The windows as a logged-in user sees them, dressed in their pictures.
    void showWindows() {
        main().changeServiceLabels();  // the picker's choice shows its delivery buttons
        main().Show();
        main().LockButton.setVisible(true);
        FloaterWindow& floater = FloaterWindow_ImplicitInstance();
        floater.LockButton.setVisible(true);
        // Runs after the accessor has made the floater, so that both windows exist when the
        // pictures are handed out.
        Module1::applyButtonStyle();
    }

    // The login that follows the lock: records what the paste state was
    // while locked, then logs in again.
    void expectLogin() {
        // Must be registered before the lock, because the login is modal and runs inside the
        // locking call. The state is read before the password is typed; read later, it would
        // describe the program after the login.
        dialogs.onModal<MasterPasswordDialog>([this](MasterPasswordDialog& w) {
            whileLocked.pasteWaiting = main().PasteTimer.enabled();
            whileLocked.pasteTyping = main().PacedPasteTimer.enabled();
            whileLocked.sequence = Delivery::pasteSequence;
            whileLocked.queue = Delivery::pacedPasteQueue;
            testsupport::replaceText(w.MasterPasswordField, "pw");
            testsupport::click(w.EnterButton);
        });
    }

    enum class Way { MainLockButton, FloaterLockButton, AutoLock };
    void lockBy(Way way) {
        switch (way) {
            case Way::MainLockButton:
                testsupport::clickPicture(main().LockButton);
                break;
            case Way::FloaterLockButton: {
                // Only the floater is on screen for this click, as when a user works from it. The
                // main window stays hidden afterwards, so a caller that needs it must show it
                // again.
                main().Hide();
                FloaterWindow& floater = FloaterWindow_ImplicitInstance();
                floater.Show();
                testsupport::clickPicture(floater.LockButton);
                floater.Hide();
                break;
            }
            case Way::AutoLock:
                // The deadline is computed from the limit, so the limit is set first. Advancing 21
                // seconds, or 21000 milliseconds, then passes a limit of 20000.
                Login::autoLockTime = 20000;
                Module1::resetAutoLockDeadline();
                clock.advanceSeconds(21);  // past the deadline, the paste still waiting
                main().SecondTimer.setMode(fw::Timer::Mode::Multiple);  // as the start-up runs it
                main().SecondTimer.fire();
                // The timer and the limit are both switched off again, so that no second auto-lock
                // comes in the later steps of the test.
                main().SecondTimer.setMode(fw::Timer::Mode::Off);
                Login::autoLockTime = 0;
                break;
        }
    }

    // The starting values are the opposite of what the tests expect. If the login handler never
    // ran, the checks on this record would fail instead of passing by default.
    struct {
        bool pasteWaiting = true;
        bool pasteTyping = true;
        std::string sequence = "unset";
        Strings queue{"unset"};
    } whileLocked;
};

TEST_F(LockDeliveryTest, ALockCancelsAWaitingPasteAndForgetsItsText) {
    addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    showWindows();
    const std::pair<Way, const char*> ways[] = {{Way::MainLockButton, "main window's lock"},
                                                {Way::FloaterLockButton, "floater's lock"},
                                                {Way::AutoLock, "auto-lock"}};
    // The three ways share one set of windows and one service, so each pass also shows that the
    // paste can be started again after a lock and a login.
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        // The pass through the floater's lock leaves the main window hidden, and the click below
        // needs its button.
        main().Show();
        testsupport::clickPicture(main().UsernameClipBButton);
        // These two are ASSERTs because without a paste in progress the later checks that none is
        // waiting would prove nothing.
        ASSERT_TRUE(main().PasteTimer.enabled()) << "the paste waits its three seconds";
        ASSERT_FALSE(Delivery::pasteSequence.empty());
        // From the second pass on, whileLocked still holds the good values of the pass before. The
        // count of modal windows, one more than here, is what shows that the login ran this time
        // too.
        const size_t modalsBefore = dialogs.modalsRun().size();
        expectLogin();
        lockBy(way);
        EXPECT_EQ(dialogs.modalsRun().size(), modalsBefore + 1) << "the login followed the lock";
        EXPECT_FALSE(whileLocked.pasteWaiting);
        EXPECT_EQ(whileLocked.sequence, "");
        EXPECT_TRUE(Login::isUnlocked);
        EXPECT_FALSE(main().PasteTimer.enabled()) << "nothing is typed after the login either";
        EXPECT_TRUE(keysTyped.presses.empty());
    }
}

TEST_F(LockDeliveryTest, ALockStopsAPasteThatIsTyping) {
    addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    showWindows();
    testsupport::clickPicture(main().UsernameClipBButton);
    // The first elapse ends the waiting period and the second types the first element. Of the
    // queue U, TAB, P, Return only U has gone out, so three elements remain for the lock to
    // discard.
    elapse(main().PasteTimer);
    elapse(main().PacedPasteTimer);
    ASSERT_EQ(keysTyped.typed(), Strings{"Paste:U"});
    expectLogin();
    testsupport::clickPicture(main().LockButton);
    EXPECT_FALSE(whileLocked.pasteTyping);
    EXPECT_TRUE(whileLocked.queue.empty()) << "the password is not left waiting to be typed";
    // The same single entry as before the lock: neither the lock nor the login that followed typed
    // another element.
    EXPECT_EQ(keysTyped.typed(), Strings{"Paste:U"});
}

TEST_F(LockDeliveryTest, TheFloatersLockMasksAPasswordShownInClear) {
    addSelected("Mail");
    showWindows();
    AddServiceDialog& editor = AddServiceDialog_ImplicitInstance();
    editor.Show();
    // The editor was made after showWindows applied the style, so the style is applied again
    // before its picture button is clicked.
    Module1::applyButtonStyle();
    testsupport::clickPicture(editor.DisplayPasswordButton);
    ASSERT_EQ(editor.PasswordField.lineEdit()->echoMode(), QLineEdit::Normal);

    main().Hide();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.Show();
    // Starts as the unmasked mode, so the check below fails if the login handler does not run.
    QLineEdit::EchoMode whileLockedMode = QLineEdit::Normal;
    // A handler of its own replaces expectLogin, because the echo mode has to be read while the
    // login is open, before the password is accepted.
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        whileLockedMode = editor.PasswordField.lineEdit()->echoMode();
        testsupport::replaceText(w.MasterPasswordField, "pw");
        testsupport::click(w.EnterButton);
    });
    testsupport::clickPicture(floater.LockButton);
    EXPECT_EQ(whileLockedMode, QLineEdit::Password);
    EXPECT_FALSE(editor.DisplayPasswordTimer.enabled()) << "no timer unmasks it again";
}

}  // namespace
