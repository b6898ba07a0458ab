// Exceptions never cross Qt's event dispatch: a failing handler is reported
// under its label and gives its default result.
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "framework/ui/handler_guard.h"
#include "framework/ui/menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// The handlers throw different types, among them a plain int, so a guard that caught only
// std::exception would fail here. failOpen is off by default, which lets the other tests open the
// window without a report from Event_Open.
class FailingWindow : public fw::ui::Window {
public:
    FailingWindow() : Window("FailingWindow") {
        CodeField.setTop(40);
        CX_HANDLE(GoButton, Action);
        CX_HANDLE(CodeField, KeyDown);
        CX_MENU_HANDLER(FileQuit);
    }
    void Event_Open() override {
        if (failOpen) throw std::runtime_error("open failed");
    }
    void GoButton_Action() { throw std::runtime_error("boom"); }
    bool CodeField_KeyDown(const std::string&) { throw 42; }
    bool _FileQuit_Action() { throw std::logic_error("quit"); }

    fw::ui::PushButton GoButton{*this, "Go"};
    fw::ui::TextField CodeField{*this};
    bool failOpen = false;
};

class GuardTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        // The reporter captures this fixture, so TearDown() must put the previous one back before
        // the fixture is destroyed.
        previous_ = fw::ui::setErrorReporter(
            [this](const std::string& label) { reported.push_back(label); });
    }
    void TearDown() override {
        fw::ui::setErrorReporter(previous_);
        WidgetTest::TearDown();
    }
    std::vector<std::string> reported;

private:
    fw::ui::ErrorReporter previous_;
};

// The labels must appear in the order the handlers are triggered: opening, click, key, menu item.
// Both bool handlers give false after throwing, which for KeyDown means the "7" still reaches the
// field.
TEST_F(GuardTest, FailingHandlersAreReportedUnderTheirLabels) {
    FailingWindow window;
    window.failOpen = true;
    window.Show();
    QTest::mouseClick(window.GoButton.widget(), Qt::LeftButton);
    QTest::keyClicks(window.CodeField.widget(), "7");
    EXPECT_EQ(window.handleMenuItem("FileQuit"), false) << "the default result";
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "FailingWindow.Event_Open", "FailingWindow.GoButton_Action",
                            "FailingWindow.CodeField_KeyDown", "FailingWindow._FileQuit_Action"}));
    EXPECT_EQ(window.CodeField.Text(), "7") << "KeyDown's default result lets the key through";
}

TEST_F(GuardTest, DefaultReportIsTheMessageBox) {
    // Takes out the collecting reporter that SetUp() installed, so the default one reports the
    // failure through the dialogs. The message has to be expected before the click that causes it.
    fw::ui::setErrorReporter(nullptr);
    dialogs.expectMessage("FailingWindow.GoButton_Action");
    FailingWindow window;
    window.Show();
    testsupport::click(window.GoButton);
}

// Here the reporter throws while a failure is being reported. Coming back from the click is the
// whole check: an exception that escaped would never reach SUCCEED().
TEST_F(GuardTest, AFailingReporterDoesNotEscapeEither) {
    fw::ui::setErrorReporter([](const std::string&) { throw std::runtime_error("box failed"); });
    FailingWindow window;
    window.Show();
    testsupport::click(window.GoButton);
    SUCCEED();
}

}  // namespace
