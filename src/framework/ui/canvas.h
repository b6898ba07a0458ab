// A canvas: a rectangle that draws its backdrop picture and hands the mouse
// to its window. As the framework had it, MouseDown answers whether the
// canvas takes the press: MouseDrag and MouseUp follow only a press it took.
// Coordinates are the canvas's own, from its top-left corner. A canvas with
// no MouseDown handler bound lets the mouse through to its window
// (Window::Event_MouseDown).
#pragma once

#include <QWidget>

#include "framework/picture.h"
#include "framework/ui/control.h"

namespace fw::ui {

class Canvas : public Control {
public:
    explicit Canvas(Container& parent);

    const Picture& Backdrop() const { return backdrop_; }
    // Shown at the next paint; Refresh() paints at once.
    void setBackdrop(const Picture& backdrop);

    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> DoubleClick;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    Picture backdrop_;
    bool pressTaken_ = false;
};

}  // namespace fw::ui
