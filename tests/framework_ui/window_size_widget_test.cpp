// A window the user cannot resize still takes every size code gives it, and
// stays fixed at that size; a menu bar adds its height above the content.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "framework/ui/menu.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Resizes a window that the user cannot resize and checks that its Qt size limits follow, first
// without and then with a menu bar. Width and Height speak of the content, while Qt's own size
// includes the bar, so the tests compare both. fixedAt holds the check the tests share.
class StripWindow : public fw::ui::Window {
public:
    StripWindow() : Window("StripWindow") {
        setWidth(395);
        setHeight(64);
        setResizable(false);
    }
};

// Qt keeps a window fixed when its minimum and maximum are equal, so both are compared as well as
// the present size.
bool fixedAt(const QWidget& window, int width, int height) {
    const QSize size(width, height);
    return window.size() == size && window.minimumSize() == size && window.maximumSize() == size;
}

class WindowSizeTest : public testsupport::WidgetTest {
protected:
    StripWindow window;
};

TEST_F(WindowSizeTest, CodeResizesAFixedWindowHiddenOrShown) {
    EXPECT_FALSE(window.Resizable());
    EXPECT_TRUE(fixedAt(window, 395, 64));

    window.setHeight(60);
    EXPECT_EQ(window.Height(), 60);
    EXPECT_TRUE(fixedAt(window, 395, 60));

    window.Show();
    window.setWidth(856);
    EXPECT_EQ(window.Width(), 856);
    EXPECT_TRUE(fixedAt(window, 856, 60));

    window.setBounds(40, 50, 300, 120);
    EXPECT_EQ(window.Left(), 40);
    EXPECT_EQ(window.Top(), 50);
    EXPECT_TRUE(fixedAt(window, 300, 120));
    EXPECT_EQ(window.containerWidget()->size(), QSize(300, 120));
}

TEST_F(WindowSizeTest, AMenuBarGrowsAFixedWindowAndKeepsItsContentSize) {
    fw::ui::MenuBar bar;
    bar.addMenu("FileMenu", "&File").addItem("FileQuit", "&Quit");
    bar.installIn(window);
    window.Show();
    // Read after Show, when the layout is done, and not written as a number because it depends on
    // the font and style.
    const int barHeight = window.menuBar()->height();
    ASSERT_GT(barHeight, 0);
    EXPECT_EQ(window.Height(), 64);
    EXPECT_TRUE(fixedAt(window, 395, 64 + barHeight));
    EXPECT_EQ(window.containerWidget()->geometry(), QRect(0, barHeight, 395, 64));

    // The new height is the content's, so the whole window becomes 60 plus the bar.
    window.setHeight(60);
    EXPECT_EQ(window.Height(), 60);
    EXPECT_TRUE(fixedAt(window, 395, 60 + barHeight));
}

TEST_F(WindowSizeTest, AResizableWindowHasNoLimits) {
    window.setResizable(true);
    // These are Qt's defaults for a widget without limits, so nothing of the fixed 395 by 64
    // remains.
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window.resize(500, 300);  // as the user's drag would
    EXPECT_EQ(window.size(), QSize(500, 300));

    window.setResizable(false);
    EXPECT_TRUE(fixedAt(window, 500, 300)) << "fixed at the size it has";
}

}  // namespace
