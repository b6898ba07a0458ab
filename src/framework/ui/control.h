// The common part of every control: a Qt widget placed in a window (or in a
// group box of it), its position in window coordinates as the framework had
// them, and the events every control has. Each control class is a thin helper
// over one Qt widget; the window that holds it binds its events to handlers
// named <Control>_<Event>.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "framework/ui/event.h"

class QEvent;
class QObject;

namespace fw::ui {

class Window;

// Where controls are placed: a window or a group box.
class Container {
public:
    virtual ~Container() = default;
    // The Qt parent of the widgets placed here.
    virtual QWidget* containerWidget() = 0;
    virtual Window& containerWindow() = 0;
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return widget_; }
    Window& window() const { return *window_; }

    // Window coordinates of the control, also inside a group box.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    // The control's own flag, whether or not its window is shown.
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    void setHelpTag(const std::string& text);
    // The size of the control's text in the designs' unit: a point of the
    // 72-dpi screen they were drawn for, one pixel here, so that texts keep
    // their designed proportion to the controls whatever the desktop's font
    // size. 0 is the system's size. A control whose size was never set
    // follows its window's (Window::setTextSize).
    int TextSize() const { return textSize_; }
    void setTextSize(int size);
    void SetFocus();
    // Redraws at once, not at the next paint.
    void Refresh();

    // Enter and leave reach disabled controls too.
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<void()> GotFocus;
    Event<void()> LostFocus;

protected:
    Control(Container& parent, QWidget* widget);

    // Events of a window are held back until its Event_Open starts, so that
    // building the window fires nothing.
    bool eventsLive() const;
    template <class R, class... Args, class... Given>
    R raise(const Event<R(Args...)>& event, Given&&... args) const {
        if (!eventsLive()) return R();
        return event(std::forward<Given>(args)...);
    }

    // Every Qt event of the widget and of the objects passed to watch();
    // returning true eats the event. Overrides call the base for the rest.
    virtual bool onQtEvent(QObject* watched, QEvent* event);
    void watch(QObject* object);
    // The context of every connection a control makes: it goes first when the
    // control is destroyed, so no Qt signal reaches a half-destroyed control.
    QObject* connectionContext() const { return filter_.get(); }

private:
    QPoint offsetInWindow() const;

    Window* window_;
    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> filter_;
    int textSize_ = 0;
};

// The key text of a key press in the framework's form: the typed character,
// or a control character for the keys that have one (Backspace 8, Delete 127,
// the arrows 28 to 31, Return 13, Enter 3, Tab 9, Escape 27). Empty for keys
// with none (Shift alone, function keys).
std::string keyText(const class QKeyEvent& event);
// Whether a key press goes to KeyDown: keys with Control (the Command key's
// stand-in) are menu shortcuts and editing commands, which the framework
// handled before any key filter saw them.
bool reachesKeyDown(const class QKeyEvent& event);

}  // namespace fw::ui
