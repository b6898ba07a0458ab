// A canvas: a rectangle that draws its backdrop picture and hands the mouse
// to its window. As the framework had it, MouseDown answers whether the
// canvas takes the press: MouseDrag and MouseUp follow only a press it took.
// Coordinates are the canvas's own, from its top-left corner. A canvas with
// no MouseDown handler bound lets the mouse through to its window
// (Window::Event_MouseDown). Once AcceptTextDrop has run, the canvas takes
// drops of text and of links (text/plain, text/uri-list) and hands each to
// DropObject; a drag of anything else is refused.
#pragma once

#include <QWidget>

#include "framework/picture.h"
#include "framework/ui/control.h"
#include "framework/ui/drag_item.h"

namespace fw::ui {

class Canvas : public Control {
public:
    explicit Canvas(Container& parent);

    const Picture& Backdrop() const { return backdrop_; }
    // Shown at the next paint; Refresh() paints at once.
    void setBackdrop(const Picture& backdrop);
    // From now on the canvas takes dropped texts and links.
    void AcceptTextDrop();

    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> DoubleClick;
    Event<void(const DragItem& obj)> DropObject;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    bool onDragEvent(QEvent* event);

    Picture backdrop_;
    bool pressTaken_ = false;
};

}  // namespace fw::ui
