#include "framework/ui/text_area.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "framework/ui/qt_text.h"
#include "framework/ui/typing_limit.h"

namespace fw::ui {

TextArea::TextArea(Container& parent, const std::string& text)
    : Control(parent, new QPlainTextEdit(toQtLines(text), parent.containerWidget())) {
    QObject::connect(edit(), &QPlainTextEdit::textChanged, connectionContext(),
                     [this] { textChanged(); });
}

QString TextArea::rawText() const {
    return edit()->document()->toRawText();
}

std::string TextArea::Text() const {
    return fromQtLines(rawText());
}

void TextArea::setText(const std::string& text) {
    const bool outer = changingByCode_;
    changingByCode_ = true;
    edit()->setPlainText(toQtLines(text));
    changingByCode_ = outer;
}

void TextArea::AppendText(const std::string& text) {
    const bool outer = changingByCode_;
    changingByCode_ = true;
    QTextCursor cursor(edit()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toQtLines(text));
    changingByCode_ = outer;
}

void TextArea::setLimitText(int characters) {
    limit_ = characters;
    accepted_ = limit_ > 0 ? rawText() : QString();
}

void TextArea::textChanged() {
    if (limit_ <= 0) {
        raise(TextChange);
        return;
    }
    const QString now = rawText();
    if (!changingByCode_) {
        const TypingExcess excess = excessOverLimit(accepted_, now, limit_);
        if (excess.any()) {
            // Document positions are those of the raw text. The cut fires
            // textChanged again, which reports the edit.
            QTextCursor cursor(edit()->document());
            cursor.setPosition(static_cast<int>(excess.from));
            cursor.setPosition(static_cast<int>(excess.to), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            reportCutLater(connectionContext(), cutReportPending_, [this] { raise(LimitCut); });
            return;
        }
        // An edit cut back to nothing changed nothing.
        if (now == accepted_) return;
    }
    accepted_ = now;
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

int TextArea::LineOfTextEnd() const {
    const QTextBlock last = edit()->document()->lastBlock();
    int line = last.firstLineNumber();
    if (const QTextLayout* layout = last.layout(); layout && layout->lineCount() > 0)
        line += layout->lineCount() - 1;
    return line;
}

bool TextArea::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (reachesKeyDown(key) && raise(KeyDown, keyText(key))) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
