/*
 * Joins Qt's editable combo box to the framework's events. Qt's signals raise Change and
 * TextChanged, while keys and the mouse come through onQtEvent. A press sets pressed_, and MouseUp
 * ends it either at the release, when the list is hidden, or from listClosed. releasePoint_ keeps
 * the last known point for whichever comes.
 */
#include "framework/ui/combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <functional>

#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

// Tells its owner when the list closes, for which QComboBox has no signal.
class ListAwareCombo final : public QComboBox {
public:
    explicit ListAwareCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> onListClosed;

    void hidePopup() override {
        QComboBox::hidePopup();
        if (onListClosed) onListClosed();
    }
};

}  // namespace

ComboBox::ComboBox(Container& parent)
    : Control(parent, new ListAwareCombo(parent.containerWidget())) {
    combo()->setEditable(true);
    combo()->setCompleter(nullptr);
    combo()->setInsertPolicy(QComboBox::NoInsert);
    combo()->setCurrentIndex(-1);
    // The line edit exists only once setEditable(true) has run. KeyDown is raised only for keys
    // seen there, and presses on the text land on it.
    watch(combo()->lineEdit());
    static_cast<ListAwareCombo*>(combo())->onListClosed = [this] { listClosed(); };
    QObject::connect(combo(), &QComboBox::currentIndexChanged, connectionContext(),
                     [this] { raise(Change); });
    QObject::connect(combo(), &QComboBox::editTextChanged, connectionContext(),
                     [this] { raise(TextChanged); });
}

void ComboBox::AddRow(const std::string& text) {
    // Adding the first row must not select it, which Qt would do.
    const int selected = ListIndex();
    const QString keep = combo()->currentText();
    const QSignalBlocker blocker(combo());
    combo()->addItem(toQt(text));
    // Changing the index rewrites the text as well, so what the user had typed is put back while
    // signals are still blocked.
    if (selected < 0) {
        combo()->setCurrentIndex(-1);
        combo()->setEditText(keep);
    }
}

void ComboBox::DeleteAllRows() {
    const int selected = ListIndex();
    const QString keep = combo()->currentText();
    {
        const QSignalBlocker blocker(combo());
        combo()->clear();
        combo()->setEditText(keep);
    }
    // Raised by hand, after the rows are gone, so a handler already finds ListIndex() at -1.
    if (selected >= 0) raise(Change);
}

std::string ComboBox::List(int row) const {
    if (row < 0 || row >= ListCount()) return "";
    return fromQt(combo()->itemText(row));
}

void ComboBox::setListIndex(int row) {
    // With 3 rows, -1 to 2 are accepted, -1 clearing the selection; other values change nothing.
    if (row < -1 || row >= ListCount()) return;
    combo()->setCurrentIndex(row);
}

std::string ComboBox::Text() const {
    return fromQt(combo()->currentText());
}
void ComboBox::setText(const std::string& text) {
    combo()->setEditText(toQt(text));
}

void ComboBox::listClosed() {
    // The list took the release itself when the press opened it.
    if (!pressed_) return;
    // Cleared first, so another closing of the list while the handler runs raises no second
    // MouseUp.
    pressed_ = false;
    raise(MouseUp, releasePoint_.x(), releasePoint_.y());
}

bool ComboBox::onQtEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (watched != combo()->lineEdit() || !reachesKeyDown(key)) break;
            if (raise(KeyDown, keyText(key))) return true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Filters see the presses of a disabled box too.
            if (!combo()->isEnabled()) break;
            // The event may come from the line edit, so its point goes by way of the screen into
            // the combo box's coordinates.
            const QPoint at = combo()->mapFromGlobal(
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Set before MouseDown is raised and kept when the handler takes the press, so MouseUp
            // still follows the release.
            pressed_ = true;
            releasePoint_ = at;
            if (raise(MouseDown, at.x(), at.y())) return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (!pressed_) break;
            releasePoint_ = combo()->mapFromGlobal(
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // While the list is open only the point is updated, and listClosed raises MouseUp with
            // it.
            if (!combo()->view()->isVisible()) {
                pressed_ = false;
                raise(MouseUp, releasePoint_.x(), releasePoint_.y());
            }
            break;
        }
        default:
            break;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
