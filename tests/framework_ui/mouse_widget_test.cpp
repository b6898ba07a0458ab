// MouseDown on a canvas answers whether it takes the press; MouseDrag and
// MouseUp follow only a press it took. Enter and leave reach disabled
// controls, for their hover help.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/canvas.h"
#include "framework/ui/label.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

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
    QWidget* button() { return window.LockButton.widget(); }
    ButtonWindow window;
};

TEST_F(MouseTest, MouseUpFollowsOnlyAPressThatWasTaken) {
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(button(), QPoint(7, 8));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(7, 8));
    EXPECT_EQ(window.log, (std::vector<std::string>{"down 5,6", "drag", "up 7,8"}));

    window.log.clear();
    window.takePress = false;
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(button(), QPoint(7, 8));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(7, 8));
    EXPECT_EQ(window.log, std::vector<std::string>{"down 5,6"});
}

TEST_F(MouseTest, DisabledCanvasGetsNoPressButStillEnterAndLeave) {
    window.LockButton.setEnabled(false);
    QTest::mouseMove(&window, QPoint(150, 100));
    QTest::mouseMove(&window, QPoint(20, 20));
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(&window, QPoint(150, 100));
    EXPECT_EQ(window.log, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
