/*
 * Shows a QToolButton as a framework control, with its caption beside its icon.
 */
#include "framework/ui/bevel_button.h"

#include <QIcon>
#include <QPixmap>

#include "framework/ui/picture_qt.h"
#include "framework/ui/qt_text.h"

namespace fw::ui {

BevelButton::BevelButton(Container& parent, const std::string& caption)
    : Control(parent, new QToolButton(parent.containerWidget())) {
    button()->setText(toQt(caption));
    button()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Follows clicked, not toggled, so setValue changes the state without raising Action, while
    // Push() raises it.
    QObject::connect(button(), &QToolButton::clicked, connectionContext(),
                     [this] { raise(Action); });
}

std::string BevelButton::Caption() const {
    return fromQt(button()->text());
}
void BevelButton::setCaption(const std::string& caption) {
    button()->setText(toQt(caption));
}

void BevelButton::setIcon(const Picture& icon) {
    button()->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(drawableImage(icon))));
    // Qt would otherwise shrink a larger picture to its default icon size.
    if (!icon.isNull()) button()->setIconSize(QSize(icon.width(), icon.height()));
}

}  // namespace fw::ui
