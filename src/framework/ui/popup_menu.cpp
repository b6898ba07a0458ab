/*
 * Wraps a combo box so that its selection stays on the same row while rows come and go. Inserting,
 * removing and clearing go through changeRows with the index the selection should end at.
 * setListIndex and the user's picks reach Change through the connected signal instead, so picking
 * the row already selected raises nothing.
 */
#include "framework/ui/popup_menu.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

constexpr int kStoredTextRole = Qt::UserRole + 1;

}  // namespace

PopupMenu::PopupMenu(Container& parent) : Control(parent, new QComboBox(parent.containerWidget())) {
    combo()->setFocusPolicy(Qt::TabFocus);
    QObject::connect(combo(), &QComboBox::currentIndexChanged, connectionContext(),
                     [this] { raise(Change); });
}

template <class F>
void PopupMenu::changeRows(int wanted, F&& change) {
    // Qt moves the selection while rows come and go; the framework changed it
    // only when the selected row itself went.
    const int before = ListIndex();
    {
        // The blocker ends with this scope, before Change is raised, so handlers run with the
        // combo box's signals working again.
        const QSignalBlocker blocker(combo());
        change();
        combo()->setCurrentIndex(wanted < combo()->count() ? wanted : -1);
    }
    if (before >= 0 && ListIndex() < 0) raise(Change);
}

void PopupMenu::AddRow(const std::string& text) {
    InsertRow(ListCount(), text);
}

void PopupMenu::InsertRow(int row, const std::string& text) {
    row = std::clamp(row, 0, ListCount());
    const int selected = ListIndex();
    // A row put at or above the selected one pushes it down: with row 2 selected, inserting at 1
    // or 2 gives 3, inserting at 3 leaves 2.
    changeRows(selected >= 0 && selected >= row ? selected + 1 : selected, [&] {
        combo()->insertItem(row, toQt(text), QString());
        combo()->setItemData(row, toQt(text), kStoredTextRole);
    });
}

void PopupMenu::RemoveRow(int row) {
    if (row < 0 || row >= ListCount()) return;
    const int selected = ListIndex();
    // With row 2 selected, removing 0 gives 1, removing 2 gives -1 and so one Change, removing 3
    // leaves 2.
    const int wanted = selected == row ? -1 : (selected > row ? selected - 1 : selected);
    changeRows(wanted, [&] { combo()->removeItem(row); });
}

void PopupMenu::DeleteAllRows() {
    changeRows(-1, [&] { combo()->clear(); });
}

int PopupMenu::ListCount() const {
    return combo()->count();
}

std::string PopupMenu::List(int row) const {
    if (row < 0 || row >= ListCount()) return "";
    return fromQt(combo()->itemData(row, kStoredTextRole).toString());
}

void PopupMenu::setListIndex(int row) {
    if (row < -1 || row >= ListCount()) return;
    combo()->setCurrentIndex(row);
}

bool PopupMenu::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::Wheel) {
        // Eaten before QComboBox steps its selection with it.
        return true;
    }
    if (watched == widget() && event->type() == QEvent::MouseButtonPress && combo()->isEnabled()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Returning true keeps the press from the combo box, so its list stays closed.
        if (raise(MouseDown, at.x(), at.y())) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
