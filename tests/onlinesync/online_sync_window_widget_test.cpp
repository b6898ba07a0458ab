// The online account window driven as a person does, against the test's
// sync service: the account requests and every result word, their limits
// and time-out, the key filter, the PIN pad, Generate PIN, the unmask
// buttons, Sync Now and Stop, and Close storing the settings.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <set>

#include "util/shell_state.h"
#include "framework/printer.h"
#include "framework/random.h"
#include "online_sync_fixture.h"
#include "support/picture_buttons.h"
#include "support/press.h"

namespace onlinesynctest {
namespace {

using testsupport::click;
using testsupport::typeInto;

// Drives the online account window by clicks and typed keys, and checks its status line against
// what the service received, what the queue still holds and what was stored. Account requests go
// out at the press and are over once SocketTimeoutTimer stops. Sync Now only puts a download and
// an upload into the queue, and they go out when a test steps it, which lets a test press Stop
// between the two. The window, the queue, the Stop flag and the service's request list keep their
// state from press to press, so the order of steps within a test matters.
class OnlineSyncWindowTest : public OnlineSyncTest {
protected:
    // Waits until the window is active, because the tests go on to send it clicks and keys and
    // check the focus. EXPECT is used since the method returns a value, and gtest's ASSERT macros
    // need a void function.
    OnlineSyncDialog& shown() {
        OnlineSyncDialog& w = window();
        w.Show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // The status line once the request's reply has been read.
    std::string answered(fw::ui::PushButton& button, const std::string& waiting) {
        // Counted before the press, so that the check at the end proves this press sent exactly
        // one request, whatever earlier steps sent.
        const size_t before = server.requests().size();
        EXPECT_TRUE(click(button));
        EXPECT_EQ(syncStatus(), waiting);
        // The stopped timer is the sign that the reply was handled. The status text cannot serve
        // for that, because an unknown word or an HTTP error leaves the waiting line in place. The
        // account fields must pass the length check first: a rejected account sends nothing and
        // fails the count below.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window().SocketTimeoutTimer.enabled(); }, 10000));
        EXPECT_EQ(server.requests().size(), before + 1);
        return syncStatus();
    }
    // The window shown with the sync account and its PIN in the fields.
    OnlineSyncDialog& readyToSync() {
        machine("Alice", {service("Mail", "Work", at(5))});
        OnlineSyncDialog& w = shown();
        // This must be the account the fixture registered with the service, or the sync would end
        // at the login instead of reaching the steps under test.
        account(kUser, kPassword);
        w.EncryptPasswordField.setText(kPin);
        return w;
    }
    // After a stopped sync: Sync Now starts one that runs to its end, its
    // upload the first to reach the service.
    void syncNowSyncsAgain() {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(click(window().SyncNowButton));
        runQueue();
        EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
        // The count covers the whole test, so this helper fits only where no upload has reached
        // the service before.
        EXPECT_EQ(requestsTo("putpwfile.php"), 1u);
        EXPECT_TRUE(server.storedFile(kUser).has_value());
        expectIdle();
    }
    // Empties both fields first, so that they end up with just the new characters. The values are
    // typed and not set, so they go through the key filter; use letters and digits only, since the
    // username field drops blanks and punctuation.
    void account(const std::string& user, const std::string& password) {
        OnlineSyncDialog& w = window();
        w.UsernameField.setText("");
        w.PasswordField.setText("");
        EXPECT_TRUE(typeInto(w.UsernameField, user));
        EXPECT_TRUE(typeInto(w.PasswordField, password));
    }
    // Reads the echo mode of the Qt line edit under the field, which decides what is seen on the
    // screen.
    static bool masked(fw::ui::TextField& field) {
        return field.lineEdit()->echoMode() == QLineEdit::Password;
    }
};

// The steps build on the account the service keeps. The first Create makes newuser7, the second
// with the same password finds it taken, and a Create with another password changes the stored
// one. Moving a step changes the replies expected after it.
TEST_F(OnlineSyncWindowTest, AccountRequestsCreateVerifyAndClear) {
    machine("Alice", {service("Mail", "Work", at(5))});
    OnlineSyncDialog& w = shown();
    account("newuser7", "newpass7");
    EXPECT_EQ(answered(w.CreateAccountButton, "Status: Creating account..."),
              "Status: New account created.");
    EXPECT_TRUE(server.hasAccount("newuser7"));
    EXPECT_EQ(answered(w.CreateAccountButton, "Status: Creating account..."),
              "Status: Username already exists.");
    EXPECT_EQ(answered(w.VerifyLoginButton, "Status: Verifying account..."),
              "Status: Login successfully verified.");
    // Gives the account a file, so that its absence after the clearing proves the service removed
    // it.
    server.storeFile("newuser7", "old data");
    EXPECT_EQ(answered(w.ClearOnlineFileButton, "Status: Clearing online file..."),
              "Status: Online file successfully cleared. New 'Encryption PIN' will now be used "
              "for subsequent online synchronizations.");
    EXPECT_FALSE(server.storedFile("newuser7").has_value());
    const auto last = server.requests().back();
    EXPECT_EQ(last.at("myusername"), "newuser7");
    EXPECT_EQ(last.at("mypassword"), "newpass7");
    EXPECT_EQ(last.count("mydata"), 0u) << "the PIN and the data never go with them";

    account("newuser7", "otherpass");
    // With the wrong password both Verify and Clear are refused. The Create after them sends the
    // same pair and is accepted as a change of password, so it has to come last of the three.
    EXPECT_EQ(answered(w.VerifyLoginButton, "Status: Verifying account..."),
              "Status: Username exists, Password failed.");
    EXPECT_EQ(answered(w.ClearOnlineFileButton, "Status: Clearing online file..."),
              "Status: Login failure - Username/Password incorrect.");
    EXPECT_EQ(answered(w.CreateAccountButton, "Status: Creating account..."),
              "Status: Account Username/Password updated (multiple user online synchronization "
              "accounts are not supported).");
    account("nobody99", "whatever");
    EXPECT_EQ(answered(w.VerifyLoginButton, "Status: Verifying account..."),
              "Status: Username does not exist.");
}

TEST_F(OnlineSyncWindowTest, ResultWordsAreWholeBodiesOfTheirOwnOperation) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    account("someone1", "secret12");
    // Each row replaces the service's answer with a fixed body. The lower-case "accountcreated" is
    // accepted, so case does not count. "AccountCreated" with a line feed behind it is not, so the
    // whole body must match. "UsernamePasswordVerified" means nothing to Create. An unrecognised
    // body leaves the waiting line as the status.
    const struct {
        const char* script;
        const char* body;
        fw::ui::PushButton& button;
        const char* waiting;
        const char* status;
    } cases[] = {
        {"createacc.php", "accountcreated", w.CreateAccountButton, "Status: Creating account...",
         "Status: New account created."},
        {"createacc.php", "AccountCreated\n", w.CreateAccountButton, "Status: Creating account...",
         "Status: Creating account..."},
        {"createacc.php", "UsernamePasswordVerified", w.CreateAccountButton,
         "Status: Creating account...", "Status: Creating account..."},
        {"verifyacc.php", "AccountNotExist", w.VerifyLoginButton, "Status: Verifying account...",
         "Status: Username does not exist."},
        {"clearfile.php", "WrongUsernameOrPassword", w.ClearOnlineFileButton,
         "Status: Clearing online file...", "Status: Login failure - Username/Password incorrect."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.body);
        server.answerWith(c.script, c.body);
        EXPECT_EQ(answered(c.button, c.waiting), c.status);
        // Takes the fixed answer away again, so that it cannot reach a later request to the same
        // script.
        server.heal(c.script);
    }
    // An HTTP error ends the request, as the stopped timer inside answered() shows, but writes no
    // line of its own: the waiting text stays.
    for (int status : {404, 500}) {
        server.answerStatus("verifyacc.php", status);
        EXPECT_EQ(answered(w.VerifyLoginButton, "Status: Verifying account..."),
                  "Status: Verifying account...")
            << status;
        EXPECT_EQ(w.MyCloseButton.Caption(), "Close");
    }
}

TEST_F(OnlineSyncWindowTest, ShortAccountsSendNothingAndSilenceTimesOut) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    // The limits are tried one field at a time. "five5" has 5 characters, one too few, while the
    // other field is long enough, so each error has a single cause. "sixsix", with exactly 6, is
    // used further down as the shortest account that is sent.
    account("five5", "longenough");
    ASSERT_TRUE(click(w.VerifyLoginButton));
    EXPECT_EQ(syncStatus(), "Error: 'Login Username' must be between 6-40 characters in length.");
    account("sixsix", "five5");
    ASSERT_TRUE(click(w.CreateAccountButton));
    EXPECT_EQ(syncStatus(), "Error: 'Login Password' must be between 6-40 characters in length.");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(w.SocketTimeoutTimer.enabled());

    server.staySilent("verifyacc.php");
    account("sixsix", "sixsix");
    ASSERT_TRUE(click(w.VerifyLoginButton));
    // Waits until the service has read the request, so that the time-out below strikes a request
    // that is really under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 10000));
    ASSERT_EQ(w.SocketTimeoutTimer.mode(), fw::Timer::Mode::Single);
    // Runs the time-out at once instead of waiting for the timer's period. It has to free the
    // socket as well as write the line.
    w.SocketTimeoutTimer.fire();
    EXPECT_EQ(syncStatus(), "Status: Timeout on Internet request.");
    EXPECT_FALSE(w.SyncSocket.isBusy());
    expectIdle();
}

TEST_F(OnlineSyncWindowTest, TheAccountFieldsTakeLettersAndDigitsAndTabMovesOn) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    w.UsernameField.setText("");
    // The blank, the hyphen and the point are dropped, and the letters keep their case: "Ab 1-c.D"
    // becomes "Ab1cD".
    EXPECT_TRUE(typeInto(w.UsernameField, "Ab 1-c.D"));
    EXPECT_EQ(w.UsernameField.Text(), "Ab1cD");
    // Backspace and Tab have to get through the filter although they are neither letters nor
    // digits. Backspace takes the "D" off; Tab leaves the text alone and moves the focus, from the
    // password field back to the username.
    ASSERT_TRUE(testsupport::pressKey(w.UsernameField, Qt::Key_Backspace));
    EXPECT_EQ(w.UsernameField.Text(), "Ab1c");
    ASSERT_TRUE(testsupport::pressKey(w.UsernameField, Qt::Key_Tab));
    EXPECT_EQ(w.UsernameField.Text(), "Ab1c");
    EXPECT_TRUE(w.PasswordField.widget()->hasFocus());
    ASSERT_TRUE(testsupport::pressKey(w.PasswordField, Qt::Key_Tab));
    EXPECT_TRUE(w.UsernameField.widget()->hasFocus());
}

TEST_F(OnlineSyncWindowTest, ThePadBuildsThePINAndBackTakesASeparatorWhole) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    w.EncryptPasswordField.setText("");
    // Back on an empty field has nothing to remove and must leave it empty.
    ASSERT_TRUE(click(w.PINPadButtonBack));
    EXPECT_EQ(w.EncryptPasswordField.Text(), "");
    // The comma key enters a comma and a blank, so 1, 2, comma and 9 give "12, 9". The first Back
    // takes the 9 and leaves "12, ". The second takes both characters of the separator, giving
    // "12" and not "12,".
    for (auto* key : {&w.PINPadButton1, &w.PINPadButton2, &w.PINPadButtonComma, &w.PINPadButton9})
        ASSERT_TRUE(click(*key));
    EXPECT_EQ(w.EncryptPasswordField.Text(), "12, 9");
    ASSERT_TRUE(click(w.PINPadButtonBack));
    EXPECT_EQ(w.EncryptPasswordField.Text(), "12, ");
    ASSERT_TRUE(click(w.PINPadButtonBack));
    EXPECT_EQ(w.EncryptPasswordField.Text(), "12");
    ASSERT_TRUE(click(w.PINPadButtonComma));
    ASSERT_TRUE(click(w.PINPadButtonBack));
    EXPECT_EQ(w.EncryptPasswordField.Text(), "12");
    ASSERT_TRUE(click(w.ClearPINButton));
    EXPECT_EQ(w.EncryptPasswordField.Text(), "");
}

TEST_F(OnlineSyncWindowTest, GeneratePINDrawsEightNumbersFromTheCryptographicSource) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    // The highest and lowest numbers the source can give come out whole.
    const fw::RandomSource before =
        fw::setRandomSource([n = 0](unsigned char* out, size_t size) mutable {
            // Fills the whole buffer with one value per call, 0xff on the first call and 0x00 on
            // the next, by turns. The counter lives in the mutable lambda and so carries on
            // between calls.
            for (size_t i = 0; i < size; ++i)
                out[i] = (n % 2 == 0) ? 0xff : 0x00;
            ++n;
        });
    ASSERT_TRUE(click(w.GeneratePINButton));
    // The former source goes back before the second PIN is drawn, so that PIN comes from real
    // random numbers.
    fw::setRandomSource(before);
    const std::string pin = w.EncryptPasswordField.Text();
    EXPECT_TRUE(Distribution::isValidEncryptionPIN(pin)) << pin;
    EXPECT_NE(pin.find("65535"), std::string::npos) << pin;
    // "65535" has no 0 in it, so the digit found here must come from another number of the PIN.
    EXPECT_NE(pin.find("0"), std::string::npos) << pin;

    ASSERT_TRUE(click(w.GeneratePINButton));
    const std::string other = w.EncryptPasswordField.Text();
    const Strings numbers = fw::splitFields(other, ", ");
    ASSERT_EQ(numbers.size(), 8u) << other;
    // Eight numbers from 0 to 65535 leave practically no chance of drawing the same PIN twice.
    EXPECT_NE(other, pin);
}

TEST_F(OnlineSyncWindowTest, UnmaskShowsTheSecretsForAWhile) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    testsupport::dressPictureButtons();
    const struct {
        CanvasButtonClass& button;
        fw::ui::TextField& field;
        fw::Timer& timer;
        // In milliseconds: the password may be seen for 15 seconds, the PIN for 60.
        int period;
    } cases[] = {{w.DisplayPasswordButton, w.PasswordField, w.DisplayPasswordTimer, 15000},
                 {w.DisplayEncryptPasswordButton, w.EncryptPasswordField,
                  w.DisplayEncryptPasswordTimer, 60000}};
    // Each field is masked again in both possible ways. The first press unmasks it and the timer
    // masks it. The next press unmasks it again and one more masks it at once, which must also
    // stop the timer, or it would still fire later.
    for (const auto& c : cases) {
        EXPECT_EQ(c.timer.period(), c.period);
        ASSERT_TRUE(testsupport::clickPicture(c.button));
        EXPECT_FALSE(masked(c.field));
        EXPECT_EQ(c.timer.mode(), fw::Timer::Mode::Single);
        c.timer.fire();
        EXPECT_TRUE(masked(c.field));
        ASSERT_TRUE(testsupport::clickPicture(c.button));
        EXPECT_FALSE(masked(c.field));
        ASSERT_TRUE(testsupport::clickPicture(c.button));
        EXPECT_TRUE(masked(c.field)) << "a second press masks at once";
        EXPECT_FALSE(c.timer.enabled());
    }
}

TEST_F(OnlineSyncWindowTest, SyncNowSyncsAndStopEndsAfterTheDownload) {
    machine("Alice", {service("Mail", "Work", at(5))});
    OnlineSyncDialog& w = shown();
    account(kUser, kPassword);
    // Seven numbers are one too few, so nothing may be queued. The pad's comma and 8 then complete
    // this text to "1, 2, 3, 4, 5, 6, 7, 8".
    w.EncryptPasswordField.setText("1, 2, 3, 4, 5, 6, 7");
    ASSERT_TRUE(click(w.SyncNowButton));
    EXPECT_EQ(syncStatus(),
              "Error: The 'Encryption PIN' must be made up of 8 numbers from 0-65535 separated by "
              "commas.");
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    ASSERT_TRUE(click(w.PINPadButtonComma));
    ASSERT_TRUE(click(w.PINPadButton8));

    ASSERT_TRUE(click(w.SyncNowButton));
    EXPECT_EQ(syncStatus(),
              "Status: Starting online synchronization (this may take up to 45 seconds to "
              "complete)...");
    EXPECT_EQ(w.MyCloseButton.Caption(), "Stop");
    EXPECT_TRUE(w.SyncProgressWheel.Visible());
    EXPECT_FALSE(w.SyncNowButton.Enabled());
    // Sync Now copies the field into the shared setting, so the sync works with the PIN as it
    // stood at the press.
    EXPECT_EQ(OnlineSync::onlineEncryptSyncPassword, "1, 2, 3, 4, 5, 6, 7, 8");
    runQueue();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    expectIdle();

    // Stop while the download is out: the close button waits for its reply,
    // which ends the sync without an upload.
    ASSERT_TRUE(click(w.SyncNowButton));
    const size_t requests = server.requests().size();
    // One step sends the download and returns while it is still out, which is the moment Stop is
    // to be pressed. The close button serves as Stop as long as the sync runs.
    Distribution::queueStep();
    ASSERT_TRUE(Distribution::RequestPending);
    ASSERT_TRUE(click(w.MyCloseButton));
    EXPECT_EQ(syncStatus(), "Status: Stopping online synchronization...");
    EXPECT_FALSE(w.MyCloseButton.Enabled());
    EXPECT_TRUE(w.StopButtonPressed);
    // Stop starts a single time-out as a guard in case the reply never comes. The reply that ends
    // the sync must turn it off again, as checked below.
    EXPECT_EQ(w.SocketTimeoutTimer.mode(), fw::Timer::Mode::Single);
    runQueue();
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    expectIdle();
    EXPECT_FALSE(w.SocketTimeoutTimer.enabled()) << "no time-out line after the stopped sync";
    EXPECT_EQ(server.requests().size(), requests + 1) << "the download only";

    // The menu's routine leaves the pressed Stop: its sync ends after the
    // download as well. Sync Now uploads again.
    Distribution::setupOnlineSyncJobs();
    runQueue();
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    EXPECT_EQ(server.requests().size(), requests + 2);
    ASSERT_TRUE(click(w.SyncNowButton));
    runQueue();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    // Four requests since the count was taken: the stopped download, the download of the menu's
    // sync, and the download and upload of this last sync.
    EXPECT_EQ(server.requests().size(), requests + 4);
}

// Stop with the upload queued after the download's answer: the upload never
// goes, and the window says the user stopped, not that the data was
// synchronized. Sync Now then syncs again.
TEST_F(OnlineSyncWindowTest, StopBeforeTheQueuedUploadSendsNoUpload) {
    OnlineSyncDialog& w = readyToSync();

    ASSERT_TRUE(click(w.SyncNowButton));
    // A single step, not runQueue(), which would send the upload too. Once the reply is in, no
    // request is out and only the upload entry is left.
    Distribution::queueStep();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Distribution::RequestPending; }, 20000));
    ASSERT_EQ(requestsTo("getpwfile.php"), 1u);
    ASSERT_EQ(Distribution::ImportExportQueue, Strings{"Export XXXOnlineSyncUploadXXX"})
        << "the upload waits for its queue step";
    // A job that is not part of the sync, to show that Stop takes out the sync's own entries and
    // does not empty the queue.
    Distribution::ImportExportQueue.push_back("Import Later");

    ASSERT_TRUE(click(w.MyCloseButton));
    // With no request out there is no reply to wait for, so the final line appears at once,
    // without the "Stopping" line in between.
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    expectIdle();
    EXPECT_FALSE(w.SocketTimeoutTimer.enabled());
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Import Later"})
        << "only the sync's steps leave the queue";
    runQueue();
    EXPECT_EQ(requestsTo("putpwfile.php"), 0u);
    EXPECT_FALSE(server.storedFile(kUser).has_value());
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");

    syncNowSyncsAgain();
}

// Stop before the queued download goes out: nothing is sent, the sync ends
// at once, so Stop's guard has nothing to time out. Only Sync Now syncs
// again.
TEST_F(OnlineSyncWindowTest, StopBeforeTheQueuedDownloadSendsNothing) {
    OnlineSyncDialog& w = readyToSync();

    ASSERT_TRUE(click(w.SyncNowButton));
    // The menu's sync queued behind it goes too.
    Distribution::setupOnlineSyncJobs();
    // No queue step has run yet, so both syncs still have all their entries in the queue, and this
    // one press has to remove them.
    ASSERT_TRUE(click(w.MyCloseButton));
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    expectIdle();
    EXPECT_TRUE(w.StopButtonPressed);
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    EXPECT_FALSE(w.SocketTimeoutTimer.enabled()) << "no time-out line can follow";
    // Fired by hand although it is off: even then the time-out must not write its line over the
    // result of the stopped sync.
    w.SocketTimeoutTimer.fire();
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    runQueue();
    EXPECT_TRUE(server.requests().empty()) << "the queued download never went";
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");

    // The pressed Stop is no guard for an account request: its answer ends
    // its time-out.
    EXPECT_EQ(answered(w.VerifyLoginButton, "Status: Verifying account..."),
              "Status: Login successfully verified.");
    EXPECT_FALSE(w.SocketTimeoutTimer.enabled());

    syncNowSyncsAgain();
}

TEST_F(OnlineSyncWindowTest, CloseStoresWhatTheFieldsHoldAndHides) {
    machine("Alice", {service("Mail", "Work", at(5))});
    const fw::FolderItem dataFile = folder_.child("Prefs-Alice.txt");
    // Shared by the whole program, so it is set to the test's own folder here and emptied again at
    // the end.
    Store::accountPrefsFile = dataFile;
    OnlineSyncDialog& w = shown();
    // Close stores the fields as they are. This username and password are too short for an account
    // request and the PIN has two numbers, too few for Sync Now, yet all three are kept.
    account("abc", "de");
    w.EncryptPasswordField.setText("1, 2");
    ASSERT_TRUE(click(w.SyncEveryDayCheckBox));
    ASSERT_TRUE(testsupport::choosePopupRow(w.SyncTimePopupMenu, "3:00am"));
    ASSERT_TRUE(click(w.MyCloseButton));
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(OnlineSync::onlineSyncUsername, "abc");
    EXPECT_EQ(OnlineSync::onlineSyncPassword, "de");
    EXPECT_EQ(OnlineSync::onlineEncryptSyncPassword, "1, 2");
    EXPECT_TRUE(Store::onlineSyncEveryDay);
    EXPECT_EQ(Store::onlineSyncTime, "3:00am");

    // The data file holds them, read back from the disk.
    ASSERT_TRUE(dataFile.exists());
    // "AliceMaster" is the master password machine() logged Alice in with, and the file is read
    // back under it.
    const auto records = fileRecords(dataFile, "AliceMaster");
    EXPECT_EQ(records.at("xOnlineSyncUsernamex"), "abc");
    EXPECT_EQ(records.at("xOnlineSyncTimex"), "3:00am");
    // The account's services are in the same file, so storing the settings must not lose them.
    EXPECT_EQ(namesIn(records), Strings{"Mail"});
    Store::accountPrefsFile = {};
}

// Ticking the daily box or choosing a time with the mouse once start-up is
// over makes the next daily check sync; unticking, the keyboard and the
// program's own changes do not, and during start-up nothing does.
TEST_F(OnlineSyncWindowTest, AMouseChoiceOfTheDailyScheduleAfterStartUpSyncsAtTheNextCheck) {
    OnlineSyncDialog& w = shown();
    // Any value other than 0 would do. A time stamp put back to 0 is what makes the next daily
    // check sync, so the test watches whether this value survives.
    const double synced = 3900000000.0;
    // Starts from an unticked box, so that the clicks below tick, untick and tick it in a known
    // order.
    w.SyncEveryDayCheckBox.setValue(false);
    App::startupComplete = false;
    Store::lastOnlineSyncTimeStamp = synced;
    ASSERT_TRUE(click(w.SyncEveryDayCheckBox));
    ASSERT_TRUE(testsupport::choosePopupRow(w.SyncTimePopupMenu, "9:00am"));
    EXPECT_TRUE(w.SyncEveryDayCheckBox.Value());
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, synced) << "during start-up";

    App::startupComplete = true;
    ASSERT_TRUE(click(w.SyncEveryDayCheckBox));
    EXPECT_FALSE(w.SyncEveryDayCheckBox.Value());
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, synced) << "unticked";
    ASSERT_TRUE(click(w.SyncEveryDayCheckBox));
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0) << "ticked";

    // The tick has just cleared the time stamp, so it is set again; otherwise the 0 after the menu
    // choice would prove nothing.
    Store::lastOnlineSyncTimeStamp = synced;
    ASSERT_TRUE(testsupport::choosePopupRow(w.SyncTimePopupMenu, "3:00am"));
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0) << "a time chosen";

    // Without a press: the settings' load, and the space key.
    Store::lastOnlineSyncTimeStamp = synced;
    w.SyncEveryDayCheckBox.setValue(false);
    w.SyncEveryDayCheckBox.setValue(true);
    w.SyncTimePopupMenu.setListIndex(4);
    // The box is ticked at this point, so the first space unticks it and the second ticks it. That
    // second one would clear the time stamp if it were a mouse click.
    ASSERT_TRUE(testsupport::pressKey(w.SyncEveryDayCheckBox, Qt::Key_Space));
    ASSERT_TRUE(testsupport::pressKey(w.SyncEveryDayCheckBox, Qt::Key_Space));
    EXPECT_TRUE(w.SyncEveryDayCheckBox.Value());
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, synced);
    // Puts the shared flag back for the tests that follow.
    App::startupComplete = false;
}

// Records the pages instead of printing them.
class RecordingPrinter final : public fw::Printer {
public:
    // Takes the place of the program's printer for as long as the object lives and puts the former
    // one back when it goes. The former printer is only remembered, not owned, so it has to
    // outlive this object.
    RecordingPrinter() : previous_(fw::setPrinter(this)) {}
    ~RecordingPrinter() override { fw::setPrinter(previous_); }
    // Answers for the print dialog without showing one: accept says whether the user confirms or
    // cancels, and each call is counted, so a test can tell a cancelled dialog from one that never
    // opened.
    bool choosePrinter() override {
        ++dialogs;
        return accept;
    }
    void print(const fw::PrintedPage& page) override { pages.push_back(page); }

    bool accept = true;
    int dialogs = 0;
    std::vector<fw::PrintedPage> pages;

private:
    fw::Printer* previous_;
};

TEST_F(OnlineSyncWindowTest, PrintDetailsPrintsTheFieldsAsShownUnlessCancelled) {
    machine("Alice", {});
    OnlineSyncDialog& w = shown();
    account("printme1", "secret99");
    w.EncryptPasswordField.setText("1, 2, 3, 4, 5, 6, 7, 8");
    RecordingPrinter printer;
    printer.accept = false;
    // The cancelled print comes first, while the page list is still empty; the accepted one
    // afterwards must then leave exactly one page.
    ASSERT_TRUE(click(w.PrintDetailsButton));
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_TRUE(printer.pages.empty()) << "a cancelled dialog prints nothing";

    printer.accept = true;
    ASSERT_TRUE(click(w.PrintDetailsButton));
    ASSERT_EQ(printer.pages.size(), 1u);
    const fw::PrintedPage& page = printer.pages[0];
    EXPECT_EQ(page.fontName, "Arial");
    EXPECT_EQ(page.textSizePoints, 14);
    EXPECT_EQ(page.leftPoints, 30);
    EXPECT_EQ(page.baselinePoints, 30);
    const Strings lines = fw::splitFields(page.text, "\r");
    ASSERT_EQ(lines.size(), 9u) << page.text;
    EXPECT_EQ(lines[0], "Custodex Online Sync Details");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].rfind("(printed ", 0), 0u);
    // "(printed " is 9 characters long, so the search from 9 finds the first blank after it, the
    // one behind the date. Being the last blank of the line too, it is the only one between date
    // and time.
    EXPECT_EQ(lines[2].find(' ', 9), lines[2].rfind(' ')) << "the time holds no blank";
    // Lower-cases the part up to that blank and joins the rest on unchanged. The result equals the
    // line only if the date has no capitals; the time may have them.
    EXPECT_EQ(lines[2], fw::lowerCase(lines[2]).substr(0, lines[2].find(' ', 9)) +
                            lines[2].substr(lines[2].find(' ', 9)));
    EXPECT_EQ(lines[4], "Username: printme1");
    EXPECT_EQ(lines[5], "Password: secret99");
    EXPECT_EQ(lines[6], "Encryption PIN: 1, 2, 3, 4, 5, 6, 7, 8");
    EXPECT_EQ(lines[8], "***** Please file this document in a secure place *****");
}

}  // namespace
}  // namespace onlinesynctest
