// The question whether a category or subcategory takes the services of
// another of the same name. The caller sets the question, shows the window
// modally and reads Organiser::mergeCategoriesConfirmed: Yes sets it, No
// clears it, either hides the window; its close box answers nothing, which
// the caller, having cleared the flag, takes as No. Return presses No.
#pragma once

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class MergeCategoryDialog : public fw::ui::Window {
public:
    MergeCategoryDialog();

    fw::ui::Label DescriptionText{*this};
    fw::ui::PushButton YesButton{*this, "Yes"};
    fw::ui::PushButton NoButton{*this, "No"};

    void YesButton_Action();
    void NoButton_Action();
};

CX_IMPLICIT_INSTANCE(MergeCategoryDialog)
