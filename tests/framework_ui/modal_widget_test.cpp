// ShowModal runs its own loop until the window hides or closes, with timers
// running inside it; a test script answers modal runs and fails on others.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "framework/dialogs.h"
#include "framework/timer.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// A window with one default button that records what happened to it: how many times Event_Open
// ran, whether the window was visible at that moment, and whether Yes was pressed. The tests read
// these fields once a run has returned.
class QuestionWindow : public fw::ui::Window {
public:
    QuestionWindow() : Window("QuestionWindow") {
        YesButton.setDefault(true);
        CX_HANDLE(YesButton, Action);
    }
    void Event_Open() override {
        ++opens;
        visibleAtOpen = isVisible();
    }
    void YesButton_Action() {
        answeredYes = true;
        // Hiding is what lets ShowModal return; without it a real run would go on waiting.
        Hide();
    }

    fw::ui::PushButton YesButton{*this, "Yes"};
    int opens = 0;
    // Starts true so that a false value proves Event_Open ran and wrote it before the window was
    // shown.
    bool visibleAtOpen = true;
    bool answeredYes = false;
};

// The real loop, for the cases that are about it; restored afterwards.
class RealModalLoop {
public:
    // Passing null takes the scripted dialogs out, and the returned pointer is kept so the
    // destructor can put them back for later tests.
    RealModalLoop() : previous_(fw::setDialogs(nullptr)) {}
    ~RealModalLoop() { fw::setDialogs(previous_); }

private:
    fw::Dialogs* previous_;
};

using ModalTest = testsupport::WidgetTest;

TEST_F(ModalTest, RealRunKeepsTimersGoingAndEndsWhenTheWindowHides) {
    RealModalLoop real;
    QuestionWindow window;
    int firings = 0;
    // Repeating mode lets the count reach 3. A single firing would never click Yes, and the run
    // would not end.
    fw::Timer timer(0, fw::Timer::Mode::Multiple);
    timer.setAction([&] {
        if (++firings == 3) testsupport::click(window.YesButton);
    });
    window.ShowModal();
    // Still exactly 3, because the click hides the window and no further firing comes once the run
    // is over.
    EXPECT_EQ(firings, 3);
    EXPECT_TRUE(window.answeredYes);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isModal()) << "the window is modal only while its run lasts";
}

TEST_F(ModalTest, RealRunEndsWhenTheWindowClosesAndIsDestroyed) {
    RealModalLoop real;
    // Created with new and not deleted here, because closing the window destroys it.
    auto* window = new QuestionWindow;
    QPointer<QuestionWindow> alive(window);
    fw::Timer timer(0, fw::Timer::Mode::Single);
    timer.setAction([&] { window->Close(); });
    window->ShowModal();
    // The deletion is a posted event, so it is delivered explicitly before the guarded pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ModalTest, EventOpenRunsOnceBeforeTheFirstShow) {
    QuestionWindow window;
    EXPECT_EQ(window.opens, 0) << "constructing the window does not open it";
    window.Show();
    window.Hide();
    window.Show();
    EXPECT_EQ(window.opens, 1);
    EXPECT_FALSE(window.visibleAtOpen);
}

TEST_F(ModalTest, ScriptAnswersTheExpectedModalRun) {
    dialogs.onModal<QuestionWindow>([](QuestionWindow& w) {
        EXPECT_TRUE(w.isVisible());
        testsupport::click(w.YesButton);
    });
    QuestionWindow window;
    window.ShowModal();
    EXPECT_TRUE(window.answeredYes);
    EXPECT_EQ(dialogs.modalsRun(), std::vector<std::string>{"QuestionWindow"});
}

TEST_F(ModalTest, UnexpectedModalRunFailsAtOnceAndClosesTheWindow) {
    auto window = std::make_unique<QuestionWindow>();
    // The unique_ptr owns this window. Closing would otherwise destroy it, leaving the checks
    // below and the pointer's own delete on a dead object.
    window->setKeptOnClose(true);
    EXPECT_NONFATAL_FAILURE(window->ShowModal(), "unexpected modal window: QuestionWindow");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->answeredYes);
}

TEST_F(ModalTest, AnswerThatLeavesTheWindowShownFails) {
    // This answer, registered by name, neither hides nor closes the window, so the run reports a
    // failure. The window is nevertheless gone from the screen afterwards.
    dialogs.onModal("QuestionWindow", [](fw::ui::Window&) {});
    QuestionWindow window;
    EXPECT_NONFATAL_FAILURE(window.ShowModal(), "still shown after the script's answer");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ModalTest, LeftAndTopAreThoseOfTheContentArea) {
    QuestionWindow window;
    window.setBounds(120, 140, 300, 200);
    window.Show();
    EXPECT_EQ(window.Left(), window.geometry().x());
    EXPECT_EQ(window.Top(), window.geometry().y());
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Top(), 140);
    // Moving the left edge from 120 to 200 must leave the top, width and height as setBounds put
    // them.
    window.setLeft(200);
    EXPECT_EQ(window.Left(), 200);
    EXPECT_EQ(window.Top(), 140);
    EXPECT_EQ(window.Width(), 300);
    EXPECT_EQ(window.Height(), 200);
}

}  // namespace
