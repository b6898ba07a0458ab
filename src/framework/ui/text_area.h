// A text area of several lines. Its scroll position counts lines, as the
// framework's did (Qt's text edits count pixels), and it can limit how many
// characters the user types or pastes, which Qt's text edits cannot. Its
// texts end their lines with CR, as the program's do.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class TextArea : public Control {
public:
    explicit TextArea(Container& parent, const std::string& text = "");

    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    // Every line break as one CR.
    std::string Text() const;
    // CR, CR LF and LF each break a line.
    void setText(const std::string& text);
    void AppendText(const std::string& text);
    void setReadOnly(bool readOnly) { edit()->setReadOnly(readOnly); }
    // The user can make the text at most that long (a line break counts one);
    // 0 for no limit. Texts set by code are not cut.
    void setLimitText(int characters);
    int LimitText() const { return limit_; }

    // The first visible line, from 0; setting it past the end scrolls to the
    // end.
    int ScrollPosition() const;
    void setScrollPosition(int line);
    int LineCount() const;
    // The line, from 0, that holds the end of the text; wrapped lines count,
    // as the scroll position does.
    int LineOfTextEnd() const;

    Event<void()> TextChange;
    Event<bool(const std::string& key)> KeyDown;
    // The limit cut what the user typed or pasted; raised from the event
    // loop once the edit is over.
    Event<void()> LimitCut;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    void textChanged();
    // The start of a pasted or dropped text that fits within the limit; a
    // cut is reported as the limit's cut after an edit is.
    QString within(const QString& pasted);
    // The document's text with its breaks as Qt keeps them (toPlainText
    // would also turn no-break spaces into spaces).
    QString rawText() const;

    int limit_ = 0;
    // While there is a limit: the text as the last change left it, to tell
    // what an edit added.
    QString accepted_;
    // Where the last change of the document began.
    int editFrom_ = 0;
    bool changingByCode_ = false;
    bool cutReportPending_ = false;
};

}  // namespace fw::ui
