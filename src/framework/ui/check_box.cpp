#include "framework/ui/check_box.h"

#include "framework/ui/qt_text.h"

namespace fw::ui {

CheckBox::CheckBox(Container& parent, const std::string& caption)
    : Control(parent, new QCheckBox(toQt(caption), parent.containerWidget())) {
    // toggled, not clicked: clicked misses changes made by code.
    QObject::connect(box(), &QCheckBox::toggled, connectionContext(), [this] { raise(Action); });
}

std::string CheckBox::Caption() const {
    return fromQt(box()->text());
}
void CheckBox::setCaption(const std::string& caption) {
    box()->setText(toQt(caption));
}

}  // namespace fw::ui
