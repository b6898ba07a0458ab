/*
 * Implements a button whose clickable shape is the drawn part of its picture. A press is tested
 * against the down picture and a release against the up picture, both through the same pixel test,
 * and only a release can raise Action.
 */
#include "delivery/canvas_button.h"

#include "framework/screen.h"

CanvasButtonClass::CanvasButtonClass(fw::ui::Container& parent) : Canvas(parent) {
    // Keeps a click on the button from taking the keyboard focus away from another control.
    widget()->setFocusPolicy(Qt::NoFocus);
}

bool CanvasButtonClass::pictureButtonPushed(const fw::Picture& picture, int x, int y) const {
    const int depth = fw::screenDepth();
    // This answer comes before the bounds test, so a point outside the picture counts as a hit
    // too.
    if (depth != 16 && depth != 32) return true;
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return false;
    // Drawn afresh each time onto white, at the screen's depth, so that the
    // picture's transparent parts read as white.
    fw::Picture offscreen(picture.width(), picture.height(), depth);
    // Without an offscreen picture there is no pixel to test, so the point counts as a hit and the
    // button still works.
    if (offscreen.isNull()) return true;
    offscreen.drawPicture(picture, 0, 0);
    return offscreen.pixel(x, y) != fw::kWhite;
}

bool CanvasButtonClass::setButtonDownPict(int x, int y) {
    const bool hit = pictureButtonPushed(ButtonDownPict, x, y);
    if (hit) {
        setBackdrop(ButtonDownPict);
        Refresh();
    }
    return hit;
}

void CanvasButtonClass::setButtonUpPict(int x, int y) {
    setBackdrop(ButtonUpPict);
    Refresh();
    // Tested separately because pictureButtonPushed can answer true for a point outside, such as
    // (-1, -1) at a depth of 24.
    const bool inside = x >= 0 && y >= 0 && x < ButtonUpPict.width() && y < ButtonUpPict.height();
    if (pictureButtonPushed(ButtonUpPict, x, y) && inside) raise(Action);
}
