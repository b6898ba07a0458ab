/*
 * Ties one Qt widget to its window: an event filter turns the widget's enter, leave and focus
 * events into the control's own events, and geometry is translated between Qt's parent-relative
 * positions and window coordinates. Derived classes reach the same filter through watch() and use
 * it as the context of their connections, so its lifetime bounds what can still call into the
 * control. The key helpers at the end decide what text a key press hands to KeyDown.
 */
#include "framework/ui/control.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>

#include "framework/ui/qt_text.h"
#include "framework/ui/window.h"

namespace fw::ui {
namespace {

class ControlFilter final : public QObject {
public:
    explicit ControlFilter(std::function<bool(QObject*, QEvent*)> onEvent)
        : onEvent_(std::move(onEvent)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return onEvent_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> onEvent_;
};

}  // namespace

Control::Control(Container& parent, QWidget* widget)
    : window_(&parent.containerWindow()), widget_(widget) {
    filter_ = std::make_unique<ControlFilter>(
        [this](QObject* watched, QEvent* event) { return onQtEvent(watched, event); });
    widget->installEventFilter(filter_.get());
    // Qt leaves a child added to an already visible parent hidden until it is shown; under a
    // hidden parent the child appears together with it.
    if (parent.containerWidget()->isVisible()) widget->show();
}

Control::~Control() {
    // The filter goes first and takes its event filtering and connections with it, so deleting the
    // widget calls nothing here. The QPointer is null when a Qt parent has already deleted the
    // widget, and the delete then does nothing.
    filter_.reset();
    delete widget_.data();
}

bool Control::eventsLive() const {
    return window_->isOpened();
}

void Control::watch(QObject* object) {
    object->installEventFilter(filter_.get());
}

bool Control::onQtEvent(QObject* watched, QEvent* event) {
    // Objects given to watch() arrive here too; without this test a viewport's Enter would raise
    // MouseEnter a second time.
    if (watched != widget_) return false;
    switch (event->type()) {
        case QEvent::Enter:
            raise(MouseEnter);
            break;
        case QEvent::Leave:
            raise(MouseExit);
            break;
        case QEvent::FocusIn:
            raise(GotFocus);
            break;
        case QEvent::FocusOut:
            raise(LostFocus);
            break;
        default:
            break;
    }
    return false;
}

QPoint Control::offsetInWindow() const {
    QWidget* parent = widget_->parentWidget();
    QWidget* content = window_->containerWidget();
    if (parent == nullptr || parent == content) return {};
    // A group box at 20, 30 in the window gives that offset, so a child at Qt x 5 has Left 25, and
    // setLeft(25) puts it at x 5 again.
    return parent->mapTo(content, QPoint(0, 0));
}

int Control::Left() const {
    return widget_->x() + offsetInWindow().x();
}
int Control::Top() const {
    return widget_->y() + offsetInWindow().y();
}
int Control::Width() const {
    return widget_->width();
}
int Control::Height() const {
    return widget_->height();
}

void Control::setLeft(int left) {
    widget_->move(left - offsetInWindow().x(), widget_->y());
}
void Control::setTop(int top) {
    widget_->move(widget_->x(), top - offsetInWindow().y());
}
void Control::setWidth(int width) {
    widget_->resize(width, widget_->height());
}
void Control::setHeight(int height) {
    widget_->resize(widget_->width(), height);
}

void Control::setBounds(int left, int top, int width, int height) {
    const QPoint offset = offsetInWindow();
    widget_->setGeometry(left - offset.x(), top - offset.y(), width, height);
}

bool Control::Visible() const {
    return !widget_->isHidden();
}
void Control::setVisible(bool visible) {
    widget_->setVisible(visible);
}
bool Control::Enabled() const {
    return widget_->isEnabled();
}
void Control::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}
void Control::setHelpTag(const std::string& text) {
    widget_->setToolTip(toQtLines(text));
}
void Control::setTextSize(int size) {
    textSize_ = size;
    QFont text = widget_->font();
    if (size > 0) {
        text.setPixelSize(size);
    } else {
        const QFont system = QApplication::font();
        // A font sized in pixels reports a point size of -1, so the system size is copied in
        // whichever unit it was set.
        if (system.pointSizeF() > 0) {
            text.setPointSizeF(system.pointSizeF());
        } else {
            text.setPixelSize(system.pixelSize());
        }
    }
    widget_->setFont(text);
}

void Control::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}
void Control::Refresh() {
    widget_->repaint();
}

std::string keyText(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return "\x08";
        case Qt::Key_Delete:
            return "\x7f";
        case Qt::Key_Left:
            return "\x1c";
        case Qt::Key_Right:
            return "\x1d";
        case Qt::Key_Up:
            return "\x1e";
        case Qt::Key_Down:
            return "\x1f";
        case Qt::Key_Return:
            return "\r";
        case Qt::Key_Enter:
            return "\x03";
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return "\t";
        case Qt::Key_Escape:
            return "\x1b";
        case Qt::Key_Home:
            return "\x01";
        case Qt::Key_End:
            return "\x04";
        case Qt::Key_PageUp:
            return "\x0b";
        case Qt::Key_PageDown:
            return "\x0c";
        default:
            return fromQt(event.text());
    }
}

bool reachesKeyDown(const QKeyEvent& event) {
    return !(event.modifiers() & Qt::ControlModifier) && !keyText(event).empty();
}

}  // namespace fw::ui
