#include "framework/ui/text_area.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "framework/ui/qt_text.h"

namespace fw::ui {

TextArea::TextArea(Container& parent, const std::string& text)
    : Control(parent, new QPlainTextEdit(toQt(text), parent.containerWidget())) {
    QObject::connect(edit(), &QPlainTextEdit::textChanged, connectionContext(),
                     [this] { textChanged(); });
}

std::string TextArea::Text() const {
    return fromQt(edit()->toPlainText());
}

void TextArea::setText(const std::string& text) {
    changingByCode_ = true;
    edit()->setPlainText(toQt(text));
    changingByCode_ = false;
}

void TextArea::AppendText(const std::string& text) {
    changingByCode_ = true;
    QTextCursor cursor(edit()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toQt(text));
    changingByCode_ = false;
}

void TextArea::textChanged() {
    const int length = edit()->document()->characterCount() - 1;
    if (limit_ > 0 && length > limit_ && !changingByCode_) {
        // What the user just typed or pasted ends at the cursor: cut its
        // excess there. The cut fires textChanged again, which reports.
        QTextCursor cursor = edit()->textCursor();
        const int end = cursor.position();
        cursor.setPosition(std::max(0, end - (length - limit_)));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    }
    raise(TextChange);
}

int TextArea::ScrollPosition() const {
    return edit()->verticalScrollBar()->value();
}

void TextArea::setScrollPosition(int line) {
    QScrollBar* bar = edit()->verticalScrollBar();
    bar->setValue(std::clamp(line, 0, bar->maximum()));
}

int TextArea::LineCount() const {
    return edit()->document()->blockCount();
}

bool TextArea::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (reachesKeyDown(key) && raise(KeyDown, keyText(key))) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
