// The program's picture button: a canvas showing an up or a down picture, of
// which only the drawn (non-white) part answers the mouse. The window that
// holds one forwards the canvas's mouse events to it:
//   bool LockButton_MouseDown(int x, int y) { return LockButton.setButtonDownPict(x, y); }
//   void LockButton_MouseUp(int x, int y) { LockButton.setButtonUpPict(x, y); }
// and handles LockButton.Action, raised by a release over the up picture.
#pragma once

#include "framework/picture.h"
#include "framework/ui/canvas.h"
#include "framework/ui/event.h"

class CanvasButtonClass : public fw::ui::Canvas {
public:
    explicit CanvasButtonClass(fw::ui::Container& parent);

    // Shown while not pressed; a release is tested against it.
    fw::Picture ButtonUpPict;
    // Shown while pressed; a press is tested against it.
    fw::Picture ButtonDownPict;

    // Whether the point, in the button's coordinates, hits a drawn pixel of
    // picture. At a screen depth other than 16 or 32 bits per pixel every
    // point hits; otherwise a point outside the picture, or on a pure white
    // (or transparent) pixel, does not.
    bool pictureButtonPushed(const fw::Picture& picture, int x, int y) const;
    // The press: shows the down picture when the point hits it; returns
    // whether it did.
    bool setButtonDownPict(int x, int y);
    // The release: shows the up picture, and raises Action when the point
    // hits it and lies inside it. (-1, -1) shows the up picture only.
    void setButtonUpPict(int x, int y);

    fw::ui::Event<void()> Action;
};
