/*
 * Asks a yes-or-no question and leaves the answer in a global flag. Yes sets the flag, while No
 * and the close box leave it as it was, so it must be false before the question is asked for a
 * refusal to read as false. All three clear Login::DialogOpen.
 */
#include "misc/associate_cxe_files_dialog.h"

#include "framework/text.h"
#include "login/master_password_state.h"

namespace App {
bool associateFilesConfirmed = false;
}  // namespace App

namespace {

std::string questionText() {
    const std::string paragraphBreak = fw::CR + fw::CR;
    return "Custodex data files (files with a '.cxe' extension) are not currently associated "
           "with Custodex." +
           paragraphBreak + "Do you wish to associate '.cxe' files with Custodex?" +
           paragraphBreak +
           "You will then be able to double-click a '.cxe' file to make Custodex launch and "
           "then load it automatically.";
}

}  // namespace

AssociateCXEFilesDialog::AssociateCXEFilesDialog() : Window("AssociateCXEFilesDialog") {
    setTitle("Associate Data Files?");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWidth(427);
    setHeight(192);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setTextSize(12);

    AssocYesPushButton.setBounds(80, 151, 69, 25);
    AssocYesPushButton.setDefault(true);
    PushButton2.setBounds(273, 151, 69, 25);
    StaticText1.setText(questionText());
    // The box ends at 17 + 110 = 127, which leaves 24 free above the buttons at 151 for longer
    // wording.
    StaticText1.setBounds(20, 17, 386, 110);
    StaticText1.setMultiline(true);
    StaticText1.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTabOrder(AssocYesPushButton.widget(), PushButton2.widget());

    CX_HANDLE(AssocYesPushButton, Action);
    CX_HANDLE(PushButton2, Action);
}

void AssociateCXEFilesDialog::AssocYesPushButton_Action() {
    // Set before DialogOpen is cleared, so code that watches DialogOpen finds the answer already
    // there.
    App::associateFilesConfirmed = true;
    Login::DialogOpen = false;
    Hide();
}

void AssociateCXEFilesDialog::PushButton2_Action() {
    Login::DialogOpen = false;
    Hide();
}

// Closing does not pass through either button's handler, so DialogOpen would stay set without
// this.
void AssociateCXEFilesDialog::Event_Close() {
    Login::DialogOpen = false;
}
