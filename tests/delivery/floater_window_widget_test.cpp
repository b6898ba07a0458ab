// The floater window as designed: made hidden and kept, floating above other
// windows, fixed in size, with the main window's picker and delivery controls
// in the same places and both timers off.
#include "delivery/floater_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/widget_fixture.h"

namespace {

// One row of the layout table: the name goes into the failure message and the four numbers are the
// place expected. The control is held by reference, so a table of these rows must not outlive the
// window it was built from.
struct Place {
    const char* name;
    const fw::ui::Control& control;
    int left, top, width, height;
};

using FloaterDesignTest = testsupport::WidgetTest;

TEST_F(FloaterDesignTest, MadeHiddenKeptFloatingAndFixedInSize) {
    {
        // As designed, before opening sets its height.
        FloaterWindow designed;
        // A window constructed directly keeps the height of 64, while the one from the accessor
        // below measures 60. The inner block destroys this one before the accessor is called.
        EXPECT_EQ(designed.Height(), 64);
    }
    FloaterWindow& w = FloaterWindow_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Title(), " ");
    EXPECT_EQ(w.Width(), 395);
    EXPECT_EQ(w.Height(), 60);
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    w.Show();
    EXPECT_TRUE(w.Close());
    // The accessor must give back the same object after a close, so that references to the floater
    // held elsewhere, like w here, stay usable.
    EXPECT_EQ(&FloaterWindow_ImplicitInstance(), &w);
}

TEST_F(FloaterDesignTest, ControlsSitWhereTheirMainWindowTwinsDo) {
    // Made without its accessor, which would open it and move the text clip
    // button onto the user-name button's place.
    FloaterWindow w;
    // Each row gives left, top, width and height. TextclipButton starts at -40 and is 26 wide, so
    // its right edge is at -14 and it lies wholly outside the window.
    const Place places[] = {
        {"ServiceMenu", w.ServiceMenu, 210, 6, 165, 20},
        {"CategoryPopupMenu", w.CategoryPopupMenu, 6, 6, 114, 20},
        {"Canvas1", w.Canvas1, 8, 30, 113, 23},
        {"PasswordClipBButton", w.PasswordClipBButton, 267, 29, 26, 26},
        {"UsernameClipBButton", w.UsernameClipBButton, 238, 29, 26, 26},
        {"WebButton", w.WebButton, 209, 29, 26, 26},
        {"LockButton", w.LockButton, 320, 29, 26, 26},
        {"ExpandButton", w.ExpandButton, 349, 29, 26, 26},
        {"ImportExportCanvas", w.ImportExportCanvas, 299, 35, 16, 16},
        {"SearchEditField", w.SearchEditField, 150, 5, 55, 22},
        {"SubCategoryPopupArrow", w.SubCategoryPopupArrow, 124, 17, 10, 10},
        {"TextclipButton", w.TextclipButton, -40, 31, 26, 26},
        {"SortByPopupArrow", w.SortByPopupArrow, 379, 17, 10, 10},
        {"SubCategoryPopupCanvas", w.SubCategoryPopupCanvas, 124, 7, 9, 9},
        {"SortByPopupCanvas", w.SortByPopupCanvas, 379, 7, 9, 9},
        {"DropURLProgressWheel", w.DropURLProgressWheel, 192, 35, 16, 16},
        {"ServiceTypePopupArrow", w.ServiceTypePopupArrow, 136, 17, 10, 10},
        {"ServiceTypePopupCanvas", w.ServiceTypePopupCanvas, 136, 7, 9, 9},
        {"DropCanvas", w.DropCanvas, 165, 29, 26, 27},
    };
    // The checks are EXPECT, not ASSERT, so one misplaced control does not hide the others behind
    // it.
    for (const Place& p : places) {
        EXPECT_EQ(p.control.Left(), p.left) << p.name;
        EXPECT_EQ(p.control.Top(), p.top) << p.name;
        EXPECT_EQ(p.control.Width(), p.width) << p.name;
        EXPECT_EQ(p.control.Height(), p.height) << p.name;
    }
}

TEST_F(FloaterDesignTest, StartsEmptyWithTheWheelHiddenAndTheTimersOff) {
    FloaterWindow& w = FloaterWindow_ImplicitInstance();
    EXPECT_EQ(w.ServiceMenu.ListCount(), 0);
    EXPECT_EQ(w.CategoryPopupMenu.ListCount(), 0);
    // An index of -1 means no row is chosen, the only consistent value while the list is empty.
    EXPECT_EQ(w.ServiceMenu.ListIndex(), -1);
    EXPECT_FALSE(w.DropURLProgressWheel.Visible());
    EXPECT_FALSE(w.WindowMoveTimer.enabled());
    // The period is set even though the timer is off, so switching the timer on is enough to run
    // it.
    EXPECT_EQ(w.WindowMoveTimer.period(), 200);
    EXPECT_FALSE(w.SubCatSelectTimer.enabled());
    EXPECT_EQ(w.SubCatSelectTimer.period(), 100);

    w.Show();
    // Nine digits are typed and the ninth is dropped: the field holds at most eight characters.
    QTest::keyClicks(w.SearchEditField.widget(), "123456789");
    EXPECT_EQ(w.SearchEditField.Text(), "12345678");
}

}  // namespace
