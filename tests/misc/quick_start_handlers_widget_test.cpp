// The quick start window's three handlers: Close fetches the news when the
// preference is set, the check box's choice reaches the preferences window
// and the next save, the close box fetches nothing, and the videos button
// opens its page through the desktop.
#include <gtest/gtest.h>

#include <QTest>

#include "util/shell_state.h"
#include "editing/service_changes.h"
#include "framework/text.h"
#include "mainwindow/maker_addresses.h"
#include "misc/news_dialog.h"
#include "misc/news_service.h"
#include "misc/quick_start_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/data_file.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "support/news_test_server.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

// The handlers are judged from outside: what the server was asked, which addresses reached the
// desktop and which messages came up.
class QuickStartHandlersTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        News::setNewsService(server.baseUrl(), server.authorityPem());
        // A 404 lets a request be counted without bringing news that would show the news window.
        server.reply(404, "");
    }
    QuickStartDialog& shown(bool newsOnLaunch) {
        QuickStartDialog& w = QuickStartDialog_ImplicitInstance();
        w.GetNewsOnLaunchCheckBox.setValue(newsOnLaunch);
        w.Show();
        return w;
    }
    // What the request did, once it ended.
    size_t requestsAfterExchange() {
        // If no request is under way this ends at once, so it belongs after the click that starts
        // one. It is an EXPECT because gtest's ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !NewsDialog_ImplicitInstance().NewsHTTPSocket.isBusy(); }, 15000));
        QTest::qWait(50);
        return server.requests().size();
    }

    testsupport::NewsTestServer server;
};

TEST_F(QuickStartHandlersTest, CloseWithTheBoxTickedAsksForTheNewsOnce) {
    QuickStartDialog& w = shown(true);
    ASSERT_TRUE(testsupport::click(w.MyCloseButton));
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(requestsAfterExchange(), 1u);
}

TEST_F(QuickStartHandlersTest, UntickedCloseAsksNothingAndTheSaveKeepsTheChoice) {
    testsupport::TempFolder folder;
    // These globals stand for an opened vault with no services, so the save further down has a
    // file and a password to work with.
    Store::accountPrefsFile = folder.child("Prefs.txt");
    Store::isVaultLoaded = true;
    Login::masterPassword = "pw";
    Module1::clearServiceStore();

    QuickStartDialog& w = shown(true);
    // The box starts ticked, so one click unticks it. The choice must reach the stored preference
    // and the preferences window at once, before any save.
    ASSERT_TRUE(testsupport::click(w.GetNewsOnLaunchCheckBox));
    EXPECT_FALSE(Store::getNewsOnLaunch);
    EXPECT_FALSE(PreferencesDialog_ImplicitInstance().GetNewsOnLaunchCheckBox.Value());
    // The choice is handed to the preferences window while it stays hidden.
    EXPECT_FALSE(PreferencesDialog_ImplicitInstance().Visible());
    ASSERT_TRUE(testsupport::click(w.MyCloseButton));
    EXPECT_FALSE(w.Visible());
    // A request that should not come cannot be waited for, so a fixed pause gives an unwanted one
    // time to reach the server.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());

    Editing::writeDataFile();
    // The saved file is encrypted, so it is read back through the program's own reader; the value
    // stands after its marker and a space.
    const std::string text = CommonModule::readEncryptedFile(Store::accountPrefsFile);
    EXPECT_NE(text.find("xGetNewsOnLaunchx false"), std::string::npos);
    // Globals outlive the test, so they are put back here, the preference to true because the
    // click had set it to false.
    Store::accountPrefsFile = {};
    Store::isVaultLoaded = false;
    Login::masterPassword.clear();
    Store::getNewsOnLaunch = true;
}

TEST_F(QuickStartHandlersTest, TheCloseBoxAsksNothing) {
    // The box is ticked, so the Close button would have asked for the news; silence here shows
    // that the close box takes another path.
    QuickStartDialog& w = shown(true);
    EXPECT_TRUE(w.Close());
    EXPECT_FALSE(w.Visible());
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(QuickStartHandlersTest, TheVideosButtonOpensItsPageEveryTime) {
    QuickStartDialog& w = shown(false);
    ASSERT_TRUE(testsupport::click(w.GotoVideosButton));
    // The second click shows that the button still works after its first use, which is why two
    // addresses are expected.
    ASSERT_TRUE(testsupport::click(w.GotoVideosButton));
    ASSERT_EQ(desktop.urls.size(), 2u);
    EXPECT_EQ(desktop.urls[0], MakerAddresses::kSupportPage);
    EXPECT_TRUE(w.Visible());
}

TEST_F(QuickStartHandlersTest, AVideosPageThatNothingOpensSaysSo) {
    QuickStartDialog& w = shown(false);
    desktop.succeeds = false;
    // The message has to be announced before the click, because it comes up while the click is
    // being handled.
    dialogs.expectMessage("The address \"" + std::string(MakerAddresses::kSupportPage) +
                          "\" could not be opened: no web browser, mail program or viewer "
                          "took it.");
    ASSERT_TRUE(testsupport::click(w.GotoVideosButton));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(w.Visible());
}

TEST_F(QuickStartHandlersTest, ReturnAndEscapePressNeitherButton) {
    // The box is ticked so that a key that did press Close would also hide the window; the empty
    // list of addresses covers the videos button.
    QuickStartDialog& w = shown(true);
    ASSERT_TRUE(testsupport::pressKey(w, Qt::Key_Return));
    ASSERT_TRUE(testsupport::pressKey(w, Qt::Key_Escape));
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(desktop.urls.empty());
}

}  // namespace
