/*
 * Wraps a QGroupBox that is a control of its parent and a container for others, converting its
 * caption both ways.
 */
#include "framework/ui/group_box.h"

#include "framework/ui/qt_text.h"

namespace fw::ui {

GroupBox::GroupBox(Container& parent, const std::string& caption)
    : Control(parent, new QGroupBox(toQt(caption), parent.containerWidget())) {}

std::string GroupBox::Caption() const {
    return fromQt(group()->title());
}
void GroupBox::setCaption(const std::string& caption) {
    group()->setTitle(toQt(caption));
}

}  // namespace fw::ui
