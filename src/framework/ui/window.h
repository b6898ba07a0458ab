// The window base class: one class per window, holding its controls as public
// members and its handlers as methods named <Control>_<Event>. What the
// framework did and Qt does not is done here once:
// - Event_Open runs before the first show (and events of the controls are
//   held back until it starts);
// - Left and Top are those of the content area (geometry(), not pos());
// - ShowModal runs its own event loop until the window hides or closes;
// - Return presses only the designed Default button, Escape only a Cancel
//   button (nothing without one);
// - closing ends the instance unless the design keeps the window, which is
//   then only hidden (setKeptOnClose);
// - menu items are handled per window by _<Item>_Action methods;
// - a window the user cannot resize still takes the sizes code gives it
//   (Qt's fixed size would clamp those too);
// - presses that no control takes reach Event_MouseDown.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/timer.h"
#include "framework/ui/control.h"
#include "framework/ui/event.h"

class QMenuBar;
class QMouseEvent;

namespace fw::ui {

class PushButton;
class Window;

// The window's mouse pointer, as the framework's cursors named them.
enum class MouseCursor { StandardPointer, HandOpen };

// Where an implicit instance is held; cleared when its window ends.
struct InstanceSlot {
    Window* window = nullptr;
};

class Window : public QWidget, public Container {
public:
    explicit Window(std::string className);
    ~Window() override;

    const std::string& className() const { return className_; }
    // "Class.member", the label of a handler's error report.
    std::string labelOf(const std::string& member) const { return className_ + "." + member; }

    // Design settings.
    void setTitle(const std::string& title);
    std::string Title() const;
    // Whether getting the implicit instance shows the window (false unless
    // the design says visible).
    void setDesignVisible(bool visible) { designVisible_ = visible; }
    bool designVisible() const { return designVisible_; }
    // A kept window is hidden by its close box and lives on; otherwise a
    // close ends the instance and its accessor makes a fresh one.
    void setKeptOnClose(bool kept) { keptOnClose_ = kept; }
    bool keptOnClose() const { return keptOnClose_; }

    // The content area's position on the screen and its size.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);
    // Whether the user can resize the window (true unless the design fixes
    // its size). When false, the window keeps whatever size code gives it
    // through setWidth, setHeight, setBounds and setMenuBar, and the user
    // cannot change it.
    void setResizable(bool resizable);
    bool Resizable() const { return resizable_; }
    // The designed content size of a window the user cannot resize.
    void setFixedDesignSize(int width, int height) {
        setWidth(width);
        setHeight(height);
        setResizable(false);
    }
    // Every text of the window at this size, unless a control sets its own.
    void setTextPointSize(int points);
    // The same in the designs' unit (Control::setTextSize): the size the
    // designs give a window's texts. The menu bar keeps the system's size.
    void setTextSize(int size);
    int TextSize() const { return textSize_; }

    bool Visible() const { return isVisible(); }
    // Runs Event_Open once, if it has not run yet.
    void open();
    bool isOpened() const { return opened_; }
    void Show();
    void Hide();
    // Close as the close box does: Event_CancelClose, Event_Close, then hide
    // (kept windows) or end the instance. False when it was cancelled.
    bool Close(bool appQuitting = false);
    // Shows the window modally and returns when it hides or closes; timers and
    // sockets keep running meanwhile. Goes through the dialogs seam, so a test
    // script answers it.
    void ShowModal();
    // Through the window-transparency seam: 1 is opaque.
    void setOpacity(double opacity);
    // The pointer over the window's content (controls with a pointer of
    // their own, such as text fields, keep theirs).
    void setMouseCursor(MouseCursor cursor);
    MouseCursor mouseCursor() const { return mouseCursor_; }

    // The designed Default and Cancel buttons (set by PushButton).
    void setDefaultButton(PushButton* button);
    void setCancelButton(PushButton* button);
    PushButton* defaultButton() const { return defaultButton_; }
    PushButton* cancelButton() const { return cancelButton_; }

    // Runs this window's handler for the menu item, if it has one; true when
    // the handler reported it handled.
    bool handleMenuItem(const std::string& itemName);
    bool hasMenuHandler(const std::string& itemName) const;
    // Holds the menu bar above the content area (Linux has none of its own).
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }

    bool madeByAccessor() const { return madeByAccessor_; }

    // Container.
    QWidget* containerWidget() override { return content_; }
    Window& containerWindow() override { return *this; }

    // The window's own events, each run inside the catch-all helper.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual void Event_EnableMenuItems() {}
    // A press in the content area that no control took (a canvas without a
    // MouseDown handler passes its presses on), in content coordinates. As
    // for a canvas, true takes the press and Event_MouseUp follows it.
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }
    virtual void Event_MouseUp(int /*x*/, int /*y*/) {}

    // For implicitInstance(): the slot that holds this window, which it
    // owns from now on.
    void adoptInstanceSlot(InstanceSlot* slot) {
        slot_ = slot;
        madeByAccessor_ = true;
    }

protected:
    // Binds a control's event to a handler method of the window class, under
    // the label "Class.<name>". CX_HANDLE(Control, Event) names both.
    template <class R, class... Args, class C>
    void bind(Event<R(Args...)>& event, const char* handlerName, R (C::*method)(Args...)) {
        C* self = static_cast<C*>(this);
        event.bind(labelOf(handlerName),
                   [self, method](Args... args) -> R { return (self->*method)(args...); });
    }
    // Binds a timer's Action to a handler method under the label
    // "Class.<name>". CX_HANDLE_TIMER(Timer) binds <Timer>_Action.
    template <class C>
    void bindTimer(fw::Timer& timer, const char* handlerName, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        timer.setAction([self, method] { (self->*method)(); }, labelOf(handlerName));
    }
    // Binds the menu item itemName to a method answering whether it handled
    // the item. CX_MENU_HANDLER(Item) binds _<Item>_Action.
    template <class C>
    void addMenuHandler(const std::string& itemName, const char* handlerName, bool (C::*method)()) {
        C* self = static_cast<C*>(this);
        menuHandlers_[itemName] = {labelOf(handlerName),
                                   [self, method] { return (self->*method)(); }};
    }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void runEvent(const char* name, void (Window::*method)());
    void keepWhollyOnScreen();
    void releaseInstance();
    void placeContent();
    int menuBarHeight() const;
    // Resizes (and moves, when given a place) the whole window, the menu bar
    // included, past the fixed size of a window the user cannot resize.
    void resizeByCode(int width, int height);
    void setGeometryByCode(int left, int top, int width, int height);
    void unfixSize();
    void fixSize(int width, int height);
    // The point of the window in content coordinates.
    QPoint contentPoint(const QMouseEvent& event) const;

    std::string className_;
    QWidget* content_;
    QMenuBar* menuBar_ = nullptr;
    PushButton* defaultButton_ = nullptr;
    PushButton* cancelButton_ = nullptr;
    InstanceSlot* slot_ = nullptr;
    bool designVisible_ = false;
    bool keptOnClose_ = false;
    bool opened_ = false;
    bool appQuitting_ = false;
    bool madeByAccessor_ = false;
    bool resizable_ = true;
    bool mousePressTaken_ = false;
    int textSize_ = 0;
    MouseCursor mouseCursor_ = MouseCursor::StandardPointer;
    struct MenuHandler {
        std::string label;
        std::function<bool()> run;
    };
    std::map<std::string, MenuHandler> menuHandlers_;
};

// The window in front: the modal one, else the active one, else the one last
// shown or activated that is still visible; nullptr when none is visible.
Window* frontWindow();
// Every window that exists, hidden ones included, oldest first.
std::vector<Window*> allWindows();
// The quit path: closes every window (hidden ones too) with appQuitting set;
// false when one of them cancelled.
bool closeAllWindows();
// Makes this program the front application: raises and activates its front
// window (the one last shown when none is active).
void bringApplicationToFront();
// For tests between cases: deletes every window that an accessor made and
// runs the deletions that closes left pending. Windows a test made itself are
// its own to delete.
void destroyImplicitInstances();

}  // namespace fw::ui

// Inside a window's constructor: binds Control.Event to Control_Event.
#define CX_HANDLE(ControlName, EventName)                    \
    bind(ControlName.EventName, #ControlName "_" #EventName, \
         &std::remove_reference_t<decltype(*this)>::ControlName##_##EventName)

// Inside a window's constructor: binds the timer's Action to <Timer>_Action.
#define CX_HANDLE_TIMER(TimerName)             \
    bindTimer(TimerName, #TimerName "_Action", \
              &std::remove_reference_t<decltype(*this)>::TimerName##_Action)

// Inside a window's constructor: binds the menu item to _<Item>_Action.
#define CX_MENU_HANDLER(ItemName)                      \
    addMenuHandler(#ItemName, "_" #ItemName "_Action", \
                   &std::remove_reference_t<decltype(*this)>::_##ItemName##_Action)
