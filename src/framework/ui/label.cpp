#include "framework/ui/label.h"

#include "framework/ui/qt_text.h"

namespace fw::ui {

Label::Label(Container& parent, const std::string& text)
    : Control(parent, new QLabel(parent.containerWidget())) {
    label()->setTextFormat(Qt::PlainText);
    setText(text);
}

void Label::setText(const std::string& text) {
    text_ = text;
    label()->setText(toQtLines(withoutMnemonics(text)));
}

}  // namespace fw::ui
