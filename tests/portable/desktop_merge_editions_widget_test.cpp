// The portable edition's merge with a desktop account at login, as a user
// meets it: data files made here for both sides, the real login window, the
// change summary, and the files on disk after the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "login/login_fixture.h"
#include "mainwindow/main_window_state.h"
#include "mainwindow/splash_dialog.h"
#include "misc/general_message_dialog.h"
#include "portable/desktop_sync.h"
#include "portable/portable_store.h"
#include "store/name_value_text.h"
#include "store/service_change_list.h"
#include "support/text_fit.h"
#include "transfer/sync_info_dialog.h"
#include "util/edition.h"
#include "util/shell_state.h"

namespace {

using Strings = std::vector<std::string>;

// Midnight of 12/31/23 (UTC, the test clock's zone) plus hours and minutes.
std::string at(int hours, int minutes = 0) {
    // The store keeps times as decimal text in seconds, so at(9, 30) is 3786825600 + 9 * 3600 + 30
    // * 60 = "3786859800". The sum is made in 64 bits, as the value is past the range of a 32-bit
    // int.
    return std::to_string(3786825600LL + hours * 3600LL + minutes * 60LL);
}
// A negative update time marks a deleted service, and its size without the sign is the time of the
// deletion: tombstoneAt(11) reads as 11:00am in a change line.
std::string tombstoneAt(int hours, int minutes = 0) {
    return "-" + at(hours, minutes);
}

// The fields that the tests vary; writeStore derives or fixes the others. The time is text and not
// a number, so that a test can also store "", "0" or a word.
struct Service {
    std::string name;
    std::string updateTime;
    std::string category = "Work";
    std::string password = "pw";
};

// A test writes the desktop file first, if it wants one, then calls startPortable, logIn and at
// last quit. The order matters because writeStore builds its file in the program's global store
// and resets the load state at its end, so it has to run before the portable file is opened.
class DesktopMergeTest : public testsupport::LoginTest {
protected:
    // The base class goes first, since desktopFile is made from its prefFolder. Only the path is
    // set here; a test that writes nothing to it runs with no desktop file.
    void SetUp() override {
        LoginTest::SetUp();
        // These flags are global and outlive a test. A flag left true by an earlier close would
        // let quit pass without a close of its own.
        MainWindowState::mainWindowCloseDone = false;
        App::isQuitting = false;
        desktopFile = prefFolder.child("Prefs.txt");
    }
    void TearDown() override {
        App::portablePrefsFile = {};
        MainWindowState::mainWindowCloseDone = false;
        LoginTest::TearDown();
    }

    // A data file of the account "Default" under password holding services.
    void writeStore(const fw::FolderItem& file, const std::string& password,
                    const std::vector<Service>& services) {
        // The file is made the way the program makes one: the account's defaults and password are
        // set, each service is appended to the global store, and the whole is turned into
        // name-value text and encrypted under the same password.
        CommonModule::setDefaultPreferences("Default");
        Login::masterPassword = password;
        for (const Service& s : services) {
            ServiceRecordClass service;
            service.ServiceName = s.name;
            service.ServiceCategory = s.category;
            service.ServiceUsername = "user-" + s.name;
            service.ServicePassword = s.password;
            service.ServiceType = "Username/Password";
            service.ServiceUpdateTime = s.updateTime;
            service.ServiceLastUseTime = "0";
            Module1::appendService(service);
        }
        CommonModule::writeEncryptedFile(
            file, CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, password),
            false);
        // The services just written went through the global store, so its load state is reset
        // before the next file is written or opened.
        resetLoadState();
    }

    // The portable data file, opened as the start-up opens it, with auto-sync
    // on as the user chose it.
    void startPortable(const std::vector<Service>& services, bool autoSync = true) {
        // The portable file is under "Secret", which is also what logIn types by default. A
        // desktop file written under the same password therefore opens, and one under another
        // password gives the mismatch.
        writeStore(accountFile(), "Secret", services);
        openDataFile(accountFile());
        App::portablePrefsFile = accountFile();
        // Set after the file is opened, so that the test's choice is the one in force at the
        // login.
        Store::autoSyncToDesktop = autoSync;
    }

    // Logs in with password; the summary window, when one comes, is read and
    // closed by summary.
    void logIn(const std::string& password = "Secret",
               std::function<void(SyncInfoDialog&)> summary = nullptr) {
        // The answers are registered before the call below, because the modal windows come up
        // while it runs. The login window's answer comes first, then the summary's. Without a
        // summary function no answer is registered, so the test then expects that window to stay
        // away.
        dialogs.onModal<MasterPasswordDialog>(LoginTest::logIn(password));
        if (summary) dialogs.onModal<SyncInfoDialog>(std::move(summary));
        MainWindow_ImplicitInstance().displayMasterPasswordDialog();
        ASSERT_TRUE(Login::isUnlocked);
    }

    // Has the signature of logIn's summary argument, so a test that doesn't read the window can
    // pass it directly.
    static void closeSummary(SyncInfoDialog& w) { testsupport::click(w.OKButton); }

    static Strings rowsOf(SyncInfoDialog& w) {
        Strings rows;
        for (int row = 0; row < w.ServiceChangeListBox.ListCount(); ++row)
            rows.push_back(w.ServiceChangeListBox.List(row));
        return rows;
    }

    // The services of a data file on disk, read back as another run would.
    static fw::TextDictionary storeOf(const fw::FolderItem& file) {
        fw::TextDictionary store;
        Portable::LoadResult result;
        Portable::loadNameValuePairs(store, CommonModule::readEncryptedFile(file), "Secret",
                                     result);
        // EXPECT and not ASSERT, as gtest's ASSERT macros can't be used in a function that returns
        // a value. The password is fixed, so this helper reads only files written under "Secret".
        EXPECT_TRUE(result.vaultOpened) << file.path();
        return store;
    }
    // name -> "update time|category|password" of every numbered item.
    static std::map<std::string, std::string> servicesOf(const fw::TextDictionary& store) {
        // The map tells names apart by letter case, unlike the merge, so "CASE" and "Case" would
        // show up as two entries. Of items with exactly the same name the last one stays.
        std::map<std::string, std::string> out;
        const int64_t count = static_cast<int64_t>(fw::val(store.value("xServiceCountx")));
        // Item numbers start at 1 and run up to and including the stored count.
        for (int64_t n = 1; n <= count; ++n) {
            const auto key = [&](const char* field) { return Store::numberedKey(field, n); };
            out[store.value(key("xServiceName"))] = store.value(key("xServiceUpdateTimeArray")) +
                                                    "|" +
                                                    store.value(key("xServiceCategoryArray")) +
                                                    "|" + store.value(key("xServicePassword"));
        }
        return out;
    }

    // The files on disk are compared only after this, since the close is what writes the merged
    // services. The flag shows that the close ran to its end and wasn't refused.
    void quit() {
        MainWindow_ImplicitInstance().Close();
        ASSERT_TRUE(MainWindowState::mainWindowCloseDone);
    }

    fw::FolderItem desktopFile;
};

// Every case of the merge at once: newer live and newer tombstone on either
// side, equal times, services found on one side only (live, tombstone, time
// 0, empty or not a number), and a name that differs only in letter case.
TEST_F(DesktopMergeTest, BothSidesEndWithTheNewerVersionOfEveryService) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // Times are compared without their sign. For "Killed" the desktop's deletion at 12:15 beats
    // the portable's 6:00, while for "Gone" the portable's deletion at 11:00 beats the desktop's
    // 7:00. "Equal" has 5:00 on both sides, so neither version is copied.
    writeStore(desktopFile, "Secret",
               {{"Newer", at(10), "Home", "desk"},
                {"Older", at(9, 30), "Home", "desk"},
                {"Gone", at(7), "Home", "desk"},
                {"Killed", tombstoneAt(12, 15), "Deleted", "desk"},
                {"Equal", tombstoneAt(5), "Deleted", "desk"},
                {"CASE", at(4), "Home", "desk"},
                {"DeskOnly", at(14), "Home", "desk"},
                {"DeskTomb", tombstoneAt(14), "Deleted", "desk"},
                {"DeskZero", "0", "Home", "desk"},
                {"DeskEmpty", "", "Home", "desk"},
                {"DeskWord", "soon", "Home", "desk"}});
    startPortable({{"Newer", at(21, 5), "Work", "port"},
                   {"Older", at(8), "Work", "port"},
                   {"Gone", tombstoneAt(11), "Deleted", "port"},
                   {"Killed", at(6), "Work", "port"},
                   {"Equal", at(5), "Work", "port"},
                   {"Case", at(3), "Work", "port"},
                   {"PortOnly", at(13, 45), "Work", "port"},
                   {"PortTomb", tombstoneAt(13), "Deleted", "port"}});
    // The lines follow the portable items in their order, then come the services found only on the
    // desktop. Each line shows the category and name of the version that won, hence "CASE", though
    // the running store keeps its spelling "Case". "Equal", the one-sided tombstones and the
    // desktop items without a usable time give no line.
    const Strings changes = {"Portable service updated: Work / Newer (9:05pm 12/31/23)",
                             "Desktop service updated: Home / Older (9:30am 12/31/23)",
                             "Portable service deleted: Deleted / Gone (11:00am 12/31/23)",
                             "Desktop service deleted: Deleted / Killed (12:15pm 12/31/23)",
                             "Desktop service updated: Home / CASE (4:00am 12/31/23)",
                             "Portable service added: Work / PortOnly (1:45pm 12/31/23)",
                             "Desktop service added: Home / DeskOnly (2:00pm 12/31/23)"};
    logIn("Secret", [&](SyncInfoDialog& w) {
        EXPECT_EQ(w.Title(), "Synchronization Complete");
        EXPECT_EQ(w.MessageText.Text(),
                  "The portable and desktop versions of Custodex have been synchronized.\r\r"
                  "The following changes have been made:\r\r"
                  "Portable services added: 1\r"
                  "Portable services updated: 1\r"
                  "Portable services deleted: 1\r"
                  "Desktop services added: 1\r"
                  "Desktop services updated: 2\r"
                  "Desktop services deleted: 1\r");
        EXPECT_EQ(rowsOf(w), changes);
        closeSummary(w);
    });
    EXPECT_EQ(Store::ServiceChangeList, changes);
    EXPECT_TRUE(Login::portableSyncDone);

    // The running store, as the picker sees it now.
    const std::map<std::string, std::string> merged = {
        {"Case", at(4) + "|Home|desk"},
        {"DeskOnly", at(14) + "|Home|desk"},
        {"Equal", at(5) + "|Work|port"},
        {"Gone", tombstoneAt(11) + "|Deleted|port"},
        {"Killed", tombstoneAt(12, 15) + "|Deleted|desk"},
        {"Newer", at(21, 5) + "|Work|port"},
        {"Older", at(9, 30) + "|Home|desk"},
        {"PortOnly", at(13, 45) + "|Work|port"},
        {"PortTomb", tombstoneAt(13) + "|Deleted|port"}};
    // The service lists are parallel: one index stands for the same service in each of them. They
    // are gathered by name, so the order of the services plays no part in the comparison.
    std::map<std::string, std::string> running;
    for (size_t i = 0; i < Store::serviceNames.size(); ++i)
        running[Store::serviceNames[i]] = Store::serviceUpdateTimes[i] + "|" +
                                          Store::serviceCategories[i] + "|" +
                                          Store::servicePasswords[i];
    EXPECT_EQ(running, merged);

    // The desktop store in memory holds the newer versions too, its own
    // one-sided items and the portable service appended after them.
    const fw::TextDictionary& desktop = MainWindow_ImplicitInstance().PortablePrefName;
    // Eleven desktop items and one appended, PortOnly, make 12. PortTomb would have made it 13,
    // but a deletion known to one side only is not carried over.
    EXPECT_EQ(desktop.value("xServiceCountx"), "12");
    EXPECT_EQ(desktop.value("xServiceName12x"), "PortOnly");
    std::map<std::string, std::string> desktopServices = servicesOf(desktop);
    EXPECT_EQ(desktopServices["Newer"], at(21, 5) + "|Work|port");
    EXPECT_EQ(desktopServices["Gone"], tombstoneAt(11) + "|Deleted|port");
    // With equal times each store keeps its own version for now: live in the running store,
    // deleted in this one. The difference ends at the close, when the desktop file takes the
    // running store's version.
    EXPECT_EQ(desktopServices["Equal"], tombstoneAt(5) + "|Deleted|desk");
    EXPECT_EQ(desktopServices["CASE"], at(4) + "|Home|desk");
    // Absence is asked with count, because operator[] would add an empty entry for a name it
    // doesn't find.
    EXPECT_EQ(desktopServices.count("Case"), 0u) << "one service per name, letter case aside";
    EXPECT_EQ(desktopServices.count("PortTomb"), 0u);

    // After quitting, both files hold the merged services, byte for byte.
    quit();
    // Equal bytes alone would also hold for two files that are wrong in the same way, so the next
    // line checks the content of one of them, and through this equality of both.
    EXPECT_EQ(fw::readFile(desktopFile), fw::readFile(App::portablePrefsFile));
    EXPECT_EQ(servicesOf(storeOf(desktopFile)), merged);
}

TEST_F(DesktopMergeTest, RepeatedNamesAreComparedWithTheLastDesktopItemOfTheirName) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // Desktop item 2 is the last of its name, letter case aside, and is the partner of both
    // portable items. The first, 1:00, is older than its 10:00 and takes the desktop version; the
    // second, 20:00, is newer and is copied over it. "Twice" has no portable partner, so both of
    // its items are added.
    writeStore(desktopFile, "Secret",
               {{"Dup", at(2), "Home", "desk-first"},
                {"dup", at(10), "Home", "desk-last"},
                {"Twice", at(15), "Home", "one"},
                {"Twice", at(16), "Home", "two"}});
    startPortable({{"Dup", at(1), "Work", "port-early"}, {"DUP", at(20), "Work", "port-late"}});
    logIn("Secret", [&](SyncInfoDialog& w) {
        EXPECT_EQ(rowsOf(w), Strings({"Desktop service updated: Home / dup (10:00am 12/31/23)",
                                      "Portable service updated: Work / DUP (8:00pm 12/31/23)",
                                      "Desktop service added: Home / Twice (3:00pm 12/31/23)",
                                      "Desktop service added: Home / Twice (4:00pm 12/31/23)"}));
        closeSummary(w);
    });
    const fw::TextDictionary& desktop = MainWindow_ImplicitInstance().PortablePrefName;
    EXPECT_EQ(desktop.value("xServicePassword1x"), "desk-first") << "only the last takes part";
    EXPECT_EQ(desktop.value("xServicePassword2x"), "port-late");
    EXPECT_EQ(desktop.value("xServiceCountx"), "4") << "nothing of a matched name is appended";
    // The running store keeps one service per name.
    Strings names = Store::serviceNames;
    // Sorted because the test is about which names are left, not about their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, Strings({"Dup", "Twice"}));
}

TEST_F(DesktopMergeTest, TheSummaryOpensFoldedAndCopiesItsRows) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    writeStore(desktopFile, "Secret", {});
    startPortable({{"Bank", at(21, 5)}, {"Mail", at(9)}});
    logIn("Secret", [&](SyncInfoDialog& w) {
        EXPECT_EQ(w.MessageText.Text(),
                  "The portable and desktop versions of Custodex have been synchronized.\r\r"
                  "The following changes have been made:\r\r"
                  "Portable services added: 2\r"
                  "Portable services updated: 0\r"
                  "Portable services deleted: 0\r"
                  "Desktop services added: 0\r"
                  "Desktop services updated: 0\r"
                  "Desktop services deleted: 0\r")
            << "zero is written as 0";
        EXPECT_EQ(w.Left(), 60);
        EXPECT_EQ(w.Top(), 100);
        EXPECT_EQ(w.Width(), 556);
        EXPECT_EQ(w.Height(), 287);
        EXPECT_EQ(w.MoreLessText.Text(), "More Details:");
        EXPECT_FALSE(w.DisclosureTriangle1.Value());
        // Checked while the window is still folded, before the triangle changes its height and
        // label.
        testsupport::expectTextsFit(w);
        // Folded, the list and its copy button lie below the window's edge.
        EXPECT_GE(w.ServiceChangeListBox.Top(), w.Height());
        EXPECT_GE(w.CopyToClipboardButton.Top(), w.Height());
        EXPECT_TRUE(w.CopyToClipboardButton.Enabled()) << "folding only hides";
        testsupport::click(w.DisclosureTriangle1);
        // Unfolding adds 215 to the height of 287, which brings the list and its copy button into
        // view; folding again must give back exactly 287.
        EXPECT_EQ(w.Height(), 502);
        EXPECT_EQ(w.MoreLessText.Text(), "Less Details:");
        EXPECT_EQ(rowsOf(w), Strings({"Portable service added: Work / Bank (9:05pm 12/31/23)",
                                      "Portable service added: Work / Mail (9:00am 12/31/23)"}));
        // Each row is copied with a line feed after it, the last one too, while the message text
        // above separates its lines with carriage returns.
        testsupport::click(w.CopyToClipboardButton);
        EXPECT_EQ(clipboard.text(),
                  "Portable service added: Work / Bank (9:05pm 12/31/23)\n"
                  "Portable service added: Work / Mail (9:00am 12/31/23)\n");
        EXPECT_EQ(MainWindowState::LastClipboardCopy, "") << "not the program's own copy";
        EXPECT_EQ(w.ServiceChangeListBox.ListCount(), 2) << "copying changes no row";
        testsupport::click(w.DisclosureTriangle1);
        EXPECT_EQ(w.Height(), 287);
        EXPECT_EQ(w.MoreLessText.Text(), "More Details:");
        testsupport::pressKey(w, Qt::Key_Return);
        EXPECT_FALSE(w.Visible()) << "Return presses Close";
    });
    // The desktop store was empty, so both portable services were appended to it and its count
    // went from 0 to 2.
    EXPECT_EQ(MainWindow_ImplicitInstance().PortablePrefName.value("xServiceCountx"), "2");
}

TEST_F(DesktopMergeTest, NothingChangedShowsNoSummary) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // The category and password differ from the portable item's on purpose. Only the times decide,
    // and these are equal, so the difference by itself makes no change line.
    writeStore(desktopFile, "Secret", {{"Bank", at(3), "Home", "desk"}});
    startPortable({{"Bank", at(3), "Work", "port"}});
    logIn();  // The strict script fails on any summary window.
    EXPECT_TRUE(Store::ServiceChangeList.empty());
    // The merge counts as done even when it changed nothing, and so the close still writes the
    // desktop file, which then equals the portable one.
    EXPECT_TRUE(Login::portableSyncDone);
    quit();
    EXPECT_EQ(fw::readFile(desktopFile), fw::readFile(App::portablePrefsFile));
}

// A desktop account whose vault opens but holds no services is merged, not
// told as a password mismatch.
TEST_F(DesktopMergeTest, ADesktopAccountWithoutServicesIsMerged) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    writeStore(desktopFile, "Secret", {});
    startPortable({{"Bank", at(3)}});
    // The summary must come up here, since the portable service is new to the desktop. The
    // mismatch message would be a window that no answer was registered for.
    logIn("Secret", closeSummary);
    EXPECT_EQ(Store::ServiceChangeList,
              Strings{"Portable service added: Work / Bank (3:00am 12/31/23)"});
    quit();
    EXPECT_EQ(servicesOf(storeOf(desktopFile)),
              (std::map<std::string, std::string>{{"Bank", at(3) + "|Work|pw"}}));
}

TEST_F(DesktopMergeTest, AMissingDesktopFileMergesAgainstAnEmptyStoreAndIsWrittenAtTheClose) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // The deleted service has no partner in the empty store and gives no line, so the summary
    // lists Bank alone.
    startPortable({{"Bank", at(3)}, {"Gone", tombstoneAt(4), "Deleted"}});
    logIn("Secret", [&](SyncInfoDialog& w) {
        EXPECT_EQ(rowsOf(w), Strings{"Portable service added: Work / Bank (3:00am 12/31/23)"});
        closeSummary(w);
    });
    // The path is remembered although no file is there yet; the close needs it to know where to
    // write.
    EXPECT_EQ(Portable::syncedDesktopFile.path(), desktopFile.path());
    // Without this check the comparison after quit could not tell whether the close or the merge
    // had made the file.
    ASSERT_FALSE(desktopFile.exists()) << "the merge writes no file";
    quit();
    EXPECT_EQ(fw::readFile(desktopFile), fw::readFile(App::portablePrefsFile));
}

TEST_F(DesktopMergeTest, AWrongPasswordTellsSoAndLeavesTheDesktopFileAsItWas) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // "Other" is not the password typed at the login, so the file can be read but its vault
    // doesn't open.
    writeStore(desktopFile, "Other", {{"Desk", at(5)}});
    const std::string before = fw::readFile(desktopFile);
    startPortable({{"Bank", at(3)}});
    dialogs.expectMessage(
        "The master password of the selected desktop account and your portable account do not "
        "match, so no data was synced.");
    logIn();
    // With the merge not done, the close must leave the desktop file alone. Otherwise the portable
    // services would replace an account that this password never opened.
    EXPECT_FALSE(Login::portableSyncDone);
    EXPECT_EQ(Store::serviceNames, Strings{"Bank"});
    quit();
    EXPECT_EQ(fw::readFile(desktopFile), before);
}

// A desktop file whose bytes do not decipher is told as damaged, never as a
// password that differs; it stays as it was, and the close writes nothing
// over it.
TEST_F(DesktopMergeTest, ADamagedDesktopFileIsToldAsDamaged) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // The bytes are written here directly and not through writeStore, so the folder has to exist
    // first. Either it is made now or it is already there.
    ASSERT_TRUE(prefFolder.createAsFolder() || prefFolder.isDirectory());
    const std::string garbage = "these bytes are no data file\r";
    fw::writeFileAtomically(desktopFile, garbage);
    startPortable({{"Bank", at(3)}});
    dialogs.expectMessage("The data file of the selected desktop account, \"" + desktopFile.path() +
                          "\", is damaged and cannot be read, so no data was synced.");
    logIn();
    EXPECT_FALSE(Login::portableSyncDone);
    EXPECT_EQ(Store::serviceNames, Strings{"Bank"});
    quit();
    EXPECT_EQ(fw::readFile(desktopFile), garbage);
}

// Account "None" and auto-sync off: nothing is loaded or merged, and the
// desktop file stays as it was.
TEST_F(DesktopMergeTest, NoMergeWithNoneOrWithAutoSyncOff) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    for (const bool chooseNone : {true, false}) {
        SCOPED_TRACE(chooseNone ? "None" : "auto-sync off");
        writeStore(desktopFile, "Secret", {{"Desk", at(5)}});
        const std::string before = fw::readFile(desktopFile);
        // Each pass has one reason alone not to merge: with "None" chosen auto-sync is on, and in
        // the other pass auto-sync is off while the account is left as it was.
        startPortable({{"Bank", at(3)}}, chooseNone);
        MainWindow& main = MainWindow_ImplicitInstance();
        if (chooseNone) {
            // The test adds the row itself so that it can be chosen. The account is picked before
            // the password is entered, because entering it completes the login.
            MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu.AddRow("None");
            dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
                testsupport::choosePopupRow(w.UserAccountPopupMenu, "None");
                LoginTest::logIn("Secret")(w);
            });
            main.displayMasterPasswordDialog();
        } else {
            logIn();
        }
        EXPECT_EQ(main.PortablePrefName.count(), 0u) << "nothing loaded";
        EXPECT_TRUE(Store::ServiceChangeList.empty());
        EXPECT_EQ(Store::serviceNames, Strings{"Bank"});
        quit();
        EXPECT_EQ(fw::readFile(desktopFile), before) << "the desktop file as it was";
        // A fresh run for the next case.
        fw::ui::destroyImplicitInstances();
        // Destroying the windows ends the life of the object behind main, so the next pass fetches
        // it anew. The flags are cleared so that logIn and quit can't pass on the first pass's
        // values, and the new main window is given the preference folder again.
        MainWindowState::mainWindowCloseDone = false;
        App::isQuitting = false;
        Login::isUnlocked = false;
        MainWindow_ImplicitInstance().PrefFolderFolderItem = prefFolder;
    }
}

TEST_F(DesktopMergeTest, ALaterLoginInTheSameRunMergesNoMore) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    writeStore(desktopFile, "Secret", {{"Desk", at(5)}});
    startPortable({{"Bank", at(3)}});
    logIn("Secret", closeSummary);
    ASSERT_TRUE(Login::portableSyncDone);
    // A second merge would now find no desktop file and add both services
    // to an empty store, with a summary the strict script refuses.
    ASSERT_TRUE(desktopFile.remove());
    // Emptied after the first merge, so that a line found later can only come from a second one.
    Store::ServiceChangeList.clear();
    MainWindow& main = shownMain();
    // Registered before the click, since the login window comes up while the click is handled.
    dialogs.onModal<MasterPasswordDialog>(LoginTest::logIn("Secret"));
    testsupport::clickPicture(main.LockButton);
    ASSERT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(Store::ServiceChangeList.empty()) << "no second merge";
    // The desktop file is gone by now, so "Desk" can only be left from the first login's load.
    EXPECT_EQ(main.PortablePrefName.value("xServiceName1x"), "Desk") << "not loaded again";
    Strings names = Store::serviceNames;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, Strings({"Bank", "Desk"}));
}

// A file that holds a service and, later in it, that service's newer
// deletion: the deletion stands after the login, is written at the close,
// and in the portable edition reaches the desktop account too.
TEST_F(DesktopMergeTest, ANewerDeletionSurvivesTheLoginAndReachesTheOtherEdition) {
    // The deletion is 700 seconds newer than the live item. It lies 824700 seconds, or 9 days, 13
    // hours and 5 minutes, before midnight of 12/31/23, which gives the 10:55am 12/21/23 of the
    // change line.
    const std::string live = "3786000200", deleted = "-3786000900";
    if (App::portableBuild) writeStore(desktopFile, "Secret", {{"Mail", live, "Work", "desk"}});
    // The live portable item has the same time as the desktop's and changes nothing; the deletion
    // after it is newer and gives the only line.
    startPortable({{"Mail", live, "Work", "port"}, {"Mail", deleted, "Deleted", "gone"}});
    const Strings changes = {"Portable service deleted: Deleted / Mail (10:55am 12/21/23)"};
    if (App::portableBuild) {
        logIn("Secret", [&](SyncInfoDialog& w) {
            EXPECT_EQ(rowsOf(w), changes);
            closeSummary(w);
        });
    } else {
        // The desktop edition merges nothing, so here the deletion has to survive the loading of
        // the file alone, and no summary may appear.
        logIn();
    }
    // Of the file's two items one service is left, and it is the deleted one. A load that kept the
    // first item would bring the service back to life.
    EXPECT_EQ(Store::serviceNames, Strings{"Mail"});
    EXPECT_EQ(Store::serviceUpdateTimes, Strings{deleted});
    quit();
    const std::map<std::string, std::string> stored = {{"Mail", deleted + "|Deleted|gone"}};
    EXPECT_EQ(servicesOf(storeOf(accountFile())), stored);
    if (App::portableBuild) {
        EXPECT_EQ(servicesOf(storeOf(desktopFile)), stored);
    }
}

TEST_F(DesktopMergeTest, TheDesktopEditionNeverMerges) {
    if (App::portableBuild) GTEST_SKIP() << "the desktop edition";
    startWith("Secret");
    // Auto-sync is switched on so that the edition is what keeps the merge from running, and not
    // the setting.
    Store::autoSyncToDesktop = true;
    dialogs.onModal<MasterPasswordDialog>(LoginTest::logIn("Secret"));
    MainWindow_ImplicitInstance().displayMasterPasswordDialog();
    ASSERT_TRUE(Login::isUnlocked);
    // An empty dictionary shows that the desktop data was not even loaded, which the unset flag
    // below would not tell.
    EXPECT_EQ(MainWindow_ImplicitInstance().PortablePrefName.count(), 0u);
    EXPECT_FALSE(Login::portableSyncDone);
}

}  // namespace
