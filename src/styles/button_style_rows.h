// The controls the button-style routine dresses, in the order it dresses
// them: each with the role whose picture it shows, named by the built-in
// base name and by the custom style's file.
#pragma once

#include <vector>

#include "framework/picture.h"

namespace fw::ui {
class Canvas;
class PopupMenu;
}  // namespace fw::ui

namespace Styles {

// What the routine sets on a picture button: its up picture, the backdrop
// of its canvas and its down picture, in that order.
struct PictureButtonParts {
    fw::Picture& upPicture;
    fw::ui::Canvas& canvas;
    fw::Picture& downPicture;
};

struct ButtonStyleRow {
    // The main window's expand button shows one of two roles.
    enum class Use { Always, WhileMainWindowSmall, WhileMainWindowLarge };

    // A drop box takes the picture as it is; a picture button gets its up
    // picture, backdrop and down picture made from it. One of the two is set;
    // each reaches its window through the window's accessor.
    fw::ui::Canvas& (*dropBox)();
    PictureButtonParts (*button)();
    const char* baseName;
    const char* customFile;
    Use use = Use::Always;
};

// The rows name every window, and a custom style is picked in the
// preferences window: both are known only above the windows' folders, so
// the program installs them once before the first run of the routine.
struct ButtonStyleWindows {
    // Every row, in order. The main window's expand button has two rows, of
    // which a run takes the one its Use allows.
    const std::vector<ButtonStyleRow>& (*rows)() = nullptr;
    // The preferences window's button-style menu; reached only when the
    // chosen style is not a built-in one.
    fw::ui::PopupMenu& (*styleMenu)() = nullptr;
};

void setButtonStyleWindows(const ButtonStyleWindows& windows);
// The installed windows; both empty until the program installs them.
const ButtonStyleWindows& buttonStyleWindows();

// Whether a run takes the row now: the floater in use or the main window
// small gives the expand button its minimize picture.
bool rowApplies(const ButtonStyleRow& row);

}  // namespace Styles
