// The wait for a dropped address's page title, as a person meets it: the
// server on 127.0.0.1 holds its answer while the test clicks, types and
// activates windows, and lets it go afterwards. Nothing the person does
// inside the wait acts, and the auto-lock stays off until the add window is
// up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <string>

#include "mainwindow/menu_bar.h"
#include "util/shell_state.h"
#include "app/startup.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "framework/clock.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "styles/button_styles.h"
#include "support/drop.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// Reads a whole request, runs whileHeld (inside the client's wait), then
// answers with a page titled "Held Page".
class HeldReplyServer {
public:
    explicit HeldReplyServer(std::function<void()> whileHeld) : whileHeld_(std::move(whileHeld)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received_ += socket->readAll().toStdString();
                if (received_.find("\r\n\r\n") == std::string::npos) return;
                received_.clear();
                ++requests;
                if (whileHeld_) whileHeld_();
                const std::string body = "<title>Held Page</title>";
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
                socket->write(reply.data(), static_cast<qint64>(reply.size()));
                socket->disconnectFromHost();
            });
        });
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/";
    }

    int requests = 0;

private:
    std::function<void()> whileHeld_;
    QTcpServer server_;
    std::string received_;
};

class TitleFetchWaitTest : public testsupport::WidgetTest {
protected:
    TitleFetchWaitTest() {
        App::resetShellForTests();
        Module1::clearServiceStore();
        // The program's menu bar, so that its key equivalents are there.
        Menu_ImplicitInstance();
    }
    ~TitleFetchWaitTest() override {
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
        Login::isLoginPending = false;
        Login::isUnlocked = false;
        Login::autoLockTime = 0;
        Login::autoLockDeadline = 0;
        App::destroyMenuBar();
        App::resetShellForTests();
    }

    // Shown with its buttons dressed, as the start-up leaves it.
    MainWindow& shownMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        Module1::applyButtonStyle();
        main.Show();
        return main;
    }

    // The add window the drop opens: records the name it proposes, then
    // cancels.
    void expectOneAddWindow(std::string& name) {
        dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
            name = w.ServiceNameField.Text();
            testsupport::click(w.CancelButton);
        });
    }
};

TEST_F(TitleFetchWaitTest, ClicksKeysAndDropsInsideTheWaitDoNothing) {
    MainWindow& main = shownMain();
    bool secondDropTaken = true;
    HeldReplyServer server([&] {
        testsupport::clickPicture(main.AddButton);
        secondDropTaken =
            testsupport::dropOn(main.DropCanvas, *testsupport::textDrag("a second clip"));
        testsupport::pressShortcut(main, QKeySequence("Ctrl+Q"));
        EXPECT_TRUE(dialogs.modalsRun().empty()) << "an add window opened inside the wait";
    });
    std::string name;
    expectOneAddWindow(name);
    ASSERT_TRUE(testsupport::dropOn(main.DropCanvas, *testsupport::uriListDrag(server.url())));

    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(dialogs.modalsRun().size(), 1u);
    EXPECT_EQ(name, "Held Page") << "the fetch ran to its end";
    EXPECT_FALSE(secondDropTaken);
    EXPECT_FALSE(App::isQuitting) << "Ctrl+Q inside the wait quit the program";
    EXPECT_TRUE(main.Visible());

    // Once the fetch is over the same click acts again.
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        EXPECT_EQ(w.ServiceNameField.Text(), "");
        testsupport::click(w.CancelButton);
    });
    EXPECT_TRUE(testsupport::clickPicture(main.AddButton));
    EXPECT_EQ(dialogs.modalsRun().size(), 2u);
}

// The drop box of either window: the fetch runs behind it while the window
// system activates it, and the one-second housekeeping runs past the lock's
// deadline.
TEST_F(TitleFetchWaitTest, AnActivationInsideTheWaitKeepsTheAutoLockOff) {
    struct Case {
        const char* window;
        bool fromFloater;
    };
    for (const Case c : {Case{"main window", false}, Case{"floater", true}}) {
        SCOPED_TRACE(c.window);
        fw::TestClock clock;
        fw::ScopedClock useClock(clock);
        Login::isUnlocked = true;
        Login::autoLockTime = 20000;
        MainWindow& main = MainWindow_ImplicitInstance();
        FloaterWindow& floater = FloaterWindow_ImplicitInstance();
        fw::ui::Window& front = c.fromFloater ? static_cast<fw::ui::Window&>(floater) : main;
        fw::ui::Canvas& dropBox = c.fromFloater ? floater.DropCanvas : main.DropCanvas;
        if (c.fromFloater) {
            main.Hide();
            floater.Show();
        } else {
            floater.Hide();
            main.Show();
        }
        bool activated = false, pendingAfterActivation = false;
        HeldReplyServer server([&] {
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(&front);
            activated = QApplication::activeWindow() == &front;
            pendingAfterActivation = Login::isLoginPending;
            clock.advanceSeconds(60);
            main.SecondTimer.setMode(fw::Timer::Mode::Multiple);  // as the start-up does
            main.SecondTimer.fire();
            main.SecondTimer.setMode(fw::Timer::Mode::Off);
        });
        std::string name;
        expectOneAddWindow(name);
        const size_t before = dialogs.modalsRun().size();
        ASSERT_TRUE(testsupport::dropOn(dropBox, *testsupport::uriListDrag(server.url())));

        EXPECT_TRUE(activated);
        EXPECT_TRUE(pendingAfterActivation) << "the activation lifted the lock's suspension";
        EXPECT_TRUE(Login::isUnlocked) << "the housekeeping locked inside the wait";
        EXPECT_EQ(dialogs.modalsRun().size(), before + 1) << "only the add window";
        EXPECT_EQ(name, "Held Page");
        QApplication::setActiveWindow(nullptr);
    }
}

}  // namespace
