// The general message window: a message above one Close button that does not
// block. The start-up makes one, hidden, and keeps it for the run; a caller
// places it, sets its title and message and shows it. It is hidden rather
// than destroyed when closed, so the window held for the run stays usable.
#pragma once

#include <string>

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class GeneralMessageDialog : public fw::ui::Window {
public:
    GeneralMessageDialog();

    fw::ui::Label MessageText{*this};
    fw::ui::PushButton OKButton{*this, "Close"};

    void OKButton_Action();
    void Event_Open() override;
};

CX_IMPLICIT_INSTANCE(GeneralMessageDialog)

namespace Module1 {
// What a caller gives the next general message window when it opens.
extern std::string messageWindowTitle;
extern std::string messageWindowText;
}  // namespace Module1
