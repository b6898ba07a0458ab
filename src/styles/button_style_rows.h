// The controls the button-style routine dresses, in the order it dresses
// them: each with the role whose picture it shows, named by the built-in
// base name and by the custom style's file.
#pragma once

#include <vector>

class CanvasButtonClass;
namespace fw::ui {
class Canvas;
}

namespace Styles {

struct ButtonStyleRow {
    // The main window's expand button shows one of two roles.
    enum class Use { Always, WhileMainWindowSmall, WhileMainWindowLarge };

    // A drop box takes the picture as it is; a picture button gets its up
    // picture, backdrop and down picture made from it. One of the two is set;
    // each reaches its window through the window's accessor.
    fw::ui::Canvas& (*dropBox)();
    CanvasButtonClass& (*button)();
    const char* baseName;
    const char* customFile;
    Use use = Use::Always;
};

// Every row, in order. The main window's expand button has two rows, of
// which a run takes the one its Use allows.
const std::vector<ButtonStyleRow>& buttonStyleRows();

// Whether a run takes the row now: the floater in use or the main window
// small gives the expand button its minimize picture.
bool rowApplies(const ButtonStyleRow& row);

}  // namespace Styles
