// MouseDown on a canvas answers whether it takes the press; MouseDrag and
// MouseUp follow only a press it took. Enter and leave reach disabled
// controls, for their hover help. Presses no control takes, a canvas's
// without a MouseDown handler among them, reach the window's MouseDown.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "framework/ui/canvas.h"
#include "framework/ui/label.h"
#include "framework/ui/menu.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Logs the mouse calls that reach one 26 x 26 canvas at (10, 10), with the coordinates of presses
// and releases, so a test can compare the whole sequence at once.
class ButtonWindow : public fw::ui::Window {
public:
    ButtonWindow() : Window("ButtonWindow") {
        setBounds(100, 100, 200, 120);
        CX_HANDLE(LockButton, MouseDown);
        CX_HANDLE(LockButton, MouseDrag);
        CX_HANDLE(LockButton, MouseUp);
        CX_HANDLE(LockButton, MouseEnter);
        CX_HANDLE(LockButton, MouseExit);
        LockButton.setBounds(10, 10, 26, 26);
        HelpText.setBounds(10, 60, 150, 20);
    }
    bool LockButton_MouseDown(int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        // The returned value decides whether drag and up calls follow, which is why tests switch
        // it through takePress.
        return takePress;
    }
    void LockButton_MouseDrag(int, int) { log.push_back("drag"); }
    void LockButton_MouseUp(int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    }
    void LockButton_MouseEnter() { log.push_back("enter"); }
    void LockButton_MouseExit() { log.push_back("exit"); }

    fw::ui::Canvas LockButton{*this};
    fw::ui::Label HelpText{*this};
    std::vector<std::string> log;
    bool takePress = true;
};

class MouseTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    // Events are sent straight to the canvas's own widget, so positions are relative to the
    // canvas: a press at (5, 6) is logged as "down 5,6", not as the window's (15, 16).
    QWidget* button() { return window.LockButton.widget(); }
    ButtonWindow window;
};

TEST_F(MouseTest, MouseUpFollowsOnlyAPressThatWasTaken) {
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(button(), QPoint(7, 8));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(7, 8));
    EXPECT_EQ(window.log, (std::vector<std::string>{"down 5,6", "drag", "up 7,8"}));

    // The same three events again with the press refused: only the down call may be logged, since
    // neither the drag nor the release may reach a canvas that did not take the press.
    window.log.clear();
    window.takePress = false;
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(button(), QPoint(7, 8));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(7, 8));
    EXPECT_EQ(window.log, std::vector<std::string>{"down 5,6"});
}

TEST_F(MouseTest, DisabledCanvasGetsNoPressButStillEnterAndLeave) {
    window.LockButton.setEnabled(false);
    // The moves go to the window, because a disabled control is not the direct target. (150, 100)
    // lies outside the canvas and (20, 20) inside its 10 to 36 range, so the pointer first starts
    // outside, then enters, and the last move leaves.
    QTest::mouseMove(&window, QPoint(150, 100));
    QTest::mouseMove(&window, QPoint(20, 20));
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(&window, QPoint(150, 100));
    // The press and release between the moves leave no trace: the log goes from "enter" straight
    // to "exit".
    EXPECT_EQ(window.log, (std::vector<std::string>{"enter", "exit"}));
}

// The main window's state canvases and popup arrows: canvases without mouse
// handlers, whose presses the window handles.
class PopupWindow : public fw::ui::Window {
public:
    PopupWindow() : Window("PopupWindow") {
        setBounds(100, 100, 200, 120);
        SortByPopupCanvas.setBounds(150, 10, 10, 10);
        LockButton.setBounds(10, 10, 26, 26);
        // Only LockButton gets a MouseDown handler. SortByPopupCanvas has just a DoubleClick
        // handler, which does not keep its presses from the window.
        CX_HANDLE(LockButton, MouseDown);
        CX_HANDLE(SortByPopupCanvas, DoubleClick);
    }
    // Coordinates arrive in the window's content area, whichever canvas was pressed. Point (3, 4)
    // on the canvas at (150, 10) gives 153,14. The result decides whether Event_MouseUp follows.
    bool Event_MouseDown(int x, int y) override {
        log.push_back("window down " + std::to_string(x) + "," + std::to_string(y));
        return takePress;
    }
    void Event_MouseUp(int x, int y) override {
        log.push_back("window up " + std::to_string(x) + "," + std::to_string(y));
    }
    bool LockButton_MouseDown(int, int) {
        log.push_back("button down");
        // Refusing the press ends it here: a canvas with a MouseDown handler does not hand the
        // press on to the window, and no release follows.
        return false;
    }
    void SortByPopupCanvas_DoubleClick(int, int) { log.push_back("canvas double"); }

    fw::ui::Canvas SortByPopupCanvas{*this};
    fw::ui::Canvas LockButton{*this};
    std::vector<std::string> log;
    bool takePress = true;
};

class WindowMouseTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    // One press and one release at the same place, in the coordinates of the given widget, with no
    // move between them.
    void click(QWidget* widget, QPoint at) {
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
    PopupWindow window;
};

TEST_F(WindowMouseTest, ACanvasWithoutMouseDownPassesThePressToTheWindow) {
    click(window.SortByPopupCanvas.widget(), QPoint(3, 4));
    EXPECT_EQ(window.log, (std::vector<std::string>{"window down 153,14", "window up 153,14"}));

    window.log.clear();
    // When the window refuses the press that was passed on to it, the release is dropped, just as
    // it is for a canvas.
    window.takePress = false;
    click(window.SortByPopupCanvas.widget(), QPoint(3, 4));
    EXPECT_EQ(window.log, std::vector<std::string>{"window down 153,14"})
        << "MouseUp follows only a press the window took";
}

TEST_F(WindowMouseTest, TheWindowGetsPressesOnItsBareContentButNotThoseACanvasHandles) {
    // (80, 90) touches neither canvas, so the window takes both press and release. The second
    // click lands on LockButton, whose handler alone is called.
    click(window.containerWidget(), QPoint(80, 90));
    click(window.LockButton.widget(), QPoint(5, 5));
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"window down 80,90", "window up 80,90", "button down"}));
}

TEST_F(WindowMouseTest, CoordinatesAreTheContentAreasUnderAMenuBar) {
    fw::ui::MenuBar bar;
    bar.addMenu("FileMenu", "&File");
    // The menu bar takes room at the top of the window, yet the logged point stays 153,14, as
    // without a bar, because the coordinates count from the content area below it.
    bar.installIn(window);
    click(window.SortByPopupCanvas.widget(), QPoint(3, 4));
    EXPECT_EQ(window.log, (std::vector<std::string>{"window down 153,14", "window up 153,14"}));
}

TEST_F(WindowMouseTest, ADoubleClickOnSuchACanvasIsTwoPressesForTheWindow) {
    // The first click, then the second press that Qt delivers as the double
    // click.
    click(window.SortByPopupCanvas.widget(), QPoint(3, 4));
    // The click above accounts for one window press and this event for the other, and it also runs
    // the canvas's DoubleClick once. The test counts entries instead of comparing the whole log,
    // so release entries do not matter.
    QTest::mouseDClick(window.SortByPopupCanvas.widget(), Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "window down 153,14"), 2);
    EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "canvas double"), 1);
}

}  // namespace
