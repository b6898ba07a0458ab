// Every window opens wholly on the screen: one placed from a stored position
// (or beside another window) partly off the screen is moved onto it, one
// never placed is centred, and one already on it stays where it was put.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "framework/screen.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

class PlainWindow : public fw::ui::Window {
public:
    PlainWindow() : Window("PlainWindow") {
        setWidth(400);
        setHeight(300);
        setResizable(false);
    }
};

// Where a window put at left, top (never placed when left is -1) must open:
// where it was put, or against the named edge with its other coordinate
// kept, or merely somewhere wholly on the screen.
enum class Opens { AsPut, OnBottomEdge, OnRightEdge, UnderThePanel, Centred, Anywhere };

struct PlaceCase {
    const char* what;
    int left, top;
    Opens opens;
};

class WindowOnScreenTest : public testsupport::WidgetTest,
                           public testing::WithParamInterface<PlaceCase> {
protected:
    // A screen 1000 pixels high with a panel of 25 along its top.
    WindowOnScreenTest() { screen.area = {0, 25, 1280, 975}; }
    PlainWindow window;
};

TEST_P(WindowOnScreenTest, TheWindowOpensWhollyOnTheScreen) {
    const PlaceCase& c = GetParam();
    if (c.left >= -1000) {
        window.setLeft(c.left);
        window.setTop(c.top);
    }
    window.Show();
    const QRect frame = window.frameGeometry();
    EXPECT_GE(frame.left(), 0) << c.what;
    EXPECT_GE(frame.top(), 25) << c.what;
    EXPECT_LE(frame.left() + frame.width(), 1280) << c.what;
    EXPECT_LE(frame.top() + frame.height(), 1000) << c.what;
    EXPECT_EQ(window.Width(), 400) << "moved, never resized";
    EXPECT_EQ(window.Height(), 300);
    switch (c.opens) {
        case Opens::AsPut:
            EXPECT_EQ(window.Left(), c.left);
            EXPECT_EQ(window.Top(), c.top);
            break;
        case Opens::OnBottomEdge:
            EXPECT_EQ(window.Left(), c.left);
            EXPECT_EQ(frame.top() + frame.height(), 1000);
            break;
        case Opens::OnRightEdge:
            EXPECT_EQ(window.Top(), c.top);
            EXPECT_EQ(frame.left() + frame.width(), 1280);
            break;
        case Opens::UnderThePanel:
            EXPECT_EQ(window.Left(), c.left);
            EXPECT_EQ(frame.top(), 25);
            break;
        case Opens::Centred:
            EXPECT_NEAR(frame.center().x(), 640, 1);
            EXPECT_NEAR(frame.center().y(), 25 + 975 / 2, 1);
            break;
        case Opens::Anywhere:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowOnScreenTest,
    testing::Values(PlaceCase{"on the screen", 100, 160, Opens::AsPut},
                    PlaceCase{"below the bottom edge", 100, 900, Opens::OnBottomEdge},
                    PlaceCase{"past the right edge", 1100, 160, Opens::OnRightEdge},
                    PlaceCase{"under the panel", 100, 0, Opens::UnderThePanel},
                    PlaceCase{"left of and above the screen", -300, -50, Opens::Anywhere},
                    PlaceCase{"on a screen no longer there", 3000, 2000, Opens::Anywhere},
                    PlaceCase{"never placed", -2000, -2000, Opens::Centred}));

// A window taller than the screen keeps its title and top-left corner on it.
TEST(WindowOnScreenPlacement, ALargerWindowKeepsItsTopLeftOnTheScreen) {
    const fw::ScreenArea placed =
        fw::placeWhollyOnScreen({500, 500, 1400, 1200}, true, {{0, 25, 1280, 975}});
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 25);
    EXPECT_EQ(placed.width, 1400);
    EXPECT_EQ(placed.height, 1200);
}

// On two screens a window wholly on the second stays there; one across the
// edge goes onto the screen that holds most of it.
TEST(WindowOnScreenPlacement, TheScreenHoldingMostOfTheWindowTakesIt) {
    const std::vector<fw::ScreenArea> screens{{0, 0, 1280, 1000}, {1280, 0, 1920, 1080}};
    const fw::ScreenArea onSecond = fw::placeWhollyOnScreen({2000, 600, 400, 300}, true, screens);
    EXPECT_EQ(onSecond.left, 2000);
    EXPECT_EQ(onSecond.top, 600);
    const fw::ScreenArea across = fw::placeWhollyOnScreen({1200, 900, 400, 300}, true, screens);
    EXPECT_EQ(across.left, 1280);
    EXPECT_EQ(across.top, 780);
}

}  // namespace
