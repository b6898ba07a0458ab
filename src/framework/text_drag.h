// Dragging a text out of a window: the drag item of the delivery buttons,
// with the button's rectangle and no picture. Tests install a recorder.
#pragma once

#include <string>

namespace fw::ui {
class Window;
}

namespace fw {

struct DragRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TextDrag {
public:
    virtual ~TextDrag() = default;
    // Starts a drag of text from window, over rect (window coordinates), and
    // returns when it ends.
    virtual void drag(fw::ui::Window& window, const DragRect& rect, const std::string& text) = 0;
};

// The system's drag and drop unless a test installed another.
TextDrag& textDrag();
// Installs replacement (not owned; nullptr restores the system's) and
// returns the previous one.
TextDrag* setTextDrag(TextDrag* replacement);

}  // namespace fw
