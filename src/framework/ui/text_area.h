// A text area of several lines. Its scroll position counts lines, as the
// framework's did (Qt's text edits count pixels), and it can limit how many
// characters the user types or pastes, which Qt's text edits cannot.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class TextArea : public Control {
public:
    explicit TextArea(Container& parent, const std::string& text = "");

    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    std::string Text() const;
    void setText(const std::string& text);
    void AppendText(const std::string& text);
    void setReadOnly(bool readOnly) { edit()->setReadOnly(readOnly); }
    // The user can make the text at most that long; 0 for no limit. Texts set
    // by code are not cut.
    void setLimitText(int characters) { limit_ = characters; }
    int LimitText() const { return limit_; }

    // The first visible line, from 0; setting it past the end scrolls to the
    // end.
    int ScrollPosition() const;
    void setScrollPosition(int line);
    int LineCount() const;

    Event<void()> TextChange;
    Event<bool(const std::string& key)> KeyDown;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    void textChanged();

    int limit_ = 0;
    bool changingByCode_ = false;
};

}  // namespace fw::ui
