// The question before a service is removed: Yes leaves a tombstone of the
// selected service, saves and exports; No and the close box change nothing.
// Yes and No hide the window; the close box ends it.
#pragma once

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class RemoveConfirmDialog : public fw::ui::Window {
public:
    RemoveConfirmDialog();

    fw::ui::Label MessageText{*this};
    fw::ui::PushButton YesButton{*this, "Yes"};
    fw::ui::PushButton NoButton{*this, "No"};

    void YesButton_Action();
    void NoButton_Action();
    void Event_Close() override;
};

CX_IMPLICIT_INSTANCE(RemoveConfirmDialog)
