#include "framework/ui/text_field.h"

#include <QKeyEvent>
#include <algorithm>
#include <limits>

#include "framework/ui/qt_text.h"

namespace fw::ui {

TextField::TextField(Container& parent, const std::string& text)
    : Control(parent, new QLineEdit(toQt(text), parent.containerWidget())) {
    QObject::connect(lineEdit(), &QLineEdit::textChanged, connectionContext(),
                     [this] { raise(TextChange); });
}

std::string TextField::Text() const {
    return fromQt(lineEdit()->text());
}
void TextField::setText(const std::string& text) {
    lineEdit()->setText(toQt(text));
}

void TextField::setLimitText(int characters) {
    lineEdit()->setMaxLength(characters > 0 ? characters : std::numeric_limits<int>::max());
}

void TextField::setPassword(bool masked) {
    lineEdit()->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

int TextField::SelStart() const {
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                         : lineEdit()->cursorPosition();
}

int TextField::SelLength() const {
    return lineEdit()->selectionLength();
}

void TextField::setSelection(int start, int length) {
    const int size = static_cast<int>(lineEdit()->text().size());
    start = std::clamp(start, 0, size);
    lineEdit()->setSelection(start, std::clamp(length, 0, size - start));
}

bool TextField::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (reachesKeyDown(key) && raise(KeyDown, keyText(key))) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
