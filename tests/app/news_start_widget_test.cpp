// The news at start-up, against a news service on 127.0.0.1: a first start
// with an empty store asks for none (the quick start comes instead); a start
// with services asks after the login and shows new news once, storing it;
// the next start takes the stored news in without showing it, and the same
// reply then shows nothing.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>

#include "app/program_run_fixture.h"
#include "editing/add_service_dialog.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/news_dialog.h"
#include "misc/news_service.h"
#include "store/store_state.h"
#include "support/news_test_server.h"
#include "support/press.h"

namespace {

class ShowCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
    int shows = 0;
};

class NewsStartTest : public testsupport::ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        News::setNewsService(server.baseUrl(), server.authorityPem());
    }
    void logIn() {
        dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
            testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
            testsupport::click(w.EnterButton);
        });
    }
    void waitForExchange() {
        NewsDialog& news = NewsDialog_ImplicitInstance();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !news.NewsHTTPSocket.isBusy(); }, 15000));
        QTest::qWait(50);
    }

    testsupport::NewsTestServer server;
};

TEST_F(NewsStartTest, NewsAfterTheLoginOnceThenTakenInFromItsFile) {
    if (App::portableBuild) GTEST_SKIP();
    dialogs.allowAnyMessages();
    const std::string body = testsupport::buildNewsFile("Start news");
    server.reply(200, body);

    // First start: set-up, an empty store, the quick start instead of news.
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.SaveButton);
    });
    launch();
    EXPECT_TRUE(MainWindow_ImplicitInstance().QuickStartHelpTimer.enabled());
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        testsupport::typeInto(w.ServiceNameField, "Bank");
        testsupport::typeInto(w.ServiceCategoryComboBox, "Work");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(MainWindow_ImplicitInstance().AddButton);
    restart();

    // Second start: the login and the new-document event ask; the news shows
    // once and is stored as it came.
    logIn();
    launch();
    ShowCounter counter;
    NewsDialog& news = NewsDialog_ImplicitInstance();
    news.installEventFilter(&counter);
    waitForExchange();
    EXPECT_FALSE(server.requests().empty());
    EXPECT_LE(server.requests().size(), 2u);
    EXPECT_TRUE(news.Visible());
    EXPECT_LE(counter.shows, 1);
    EXPECT_EQ(news.NewsField.Text(), "Start news");
    const fw::FolderItem stored = prefFolder().child("News.txt");
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(fw::readFile(stored), body);
    news.removeEventFilter(&counter);
    restart();

    // Third start: the stored news is in the window, which stays hidden
    // when the same news comes again.
    const size_t before = server.requests().size();
    logIn();
    launch();
    waitForExchange();
    EXPECT_GT(server.requests().size(), before);
    EXPECT_FALSE(NewsDialog_ImplicitInstance().Visible());
    EXPECT_EQ(NewsDialog_ImplicitInstance().NewsField.Text(), "Start news");
}

}  // namespace
