// The window that asks for the master password of an encrypted data export
// before the portable edition imports it: Import hands the typed password to
// the import, or the master password in force where the field is left empty
// (that password is never put in the field), and the unmask button shows
// what was typed for 15 seconds. The button-style routine reaches it through
// its accessor, which makes it hidden; Import and Cancel only hide it, so the
// typed password stays for the next import.
#pragma once

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class ImportCXDataDialog : public fw::ui::Window {
public:
    ImportCXDataDialog();

    fw::ui::PushButton ImportButton{*this, "Import"};
    fw::ui::PushButton CancelButton{*this, "Cancel"};
    fw::ui::Label ServiceTitleText{*this, "Master Password Of File:"};
    fw::ui::TextField MasterPasswordField{*this};
    CanvasButtonClass UnmaskButton{*this};
    // Masks the password again 15 seconds after it was shown.
    fw::Timer DisplayPasswordTimer{15000};

    void ImportButton_Action();
    void CancelButton_Action();
    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);
    void UnmaskButton_Action();
    void DisplayPasswordTimer_Action();
    void Event_Close() override;
    // Masks the password field again.
    void displayPWTimerAction();
};

CX_IMPLICIT_INSTANCE(ImportCXDataDialog)
