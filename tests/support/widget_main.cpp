// Widget tests: one QApplication on the offscreen platform for the whole run.
// Until a test installs its own script, any modal window, message box or
// file dialog fails the test at once instead of waiting for a user. Each
// test starts with the services the shell installs at start-up connected, as
// the program has them.
#include <gtest/gtest.h>
#include <QApplication>

#include "app/button_style_windows.h"
#include "support/app_hooks.h"
#include "support/scripted_dialogs.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows and says so on every Show.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support raise"))) return;
    if (standardHandler) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
