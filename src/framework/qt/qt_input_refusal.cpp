#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "framework/input_refusal.h"

namespace fw {

namespace {

bool isUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
            return true;
        // The close box; a window closed by the program's own code passes.
        case QEvent::Close:
            return event.spontaneous();
        default:
            return false;
    }
}

QWindow* windowOf(QObject* target) {
    if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window()->windowHandle();
    return qobject_cast<QWindow*>(target);
}

}  // namespace

struct InputRefusal::Filter : QObject {
    // The modal window in front when the wait began: its input is refused
    // like every other window's.
    QPointer<QWindow> modalAtStart = QGuiApplication::modalWindow();

    bool eventFilter(QObject* target, QEvent* event) override {
        return isUserInput(*event) && !inNewModalWindow(target);
    }

    bool inNewModalWindow(QObject* target) const {
        QWindow* modal = QGuiApplication::modalWindow();
        if (modal == nullptr || modal == modalAtStart) return false;
        // A popup of that window (a combo box's list) belongs to it.
        for (QWindow* window = windowOf(target); window != nullptr;
             window = window->parent(QWindow::IncludeTransients))
            if (window == modal) return true;
        return false;
    }
};

InputRefusal::InputRefusal() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    filter_ = std::make_unique<Filter>();
    QCoreApplication::instance()->installEventFilter(filter_.get());
}

// The filter's own destruction takes it out of the application's filters.
InputRefusal::~InputRefusal() = default;

}  // namespace fw
