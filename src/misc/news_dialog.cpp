#include "misc/news_dialog.h"

#include <QApplication>
#include <QPlainTextEdit>

#include "mainwindow/main_window.h"
#include "misc/news_service.h"
#include "store/preferences_state.h"
#include "util/guard.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int kMaxSize = 32000;

// Keys must reach the program a timed or paced paste types into, so news
// that arrives meanwhile does not take the focus.
bool pasteUnderWay() {
    MainWindow& main = MainWindow_ImplicitInstance();
    return main.PasteTimer.enabled() || main.PacedPasteTimer.enabled();
}

}  // namespace

NewsDialog::NewsDialog()
    : Window("NewsDialog"), NewsHTTPSocket(News::newsRequestUrl().starts_with("https:")) {
    setTitle("Latest News");
    // A document window without close box or window buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWidth(kWidth);
    setHeight(kHeight);
    setMinimumSize(64, 64);
    setMaximumSize(kMaxSize, kMaxSize);
    setTextSize(12);
    setKeptOnClose(true);

    NewsCloseButton.setBounds(612, 459, 69, 25);
    NewsField.setBounds(20, 14, 661, 430);
    NewsField.setReadOnly(true);
    NewsField.edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NewsField.edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NewsField.edit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    NewsField.edit()->setTabChangesFocus(true);
    setTabOrder(NewsCloseButton.widget(), NewsField.widget());

    NewsHTTPSocket.setMaxBodyBytes(kMaxNewsBytes);
    const std::string& authorities = News::newsServiceAuthorities();
    if (!authorities.empty()) NewsHTTPSocket.addCaCertificatesPem(authorities);
    NewsTimeoutTimer.setMode(fw::Timer::Mode::Off);

    CX_HANDLE(NewsCloseButton, Action);
    CX_HANDLE(NewsHTTPSocket, PageReceived);
    CX_HANDLE(NewsHTTPSocket, Error);
    CX_HANDLE_TIMER(NewsTimeoutTimer);
}

NewsDialog::~NewsDialog() {
    NewsHTTPSocket.Close();
}

void NewsDialog::Event_Resized() {
    // The text area grows with the window; Close keeps to the bottom-right
    // corner.
    NewsField.setWidth(Width() - 39);
    NewsField.setHeight(Height() - 70);
    NewsCloseButton.setLeft(Width() - 88);
    NewsCloseButton.setTop(Height() - 41);
}

void NewsDialog::NewsCloseButton_Action() {
    Hide();
}

void NewsDialog::NewsHTTPSocket_PageReceived(const std::string& /*url*/, int status,
                                             const fw::HttpHeaders& /*headers*/,
                                             const std::string& content) {
    NewsTimeoutTimer.setMode(fw::Timer::Mode::Off);
    if (status == 200) processNewsFile(content, true);
}

void NewsDialog::NewsHTTPSocket_Error(int /*code*/) {
    // A failed exchange is not reported: the news simply stays as it was.
    NewsTimeoutTimer.setMode(fw::Timer::Mode::Off);
}

void NewsDialog::NewsTimeoutTimer_Action() {
    NewsHTTPSocket.Close();
}

void NewsDialog::getLatestNews() {
    Guarded("NewsDialog.getLatestNews", [&] {
        NewsDialog& news = NewsDialog_ImplicitInstance();
        // A request still under way answers this one too (the login's and
        // the new-document event's come one shortly after the other), so
        // it is not dropped for a second one.
        if (news.NewsHTTPSocket.isBusy()) return;
        news.NewsHTTPSocket.setFormData({{"InstallationID", Store::installationID}});
        news.NewsHTTPSocket.Post(News::newsRequestUrl());
        news.NewsTimeoutTimer.setMode(fw::Timer::Mode::Single);
    });
}

void NewsDialog::showNews() {
    const bool quietly = pasteUnderWay();
    setAttribute(Qt::WA_ShowWithoutActivating, quietly);
    if (quietly) {
        QWidget* focused = QApplication::activeWindow();
        show();
        raise();
        // A window system that activates every new window anyway: the
        // focus goes back where it was.
        if (focused != nullptr && focused != this) focused->activateWindow();
    } else {
        Show();
    }
}
