/*
 * Plays a person's mouse and keyboard on Qt widgets and refuses what a person could not do. A
 * mouse action words what it is about to do, picks a place in the widget's own coordinates, checks
 * that the place is shown, enabled and uncovered, and then sends the events. When a check fails, a
 * test failure is recorded at the caller's place and the action returns false, so the test itself
 * runs on. Modifier keys can be put into the shared key-state seam while events run, so that code
 * reading the seam and code reading the event agree.
 */
#include "support/press.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "delivery/canvas_button.h"
#include "framework/picture.h"
#include "framework/ui/bevel_button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/combo_box.h"
#include "framework/ui/disclosure_triangle.h"
#include "framework/ui/list_box.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/radio_button.h"
#include "framework/ui/slider.h"
#include "framework/ui/text_area.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/seam_fakes.h"

namespace testsupport {
namespace {

// Records a non-fatal failure at the test's own line, not at this one. It does not stop anything,
// so the callers return false themselves right after it.
void fail(const Where& where, const std::string& what, const std::string& why) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "a person cannot " << what << ": " << why;
}

std::string text(const QString& s) {
    return s.toStdString();
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free as deleter. When it fails,
    // the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// "Class.Control_Event" gives "Control".
std::string controlNameOf(const std::string& label) {
    // The first dot and the last underscore are the borders, so underscores inside a control's
    // name survive: "Main.Save_As_Action" gives "Save_As". A label without either mark, or with
    // nothing between them as in "Main._Action", gives an empty string.
    const auto dot = label.find('.');
    const auto underscore = label.rfind('_');
    if (dot == std::string::npos || underscore == std::string::npos || underscore <= dot + 1)
        return "";
    return label.substr(dot + 1, underscore - dot - 1);
}

// The fold runs from left to right, and the first bound event whose label yields a name wins. Once
// the name is filled, the later events are skipped, so the order of the arguments is the order of
// preference.
template <class... Events>
std::string nameFromEvents(const Events&... events) {
    std::string name;
    ((name.empty() && events.isBound() ? (void)(name = controlNameOf(events.label())) : (void)0),
     ...);
    return name;
}

// The events shared by controls are tried first, then those of the concrete type. The first cast
// that succeeds decides the result even when it yields an empty name, so the order of the casts
// matters for a control that fits more than one type. An empty result makes describe fall back to
// type and position.
std::string boundName(const fw::ui::Control& c) {
    std::string name = nameFromEvents(c.MouseEnter, c.MouseExit, c.GotFocus, c.LostFocus);
    if (!name.empty()) return name;
    if (auto* b = dynamic_cast<const CanvasButtonClass*>(&c))
        return nameFromEvents(b->Action, b->MouseDown, b->MouseUp, b->DoubleClick);
    if (auto* b = dynamic_cast<const fw::ui::Canvas*>(&c))
        return nameFromEvents(b->MouseDown, b->MouseUp, b->DoubleClick, b->MouseDrag);
    if (auto* b = dynamic_cast<const fw::ui::PushButton*>(&c)) return nameFromEvents(b->Action);
    if (auto* b = dynamic_cast<const fw::ui::BevelButton*>(&c)) return nameFromEvents(b->Action);
    if (auto* b = dynamic_cast<const fw::ui::CheckBox*>(&c)) return nameFromEvents(b->Action);
    if (auto* b = dynamic_cast<const fw::ui::RadioButton*>(&c)) return nameFromEvents(b->Action);
    if (auto* b = dynamic_cast<const fw::ui::DisclosureTriangle*>(&c))
        return nameFromEvents(b->Action);
    if (auto* s = dynamic_cast<const fw::ui::Slider*>(&c)) return nameFromEvents(s->ValueChanged);
    if (auto* f = dynamic_cast<const fw::ui::TextField*>(&c))
        return nameFromEvents(f->TextChange, f->KeyDown);
    if (auto* a = dynamic_cast<const fw::ui::TextArea*>(&c))
        return nameFromEvents(a->TextChange, a->KeyDown);
    if (auto* p = dynamic_cast<const fw::ui::PopupMenu*>(&c)) return nameFromEvents(p->Change);
    if (auto* b = dynamic_cast<const fw::ui::ComboBox*>(&c))
        return nameFromEvents(b->Change, b->TextChanged, b->KeyDown, b->MouseDown, b->MouseUp);
    if (auto* l = dynamic_cast<const fw::ui::ListBox*>(&c))
        return nameFromEvents(l->Change, l->CellAction, l->CellClick, l->DoubleClick, l->KeyDown);
    return "";
}

// Accepts null, because the widget found at a place may be none at all and the message still has
// to say so.
std::string describeWidget(const QWidget* widget) {
    if (!widget) return "(no widget)";
    if (auto* window = dynamic_cast<const fw::ui::Window*>(widget)) return window->className();
    std::ostringstream out;
    out << widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) out << " '" << text(widget->objectName()) << "'";
    const QRect g = widget->geometry();
    out << " at (" << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << ")";
    return out.str();
}

// The area a person's press must fall into: a program window's content
// area, or all of any other top-level widget (a popup's list, a menu).
QWidget* pressArea(QWidget* widget, bool withMenuBar) {
    QWidget* top = widget->window();
    if (auto* w = dynamic_cast<fw::ui::Window*>(top); w && !withMenuBar)
        return w->containerWidget();
    return top;
}

// Only checks and reports; it sends nothing. The tests run from the window inwards, so the first
// one that fails names the outermost cause: a hidden window is reported as such, not as a hidden
// control.
bool reachableIn(QWidget* widget, QPoint at, bool withMenuBar, const std::string& what,
                 const Where& where) {
    if (!widget) {
        fail(where, what, "it has no widget");
        return false;
    }
    QWidget* top = widget->window();
    if (!top->isVisible()) {
        fail(where, what, "its window " + describeWidget(top) + " is not shown");
        return false;
    }
    if (!widget->isVisible()) {
        fail(where, what, "it is not shown");
        return false;
    }
    if (!widget->isEnabled()) {
        fail(where, what, "it is disabled");
        return false;
    }
    QWidget* area = pressArea(widget, withMenuBar);
    // The place is translated from the widget's coordinates into the area's. For a widget at
    // (300,10) in an area 280 wide, the place (5,5) becomes (305,15) and is refused.
    const QPoint inArea = widget->mapTo(area, at);
    if (!area->rect().contains(inArea)) {
        std::ostringstream why;
        why << "its place (" << inArea.x() << "," << inArea.y()
            << ") lies outside its window's content area (" << area->width() << "x"
            << area->height() << ")";
        fail(where, what, why.str());
        return false;
    }
    // A top-level widget is left out, because childAt finds children and never the widget it is
    // called on. For the others, a hit on the widget itself or on something inside it counts; a
    // sibling lying on top, or no hit at all, means covered.
    if (widget != top) {
        QWidget* hit = top->childAt(widget->mapTo(top, at));
        if (hit != widget && !widget->isAncestorOf(hit)) {
            fail(where, what, "it is covered by " + describeWidget(hit));
            return false;
        }
    }
    return true;
}

// Holds the modifier keys in the key-state seam for the duration of a
// press, as the keyboard would while the person presses. With none given,
// the keys the test holds in the seam are held, and the event carries them.
class HeldKeys {
public:
    // When the seam holds some other implementation than the fake, the cast gives null: the seam
    // is then left alone and the events still carry the given modifiers.
    explicit HeldKeys(Held held) : fake_(dynamic_cast<FakeKeyState*>(&fw::keyState())) {
        held_ = held;
        if (!fake_) return;
        previous_ = fake_->held;
        // Given modifiers replace the test's own instead of joining them: with Shift held in the
        // fake and Control given, only Control is held during the press. With none given, the
        // fake's Shift, Control and Option are copied into the flags for the event.
        if (!held) {
            held_.setFlag(Qt::ShiftModifier, previous_.shift);
            held_.setFlag(Qt::ControlModifier, previous_.control);
            held_.setFlag(Qt::AltModifier, previous_.option);
        }
        fake_->held = {held_.testFlag(Qt::ShiftModifier), held_.testFlag(Qt::ControlModifier),
                       held_.testFlag(Qt::AltModifier)};
    }
    // Puts the earlier keys back when the scope ends, whichever way it is left. The object must
    // therefore live as long as the events are being sent, which is why callers keep it in a named
    // variable.
    ~HeldKeys() {
        if (fake_) fake_->held = previous_;
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    // The modifiers the events carry.
    Held held() const { return held_; }

private:
    FakeKeyState* fake_;
    fw::ModifierKeys previous_;
    Held held_;
};

// QTest takes the point (0, 0) for "the centre"; that corner is sent by hand.
void sendMouse(QEvent::Type type, QWidget* widget, QPoint at, Held held) {
    // isNull is true for (0,0) alone, so other places take the QTest path and return from the
    // switch.
    if (!at.isNull()) {
        switch (type) {
            case QEvent::MouseButtonPress:
                QTest::mousePress(widget, Qt::LeftButton, held, at);
                return;
            case QEvent::MouseButtonRelease:
                QTest::mouseRelease(widget, Qt::LeftButton, held, at);
                return;
            case QEvent::MouseButtonDblClick:
                QTest::mouseDClick(widget, Qt::LeftButton, held, at);
                return;
            default:
                return;
        }
    }
    // Qt's buttons value is the state after the event: the left button is down after a press or a
    // double-click and no longer down after its release.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons,
                      held);
    QApplication::sendEvent(widget, &event);
}

// The press may run a handler that destroys the widget, for instance by closing its window. The
// guard turns null in that case and the release is dropped, where a bare pointer would dangle.
void sendClick(QWidget* widget, QPoint at, Held held) {
    QPointer<QWidget> guard(widget);
    sendMouse(QEvent::MouseButtonPress, widget, at, held);
    if (guard) sendMouse(QEvent::MouseButtonRelease, widget, at, held);
}

// A double-click arrives as press, release, double-click, release: the double-click event stands
// in for the second press. The guard is asked again before the later events, since a handler of an
// earlier one may have destroyed the widget.
void sendDoubleClick(QWidget* widget, QPoint at, Held held) {
    QPointer<QWidget> guard(widget);
    sendClick(widget, at, held);
    if (guard) sendMouse(QEvent::MouseButtonDblClick, widget, at, held);
    if (guard) sendMouse(QEvent::MouseButtonRelease, widget, at, held);
}

// The press target of a control: an editable combo box's text, for one.
QWidget* pressWidget(const fw::ui::Control& control) {
    return control.widget();
}

// A stand-in for a person's typing: each character as the key that types it.
void typeKeys(QWidget* target, const std::string& typed, Held held = {}) {
    QPointer<QWidget> guard(target);
    for (const QChar ch : QString::fromStdString(typed)) {
        // A typed key can close the window, so the target is checked before each further
        // character.
        if (!guard) return;
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return, held);
        } else if (ch == QLatin1Char('\t')) {
            QTest::keyClick(target, Qt::Key_Tab, held);
        } else if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
            QTest::keyClick(target, ch.toLatin1(), held);
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), held);
        }
    }
}

// Visible text without mnemonics or a shortcut part: "&File" is "File".
std::string shownText(QString s) {
    // The shortcut part is cut before the ampersands are read. An ampersand is dropped and the
    // character after it kept, so "Save && &Quit" followed by a tab and "Ctrl+Q" gives "Save &
    // Quit". A lone ampersand at the very end stays.
    const int tab = s.indexOf(QLatin1Char('\t'));
    if (tab >= 0) s.truncate(tab);
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return text(out);
}

// The comparison is exact and the first match wins. A hidden action can be returned as well, which
// is why the callers test isVisible on the result.
QAction* findAction(const QList<QAction*>& actions, const std::string& shown) {
    for (QAction* action : actions) {
        if (!action->isSeparator() && shownText(action->text()) == shown) return action;
    }
    return nullptr;
}

std::string listOf(const QList<QAction*>& actions) {
    std::string out;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (!out.empty()) out += ", ";
        out += "\"" + shownText(action->text()) + "\"";
    }
    return out;
}

// The button's pictures drawn onto white, as the button tests its presses,
// so that transparent parts read as white.
fw::Picture flattened(const fw::Picture& picture) {
    fw::Picture flat(picture.width(), picture.height(), 32);
    flat.drawPicture(picture, 0, 0);
    return flat;
}

// Places to the right of or below the picture count as not drawn, since the down and up pictures
// may be smaller than the shown one. Pure white is the only colour that counts as empty. Callers
// pass coordinates from zero up.
bool drawnAt(const fw::Picture& flat, int x, int y) {
    return x < flat.width() && y < flat.height() && flat.pixel(x, y) != fw::kWhite;
}

// The place of the drawn (or white) pixel of the button's picture nearest
// its middle that a person can reach; nullopt when the shown part of the
// picture has none. A person presses the solid part of a picture: a drawn
// place is drawn in the picture shown and in the down and up pictures the
// press and the release are tested against; a white one is white in the
// picture shown and in the down picture.
std::optional<QPoint> picturePixel(const CanvasButtonClass& button, bool drawn) {
    const fw::Picture& picture = button.Backdrop();
    // A picture larger than its widget is clipped, so only the part inside both is searched.
    const int width = std::min(picture.width(), button.widget()->width());
    const int height = std::min(picture.height(), button.widget()->height());
    const fw::Picture shown = flattened(picture);
    std::vector<fw::Picture> tested;
    if (!button.ButtonDownPict.isNull()) tested.push_back(flattened(button.ButtonDownPict));
    if (drawn && !button.ButtonUpPict.isNull()) tested.push_back(flattened(button.ButtonUpPict));
    std::vector<QPoint> candidates;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A pixel must agree in the shown picture and in those collected above. For a drawn
            // press, a pixel coloured in the shown picture but white in the down picture is thus
            // left out.
            bool fits = drawnAt(shown, x, y) == drawn;
            for (const fw::Picture& t : tested)
                fits = fits && drawnAt(t, x, y) == drawn;
            if (fits) candidates.emplace_back(x, y);
        }
    }
    if (candidates.empty()) return std::nullopt;
    // The middle is measured between pixel indexes: a width of 25 gives 12.0 and a width of 16
    // gives 7.5.
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    // The stable sort keeps the scan order among equal distances, so the choice is repeatable. In
    // a fully drawn 16x16 picture the four middle pixels tie, and (7,7) comes first because it was
    // scanned first.
    std::stable_sort(candidates.begin(), candidates.end(), [&](QPoint a, QPoint b) {
        return std::hypot(a.x() - cx, a.y() - cy) < std::hypot(b.x() - cx, b.y() - cy);
    });
    QWidget* widget = button.widget();
    QWidget* top = widget->window();
    // Uses the same test for covering as reachableIn, so that a partly covered button is pressed
    // where it is still free.
    for (const QPoint& p : candidates) {
        QWidget* hit = top->childAt(widget->mapTo(top, p));
        if (hit == widget || widget->isAncestorOf(hit)) return p;
    }
    // When the fitting pixels are covered throughout, the nearest one is returned all the same.
    // The caller's reachableIn then refuses it and names what lies on top, which says more than a
    // missing pixel would.
    return candidates.front();
}

// A right-button click, sent through the window system's path so that the
// application's record of the held buttons, which the program reads during
// the press, holds the right button as well.
void sendRightClick(QWidget* widget, QPoint at) {
    // The window system delivers events to the top-level window, so the place is translated into
    // that window's coordinates.
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    const QPoint inWindow = widget->mapTo(top, at);
    QTest::mousePress(window, Qt::RightButton, {}, inWindow);
    // A press that hides the window gets no release.
    if (window && top->isVisible()) QTest::mouseRelease(window, Qt::RightButton, {}, inWindow);
}

// Returns false with a recorded failure when there is no picture, no fitting pixel or no way to
// reach it. The place is chosen from the pictures as they are at the moment of the call, so a
// change of style or state before it can move the press.
bool clickPixel(CanvasButtonClass& button, bool drawn, Held held, const Where& where,
                Qt::MouseButton mouseButton = Qt::LeftButton) {
    const std::string what =
        std::string(mouseButton == Qt::RightButton ? "right-click " : "press ") + describe(button) +
        (drawn ? "" : " on white");
    if (button.Backdrop().isNull()) {
        fail(where, what, "it shows no picture");
        return false;
    }
    const std::optional<QPoint> at = picturePixel(button, drawn);
    if (!at) {
        fail(where, what, drawn ? "its picture has no drawn pixel" : "its picture has no white");
        return false;
    }
    if (!reachableIn(button.widget(), *at, false, what, where)) return false;
    // The held modifiers apply to the left button; a right click is sent without them and leaves
    // the seam as it is.
    if (mouseButton == Qt::RightButton) {
        sendRightClick(button.widget(), *at);
        return true;
    }
    HeldKeys keys(held);
    sendClick(button.widget(), *at, keys.held());
    return true;
}

// Clicks into a text control at its end, as a person starting to type there.
bool clickInto(const fw::ui::Control& control, const std::string& what, const Where& where) {
    if (!reachableIn(control.widget(), control.widget()->rect().center(), false, what, where))
        return false;
    sendClick(control.widget(), control.widget()->rect().center(), {});
    return true;
}

void selectAllByKeys(QWidget* target) {
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
}

// The place on a combo box a person presses to open its list: the arrow of
// an editable one, anywhere on a popup.
QPoint openingPlace(QComboBox* combo) {
    if (!combo->isEditable()) return combo->rect().center();
    QStyleOptionComboBox option;
    // initFrom fills in only what widgets have in common, such as rectangle and state. The combo
    // box fields have to be set by hand before the style can place the arrow.
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    // A style that gives no arrow rectangle leaves the middle of the box as the place to press.
    return arrow.isValid() ? arrow.center() : combo->rect().center();
}

// Opens the combo box's list with a click and chooses the row in it.
bool chooseComboRow(QComboBox* combo, int row, const std::string& what, const Where& where) {
    const QPoint opening = openingPlace(combo);
    if (!reachableIn(combo, opening, false, what, where)) return false;
    if (row < 0 || row >= combo->count()) {
        fail(where, what, "it has no such row");
        return false;
    }
    {
        // The inner block ends the hold on the keys as soon as the click is done. With no
        // modifiers given, the click carries those the test holds in the seam.
        HeldKeys keys({});
        sendClick(combo, opening, keys.held());
    }
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) {
        fail(where, what, "its list did not open");
        return false;
    }
    // The index is built from the box's own model column and root, so it names the entry that the
    // box shows for that row.
    const QModelIndex index =
        combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    // Checked before moving, because the arrow keys pass over disabled rows and the loop below
    // would never arrive.
    if (!(index.flags() & Qt::ItemIsEnabled)) {
        fail(where, what, "the row is disabled");
        combo->hidePopup();
        return false;
    }
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // Although the row is chosen by keys, it must also be in sight and uncovered in the popup, as
    // it would have to be for the mouse. The place is therefore read after scrolling.
    if (!reachableIn(view->viewport(), at, false, what, where)) {
        combo->hidePopup();
        return false;
    }
    // The choice is made with the keys of the open list: its release guard
    // after the opening press counts real time, so a click on the row right
    // after opening it is dropped by chance.
    for (int steps = 0; view->currentIndex().row() != row; ++steps) {
        if (steps > combo->count()) {
            fail(where, what, "the list does not move to the row");
            combo->hidePopup();
            return false;
        }
        QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    }
    // Return takes the current row. If the wanted row was current from the start, no arrow key was
    // sent and this alone makes the choice.
    QTest::keyClick(view, Qt::Key_Return);
    if (view->isVisible()) {
        fail(where, what, "its list stayed open");
        combo->hidePopup();
        return false;
    }
    return true;
}

}  // namespace

// Prefers the name found in the labels of bound events. A control without one is told by type,
// place and size, and a push button by its caption too, for example Main.fw::ui::PushButton at
// (10,20 80x22) "OK".
std::string describe(const fw::ui::Control& control) {
    std::string name = boundName(control);
    if (name.empty()) {
        std::ostringstream out;
        out << demangled(typeid(control)) << " at (" << control.Left() << "," << control.Top()
            << " " << control.Width() << "x" << control.Height() << ")";
        if (auto* b = dynamic_cast<const fw::ui::PushButton*>(&control))
            out << " \"" << b->Caption() << "\"";
        name = out.str();
    }
    return control.window().className() + "." + name;
}

bool reachable(QWidget* widget, QPoint at, const std::string& what, Where where) {
    return reachableIn(widget, at, false, what, where);
}

namespace {

// Where a person clicks a control: a check box or radio button on its box,
// since only the box and its text answer the mouse and a short text leaves
// the control's middle empty; anything else in its middle.
QPoint clickPoint(QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The style answers in the button's own coordinates, so the centre can be used as the
        // press place without translation.
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()
            ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)
            .center();
    }
    return widget->rect().center();
}

}  // namespace

// Picks the place by the kind of widget and leaves checking and sending to clickAt.
bool click(const fw::ui::Control& control, Held held, Where where) {
    return clickAt(control, clickPoint(pressWidget(control)), held, where);
}

// The place is in the coordinates of the control's widget, with (0,0) as its top-left corner.
bool clickAt(const fw::ui::Control& control, QPoint at, Held held, Where where) {
    const std::string what = "click " + describe(control);
    if (!reachableIn(pressWidget(control), at, false, what, where)) return false;
    HeldKeys keys(held);
    sendClick(pressWidget(control), at, keys.held());
    return true;
}

// A null widget gets a dummy place here and is then reported by clickAt as having no widget, so a
// failed lookup in a test can be passed straight in.
bool click(QWidget* widget, Held held, Where where) {
    return clickAt(widget, widget ? widget->rect().center() : QPoint(), held, where);
}

bool clickAt(QWidget* widget, QPoint at, Held held, Where where) {
    const std::string what = "click " + describeWidget(widget);
    if (!reachableIn(widget, at, false, what, where)) return false;
    HeldKeys keys(held);
    sendClick(widget, at, keys.held());
    return true;
}

bool rightClick(const fw::ui::Control& control, Where where) {
    const std::string what = "right-click " + describe(control);
    const QPoint at = clickPoint(pressWidget(control));
    if (!reachableIn(pressWidget(control), at, false, what, where)) return false;
    sendRightClick(pressWidget(control), at);
    return true;
}

// The modifiers stay held across the whole series of events, so both clicks are made with the same
// keys.
bool doubleClick(const fw::ui::Control& control, Held held, Where where) {
    QWidget* widget = pressWidget(control);
    const QPoint at = widget->rect().center();
    if (!reachableIn(widget, at, false, "double-click " + describe(control), where)) return false;
    HeldKeys keys(held);
    sendDoubleClick(widget, at, keys.held());
    return true;
}

// Clicks a place instead of a control: whatever lies there receives the events. The coordinates
// are those of the content area, so the menu bar is out of reach.
bool clickInWindow(fw::ui::Window& window, int x, int y, Held held, Where where) {
    QWidget* content = window.containerWidget();
    const QPoint at(x, y);
    std::ostringstream what;
    what << "click " << window.className() << " at (" << x << "," << y << ")";
    if (!window.isVisible()) {
        fail(where, what.str(), "the window is not shown");
        return false;
    }
    if (!content->rect().contains(at)) {
        fail(where, what.str(), "the place lies outside its window's content area");
        return false;
    }
    // childAt gives the innermost visible child, or null over bare background, where the content
    // widget itself takes the click.
    QWidget* target = content->childAt(at);
    if (!target) target = content;
    if (!target->isEnabled()) {
        fail(where, what.str(), "what is there is disabled: " + describeWidget(target));
        return false;
    }
    HeldKeys keys(held);
    // The receiver expects its own coordinates: the place (120,45) over a child at (100,40) is
    // sent as (20,5).
    sendClick(target, target->mapFrom(content, at), keys.held());
    return true;
}

bool clickPicture(CanvasButtonClass& button, Held held, Where where) {
    return clickPixel(button, true, held, where);
}

bool clickWhite(CanvasButtonClass& button, Where where) {
    return clickPixel(button, false, {}, where);
}

bool rightClickPicture(CanvasButtonClass& button, Where where) {
    return clickPixel(button, true, {}, where, Qt::RightButton);
}

// End puts the caret behind the existing text, so the typing is appended: "c" typed into "ab"
// gives "abc".
bool typeInto(fw::ui::TextField& field, const std::string& typed, Where where) {
    if (!clickInto(field, "type into " + describe(field), where)) return false;
    QTest::keyClick(field.lineEdit(), Qt::Key_End);
    typeKeys(field.lineEdit(), typed);
    return true;
}

bool typeInto(fw::ui::TextArea& area, const std::string& typed, Where where) {
    if (!clickInto(area, "type into " + describe(area), where)) return false;
    // In a text of several lines End alone stops at the end of the current line; with Control it
    // goes to the end of the whole text.
    QTest::keyClick(area.edit(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(area.edit(), typed);
    return true;
}

bool typeInto(fw::ui::ComboBox& combo, const std::string& typed, Where where) {
    // A combo box that is not editable has no line edit, and Qt returns null for it.
    QLineEdit* edit = combo.combo()->lineEdit();
    const std::string what = "type into " + describe(combo);
    if (!edit) {
        fail(where, what, "it takes no typing");
        return false;
    }
    // The text part is checked and clicked, not the whole box, since a press on the arrow would
    // open the list.
    if (!reachableIn(edit, edit->rect().center(), false, what, where)) return false;
    sendClick(edit, edit->rect().center(), {});
    QTest::keyClick(edit, Qt::Key_End);
    typeKeys(edit, typed);
    return true;
}

// Typing over a selection replaces it, so the old text needs no separate removal. Only an empty
// replacement has no key that would do so, and Delete stands in for it.
bool replaceText(fw::ui::TextField& field, const std::string& typed, Where where) {
    if (!clickInto(field, "type into " + describe(field), where)) return false;
    selectAllByKeys(field.lineEdit());
    if (typed.empty()) QTest::keyClick(field.lineEdit(), Qt::Key_Delete);
    typeKeys(field.lineEdit(), typed);
    return true;
}

bool replaceText(fw::ui::TextArea& area, const std::string& typed, Where where) {
    if (!clickInto(area, "type into " + describe(area), where)) return false;
    selectAllByKeys(area.edit());
    // With nothing to type, the selected text would otherwise stay as it was.
    if (typed.empty()) QTest::keyClick(area.edit(), Qt::Key_Delete);
    typeKeys(area.edit(), typed);
    return true;
}

bool pressKey(fw::ui::Window& window, Qt::Key key, Held held, Where where) {
    const std::string what = "press a key in " + window.className();
    if (!window.isVisible()) {
        fail(where, what, "the window is not shown");
        return false;
    }
    QWidget* target = window.focusWidget();
    // Without a usable focus widget the window itself takes the key, so its own key handling is
    // still exercised.
    if (!target || !target->isVisible() || !target->isEnabled()) target = &window;
    HeldKeys keys(held);
    QTest::keyClick(target, key, keys.held());
    return true;
}

// Sends the key straight to the control, without clicking it or giving it the focus first. Being
// shown and enabled is required; being uncovered is not, since keys have no place on the screen.
bool pressKey(const fw::ui::Control& control, Qt::Key key, Held held, Where where) {
    QWidget* widget = control.widget();
    QWidget* target = widget;
    // The part of a compound widget that takes the keys (a combo box's text).
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        target = combo->lineEdit();
    const std::string what = "press a key in " + describe(control);
    if (!widget->window()->isVisible()) {
        fail(where, what, "its window is not shown");
        return false;
    }
    if (!widget->isVisible()) {
        fail(where, what, "it is not shown");
        return false;
    }
    if (!widget->isEnabled()) {
        fail(where, what, "it is disabled");
        return false;
    }
    HeldKeys keys(held);
    QTest::keyClick(target, key, keys.held());
    return true;
}

bool pressShortcut(fw::ui::Window& window, const QKeySequence& sequence, Where where) {
    const std::string what = "press " + text(sequence.toString()) + " in " + window.className();
    if (!window.isVisible()) {
        fail(where, what, "the window is not shown");
        return false;
    }
    // The person's keys go to the window in front.
    window.activateWindow();
    // Activation arrives through events, and running them first lets the focus settle before the
    // focus widget is read.
    QApplication::processEvents();
    QWidget* target = window.focusWidget();
    if (!target || !target->isVisible()) target = &window;
    // A sequence can hold several combinations, as "Ctrl+K, Ctrl+C" does. They are sent one after
    // another, and the seam is set and restored for each, so the second does not inherit the keys
    // of the first.
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        HeldKeys keys(combination.keyboardModifiers());
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    return true;
}

// Finds the row by its exact text and hands its number to the overload below. When rows share a
// text, the first one is chosen.
bool choosePopupRow(fw::ui::PopupMenu& popup, const std::string& row, Where where) {
    for (int i = 0; i < popup.ListCount(); ++i) {
        if (popup.List(i) == row) return choosePopupRow(popup, i, where);
    }
    fail(where, "choose \"" + row + "\" in " + describe(popup), "it has no such row");
    return false;
}

bool choosePopupRow(fw::ui::PopupMenu& popup, int row, Where where) {
    return chooseComboRow(popup.combo(), row,
                          "choose row " + std::to_string(row) + " in " + describe(popup), where);
}

bool choosePopupRow(fw::ui::ComboBox& combo, const std::string& row, Where where) {
    // The search looks at the rows as they are before the list opens. The number found is used
    // directly, while the message keeps the row's text.
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.List(i) == row)
            return chooseComboRow(combo.combo(), i, "choose \"" + row + "\" in " + describe(combo),
                                  where);
    }
    fail(where, "choose \"" + row + "\" in " + describe(combo), "it has no such row");
    return false;
}

bool chooseMenuItem(fw::ui::Window& window, const std::string& menu, const std::string& item,
                    Where where) {
    return chooseMenuItem(window, {menu, item}, where);
}

bool chooseMenuItem(fw::ui::Window& window, std::initializer_list<std::string> path, Where where) {
    std::string what = "choose";
    // Joins the steps for the message, giving for example "choose File > Export > Text in Main".
    for (const std::string& step : path)
        what += (what == "choose" ? " " : " > ") + step;
    what += " in " + window.className();
    QMenuBar* bar = window.menuBar();
    if (!bar) {
        fail(where, what, "the window has no menu bar");
        return false;
    }
    // The first step names a title on the menu bar and the rest are items, so a shorter path has
    // nothing to choose.
    if (path.size() < 2) {
        fail(where, what, "a menu and an item are needed");
        return false;
    }
    auto step = path.begin();
    QAction* title = findAction(bar->actions(), *step);
    if (!title || !title->isVisible()) {
        fail(where, what,
             "the menu bar has no \"" + *step + "\" (it has " + listOf(bar->actions()) + ")");
        return false;
    }
    const QPoint titleAt = bar->actionGeometry(title).center();
    // The menu bar is no part of the content area, so the whole window is allowed as the area
    // here.
    if (!reachableIn(bar, titleAt, true, what, where)) return false;
    if (!title->isEnabled()) {
        fail(where, what, "the menu \"" + *step + "\" is disabled");
        return false;
    }
    sendClick(bar, titleAt, {});
    // The menu is read after the click. An action on the bar without a menu ends here too, with
    // the same message as one that stayed closed.
    QMenu* open = title->menu();
    if (!open || !open->isVisible()) {
        fail(where, what, "the menu \"" + *step + "\" did not open");
        return false;
    }
    // Goes down one level per step, with open being the menu that shows the current step. An item
    // is looked up only after its menu has opened, so entries filled in at that moment are found.
    for (++step; step != path.end(); ++step) {
        QAction* action = findAction(open->actions(), *step);
        const bool last = step + 1 == path.end();
        if (!action || !action->isVisible()) {
            fail(where, what,
                 "the menu has no \"" + *step + "\" (it has " + listOf(open->actions()) + ")");
            open->close();
            return false;
        }
        if (!action->isEnabled()) {
            fail(where, what, "\"" + *step + "\" is disabled");
            open->close();
            return false;
        }
        const QPoint at = open->actionGeometry(action).center();
        if (!reachableIn(open, at, true, what, where)) {
            open->close();
            return false;
        }
        if (!last) {
            // A submenu opens under the pointer's press.
            QTest::mouseMove(open, at);
            // Only the press is sent for a step in between. The submenu has to be visible right
            // after it, and then becomes the menu that the next step is searched in.
            sendMouse(QEvent::MouseButtonPress, open, at, {});
            QMenu* sub = action->menu();
            if (!sub || !sub->isVisible()) {
                fail(where, what, "\"" + *step + "\" opened no submenu");
                open->close();
                return false;
            }
            open = sub;
            continue;
        }
        // Choosing the last item runs its action, which may destroy the menu. The guard is
        // therefore asked before the menu is touched again.
        QPointer<QMenu> guard(open);
        QTest::mouseMove(open, at);
        sendClick(open, at, {});
        if (guard && guard->isVisible()) {
            fail(where, what, "the menu stayed open after the click");
            guard->close();
            return false;
        }
    }
    return true;
}

namespace {

// Gives a place in the viewport's coordinates, or nothing when row or column is out of range,
// which the callers report as a missing cell.
std::optional<QPoint> cellPlace(fw::ui::ListBox& list, int row, int column) {
    QTreeView* view = list.view();
    if (row < 0 || row >= list.ListCount() || column < 0 || column >= list.ColumnCount())
        return std::nullopt;
    const QModelIndex index = view->model()->index(row, column);
    // A person scrolls the row into sight first.
    view->scrollTo(index);
    // Read after the scroll, because the rectangle moves with it.
    const QRect rowRect = view->visualRect(index);
    // The height comes from the row and the horizontal place from the header, so the click lands
    // in the middle of the full column whatever the indentation of the cell. A column starting at
    // 100 and 60 wide gives x = 130.
    const int left = view->header()->sectionViewportPosition(column);
    const int width = view->header()->sectionSize(column);
    return QPoint(left + width / 2, rowRect.center().y());
}

}  // namespace

bool clickRow(fw::ui::ListBox& list, int row, int column, Held held, Where where) {
    const std::string what = "click row " + std::to_string(row) + " of " + describe(list);
    const std::optional<QPoint> at = cellPlace(list, row, column);
    if (!at) {
        fail(where, what, "it has no such cell");
        return false;
    }
    // An item view receives its mouse events on the viewport, and the place from cellPlace is
    // already in its coordinates.
    QWidget* viewport = list.view()->viewport();
    if (!reachableIn(viewport, *at, false, what, where)) return false;
    HeldKeys keys(held);
    sendClick(viewport, *at, keys.held());
    return true;
}

bool doubleClickRow(fw::ui::ListBox& list, int row, int column, Where where) {
    const std::string what = "double-click row " + std::to_string(row) + " of " + describe(list);
    const std::optional<QPoint> at = cellPlace(list, row, column);
    if (!at) {
        fail(where, what, "it has no such cell");
        return false;
    }
    QWidget* viewport = list.view()->viewport();
    if (!reachableIn(viewport, *at, false, what, where)) return false;
    // The events carry no modifiers, and the keys in the seam stay as the test set them.
    sendDoubleClick(viewport, *at, {});
    return true;
}

}  // namespace testsupport
