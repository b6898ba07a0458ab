#include "framework/ui/check_box.h"

#include <QMouseEvent>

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

namespace fw::ui {

bool CheckBox::onQtEvent(QObject* watched, QEvent* event) {
    // Filters see the presses of a disabled box too.
    if (watched == widget() && event->type() == QEvent::MouseButtonPress && box()->isEnabled()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (raise(MouseDown, at.x(), at.y())) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
