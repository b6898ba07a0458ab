// The picture button: only the drawn part of its pictures answers the
// mouse, and Action follows a release over the up picture.
#include "delivery/canvas_button.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// A button style image: white, with a black square at 5..19 in both
// directions.
fw::Picture styleImage(int size = 25) {
    fw::Picture image(size, size);
    image.fillRect(5, 5, 15, 15, fw::kBlack);
    return image;
}

// As the button-style routine builds them: the up picture one pixel larger
// with the image at (1, 1), the down picture with it at (0, 0); white is
// transparent in both.
void applyStyle(CanvasButtonClass& button, int imageSize = 25) {
    const fw::Picture image = styleImage(imageSize);
    button.ButtonUpPict = fw::Picture(imageSize + 1, imageSize + 1);
    // With the default size the square lands on 6..20 here and on 5..19 in the down picture, so a
    // point such as (10, 10) is drawn in both.
    button.ButtonUpPict.drawPicture(image, 1, 1);
    button.ButtonUpPict.setTransparent(true);
    button.ButtonDownPict = fw::Picture(imageSize + 1, imageSize + 1);
    button.ButtonDownPict.drawPicture(image, 0, 0);
    button.ButtonDownPict.setTransparent(true);
    button.setBackdrop(button.ButtonUpPict.copy());
}

class LockWindow : public fw::ui::Window {
public:
    LockWindow() : Window("MainWindow") {
        setBounds(0, 0, 100, 100);
        // 26 by 26 is the size of the pictures applyStyle builds from a 25 pixel image, so a point
        // in the button is the same point in its picture.
        LockButton.setBounds(10, 10, 26, 26);
        CX_HANDLE(LockButton, MouseDown);
        CX_HANDLE(LockButton, MouseUp);
        CX_HANDLE(LockButton, Action);
    }
    // The result says whether the press is taken. A refused press gets no release handler call,
    // which matters because setButtonUpPict raises Action without asking for an earlier press.
    bool LockButton_MouseDown(int x, int y) { return LockButton.setButtonDownPict(x, y); }
    void LockButton_MouseUp(int x, int y) { LockButton.setButtonUpPict(x, y); }
    void LockButton_Action() {
        ++actions;
        // Sampled inside the handler because the order counts: the up picture has to be back
        // before Action is raised.
        upShownAtAction = LockButton.Backdrop().impl() == LockButton.ButtonUpPict.impl();
    }

    // Member initializers run before the constructor's body, so the bounds and handlers set there
    // find a finished button.
    CanvasButtonClass LockButton{*this};
    int actions = 0;
    bool upShownAtAction = false;
};

class CanvasButtonTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        applyStyle(window.LockButton);
        window.Show();
    }
    // Both points are relative to the button's widget, not to the window.
    void click(QPoint press, QPoint release) {
        QWidget* w = window.LockButton.widget();
        QTest::mousePress(w, Qt::LeftButton, {}, press);
        QTest::mouseMove(w, release);
        QTest::mouseRelease(w, Qt::LeftButton, {}, release);
    }
    bool showsDown() const {
        return window.LockButton.Backdrop().impl() == window.LockButton.ButtonDownPict.impl();
    }
    LockWindow window;
};

TEST_F(CanvasButtonTest, HitTestIsTheDrawnPartOfThePicture) {
    const CanvasButtonClass& button = window.LockButton;
    EXPECT_TRUE(button.pictureButtonPushed(button.ButtonDownPict, 10, 10));
    EXPECT_FALSE(button.pictureButtonPushed(button.ButtonDownPict, 2, 2)) << "white";
    EXPECT_FALSE(button.pictureButtonPushed(button.ButtonDownPict, -1, 10));
    // The picture is 26 wide, so 25 is its last column and 26 is already outside.
    EXPECT_FALSE(button.pictureButtonPushed(button.ButtonDownPict, 26, 10)) << "outside";
    fw::Picture nearlyWhite(4, 4);
    nearlyWhite.setPixel(1, 1, {255, 255, 254});
    EXPECT_TRUE(button.pictureButtonPushed(nearlyWhite, 1, 1)) << "only pure white misses";
    fw::Picture seeThrough(4, 4, 0);
    // Only (1, 1) is painted; (2, 2) keeps the transparent fill.
    seeThrough.setPixel(1, 1, fw::kBlack);
    EXPECT_TRUE(button.pictureButtonPushed(seeThrough, 1, 1));
    EXPECT_FALSE(button.pictureButtonPushed(seeThrough, 2, 2)) << "transparent reads as white";
}

TEST_F(CanvasButtonTest, ClickOnTheDrawnPartRaisesActionWithTheUpPictureShown) {
    // (10, 10) lies in the down picture's square and (12, 12) in the up picture's, so both halves
    // of the click count.
    click({10, 10}, {12, 12});
    EXPECT_EQ(window.actions, 1);
    EXPECT_TRUE(window.upShownAtAction);
}

TEST_F(CanvasButtonTest, PressOnWhiteIsRefusedEvenWhenTheReleaseLandsOnTheDrawing) {
    EXPECT_FALSE(window.LockButton.setButtonDownPict(2, 2));
    // The release point alone would raise Action if it reached setButtonUpPict, so a count of 0
    // shows that the refused press kept it away.
    click({2, 2}, {10, 10});
    EXPECT_EQ(window.actions, 0);
    EXPECT_FALSE(showsDown());
}

TEST_F(CanvasButtonTest, PressShowsDownAndDraggingOutEndsWithoutAction) {
    QWidget* w = window.LockButton.widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(showsDown());
    // (60, 60) is far beyond the 26 pixel button. The release still brings the up picture back,
    // but a point outside it raises no Action.
    QTest::mouseMove(w, QPoint(60, 60));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_FALSE(showsDown());
    EXPECT_EQ(window.actions, 0);
}

TEST_F(CanvasButtonTest, StylePicturesLeaveTheirWhiteEdgesDead) {
    // The up picture's left column and top row are white: a release there
    // never counts. The down picture's right column and bottom row are
    // white: a press there is never taken.
    click({10, 10}, {0, 12});
    click({10, 10}, {12, 0});
    EXPECT_EQ(window.actions, 0);
    // The 25 pixel image drawn at (0, 0) covers 0..24, so column 25 and row 25 keep their white.
    EXPECT_FALSE(window.LockButton.setButtonDownPict(25, 10));
    EXPECT_FALSE(window.LockButton.setButtonDownPict(10, 25));
    // A release exactly on the width or the height.
    screen.bitsPerPixel = 8;
    // At depth 8 the pixels are not looked at, so only the bounds can refuse these points: 26 is
    // one past the last index, 25.
    window.LockButton.setButtonUpPict(26, 10);
    window.LockButton.setButtonUpPict(10, 26);
    EXPECT_EQ(window.actions, 0);
}

TEST_F(CanvasButtonTest, ButtonLargerThanItsPictureRefusesItsLastColumn) {
    window.LockButton.setBounds(10, 10, 27, 27);
    // Blackens the picture's last column and row so that white cannot be the reason for a refusal
    // below. (26, 5) is inside the 27 pixel button yet outside the 26 pixel picture.
    for (int i = 0; i < 26; ++i) {
        window.LockButton.ButtonDownPict.setPixel(25, i, fw::kBlack);
        window.LockButton.ButtonDownPict.setPixel(i, 25, fw::kBlack);
    }
    EXPECT_TRUE(window.LockButton.setButtonDownPict(25, 25));
    EXPECT_FALSE(window.LockButton.setButtonDownPict(26, 5));
    EXPECT_FALSE(window.LockButton.setButtonDownPict(5, 26));
}

TEST_F(CanvasButtonTest, ScreenDepthDecidesWhetherPixelsAreLookedAt) {
    const struct {
        int depth;
        bool pressOnWhiteTaken;
    } cases[] = {{8, true}, {24, true}, {15, true}, {16, false}, {32, false}};
    // At depth 16 the press and the release at (2, 2) miss the square, and only the release at
    // (10, 10) counts, giving 1. At depth 8 both releases count, giving 2.
    for (const auto& c : cases) {
        screen.bitsPerPixel = c.depth;
        window.actions = 0;
        EXPECT_EQ(window.LockButton.setButtonDownPict(2, 2), c.pressOnWhiteTaken) << c.depth;
        window.LockButton.setButtonUpPict(2, 2);
        EXPECT_EQ(window.actions, c.pressOnWhiteTaken ? 1 : 0) << c.depth;
        window.LockButton.setButtonUpPict(10, 10);
        EXPECT_EQ(window.actions, c.pressOnWhiteTaken ? 2 : 1) << "drawn part, depth " << c.depth;
    }
}

TEST_F(CanvasButtonTest, OutsidePointShowsTheUpPictureWithoutAction) {
    window.LockButton.setButtonDownPict(10, 10);
    // Putting the up picture back does not depend on the hit test; only Action does.
    window.LockButton.setButtonUpPict(-1, -1);
    EXPECT_FALSE(showsDown());
    EXPECT_EQ(window.actions, 0);
}

TEST_F(CanvasButtonTest, ButtonWithoutPicturesNeitherFailsNorActs) {
    window.LockButton.ButtonUpPict = fw::Picture();
    window.LockButton.ButtonDownPict = fw::Picture();
    // 32 takes the path that reads pixels and 8 the one that checks bounds alone; neither may find
    // a point in an empty picture.
    for (int depth : {32, 8}) {
        screen.bitsPerPixel = depth;
        click({10, 10}, {10, 10});
        window.LockButton.setButtonUpPict(0, 0);
    }
    EXPECT_EQ(window.actions, 0);
}

}  // namespace
