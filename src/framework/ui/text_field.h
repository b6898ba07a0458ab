// A one-line text field. TextChange fires for every change of the text, made
// by the user or by code. KeyDown sees each typed key first (in the
// framework's key form, see keyText) and refuses it by returning true: the
// key filters of names, passwords and PINs work so.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class TextField : public Control {
public:
    explicit TextField(Container& parent, const std::string& text = "");

    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }
    std::string Text() const;
    // Shown whole, also when longer than the limit.
    void setText(const std::string& text);
    // What the user types or pastes can make the text at most that many
    // characters long; 0 for no limit. Texts set by code are not cut (Qt's
    // own maximum length would cut them).
    void setLimitText(int characters) { limit_ = characters; }
    int LimitText() const { return limit_; }
    void setPassword(bool masked);
    void setReadOnly(bool readOnly) { lineEdit()->setReadOnly(readOnly); }

    // Selection, in characters from 0.
    int SelStart() const;
    int SelLength() const;
    void setSelection(int start, int length);
    void SelectAll() { lineEdit()->selectAll(); }

    Event<void()> TextChange;
    Event<bool(const std::string& key)> KeyDown;
    // The limit cut what the user typed or pasted; raised from the event
    // loop once the edit is over.
    Event<void()> LimitCut;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    QValidator::State limitEdit(QString& text, int& cursor) const;

    int limit_ = 0;
    // The text as the last change left it, to tell what an edit added.
    QString accepted_;
    // Where the next edit begins in accepted_: the selection's start, or the
    // cursor.
    int editFrom_ = 0;
    bool changingByCode_ = false;
    // A LimitCut report is on its way (the check runs inside a const call).
    mutable bool cutReportPending_ = false;
};

}  // namespace fw::ui
