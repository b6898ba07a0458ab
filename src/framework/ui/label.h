// A label (static text). It keeps the text as the program stores it, where
// "&&" stands for one "&" and a single "&" marks a mnemonic and CR ends a
// line, and shows it converted; Qt would show "&&" literally and break lines
// only at LF. setDataText shows a text that holds data as given. MouseDown
// reports a press on the label in its own coordinates (IsContextualClick
// tells a contextual one) and answers whether the label takes it; a press it
// does not take goes on to the window.
#pragma once

#include <QLabel>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class Label : public Control {
public:
    explicit Label(Container& parent, const std::string& text = "");

    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    // The text as stored, "&&" and line ends included.
    const std::string& Text() const { return text_; }
    void setText(const std::string& text);
    // Shows text as given, every "&" included: for a text that holds data
    // (names the user typed, addresses, a server's words), which has no
    // mnemonic. Text() gives it as stored, each "&" doubled.
    void setDataText(const std::string& text);
    void setMultiline(bool multiline) { label()->setWordWrap(multiline); }

    Event<bool(int x, int y)> MouseDown;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    std::string text_;
};

}  // namespace fw::ui
