#include "misc/import_cx_data_dialog.h"

namespace {
constexpr int kWidth = 298;
constexpr int kHeight = 127;
constexpr int kTextPoints = 12;
}  // namespace

ImportCXDataDialog::ImportCXDataDialog() : Window("ImportCXDataDialog") {
    setTitle("Import CX Data");
    setWidth(kWidth);
    setHeight(kHeight);
    setMinimumSize(64, 64);
    setTextPointSize(kTextPoints);

    ImportButton.setBounds(20, 86, 80, 25);
    ImportButton.setDefault(true);
    // Neither Default nor Cancel: Escape presses nothing.
    CancelButton.setBounds(197, 87, 80, 25);
    ServiceTitleText.setBounds(20, 15, 170, 20);
    MasterPasswordField.setBounds(20, 35, 170, 22);
    MasterPasswordField.setPassword(true);
    UnmaskButton.setBounds(196, 33, 26, 26);

    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, MouseDown);
}

bool ImportCXDataDialog::UnmaskButton_MouseDown(int x, int y) {
    return UnmaskButton.setButtonDownPict(x, y);
}

void ImportCXDataDialog::UnmaskButton_MouseUp(int x, int y) {
    UnmaskButton.setButtonUpPict(x, y);
}
