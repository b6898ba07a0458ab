// The question whether '.cxe' files should open with the program. It holds
// no logic: Yes records the answer in associateFilesConfirmed, No and the
// close box dismiss it; every way out clears DialogOpen, which the asking
// code set.
#pragma once

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

namespace App {
// The answer: true to associate. Only Yes writes it; the asker clears it.
extern bool associateFilesConfirmed;
}  // namespace App

class AssociateCXEFilesDialog : public fw::ui::Window {
public:
    AssociateCXEFilesDialog();

    fw::ui::PushButton AssocYesPushButton{*this, "Yes"};
    fw::ui::PushButton PushButton2{*this, "No"};
    fw::ui::Label StaticText1{*this};

    void AssocYesPushButton_Action();
    void PushButton2_Action();
    void Event_Close() override;
};

CX_IMPLICIT_INSTANCE(AssociateCXEFilesDialog)
