// A window's backdrop is drawn behind its controls, repeated over its
// content area, and goes again when cleared.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/picture.h"
#include "framework/ui/label.h"
#include "framework/ui/window.h"
#include "framework/ui/window_backdrop.h"
#include "support/widget_fixture.h"

namespace {

// Puts a two-coloured tile behind a window with one label, grabs the window as an image and
// compares single pixels. The tile is then replaced by a null picture and the window grabbed again
// to see that the pattern is gone.
class SkinnedWindow : public fw::ui::Window {
public:
    SkinnedWindow() : Window("SkinnedWindow") {
        setBounds(0, 0, 100, 60);
        Caption.setBounds(40, 20, 50, 20);
    }
    fw::ui::Label Caption{*this, "Name"};
};

using WindowBackdropTest = testsupport::WidgetTest;

TEST_F(WindowBackdropTest, TheBackdropIsTiledBehindTheControlsAndCleared) {
    SkinnedWindow window;
    const fw::Color red{200, 0, 0};
    const fw::Color blue{0, 0, 200};
    fw::Picture tile(30, 30);
    tile.fillRect(0, 0, 30, 30, red);
    // Blue fills only the tile's top left 10 by 10 pixels, so a pixel's colour tells which part of
    // the tile covers it.
    tile.fillRect(0, 0, 10, 10, blue);
    fw::ui::setWindowBackdrop(window, tile);
    window.Show();
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 200));
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(200, 0, 0));
    // Tiles repeat every 30 pixels: 35, 35 is 5, 5 in the next tile, hence blue.
    EXPECT_EQ(shown.pixelColor(35, 35), QColor(0, 0, 200)) << "repeated";
    // The point lies inside the label; in its tile it is 2, 22, below the blue corner, hence red.
    EXPECT_EQ(shown.pixelColor(62, 22), QColor(200, 0, 0)) << "behind the label";
    EXPECT_EQ(fw::ui::windowBackdrop(window).impl(), tile.impl());

    fw::ui::setWindowBackdrop(window, fw::Picture());
    EXPECT_TRUE(fw::ui::windowBackdrop(window).isNull());
    const QImage plain = window.grab().toImage();
    // These two points differed under the tile.
    EXPECT_EQ(plain.pixelColor(5, 5), plain.pixelColor(20, 20)) << "the system's background";
    EXPECT_NE(plain.pixelColor(5, 5), QColor(0, 0, 200));
}

}  // namespace
