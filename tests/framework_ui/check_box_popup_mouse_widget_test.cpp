// A check box's and a popup's MouseDown come before the click has changed
// anything, in the control's own coordinates; a press the handler takes
// neither ticks the box nor opens the popup, one it leaves goes its normal
// way. The keyboard raises no MouseDown.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>
#include <string>
#include <vector>

#include "framework/ui/check_box.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/window.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// The MouseDown handlers log the control's state along with the position, so an entry reading
// "clear" or "7:00am" proves that the press came before the click took effect. The handlers are
// attached after the popup is filled, and the log starts empty.
class ScheduleWindow : public fw::ui::Window {
public:
    ScheduleWindow() : Window("ScheduleWindow") {
        setBounds(100, 100, 300, 120);
        DailyCheckBox.setBounds(10, 10, 140, 20);
        TimePopupMenu.setBounds(160, 10, 100, 24);
        TimePopupMenu.AddRow("7:00am");
        TimePopupMenu.AddRow("8:00am");
        TimePopupMenu.setListIndex(0);
        CX_HANDLE(DailyCheckBox, MouseDown);
        CX_HANDLE(DailyCheckBox, Action);
        CX_HANDLE(TimePopupMenu, MouseDown);
        CX_HANDLE(TimePopupMenu, Change);
    }
    bool DailyCheckBox_MouseDown(int x, int y) {
        log.push_back("box down " + std::to_string(x) + "," + std::to_string(y) + " " +
                      (DailyCheckBox.Value() ? "ticked" : "clear"));
        return takePress;
    }
    void DailyCheckBox_Action() { log.push_back("box action"); }
    bool TimePopupMenu_MouseDown(int x, int y) {
        log.push_back("popup down " + std::to_string(x) + "," + std::to_string(y) + " " +
                      TimePopupMenu.Text());
        return takePress;
    }
    void TimePopupMenu_Change() { log.push_back("popup change " + TimePopupMenu.Text()); }

    fw::ui::CheckBox DailyCheckBox{*this, "Daily"};
    fw::ui::PopupMenu TimePopupMenu{*this};
    std::vector<std::string> log;
    // What both MouseDown handlers return: true takes the press and keeps it from the control,
    // false lets it go on to tick the box or open the popup.
    bool takePress = false;
};

class CheckBoxPopupMouseTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        window.Show();
        window.activateWindow();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ScheduleWindow window;
};

TEST_F(CheckBoxPopupMouseTest, APressComesFirstAndALeftPressGoesItsWay) {
    // The box sits at (10, 10) in the window, yet the log must say 8,9 and not 18,19: the handler
    // gets the box's own coordinates.
    ASSERT_TRUE(testsupport::clickAt(window.DailyCheckBox, QPoint(8, 9)));
    ASSERT_TRUE(testsupport::choosePopupRow(window.TimePopupMenu, "8:00am"));
    EXPECT_TRUE(window.DailyCheckBox.Value());
    ASSERT_EQ(window.log.size(), 4u);
    EXPECT_EQ(window.log[0], "box down 8,9 clear");
    EXPECT_EQ(window.log[1], "box action");
    // rfind() with position 0 tests for a prefix. The popup's press position is left unchecked;
    // only the start of the entry and its last seven characters, a space and the row still
    // selected, are compared.
    EXPECT_EQ(window.log[2].rfind("popup down ", 0), 0u);
    EXPECT_EQ(window.log[2].substr(window.log[2].size() - 7), " 7:00am");
    EXPECT_EQ(window.log[3], "popup change 8:00am");
}

TEST_F(CheckBoxPopupMouseTest, ATakenPressNeitherTicksNorOpens) {
    window.takePress = true;
    ASSERT_TRUE(testsupport::click(window.DailyCheckBox));
    EXPECT_FALSE(window.DailyCheckBox.Value());
    QTest::mouseClick(window.TimePopupMenu.widget(), Qt::LeftButton);
    EXPECT_FALSE(window.TimePopupMenu.combo()->view()->isVisible());
    // Two entries mean one MouseDown for each control, with no Action and no Change after them.
    ASSERT_EQ(window.log.size(), 2u);
    EXPECT_EQ(window.log[1].rfind("popup down ", 0), 0u);
}

// Space ticks the box and setValue(false) clears it, which gives the two Action entries. Selecting
// row 1 by code gives the Change. No "down" entry may appear among them.
TEST_F(CheckBoxPopupMouseTest, KeysAndCodeRaiseNoMouseDown) {
    ASSERT_TRUE(testsupport::pressKey(window.DailyCheckBox, Qt::Key_Space));
    window.DailyCheckBox.setValue(false);
    window.TimePopupMenu.setListIndex(1);
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"box action", "box action", "popup change 8:00am"}));
}

// The empty log rules out the presses as well as any Action or Change they might have led to.
TEST_F(CheckBoxPopupMouseTest, ADisabledControlGetsNoPress) {
    window.DailyCheckBox.setEnabled(false);
    window.TimePopupMenu.setEnabled(false);
    QTest::mouseClick(window.DailyCheckBox.widget(), Qt::LeftButton);
    QTest::mouseClick(window.TimePopupMenu.widget(), Qt::LeftButton);
    EXPECT_TRUE(window.log.empty());
}

}  // namespace
