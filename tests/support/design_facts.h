// Design facts of a window and its controls, as the window tests read them.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/ui/control.h"
#include "framework/ui/qt_text.h"

namespace testsupport {

// What a control shows: a button's caption, a label's text, a field's text
// or a group box's title; "" for other kinds.
inline std::string shownText(const fw::ui::Control& control) {
    QWidget* widget = control.widget();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return fw::ui::fromQt(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) return fw::ui::fromQt(label->text());
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return fw::ui::fromQt(field->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return fw::ui::fromQt(group->title());
    return "";
}

// The user cannot resize the window: its minimum and maximum sizes are its
// design size.
inline bool hasFixedSize(const QWidget& window, int width, int height) {
    const QSize size(width, height);
    return window.minimumSize() == size && window.maximumSize() == size;
}

inline bool hasTitleButton(const QWidget& window, Qt::WindowType hint) {
    return window.windowFlags().testFlag(hint);
}

// The widgets that Tab visits, in order from the first one after `from`,
// once round the window's focus chain.
inline std::vector<QWidget*> tabOrderFrom(QWidget* from) {
    std::vector<QWidget*> order;
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
    }
    return order;
}

}  // namespace testsupport
