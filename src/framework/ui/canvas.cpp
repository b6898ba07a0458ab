/*
 * Draws a backdrop picture and turns Qt's mouse and drag events into the canvas's own events. They
 * enter through onQtEvent, which passes drags to onDragEvent and handles the mouse itself;
 * returning true eats an event, false lets it go on. pressTaken_ carries the answer of MouseDown
 * from the press to the moves and the release after it.
 */
#include "framework/ui/canvas.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "framework/ui/drag_item_qt.h"
#include "framework/ui/picture_qt.h"
#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

class BackdropWidget final : public QWidget {
public:
    explicit BackdropWidget(QWidget* parent) : QWidget(parent) {}
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        if (image.isNull()) return;
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

}  // namespace

Canvas::Canvas(Container& parent) : Control(parent, new BackdropWidget(parent.containerWidget())) {}

void Canvas::setBackdrop(const Picture& backdrop) {
    backdrop_ = backdrop;
    static_cast<BackdropWidget*>(widget())->image = drawableImage(backdrop);
    widget()->update();
}

void Canvas::AcceptTextDrop() {
    widget()->setAcceptDrops(true);
}

// Eats the event in every case; ignore() is what tells Qt that the drag is refused. Enter and move
// pass the same checks as the drop, but only the drop raises DropObject.
bool Canvas::onDragEvent(QEvent* event) {
    // Qt derives its drag enter and drag move events from QDropEvent, so the cast holds for all
    // three types.
    auto* drag = static_cast<QDropEvent*>(event);
    if (!widget()->acceptDrops() || !widget()->isEnabled() || !eventsLive() ||
        !isTextDrag(drag->mimeData())) {
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    if (event->type() == QEvent::Drop) raise(DropObject, dragItemOf(*drag->mimeData()));
    return true;
}

bool Canvas::onQtEvent(QObject* watched, QEvent* event) {
    if (watched != widget()) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return onDragEvent(event);
        default:
            break;
    }
    // Filters see mouse events of disabled widgets too; the framework gave
    // a disabled control none.
    if (!widget()->isEnabled()) return Control::onQtEvent(watched, event);
    // A canvas without a MouseDown handler leaves the mouse to its window:
    // events it does not eat go on to the content area and the window.
    const bool handlesMouse = MouseDown.isBound();
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (!handlesMouse) return false;
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            pressTaken_ = raise(MouseDown, at.x(), at.y());
            return true;
        }
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (pressTaken_) raise(MouseDrag, at.x(), at.y());
            return handlesMouse || pressTaken_;
        }
        case QEvent::MouseButtonRelease: {
            if (!pressTaken_) return handlesMouse;
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Cleared before MouseUp is raised, so events that arrive while the handler runs, say
            // in a dialog it opens, find the press over.
            pressTaken_ = false;
            raise(MouseUp, at.x(), at.y());
            return true;
        }
        // Qt sends press, release, double click, release. When both presses are taken, the
        // handlers see MouseDown, MouseUp, DoubleClick, MouseDown, MouseUp.
        case QEvent::MouseButtonDblClick: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            raise(DoubleClick, at.x(), at.y());
            // The second press of the double click, as for a single one.
            if (!handlesMouse) return false;
            pressTaken_ = raise(MouseDown, at.x(), at.y());
            return true;
        }
        default:
            return Control::onQtEvent(watched, event);
    }
}

}  // namespace fw::ui
