// The quick start window: greets a user whose service store is empty, points
// to the tutorial videos, gives three hints and asks whether to fetch the
// news at every launch. Made hidden; the main window places and shows it.
#pragma once

#include "framework/ui/check_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class QuickStartDialog : public fw::ui::Window {
public:
    QuickStartDialog();

    fw::ui::Label LaunchInfoText{*this};
    fw::ui::PushButton MyCloseButton{*this, "Close"};
    fw::ui::Label StaticText2{*this};
    // Set from the news-on-launch preference whenever a data file or the
    // defaults are applied.
    fw::ui::CheckBox GetNewsOnLaunchCheckBox{*this, "Get Latest News On Launch"};
    fw::ui::Label OpenManualMsgText{*this};
    fw::ui::PushButton GotoVideosButton{*this, "Go to tutorial videos"};

    // Fetches the news when the preference is set, then hides the window;
    // kept, it shows the same check box next time.
    void MyCloseButton_Action();
    // Opens the tutorial videos page; the window stays.
    void GotoVideosButton_Action();
    // Stores the choice and shows it in the preferences window, whose check
    // box learns the stored value only this way.
    void GetNewsOnLaunchCheckBox_Action();
};

CX_IMPLICIT_INSTANCE(QuickStartDialog)
