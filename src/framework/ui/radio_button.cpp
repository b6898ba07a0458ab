/*
 * Wraps a Qt radio button and narrows its toggled signal to the moment of selection.
 */
#include "framework/ui/radio_button.h"

#include "framework/ui/qt_text.h"

namespace fw::ui {

RadioButton::RadioButton(Container& parent, const std::string& caption)
    : Control(parent, new QRadioButton(toQt(caption), parent.containerWidget())) {
    QObject::connect(radio(), &QRadioButton::toggled, connectionContext(), [this](bool on) {
        // The button that loses the selection toggles too; skipping it leaves one Action per
        // switch.
        if (on) raise(Action);
    });
}

std::string RadioButton::Caption() const {
    return fromQt(radio()->text());
}
void RadioButton::setCaption(const std::string& caption) {
    radio()->setText(toQt(caption));
}

}  // namespace fw::ui
