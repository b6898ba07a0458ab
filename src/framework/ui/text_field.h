// A one-line text field. TextChange fires for every change of the text, made
// by the user or by code. KeyDown sees each typed key first (in the
// framework's key form, see keyText) and refuses it by returning true: the
// key filters of names, passwords and PINs work so.
#pragma once

#include <QLineEdit>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class TextField : public Control {
public:
    explicit TextField(Container& parent, const std::string& text = "");

    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }
    std::string Text() const;
    void setText(const std::string& text);
    // At most that many characters can be typed; 0 for no limit.
    void setLimitText(int characters);
    void setPassword(bool masked);
    void setReadOnly(bool readOnly) { lineEdit()->setReadOnly(readOnly); }

    // Selection, in characters from 0.
    int SelStart() const;
    int SelLength() const;
    void setSelection(int start, int length);
    void SelectAll() { lineEdit()->selectAll(); }

    Event<void()> TextChange;
    Event<bool(const std::string& key)> KeyDown;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;
};

}  // namespace fw::ui
