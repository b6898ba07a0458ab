#include "framework/ui/text_area.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "framework/ui/qt_text.h"
#include "framework/ui/typing_limit.h"

namespace fw::ui {
namespace {

// Takes in only what the limit leaves room for of a paste or a drop, so that
// a long text is never laid out whole to be cut afterwards.
class LimitedPlainTextEdit final : public QPlainTextEdit {
public:
    using Within = std::function<QString(const QString& pasted)>;
    LimitedPlainTextEdit(const QString& text, QWidget* parent, Within within)
        : QPlainTextEdit(text, parent), within_(std::move(within)) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText()) {
            const QString text = source->text();
            const QString taken = within_(text);
            if (taken.isEmpty()) {
                // Qt would leave the selection in place for an empty text.
                textCursor().removeSelectedText();
                return;
            }
            if (taken.size() < text.size()) {
                QMimeData cut;
                cut.setText(taken);
                QPlainTextEdit::insertFromMimeData(&cut);
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    Within within_;
};

}  // namespace

TextArea::TextArea(Container& parent, const std::string& text)
    : Control(parent,
              new LimitedPlainTextEdit(toQtLines(text), parent.containerWidget(),
                                       [this](const QString& pasted) { return within(pasted); })) {
    QObject::connect(edit(), &QPlainTextEdit::textChanged, connectionContext(),
                     [this] { textChanged(); });
    // The document tells where a change began just before it tells of the
    // change; the cursor has moved by then, so it cannot tell.
    QObject::connect(edit()->document(), &QTextDocument::contentsChange, connectionContext(),
                     [this](int position, int, int) { editFrom_ = position; });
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

QString TextArea::within(const QString& pasted) {
    if (limit_ <= 0) return pasted;
    // What the paste replaces is the selection; the rest of the text stays.
    const qsizetype kept =
        limitedLength(rawText()) - limitedLength(edit()->textCursor().selectedText());
    const qsizetype reach = pastedReach(pasted, std::max<qsizetype>(0, limit_ - kept));
    if (reach == pasted.size()) return pasted;
    reportCutLater(connectionContext(), cutReportPending_, [this] { raise(LimitCut); });
    return pasted.left(reach);
}

void TextArea::textChanged() {
    if (limit_ <= 0) {
        raise(TextChange);
        return;
    }
    const QString now = rawText();
    if (!changingByCode_) {
        const TypingExcess excess =
            excessOverLimit(accepted_, now, editFrom_, edit()->textCursor().position(), limit_);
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
