// The window that asks for the master password of an encrypted data export
// before the portable edition imports it. Its controls stand as designed;
// what Import, Cancel and the unmask button do comes with the import. The
// button-style routine reaches it through its accessor, which makes it
// hidden.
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

    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);
};

CX_IMPLICIT_INSTANCE(ImportCXDataDialog)
