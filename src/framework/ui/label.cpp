/*
 * Keeps a label's stored text apart from the converted text Qt draws, and offers presses to
 * MouseDown before the widget sees them.
 */
#include "framework/ui/label.h"

#include <QMouseEvent>

#include "framework/ui/contextual_click.h"
#include "framework/ui/qt_text.h"

namespace fw::ui {

Label::Label(Container& parent, const std::string& text)
    : Control(parent, new QLabel(parent.containerWidget())) {
    // Without this QLabel would guess the format and could render text with tags as markup.
    label()->setTextFormat(Qt::PlainText);
    setText(text);
}

void Label::setText(const std::string& text) {
    text_ = text;
    label()->setText(toQtLines(withoutMnemonics(text)));
}

void Label::setDataText(const std::string& text) {
    std::string stored;
    stored.reserve(text.size());
    for (const char c : text) {
        stored += c;
        // "A&B" is stored as "A&&B", which setText shows as "A&B".
        if (c == '&') stored += '&';
    }
    setText(stored);
}

bool Label::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::MouseButtonPress && MouseDown.isBound() &&
        widget()->isEnabled()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        // Must outlive the raise below, so that IsContextualClick answers for this press while the
        // handler runs.
        const PressInProgress inProgress(press->button(), press->modifiers());
        if (raise(MouseDown, at.x(), at.y())) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
