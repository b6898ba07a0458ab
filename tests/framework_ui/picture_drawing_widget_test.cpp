// A canvas draws its backdrop and an image well its image; a transparent
// picture leaves its white out, so the window shows through there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "framework/picture.h"
#include "framework/ui/canvas.h"
#include "framework/ui/image_well.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

const QColor kWindowColour(0, 128, 0);

class PictureWindow : public fw::ui::Window {
public:
    PictureWindow() : Window("PictureWindow") {
        setBounds(0, 0, 120, 60);
        QPalette green = palette();
        green.setColor(QPalette::Window, kWindowColour);
        setPalette(green);
        setAutoFillBackground(true);
        Logo.setBounds(10, 10, 20, 20);
        Icon.setBounds(50, 10, 20, 20);
    }
    fw::ui::Canvas Logo{*this};
    fw::ui::ImageWell Icon{*this};
};

// White, with a black square in its middle.
fw::Picture squareOnWhite(bool transparent) {
    fw::Picture picture(20, 20);
    picture.fillRect(5, 5, 10, 10, fw::kBlack);
    picture.setTransparent(transparent);
    return picture;
}

using PictureDrawingTest = testsupport::WidgetTest;

TEST_F(PictureDrawingTest, TransparentPicturesLeaveTheirWhiteOut) {
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        PictureWindow window;
        window.Logo.setBackdrop(squareOnWhite(transparent));
        window.Icon.setImage(squareOnWhite(transparent));
        window.Show();
        const QImage shown = window.grab().toImage();
        const QColor margin = transparent ? kWindowColour : QColor(Qt::white);
        // The canvas at (10, 10), the well's picture centred in its 20 x 20.
        for (const QPoint origin : {QPoint(10, 10), QPoint(50, 10)}) {
            EXPECT_EQ(shown.pixelColor(origin + QPoint(1, 1)), margin);
            EXPECT_EQ(shown.pixelColor(origin + QPoint(10, 10)), QColor(Qt::black));
        }
    }
}

}  // namespace
