/*
 * Lays out the quick start window and carries out the actions of its three controls. The news
 * choice travels from the check box into Store::getNewsOnLaunch and from there to the check box of
 * the preferences window. The Close button decides by the stored value, not by the check box
 * beside it, so the store has to be up to date before that button is handled.
 */
#include "misc/quick_start_dialog.h"

#include "framework/text.h"
#include "mainwindow/maker_addresses.h"
#include "misc/news_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/preferences_state.h"
#include "util/open_address.h"

namespace {

constexpr int kWidth = 475;
constexpr int kHeight = 400;

constexpr const char* kOpenManualText =
    "Watch the online tutorial videos to quickly learn about how to use Custodex. A link to "
    "them can also be found in the 'Help' menu.";
constexpr const char* kLaunchInfoText =
    "When Custodex launches, do you want it to automatically get the latest news about "
    "program updates from the Internet? You can later change this setting in the preferences.";

std::string hintsText() {
    const std::string paragraphBreak = fw::CR + fw::CR;
    return "Moving the mouse cursor over buttons and other controls will display information "
           "about the control and what it does." +
           paragraphBreak +
           "To add a new service, press the big green 'Plus' button on the main window and "
           "enter information for the service." +
           paragraphBreak +
           "It is strongly recommended that you include the Custodex preferences in your "
           "regular data backup. See user manual for details.";
}

// QLabel centres its text vertically by default; aligned to the top, a text shorter than its box
// starts at the upper edge instead of floating in the middle.
void placeParagraph(fw::ui::Label& label, int left, int top, int width, int height) {
    label.setBounds(left, top, width, height);
    label.setMultiline(true);
    label.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

QuickStartDialog::QuickStartDialog() : Window("QuickStartDialog") {
    setTitle("Quick Start");
    // CustomizeWindowHint turns off the default title-bar hints, so the title and the close box
    // have to be asked for by name.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedDesignSize(kWidth, kHeight);
    setTextSize(12);
    // Hidden by its close box, not ended: a fresh window would show the check
    // box unchecked while the preference it stands for is on.
    setKeptOnClose(true);

    // The right edge is 20 + 435 = 455, which leaves 20 of kWidth free; both buttons end there as
    // well (375 + 80 and 309 + 146).
    LaunchInfoText.setText(kLaunchInfoText);
    placeParagraph(LaunchInfoText, 20, 100, 435, 55);
    MyCloseButton.setBounds(375, 357, 80, 25);
    StaticText2.setText(hintsText());
    placeParagraph(StaticText2, 20, 193, 435, 156);
    GetNewsOnLaunchCheckBox.setBounds(41, 161, 240, 20);
    OpenManualMsgText.setText(kOpenManualText);
    placeParagraph(OpenManualMsgText, 20, 14, 277, 70);
    GotoVideosButton.setBounds(309, 24, 146, 25);

    // The controls that take the keyboard focus, in their tab order.
    setTabOrder(MyCloseButton.widget(), GetNewsOnLaunchCheckBox.widget());
    // Each call puts its second widget right after its first, so the pairs form the intended chain
    // only when made in this order.
    setTabOrder(GetNewsOnLaunchCheckBox.widget(), GotoVideosButton.widget());

    CX_HANDLE(MyCloseButton, Action);
    CX_HANDLE(GetNewsOnLaunchCheckBox, Action);
    CX_HANDLE(GotoVideosButton, Action);
}

void QuickStartDialog::GetNewsOnLaunchCheckBox_Action() {
    Store::getNewsOnLaunch = GetNewsOnLaunchCheckBox.Value();
    PreferencesDialog_ImplicitInstance().GetNewsOnLaunchCheckBox.setValue(Store::getNewsOnLaunch);
}

void QuickStartDialog::MyCloseButton_Action() {
    // Read now, so a change of the check box just before counts.
    if (Store::getNewsOnLaunch) NewsDialog_ImplicitInstance().getLatestNews();
    // getLatestNews only posts the request, so the window goes away without waiting for the reply.
    Hide();
}

void QuickStartDialog::GotoVideosButton_Action() {
    // The page of the Help menu's "Online Tutorial Videos..." item.
    Module1::openAddress(MakerAddresses::kSupportPage);
}
