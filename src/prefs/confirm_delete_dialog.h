// The question before a user account's data file is deleted. Yes and No hide
// the window, so the next deletion shows it again; its close box ends it and
// answers no.
#pragma once

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class ConfirmDeleteDialog : public fw::ui::Window {
public:
    ConfirmDeleteDialog();

    fw::ui::PushButton YesButton{*this, "Yes"};
    fw::ui::PushButton NoButton{*this, "No"};
    fw::ui::Label StaticText1{*this};

    void YesButton_Action();
    void NoButton_Action();
};

CX_IMPLICIT_INSTANCE(ConfirmDeleteDialog)
