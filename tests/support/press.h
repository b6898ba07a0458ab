// A person's actions in widget tests: real mouse and key events sent with
// QTest at the place where a control stands on screen. Each helper first
// checks that a person could do it: the control and its window are shown,
// the control is enabled, the place lies inside the window's content area
// and no other widget covers it. When not, the test fails (ADD_FAILURE at
// the caller's line, naming the control) and the helper returns false
// without sending anything.
//
//   click(w.EnterButton);
//   clickPicture(main.LockButton);
//   typeInto(w.MasterPasswordField, "Secret");
//   choosePopupRow(main.CategoryPopupMenu, "Work");
//   chooseMenuItem(main, "File", "Quit");
#pragma once

#include <QKeySequence>
#include <QPoint>
#include <Qt>
#include <initializer_list>
#include <source_location>
#include <string>

class CanvasButtonClass;
class QWidget;

namespace fw::ui {
class ComboBox;
class Control;
class ListBox;
class PopupMenu;
class TextArea;
class TextField;
class Window;
}  // namespace fw::ui

namespace testsupport {

using Where = std::source_location;

// Modifier keys held during a press (Qt::ShiftModifier, ControlModifier,
// AltModifier for Option): the program reads them through the key-state
// seam, Qt's widgets from the event; both see them.
using Held = Qt::KeyboardModifiers;

// "Window.Control": the window's class and the control's name (from the
// labels of its bound handlers; its kind and place when none is bound).
std::string describe(const fw::ui::Control& control);

// Whether a person could press the widget at `at` (its own coordinates);
// fails the test naming `what` when not.
bool reachable(QWidget* widget, QPoint at, const std::string& what, Where where = Where::current());

// A click of the left button at the control's centre, or at `at` in its
// own coordinates.
bool click(const fw::ui::Control& control, Held held = {}, Where where = Where::current());
bool clickAt(const fw::ui::Control& control, QPoint at, Held held = {},
             Where where = Where::current());
bool click(QWidget* widget, Held held = {}, Where where = Where::current());
bool clickAt(QWidget* widget, QPoint at, Held held = {}, Where where = Where::current());
bool doubleClick(const fw::ui::Control& control, Held held = {}, Where where = Where::current());
// A click of the right button at the control's centre, through the window
// system's path (the application sees the button held during the press).
bool rightClick(const fw::ui::Control& control, Where where = Where::current());
// A click at a place of the window's content area (content coordinates),
// received by whatever is shown there, as a person's click is.
bool clickInWindow(fw::ui::Window& window, int x, int y, Held held = {},
                   Where where = Where::current());

// Presses and releases the picture button on a drawn pixel of the picture
// it shows; fails when it shows none or nothing drawn.
bool clickPicture(CanvasButtonClass& button, Held held = {}, Where where = Where::current());
// Presses and releases it on a white (undrawn) pixel of that picture.
bool clickWhite(CanvasButtonClass& button, Where where = Where::current());
// Presses and releases the right mouse button on a drawn pixel.
bool rightClickPicture(CanvasButtonClass& button, Where where = Where::current());

// Clicks into the field, then types the text at the end of what it holds.
bool typeInto(fw::ui::TextField& field, const std::string& text, Where where = Where::current());
bool typeInto(fw::ui::TextArea& area, const std::string& text, Where where = Where::current());
bool typeInto(fw::ui::ComboBox& combo, const std::string& text, Where where = Where::current());
// Clicks into the field, selects all it holds and types the text over it.
bool replaceText(fw::ui::TextField& field, const std::string& text, Where where = Where::current());
bool replaceText(fw::ui::TextArea& area, const std::string& text, Where where = Where::current());

// A key pressed while the window is in front: it goes to the window's
// focused widget, or to the window itself.
bool pressKey(fw::ui::Window& window, Qt::Key key, Held held = {}, Where where = Where::current());
// A key pressed while the control has the focus.
bool pressKey(const fw::ui::Control& control, Qt::Key key, Held held = {},
              Where where = Where::current());
// The key sequence of a shortcut, pressed while the window is in front.
bool pressShortcut(fw::ui::Window& window, const QKeySequence& keys,
                   Where where = Where::current());

// Opens the popup with the mouse and chooses the row (by its stored text or
// its index).
bool choosePopupRow(fw::ui::PopupMenu& popup, const std::string& row,
                    Where where = Where::current());
bool choosePopupRow(fw::ui::PopupMenu& popup, int row, Where where = Where::current());
bool choosePopupRow(fw::ui::ComboBox& combo, const std::string& row,
                    Where where = Where::current());

// Clicks the menu's title in the window's menu bar, then the item (through
// any submenus named between) in the menu that opens. Titles and items are
// named as shown, without "&" and shortcut.
bool chooseMenuItem(fw::ui::Window& window, std::initializer_list<std::string> path,
                    Where where = Where::current());
bool chooseMenuItem(fw::ui::Window& window, const std::string& menu, const std::string& item,
                    Where where = Where::current());

// A click (or double click) on a cell of a list box.
bool clickRow(fw::ui::ListBox& list, int row, int column = 0, Held held = {},
              Where where = Where::current());
bool doubleClickRow(fw::ui::ListBox& list, int row, int column = 0, Where where = Where::current());

}  // namespace testsupport
