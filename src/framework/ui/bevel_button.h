// A bevel button: a caption and an optional icon; as a toggle button it keeps
// its Value between clicks. Action runs on each click.
#pragma once

#include <QToolButton>
#include <string>

#include "framework/picture.h"
#include "framework/ui/control.h"

namespace fw::ui {

class BevelButton : public Control {
public:
    explicit BevelButton(Container& parent, const std::string& caption = "");

    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
    std::string Caption() const;
    void setCaption(const std::string& caption);
    void setIcon(const Picture& icon);
    void setToggle(bool toggle) { button()->setCheckable(toggle); }
    bool Value() const { return button()->isChecked(); }
    void setValue(bool down) { button()->setChecked(down); }
    void Push() { button()->click(); }

    Event<void()> Action;
};

}  // namespace fw::ui
