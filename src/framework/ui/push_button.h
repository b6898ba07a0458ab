// A push button. A single "&" in its caption marks the mnemonic and "&&"
// shows one "&", as Qt buttons already do. Only the designed Default button
// answers Return, whatever has the focus: Qt's autoDefault is off.
#pragma once

#include <QPushButton>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class PushButton : public Control {
public:
    explicit PushButton(Container& parent, const std::string& caption = "");
    ~PushButton() override;

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
    std::string Caption() const;
    void setCaption(const std::string& caption);

    // The design's Default button (Return) and Cancel button (Escape).
    void setDefault(bool isDefault);
    bool Default() const;
    void setCancel(bool isCancel);
    bool Cancel() const;

    // Presses the button as a click does: Action runs.
    void Push();

    Event<void()> Action;
};

}  // namespace fw::ui
