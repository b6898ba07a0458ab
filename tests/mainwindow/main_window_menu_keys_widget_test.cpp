// The menu bar's keys act from the main window's text controls, also those
// a text control takes for its own on a Linux desktop: Ctrl+E (Export) is
// end of line in a line edit there. The offscreen platform binds no such
// key, so the CTest test x11.MainWindowMenuKeysTest runs these cases again
// on the X11 platform of an Xvfb display.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <functional>
#include <string>

#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

class MainWindowMenuKeysTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        Module1::clearServiceStore();
        Store::currentUserName = "Default";
        Login::DialogOpen = false;
        Login::isLoginPending = false;
    }
    void TearDown() override {
        WidgetTest::TearDown();
        Module1::clearServiceStore();
        Login::DialogOpen = false;
        Login::isLoginPending = false;
    }
};

// Each key of the bar that a text control of the main window takes for its
// own on some desktop, and the window its item opens.
struct Case {
    const char* control;
    std::function<bool(MainWindow&)> focus;
    const char* key;
    const char* window;
    const char* title;
};

TEST_F(MainWindowMenuKeysTest, EveryKeyOfTheMenuActsFromTheTextControlWithTheFocus) {
    const Case cases[] = {
        {"SearchEditField",
         [](MainWindow& w) { return testsupport::typeInto(w.SearchEditField, "Ma"); }, "Ctrl+E",
         "ImportExportDialog", "Export"},
    };
    MainWindow& main = MainWindow_ImplicitInstance();
    main.Show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    std::vector<std::string> opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.key);
        ASSERT_TRUE(c.focus(main));
        dialogs.onModal(c.window, [&](fw::ui::Window& w) {
            EXPECT_EQ(w.Title(), c.title);
            w.Hide();
        });
        ASSERT_TRUE(testsupport::pressShortcut(main, QKeySequence(c.key)));
        opened.push_back(c.window);
        ASSERT_EQ(dialogs.modalsRun(), opened);
    }
}

}  // namespace
