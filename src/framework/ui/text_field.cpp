#include "framework/ui/text_field.h"

#include <QKeyEvent>
#include <algorithm>
#include <functional>
#include <utility>

#include "framework/ui/qt_text.h"
#include "framework/ui/typing_limit.h"

namespace fw::ui {
namespace {

// Qt asks the validator about every change of the text and takes the text it
// gives back. It never answers Invalid: Qt undoes a refused edit only while
// its last check passed, so after an undo had brought back a longer text a
// refusal would let the edit through.
class EditValidator final : public QValidator {
public:
    using Check = std::function<State(QString&, int&)>;
    EditValidator(Check check, QObject* parent) : QValidator(parent), check_(std::move(check)) {}
    State validate(QString& text, int& cursor) const override { return check_(text, cursor); }

private:
    Check check_;
};

}  // namespace

TextField::TextField(Container& parent, const std::string& text)
    : Control(parent, new QLineEdit(toQt(text), parent.containerWidget())),
      accepted_(lineEdit()->text()) {
    lineEdit()->setValidator(new EditValidator(
        [this](QString& edited, int& cursor) { return limitEdit(edited, cursor); }, lineEdit()));
    QObject::connect(lineEdit(), &QLineEdit::textChanged, connectionContext(), [this] {
        // An edit cut back to nothing changed nothing.
        if (!changingByCode_ && lineEdit()->text() == accepted_) return;
        accepted_ = lineEdit()->text();
        raise(TextChange);
    });
    // Qt tells of a move of the cursor or the selection only after the check
    // of an edit, so what is kept here is where the next edit begins.
    const auto keepEditStart = [this] { editFrom_ = SelStart(); };
    QObject::connect(lineEdit(), &QLineEdit::cursorPositionChanged, connectionContext(),
                     keepEditStart);
    QObject::connect(lineEdit(), &QLineEdit::selectionChanged, connectionContext(), keepEditStart);
    keepEditStart();
}

QValidator::State TextField::limitEdit(QString& text, int& cursor) const {
    if (limit_ <= 0 || changingByCode_) return QValidator::Acceptable;
    const TypingExcess excess = excessOverLimit(accepted_, text, editFrom_, cursor, limit_);
    if (!excess.any()) return QValidator::Acceptable;
    text.remove(excess.from, excess.to - excess.from);
    cursor = static_cast<int>(excess.from);
    reportCutLater(connectionContext(), cutReportPending_, [this] { raise(LimitCut); });
    return QValidator::Acceptable;
}

std::string TextField::Text() const {
    return fromQt(lineEdit()->text());
}

void TextField::setText(const std::string& text) {
    const bool outer = changingByCode_;
    changingByCode_ = true;
    lineEdit()->setText(toQt(text));
    changingByCode_ = outer;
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
