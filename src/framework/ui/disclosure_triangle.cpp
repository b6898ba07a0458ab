/*
 * Wraps a checkable tool button whose toggled signal drives both the arrow and Action.
 */
#include "framework/ui/disclosure_triangle.h"

namespace fw::ui {

DisclosureTriangle::DisclosureTriangle(Container& parent)
    : Control(parent, new QToolButton(parent.containerWidget())) {
    button()->setCheckable(true);
    button()->setAutoRaise(true);
    button()->setArrowType(Qt::RightArrow);
    QObject::connect(button(), &QToolButton::toggled, connectionContext(), [this](bool open) {
        // The arrow turns before Action, so a handler finds it already matching Value.
        button()->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        raise(Action);
    });
}

}  // namespace fw::ui
