// Widget tests: one QApplication on the offscreen platform for the whole run;
// with CX_WIDGET_TEST_X11 set, on the X11 platform of an Xvfb display of the
// run's own instead, whose key bindings are a Linux desktop's (the offscreen
// platform binds Windows' keys).
// Until a test installs its own script, any modal window, message box or
// file dialog fails the test at once instead of waiting for a user. Each
// test starts with the services the shell installs at start-up connected, as
// the program has them.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/button_style_windows.h"
#include "support/app_hooks.h"
#include "support/scripted_dialogs.h"
#include "support/xvfb_server.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows and says so on every Show.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support raise"))) return;
    if (standardHandler) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<testsupport::XvfbServer> x11;
    if (qEnvironmentVariableIsSet("CX_WIDGET_TEST_X11")) {
        x11 = std::make_unique<testsupport::XvfbServer>(testsupport::findXvfb(), "1280x800x24");
        if (x11->display().empty()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        qputenv("DISPLAY", x11->display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    standardHandler = qInstallMessageHandler(quietHandler);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installAppHooksBeforeEachTest();
    testsupport::ScriptedDialogs strict;
    // As the program does at start: the windows the button styles dress.
    App::installButtonStyleWindows();
    return RUN_ALL_TESTS();
}
