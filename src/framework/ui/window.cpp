/*
 * Carries a top-level window through opening, placing, resizing and closing, and picks the front
 * window. Qt's event overrides lead into the virtual Event_ handlers through runHandler; the move,
 * resize, enter, leave, activation and press handlers wait until open() has set opened_. Sizes set
 * by code pass through resizeByCode or setGeometryByCode, which lift a fixed size for the change,
 * while placeContent divides the window between menu bar and content. The registry and lastFront
 * hold plain pointers, so the destructor takes the window out of both.
 */
#include "framework/ui/window.h"

#include <QFont>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "framework/dialogs.h"
#include "framework/screen.h"
#include "framework/ui/menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/window_opacity.h"

namespace fw::ui {
namespace {

// Live windows in order of construction, which allWindows() and frontWindow() rely on.
std::vector<Window*>& registry() {
    static std::vector<Window*> windows;
    return windows;
}

// The window last shown or activated, for frontWindow() when Qt knows no
// active window (hidden programs, the offscreen platform).
Window* lastFront = nullptr;

}  // namespace

Window::Window(std::string className)
    : QWidget(nullptr, Qt::Window), className_(std::move(className)), content_(new QWidget(this)) {
    registry().push_back(this);
    placeContent();
    if (MenuBar* bar = applicationMenuBar()) bar->reachFrom(*this);
}

Window::~Window() {
    // Two pointers would otherwise lead to a dead object: the accessor's slot, and lastFront,
    // which frontWindow() dereferences.
    releaseInstance();
    if (lastFront == this) lastFront = nullptr;
    auto& windows = registry();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void Window::setTitle(const std::string& title) {
    setWindowTitle(toQt(title));
}
std::string Window::Title() const {
    return fromQt(windowTitle());
}

int Window::Left() const {
    return geometry().x();
}
int Window::Top() const {
    return geometry().y();
}
int Window::Width() const {
    return width();
}
int Window::Height() const {
    // height() counts the menu bar, so it comes off here and goes back on in setHeight and
    // setBounds: 325 pixels with a 25-pixel bar read as 300.
    return height() - menuBarHeight();
}

void Window::setLeft(int left) {
    setGeometry(left, Top(), width(), height());
}
void Window::setTop(int top) {
    setGeometry(Left(), top, width(), height());
}
void Window::setWidth(int width) {
    resizeByCode(width, height());
}
void Window::setHeight(int height) {
    resizeByCode(width(), height + menuBarHeight());
}
void Window::setBounds(int left, int top, int width, int height) {
    setGeometryByCode(left, top, width, height + menuBarHeight());
}

void Window::setResizable(bool resizable) {
    if (resizable == resizable_) return;
    resizable_ = resizable;
    if (resizable) {
        unfixSize();
    } else {
        fixSize(width(), height());
    }
}

// Qt clamps every resize, code's too, to the minimum and maximum sizes. A
// window the user cannot resize has both at its size; they follow each
// resize by code.
void Window::unfixSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Window::fixSize(int width, int height) {
    // Negative sizes become 0 before they reach Qt's limits: (-5, 40) fixes the window at 0 by 40.
    const QSize size = QSize(width, height).expandedTo(QSize(0, 0));
    setMinimumSize(size);
    setMaximumSize(size);
}

void Window::resizeByCode(int width, int height) {
    if (resizable_) {
        resize(width, height);
        return;
    }
    // The limits still hold the old size here; resizing before lifting them would leave the window
    // as it was, and without the last step the user could resize it.
    unfixSize();
    resize(width, height);
    fixSize(width, height);
}

void Window::setGeometryByCode(int left, int top, int width, int height) {
    if (resizable_) {
        setGeometry(left, top, width, height);
        return;
    }
    unfixSize();
    setGeometry(left, top, width, height);
    fixSize(width, height);
}

int Window::menuBarHeight() const {
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

void Window::runEvent(const char* name, void (Window::*method)()) {
    runHandler(labelOf(name), [&] { (this->*method)(); });
}

void Window::open() {
    if (opened_) return;
    // Set before the handler runs: a Show() inside Event_Open comes back here and must not start
    // it again.
    opened_ = true;
    runEvent("Event_Open", &Window::Event_Open);
}

void Window::Show() {
    open();
    show();
    raise();
    lastFront = this;
}

void Window::Hide() {
    hide();
}

bool Window::Close(bool appQuitting) {
    // close() takes no argument, so the flag carries the reason to closeEvent; it is cleared
    // afterwards so that a later click on the close box does not count as quitting.
    appQuitting_ = appQuitting;
    const bool closed = close();
    appQuitting_ = false;
    return closed;
}

void Window::ShowModal() {
    open();
    dialogs().runModal(*this);
}

void Window::setOpacity(double opacity) {
    ui::windowOpacity().setOpacity(*this, opacity);
}

void Window::setDefaultButton(PushButton* button) {
    defaultButton_ = button;
}
void Window::setCancelButton(PushButton* button) {
    cancelButton_ = button;
}

bool Window::hasMenuHandler(const std::string& itemName) const {
    return menuHandlers_.count(itemName) != 0;
}

bool Window::handleMenuItem(const std::string& itemName) {
    const auto it = menuHandlers_.find(itemName);
    if (it == menuHandlers_.end()) return false;
    const MenuHandler handler = it->second;
    return runHandler(handler.label, [&] { return handler.run(); });
}

void Window::setMenuBar(QMenuBar* bar) {
    // Without this return, setting the same bar again would delete it and then go on using it.
    if (menuBar_ == bar) return;
    // Read while menuBar_ is still the old bar, because Height() subtracts that bar's height. With
    // 300 pixels of content, going from no bar to a 25-pixel one makes the window 325 high.
    const int contentHeight = Height();
    delete menuBar_;
    menuBar_ = bar;
    if (bar) bar->setParent(this);
    // The content keeps its size; the window grows by the bar.
    resizeByCode(width(), contentHeight + menuBarHeight());
    // Needed even after the resize: with an unchanged size, or a hidden window, no resize event
    // comes now to lay out the bar.
    placeContent();
    if (bar && isVisible()) bar->show();
}

void Window::placeContent() {
    const int barHeight = menuBarHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), barHeight);
    content_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
}

void Window::releaseInstance() {
    // The slot is emptied only if it still names this window; another instance held there stays.
    // closeEvent and the destructor both come here, and the second call finds slot_ null.
    if (slot_ && slot_->window == this) slot_->window = nullptr;
    slot_ = nullptr;
}

// Before the window system shows it: a window placed from a stored
// position (or from another window's) that would stand partly off every
// screen is moved onto one, and one never placed is centred on the main one.
void Window::keepWhollyOnScreen() {
    const QRect frame = frameGeometry();
    const QRect content = geometry();
    const ScreenArea placed =
        placeWhollyOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                            testAttribute(Qt::WA_Moved), fw::screen().availableAreas());
    if (placed.left == frame.x() && placed.top == frame.y()) return;
    // The shift worked out for the frame is applied to the content: a frame at x = -8 moved to 0
    // takes content at 0 to 8. The height passed on already includes the menu bar.
    setGeometryByCode(content.x() + placed.left - frame.x(), content.y() + placed.top - frame.y(),
                      content.width(), content.height());
}

void Window::showEvent(QShowEvent* event) {
    // Also for a show that did not come through Show(); its Event_Open may
    // place the window first.
    open();
    // Spontaneous shows come from the window system, as when a minimised window is restored, and
    // leave the position alone.
    if (!event->spontaneous()) keepWhollyOnScreen();
    lastFront = this;
    QWidget::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
    const bool quitting = appQuitting_;
    // True from Event_CancelClose keeps the window open: close() then returns false, and
    // Event_Close has not run.
    if (runHandler(labelOf("Event_CancelClose"), [&] { return Event_CancelClose(quitting); })) {
        event->ignore();
        return;
    }
    runEvent("Event_Close", &Window::Event_Close);
    event->accept();
    if (keptOnClose_) return;
    // The instance ends now; the object goes when the current event is done,
    // since a handler of this window may be on the stack.
    releaseInstance();
    deleteLater();
}

void Window::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window only when the focused control did not take them.
    PushButton* target = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) target = defaultButton_;
    if (event->key() == Qt::Key_Escape) target = cancelButton_;
    if (target == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A hidden or disabled button still uses up the key, without being pushed.
    if (target->Visible() && target->Enabled()) target->Push();
}

void Window::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (opened_) runEvent("Event_Moved", &Window::Event_Moved);
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
    if (opened_) runEvent("Event_Resized", &Window::Event_Resized);
}

void Window::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (opened_) runEvent("Event_MouseEnter", &Window::Event_MouseEnter);
}

void Window::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (opened_) runEvent("Event_MouseExit", &Window::Event_MouseExit);
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !opened_) return;
    if (isActiveWindow()) {
        lastFront = this;
        runEvent("Event_Activate", &Window::Event_Activate);
    } else {
        runEvent("Event_Deactivate", &Window::Event_Deactivate);
    }
}

QPoint Window::contentPoint(const QMouseEvent& event) const {
    return content_->mapFrom(this, event.position().toPoint());
}

void Window::mousePressEvent(QMouseEvent* event) {
    // Presses reach the window when no control took them (a double click's
    // second press comes here through mouseDoubleClickEvent).
    const QPoint at = contentPoint(*event);
    if (!opened_ || !content_->rect().contains(at)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    mousePressTaken_ =
        runHandler(labelOf("Event_MouseDown"), [&] { return Event_MouseDown(at.x(), at.y()); });
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
    if (!mousePressTaken_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the handler, so one taken press gives at most one Event_MouseUp.
    mousePressTaken_ = false;
    event->accept();
    const QPoint at = contentPoint(*event);
    runHandler(labelOf("Event_MouseUp"), [&] { Event_MouseUp(at.x(), at.y()); });
}

Window* frontWindow() {
    // A modal or active widget that is no Window, such as a plain Qt dialog, makes the cast null,
    // and the search goes on.
    if (auto* modal = dynamic_cast<Window*>(QApplication::activeModalWidget())) return modal;
    if (auto* active = dynamic_cast<Window*>(QApplication::activeWindow())) return active;
    if (lastFront && lastFront->isVisible()) return lastFront;
    Window* found = nullptr;
    for (Window* window : registry()) {
        if (window->isVisible()) found = window;
    }
    return found;
}

std::vector<Window*> allWindows() {
    // Returned as a copy, so callers may close or delete windows while they walk it.
    return registry();
}

bool closeAllWindows() {
    bool allClosed = true;
    // Handlers run by Close() may delete windows and so change the registry; the walk goes over
    // guarded copies, where a dead window reads as null. After a cancel the remaining windows are
    // still asked.
    for (const QPointer<Window>& window : [] {
             std::vector<QPointer<Window>> guarded;
             for (Window* w : registry())
                 guarded.emplace_back(w);
             return guarded;
         }()) {
        if (window && !window->Close(true)) allClosed = false;
    }
    return allClosed;
}

void bringApplicationToFront() {
    Window* front = frontWindow();
    if (front == nullptr) return;
    front->raise();
    front->activateWindow();
}

void destroyImplicitInstances() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (;;) {
        const auto& windows = registry();
        // Searched afresh each round, because the destructor erases from this vector and
        // invalidates its iterators.
        const auto it = std::find_if(windows.begin(), windows.end(),
                                     [](Window* w) { return w->madeByAccessor(); });
        if (it == windows.end()) break;
        delete *it;
    }
}

void Window::setTextPointSize(int points) {
    QFont text = font();
    text.setPointSize(points);
    setFont(text);
}

void Window::setTextSize(int size) {
    textSize_ = size;
    // On the content area only: the menu bar's height is part of the
    // window's size arithmetic and keeps the system font.
    QFont text = content_->font();
    if (size > 0) {
        text.setPixelSize(size);
    } else {
        // Zero or less gives the size back to inheritance: with its resolve bit cleared, the
        // content takes the window's text size again, while other font attributes set on it stay.
        text.setResolveMask(text.resolveMask() & ~QFont::SizeResolved);
    }
    content_->setFont(text);
}

}  // namespace fw::ui

namespace fw::ui {

void Window::setMouseCursor(MouseCursor cursor) {
    mouseCursor_ = cursor;
    if (cursor == MouseCursor::HandOpen) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
    }
}

}  // namespace fw::ui
