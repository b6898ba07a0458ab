/*
 * Ties a Qt push button to its window's Default and Cancel roles. The window holds one pointer for
 * each role, and Default and Cancel answer from those pointers, not from Qt's flag.
 */
#include "framework/ui/push_button.h"

#include "framework/ui/qt_text.h"
#include "framework/ui/window.h"

namespace fw::ui {

PushButton::PushButton(Container& parent, const std::string& caption)
    : Control(parent, new QPushButton(toQt(caption), parent.containerWidget())) {
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, connectionContext(),
                     [this] { raise(Action); });
}

PushButton::~PushButton() {
    // The window keeps plain pointers to its buttons, so a button that goes must take itself out
    // of both roles or they would dangle.
    if (window().defaultButton() == this) window().setDefaultButton(nullptr);
    if (window().cancelButton() == this) window().setCancelButton(nullptr);
}

std::string PushButton::Caption() const {
    return fromQt(button()->text());
}
void PushButton::setCaption(const std::string& caption) {
    button()->setText(toQt(caption));
}

void PushButton::setDefault(bool isDefault) {
    button()->setDefault(isDefault);
    if (isDefault) {
        // Qt's flag on the old button is cleared while the window still names it; after
        // setDefaultButton it could no longer be found here.
        if (PushButton* previous = window().defaultButton(); previous && previous != this) {
            previous->button()->setDefault(false);
        }
        window().setDefaultButton(this);
    } else if (window().defaultButton() == this) {
        window().setDefaultButton(nullptr);
    }
}

bool PushButton::Default() const {
    return window().defaultButton() == this;
}

void PushButton::setCancel(bool isCancel) {
    if (isCancel) {
        window().setCancelButton(this);
    } else if (window().cancelButton() == this) {
        window().setCancelButton(nullptr);
    }
}

bool PushButton::Cancel() const {
    return window().cancelButton() == this;
}

void PushButton::Push() {
    // Qt ignores click() on a disabled button, so Action does not run then.
    button()->click();
}

}  // namespace fw::ui
