/*
 * Shows a title and a message that the caller leaves in two globals, which Event_Open copies into
 * the window. They must therefore be filled before the window opens.
 */
#include "misc/general_message_dialog.h"

#include <QLabel>

namespace Module1 {
std::string messageWindowTitle;
std::string messageWindowText;
}  // namespace Module1

namespace {
constexpr int kWidth = 402;
constexpr int kHeight = 232;
constexpr int kTextSize = 12;
}  // namespace

GeneralMessageDialog::GeneralMessageDialog() : Window("GeneralMessageDialog") {
    setTitle("Alert");
    setFixedDesignSize(kWidth, kHeight);
    // The window held for the run is shown again later: closing only hides it.
    setKeptOnClose(true);

    MessageText.setBounds(19, 15, 363, 153);
    MessageText.setMultiline(true);
    MessageText.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageText.label()->setTextInteractionFlags(Qt::NoTextInteraction);
    MessageText.setTextSize(kTextSize);
    OKButton.setBounds(293, 191, 80, 25);
    OKButton.setTextSize(kTextSize);
    OKButton.setDefault(true);

    CX_HANDLE(OKButton, Action);
}

void GeneralMessageDialog::Event_Open() {
    // Copied only here, so changing the globals afterwards does not alter a window already open.
    setTitle(Module1::messageWindowTitle);
    MessageText.setText(Module1::messageWindowText);
    // Replaces any position given before the window opened.
    setLeft(60);
    setTop(100);
}

void GeneralMessageDialog::OKButton_Action() {
    Close();
}
