// Adding from a web address or text dropped on the main window's drop box,
// as the window system delivers a drag from a browser or an editor: the page
// title is fetched from a server of the test's own on 127.0.0.1 and proposed
// as the name.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <string>

#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/service_store.h"
#include "support/drop.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// Answers every request with one fixed HTTP reply.
class OneReplyServer {
public:
    // Port 0 lets the system pick a free port, so tests do not collide over a fixed one. The
    // replies are sent from signal handlers, so the server answers only while the event loop of
    // the test's thread runs.
    explicit OneReplyServer(std::string reply) : reply_(std::move(reply)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // The socket is also the context of the connection, which therefore ends with the
            // socket.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The request is read and thrown away, since the reply does not depend on it.
                // Closing with disconnectFromHost waits until the written bytes have gone out.
                socket->readAll();
                socket->write(reply_.data(), static_cast<qint64>(reply_.size()));
                socket->disconnectFromHost();
            });
        });
    }
    // Asks the server for the port it was given, so the address is valid only while the server
    // listens. A test that needs it later must keep a copy.
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/";
    }

private:
    std::string reply_;
    QTcpServer server_;
};

// The length is taken from the body in bytes, so a reader knows where the page ends, and the close
// header agrees with the server hanging up after one reply.
std::string httpReply(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class DropAddTest : public testsupport::WidgetTest {
protected:
    DropAddTest() { Module1::clearServiceStore(); }
    // The two flags are globals. They are cleared here as well, so that a test that fails before
    // the window is cancelled does not pass them on.
    ~DropAddTest() override {
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
    }

    MainWindow& shownMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.Show();
        return main;
    }

    // Drops a link, as a browser drags it, and answers the add/edit window
    // with what it shows.
    void dropAndLook(const std::string& url, std::string& name, std::string& category,
                     std::string& web) {
        // The handler is set before the drop, because the add window runs as a modal window while
        // the drop is being handled. The values are copied out for the caller to check once the
        // window is gone.
        dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
            name = w.ServiceNameField.Text();
            category = w.ServiceCategoryComboBox.Text();
            web = w.WebAddressField.Text();
            // Checked while the window is open, since cancelling it clears the flag.
            EXPECT_TRUE(Editing::isAddFromDropBox);
            testsupport::click(w.CancelButton);
        });
        // A list of links ends each line with a carriage return and a line feed, so the address
        // must arrive without them.
        EXPECT_TRUE(
            testsupport::dropOn(shownMain().DropCanvas, *testsupport::uriListDrag(url + "\r\n")));
    }
};

// The title is tidied before it is proposed: the blanks at its ends go, the double blank becomes
// one, and the underscore, which the name field does not take, becomes a hyphen.
TEST_F(DropAddTest, TheFetchedTitleBecomesTheProposedName) {
    OneReplyServer server(
        httpReply("200 OK", "<html><head><title> Online_Banking  Home </title></head></html>"));
    std::string name, category, web;
    dropAndLook(server.url(), name, category, web);
    EXPECT_EQ(name, "Online-Banking Home");
    EXPECT_EQ(category, "Bookmark");
    EXPECT_EQ(web, server.url());
    EXPECT_FALSE(Editing::isAddFromDropBox) << "Cancel clears the drop flags";
    EXPECT_FALSE(Login::DialogOpen);
}

// The title is taken from whatever page comes back, whatever its status: a 404 reply still gives a
// name to start from.
TEST_F(DropAddTest, AnErrorPageWithATitleStillProposesIt) {
    OneReplyServer server(httpReply("404 Not Found", "<title>Page Not Found</title>"));
    std::string name, category, web;
    dropAndLook(server.url(), name, category, web);
    EXPECT_EQ(name, "Page Not Found");
}

// Sixty characters is the limit of the service name field, so 20 of the 80 are dropped.
TEST_F(DropAddTest, ALongTitleIsCutToSixtyCharacters) {
    OneReplyServer server(httpReply("200 OK", "<title>" + std::string(80, 'x') + "</title>"));
    std::string name, category, web;
    dropAndLook(server.url(), name, category, web);
    EXPECT_EQ(name, std::string(60, 'x'));
}

TEST_F(DropAddTest, ARefusedConnectionLeavesTheNameEmpty) {
    std::string url;
    {
        // Takes a free port and gives it up again at the end of the block, which leaves an address
        // where nothing listens.
        OneReplyServer closed("");
        url = closed.url();
    }
    std::string name, category, web;
    dropAndLook(url, name, category, web);
    EXPECT_EQ(name, "");
    // A failed fetch costs only the proposed name; the address itself is still filled in.
    EXPECT_EQ(web, url);
}

// Text that is no web address goes into the notes, and the window opens in its wide text-clip
// layout with the box ticked.
TEST_F(DropAddTest, DroppedTextBecomesATextclip) {
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        EXPECT_EQ(w.ServiceCategoryComboBox.Text(), "Textclip");
        EXPECT_EQ(w.NotesField.Text(), "Dear Sir");
        EXPECT_TRUE(w.TextclipCheckBox.Value());
        EXPECT_EQ(w.Width(), 856);
        testsupport::click(w.CancelButton);
    });
    EXPECT_TRUE(testsupport::dropOn(shownMain().DropCanvas, *testsupport::textDrag("Dear Sir")));
}

// The kind of drag does not decide: the same address sent as text, without a line end, is
// recognised, its title is fetched, and the entry is filed as a bookmark and not as a text clip.
TEST_F(DropAddTest, ALinkDraggedAsPlainTextIsAWebAddressToo) {
    OneReplyServer server(httpReply("200 OK", "<title>Mail</title>"));
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        EXPECT_EQ(w.ServiceCategoryComboBox.Text(), "Bookmark");
        EXPECT_EQ(w.WebAddressField.Text(), server.url());
        EXPECT_EQ(w.ServiceNameField.Text(), "Mail");
        EXPECT_FALSE(Editing::isAddFromFloater);
        testsupport::click(w.CancelButton);
    });
    EXPECT_TRUE(testsupport::dropOn(shownMain().DropCanvas, *testsupport::textDrag(server.url())));
}

// Neither an image nor a colour offers a link or text, so the drop itself is refused, no window
// opens and the flag stays clear.
TEST_F(DropAddTest, OtherKindsOfDragAreRefused) {
    MainWindow& main = shownMain();
    EXPECT_FALSE(testsupport::dropOn(main.DropCanvas, *testsupport::dragOf("image/png", "PNG")));
    EXPECT_FALSE(
        testsupport::dropOn(main.DropCanvas, *testsupport::dragOf("application/x-color", "red")));
    EXPECT_TRUE(dialogs.modalsRun().empty()) << "no add window for a refused drag";
    EXPECT_FALSE(Editing::isAddFromDropBox);
}

}  // namespace
