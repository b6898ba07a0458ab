// The news window and the news request against a real news service on
// 127.0.0.1, whose news files are built by the test's own writer: new news
// is shown once and stored byte for byte; what is not the maker's news, and
// every failed exchange, leaves the window, its text and "News.txt" alone
// without a word.
#include "misc/news_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <functional>

#include "util/shell_state.h"
#include "framework/folder_item.h"
#include "framework/folders.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "misc/news_service.h"
#include "store/preferences_state.h"
#include "support/news_test_server.h"
#include "support/paced_http_server.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::buildNewsFile;
using testsupport::NewsFileRecipe;
using testsupport::PacedHttpServer;

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    // Returning false passes the event on to the watched widget, so counting does not change how
    // it is shown.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
    int shows = 0;
};

// gtest builds a new fixture object for each test, so each test has its own server and its request
// count starts at zero.
class NewsTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fw::applicationSupportFolder().createAsFolder());
        App::newsFile = fw::applicationSupportFolder().child("News.txt");
        Store::installationID = "3786825600-123456";
        // The service has to be set before the first call of news(), because the window's socket
        // takes its address when the window is made.
        News::setNewsService(server.baseUrl(), server.authorityPem());
    }
    void TearDown() override {
        WidgetTest::TearDown();
        // App::newsFile is a global; left set, it would hand this test's path on to the next one.
        App::newsFile = fw::FolderItem();
    }

    // Looks the window up on each call instead of keeping a reference, since some tests destroy
    // the implicit instances midway and a kept reference would then dangle.
    NewsDialog& news() { return NewsDialog_ImplicitInstance(); }

    // Posts the request as the login and the quick start do, and waits for
    // the exchange to end (a reply or a failure, not a timer).
    void askAndWait() {
        news().getLatestNews();
        waitForExchange();
    }
    void waitForExchange() {
        // A failed exchange satisfies this wait as well as a reply does. The ASSERT leaves only
        // this helper: after 15 seconds without an end the failure is recorded and the calling
        // test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !news().NewsHTTPSocket.isBusy(); }, 15000));
        // One more pass of the event loop lets work that was queued as the exchange ended run
        // before the test looks at the window.
        QCoreApplication::processEvents();
    }
    std::string stored() { return App::newsFile.exists() ? fw::readFile(App::newsFile) : "<none>"; }

    testsupport::NewsTestServer server;
};

TEST_F(NewsTest, NewNewsIsShownOnceAndStoredAsItCame) {
    NewsFileRecipe recipe = NewsFileRecipe::builtIn();
    // Mixed line breaks ahead of the news must not stop it from being recognised, and the stored
    // copy must still have them.
    recipe.leading = "\r\n\n\r";
    const std::string newsText = "Custodex 8.3 is out." + fw::CR + "Line two, caf\xc3\xa9.";
    const std::string body = buildNewsFile(newsText, recipe);
    server.reply(200, body);
    askAndWait();

    EXPECT_TRUE(news().Visible());
    EXPECT_EQ(news().NewsField.Text(), newsText);
    EXPECT_EQ(stored(), body) << "byte for byte, leading line breaks kept";
    struct stat info {};
    ASSERT_EQ(::stat(App::newsFile.path().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries; 0600 leaves reading and writing
    // to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& request = requests[0];
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // check.
    EXPECT_EQ(request.rfind("POST /cxlitenews.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(fw::findCI(request, "application/x-www-form-urlencoded"), std::string::npos);
    // The 4 skips the "\r\n\r\n" that ends the headers, which leaves the body: one form field with
    // the ID from SetUp.
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "InstallationID=3786825600-123456");

    // Close hides it; the same news again, in other letter case, is not
    // shown, though it is stored again.
    ASSERT_TRUE(testsupport::click(news().NewsCloseButton));
    EXPECT_FALSE(news().Visible());
    // Only the letter case of the text changes. The field must keep the first spelling, which
    // shows that the comparison ignores case and that equal news does not rewrite the field.
    const std::string upper = buildNewsFile(fw::upperCase(newsText));
    server.reply(200, upper);
    askAndWait();
    EXPECT_FALSE(news().Visible());
    EXPECT_EQ(news().NewsField.Text(), newsText);
    // Storing does not depend on showing: the file now holds the upper-case news while the window
    // still holds the first text.
    EXPECT_EQ(stored(), upper);
}

TEST_F(NewsTest, WhatIsNotTheMakersNewsOrNoReplyChangesNothing) {
    const std::string before = buildNewsFile("Old news");
    fw::writeFileAtomically(App::newsFile, before);
    // With false as its second argument, processNewsFile takes the stored text into the field and
    // leaves the window hidden. This gives the cases a known text and file to compare against.
    news().processNewsFile(news().loadNewsFile(), false);
    ASSERT_EQ(news().NewsField.Text(), "Old news");

    NewsFileRecipe otherSalt = NewsFileRecipe::builtIn();
    otherSalt.salt = "abcdefghijklmno";
    NewsFileRecipe otherKey1 = NewsFileRecipe::builtIn();
    // XOR with 1 flips one bit, so the byte differs from the real key's whatever its value was,
    // and the rest of the recipe stays valid.
    otherKey1.key1[0] ^= 1;
    NewsFileRecipe otherKey2 = NewsFileRecipe::builtIn();
    otherKey2.key2[55] ^= 1;
    NewsFileRecipe huge = NewsFileRecipe::builtIn();
    // 1,048,576 + 16 line feeds push the file past 1 MiB by themselves. The news behind them is
    // built with the unchanged keys and salt, so its size is what sets this case apart.
    huge.leading = std::string((1 << 20) + 16, '\n');
    const std::string fresh = "Fresh news";
    struct Case {
        const char* what;
        // Held as a function and run inside the loop, because each arrangement replaces the
        // server's reply or the service address; run while the table is built, only the last would
        // count.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"another salt", [&] { server.reply(200, buildNewsFile(fresh, otherSalt)); }},
        {"another key 1", [&] { server.reply(200, buildNewsFile(fresh, otherKey1)); }},
        {"another key 2", [&] { server.reply(200, buildNewsFile(fresh, otherKey2)); }},
        {"not Base64", [&] { server.reply(200, "<html>Fresh news</html>"); }},
        {"404", [&] { server.reply(404, buildNewsFile(fresh)); }},
        {"500", [&] { server.reply(500, buildNewsFile(fresh)); }},
        {"over 1 MiB", [&] { server.reply(200, buildNewsFile(fresh, huge)); }},
        {"refused", [&] { News::setNewsService(testsupport::refusingBaseUrl(), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // The socket takes its address when the window is made.
        fw::ui::destroyImplicitInstances();
        // The window was just destroyed and its text went with it, so the stored news is taken in
        // again before the exchange. Without this the field could not be expected to read "Old
        // news".
        news().processNewsFile(news().loadNewsFile(), false);
        askAndWait();
        EXPECT_FALSE(news().Visible());
        EXPECT_EQ(news().NewsField.Text(), "Old news");
        EXPECT_EQ(stored(), before);
        // The refused case points the service elsewhere. Setting it back after each round keeps
        // the cases independent of their order.
        News::setNewsService(server.baseUrl(), server.authorityPem());
    }
}

TEST_F(NewsTest, SilenceEndsAtTheTimeOutWithNothingShown) {
    server.stayQuiet();
    news().getLatestNews();
    // Waits until the server holds the request, so that the time-out strikes an exchange that is
    // waiting for its reply and not one still connecting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 15000));
    EXPECT_TRUE(news().NewsHTTPSocket.isBusy());
    EXPECT_EQ(news().NewsTimeoutTimer.period(), 20000);
    // fire() runs the time-out at once, so the period of 20000 is checked above without being
    // waited for.
    news().NewsTimeoutTimer.fire();
    EXPECT_FALSE(news().NewsHTTPSocket.isBusy());
    // Gives anything still queued from the ended request the chance to show the window before the
    // checks.
    QTest::qWait(50);
    EXPECT_FALSE(news().Visible());
    EXPECT_EQ(stored(), "<none>");
}

// A news service whose reply never ends, or comes a byte at a time, holds
// no connection: the cap and the time-out both end the request and close
// it, long before the server's own bounds would.
TEST_F(NewsTest, AnEndlessReplyEndsAtTheCapAndItsConnectionCloses) {
    PacedHttpServer endless(PacedHttpServer::endless());
    News::setNewsService(endless.baseUrl(), "");
    // The socket takes its address when the window is made.
    fw::ui::destroyImplicitInstances();
    askAndWait();
    // The server notices the close some time after the client has ended its request, so the count
    // is waited for and not read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return endless.closedByClient() == 1; }, 5000));
    // Zero here rules out that the connection ended because the server had finished its reply.
    EXPECT_EQ(endless.servedToTheEnd(), 0);
    EXPECT_FALSE(news().Visible());
    EXPECT_EQ(stored(), "<none>");
}

TEST_F(NewsTest, TheTimeOutClosesTheConnectionOfATrickledReply) {
    PacedHttpServer trickler(PacedHttpServer::trickle(300, 50));
    News::setNewsService(trickler.baseUrl(), "");
    fw::ui::destroyImplicitInstances();
    news().getLatestNews();
    // Three body bytes prove that the headers are through and the reply is under way, so the
    // time-out ends a partly received body.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trickler.bodyBytesSent() >= 3; }, 5000));
    news().NewsTimeoutTimer.fire();
    EXPECT_FALSE(news().NewsHTTPSocket.isBusy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return trickler.closedByClient() == 1; }, 5000));
    EXPECT_EQ(trickler.servedToTheEnd(), 0);
    EXPECT_FALSE(news().Visible());
    EXPECT_EQ(stored(), "<none>");
}

TEST_F(NewsTest, TheTwoRequestsOfOneStartShowTheNewsOnce) {
    server.reply(200, buildNewsFile("Once only"));
    ShowCounter counter;
    // The filter goes in before the requests, so the first show is counted too. Qt drops a
    // destroyed filter from the objects it watches, so the counter may live on the stack.
    news().installEventFilter(&counter);
    news().getLatestNews();  // the login's
    news().getLatestNews();  // the new-document event's
    waitForExchange();
    // A second show would come late, after the socket is idle, so it gets time to arrive before
    // the count is read.
    QTest::qWait(100);
    // How many requests were sent is printed on failure but not fixed: the rule is one show,
    // whether or not the second call sends its own request.
    EXPECT_EQ(counter.shows, 1) << server.requests().size();
    EXPECT_EQ(news().NewsField.Text(), "Once only");
}

TEST_F(NewsTest, StoredNewsIsTakenInHiddenAndOnlyOtherNewsShows) {
    const std::string storedFile = buildNewsFile("Stored news");
    fw::writeFileAtomically(App::newsFile, storedFile);
    news().processNewsFile(news().loadNewsFile(), false);
    EXPECT_FALSE(news().Visible());
    EXPECT_EQ(news().NewsField.Text(), "Stored news");
    // Differs from the stored text in letter case alone, so it counts as known although the window
    // never showed it. The comparison is with the text taken in from the file, not with what the
    // user has seen.
    server.reply(200, buildNewsFile("stored NEWS"));
    askAndWait();
    EXPECT_FALSE(news().Visible());
    server.reply(200, buildNewsFile("Other news"));
    askAndWait();
    EXPECT_TRUE(news().Visible());
    EXPECT_EQ(news().NewsField.Text(), "Other news");
}

TEST_F(NewsTest, NewsFilesOfEveryShapeTheFormatAllows) {
    NewsFileRecipe upperDigest = NewsFileRecipe::builtIn();
    upperDigest.upperCaseDigest = true;
    struct Case {
        const char* what;
        std::string file;
        std::string shown;  // "" : nothing shown
    };
    // The text ends at the first marker: "Cut here" + marker + "rest" shows as "Cut here", while
    // the stored file keeps the whole.
    const std::string marker = "xNewsTextxEndx" + fw::CR;
    const Case cases[] = {
        {"upper-case digest", buildNewsFile("Upper digest", upperDigest), "Upper digest"},
        {"the program's own builder", news().convertEntNews("Built here"), "Built here"},
        {"marker inside the text", buildNewsFile("Cut here" + marker + "rest"), "Cut here"},
        {"empty news text", buildNewsFile(""), ""},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window starts with an empty field. Otherwise the case with empty news text would
        // still find "Cut here" from the case before it.
        fw::ui::destroyImplicitInstances();
        if (App::newsFile.exists()) App::newsFile.remove();
        news().processNewsFile(c.file, true);
        EXPECT_EQ(news().Visible(), !c.shown.empty());
        EXPECT_EQ(news().NewsField.Text(), c.shown);
        // Storing and showing part ways here: a file whose news text is empty is stored though
        // nothing shows, and only a wholly empty file leaves nothing behind.
        EXPECT_EQ(stored(), c.file.empty() ? "<none>" : c.file);
    }
}

TEST_F(NewsTest, GetLatestNewsPlacesAndShowsTheWindowAndAsks) {
    testsupport::dressPictureButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    main.Show();
    // A 404 brings no news, so the visible window and its text below can come only from the menu
    // command.
    server.reply(404, "");
    news().NewsField.setText("Held before");
    ASSERT_TRUE(testsupport::chooseMenuItem(main, "Help", "Get Latest News..."));
    // Checked before the exchange is waited for: the window comes up at once with the text it
    // held, whatever the service answers.
    EXPECT_TRUE(news().Visible());
    EXPECT_EQ(news().Left(), main.Left() + 20);
    EXPECT_EQ(news().Top(), main.Top() + 20);
    EXPECT_EQ(news().NewsField.Text(), "Held before");
    waitForExchange();
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(NewsTest, NewsDuringAPasteDoesNotTakeTheFocus) {
    testsupport::dressPictureButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    main.Show();
    struct Case {
        const char* what;
        fw::Timer& timer;
    };
    const Case cases[] = {{"a timed paste waits", main.PasteTimer},
                          {"a paced paste types", main.PacedPasteTimer}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        news().Hide();
        main.activateWindow();
        // The main window has to be the active one first, or the check below could not tell
        // whether the news window took the focus.
        QApplication::setActiveWindow(&main);
        // A running timer is what marks a paste as under way; each case starts one of the two and
        // turns it off again, so the other timer is not what the result rests on.
        c.timer.setMode(fw::Timer::Mode::Single);
        // The running number makes the second news differ from the first; the same text again
        // would not be shown.
        server.reply(200, buildNewsFile("During a paste " + std::to_string(++n)));
        askAndWait();
        QTest::qWait(20);
        EXPECT_TRUE(news().Visible());
        // This Qt attribute makes a window appear without becoming active.
        EXPECT_TRUE(news().testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(QApplication::activeWindow(), &main) << "the keys still reach their target";
        c.timer.setMode(fw::Timer::Mode::Off);
    }
}

TEST_F(NewsTest, TheDesignAndItsResizing) {
    NewsDialog& w = news();
    EXPECT_EQ(w.Title(), "Latest News");
    EXPECT_EQ(w.Width(), 700);
    EXPECT_EQ(w.Height(), 500);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.NewsField.edit()->isReadOnly());
    w.Show();
    w.setWidth(900);
    w.setHeight(650);
    QCoreApplication::processEvents();
    // The field and the button share the right edge 881 (20 + 861 and 812 + 69), 19 pixels inside
    // the width of 900. The field ends at 594, which is 15 pixels above the button's top at 609.
    EXPECT_EQ(w.NewsField.widget()->geometry(), QRect(20, 14, 861, 580));
    EXPECT_EQ(w.NewsCloseButton.widget()->geometry(), QRect(812, 609, 69, 25));
}

}  // namespace
