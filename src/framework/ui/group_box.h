// A group box: a framed caption that holds other controls. Controls placed in
// it still give their position in window coordinates.
#pragma once

#include <QGroupBox>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class GroupBox : public Control, public Container {
public:
    explicit GroupBox(Container& parent, const std::string& caption = "");

    QGroupBox* group() const { return static_cast<QGroupBox*>(widget()); }
    std::string Caption() const;
    void setCaption(const std::string& caption);

    QWidget* containerWidget() override { return widget(); }
    Window& containerWindow() override { return window(); }
};

}  // namespace fw::ui
