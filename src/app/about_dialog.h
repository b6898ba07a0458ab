// The About box: the program icon, the edition and version, a read-only text
// about the program and a Close button. Its Close button closes it, so every
// opening makes a fresh window.
#pragma once

#include "framework/ui/image_well.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_area.h"
#include "framework/ui/window.h"

class AboutDialog : public fw::ui::Window {
public:
    AboutDialog();

    fw::ui::ImageWell ImageWell1{*this};
    fw::ui::Label AboutTitleText{*this};
    fw::ui::TextArea MainField{*this};
    fw::ui::PushButton CancelButton{*this, "Close"};

    void CancelButton_Action();
    void Event_Open() override;
};

CX_IMPLICIT_INSTANCE(AboutDialog)

namespace App {
// The text of the About box, the same in both editions.
extern const char* const kAboutText;
}  // namespace App
