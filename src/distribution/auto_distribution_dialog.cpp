#include "distribution/auto_distribution_dialog.h"

#include <QLabel>
#include <QTreeWidget>

#include "framework/text.h"

namespace {

constexpr int kWidth = 610;
constexpr int kHeight = 605;
constexpr int kTextSize = 12;
constexpr int kHelpTextSize = 11;

constexpr int kNameLimit = 100;
constexpr int kPasswordLimit = 100;
constexpr int kPeriodLimit = 6;
constexpr int kLocationLimit = 1000;
constexpr int kJobNameColumnWidth = 200;

constexpr int kDisplayPasswordMs = 15000;
// Stores the ticked categories just after a click in the category list.
constexpr int kUpdateMs = 10;

std::string designHelpText() {
    return "Select the categories and master password you want included in the exported file." +
           fw::CR + fw::CR +
           "This allows you to securely create a password collection containing selected "
           "categories for subsequent distribution to other users (eg. via email, or download)." +
           fw::CR;
}

void alignRight(fw::ui::Label& label) {
    label.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

AutoDistributionDialog::AutoDistributionDialog()
    : Window("AutoDistributionDialog"),
      DisplayPasswordTimer(kDisplayPasswordMs),
      UpdateTimer(kUpdateMs) {
    setTitle("Auto-Distribution");
    // A movable modal dialog of fixed size with a close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedDesignSize(kWidth, kHeight);

    // 12, but the help text at 11 and the password popup at the system's
    // size.
    setTextSize(kTextSize);
    HelpText.setTextSize(kHelpTextSize);
    AutoDistPasswordPopupMenu.setTextSize(0);

    ImportExportButton.setBounds(247, 566, 120, 25);
    MyCancelButton.setBounds(508, 566, 80, 25);
    ListboxTitleText.setBounds(25, 42, 200, 20);
    ExportCategoriesTitleText.setBounds(23, 373, 160, 20);
    HelpText.setBounds(230, 392, 358, 139);
    CategoryListBox.setBounds(23, 392, 183, 161);
    MasterPasswordField.setBounds(252, 194, 170, 22);
    MasterPasswordTitleText.setBounds(252, 174, 200, 20);
    SetAllButton.setBounds(23, 566, 80, 25);
    ClearAllButton.setBounds(126, 566, 80, 25);
    UnmaskButton.setBounds(428, 191, 26, 26);
    ImporterExporterListBox.setBounds(23, 61, 430, 101);
    PeriodTitleGroupBox.setBounds(23, 225, 212, 140);
    EveryChangeRadioButton.setBounds(36, 307, 180, 20);
    ManuallyRadioButton.setBounds(36, 281, 180, 20);
    EveryMinutesRadioButton.setBounds(36, 253, 70, 20);
    ImportExportPeriodField.setBounds(108, 252, 49, 22);
    StaticText6.setBounds(163, 253, 62, 20);
    NameField.setBounds(23, 194, 160, 22);
    NameTitleText.setBounds(23, 174, 145, 20);
    AddExporterButton.setBounds(468, 98, 120, 25);
    RemoveButton.setBounds(468, 135, 120, 25);
    SaveButton.setBounds(405, 566, 80, 25);
    AddImporterButton.setBounds(468, 61, 120, 25);
    SrcDstGroupBox.setBounds(252, 225, 336, 140);
    SrcDstURLRadioButton.setBounds(265, 307, 50, 20);
    ImportURLField.setBounds(371, 306, 202, 22);
    ImportExportFilePathField.setBounds(287, 276, 224, 22);
    ExportPathSelectButton.setBounds(523, 274, 50, 25);
    SrcDstFilePathRadioButton.setBounds(265, 253, 173, 20);
    HTTPTitleText.setBounds(317, 307, 51, 20);
    SrcDstCXServerRadioButton.setBounds(265, 336, 102, 20);
    EnableAutoDistributionCheckBox.setBounds(23, 14, 193, 20);
    StatusText.setBounds(230, 535, 358, 20);
    TestCXServerConnectionButton.setBounds(545, 11, 43, 25);
    CXServerURLField.setBounds(320, 13, 132, 22);
    CXServerURLTitleText.setBounds(228, 14, 89, 20);
    CXServerPortField.setBounds(495, 13, 42, 22);
    CXServerPortTitleText.setBounds(453, 14, 38, 20);
    AutoDistPasswordPopupMenu.setBounds(226, 194, 25, 20);

    // MyCancelButton is not the window's Cancel button: Escape presses
    // nothing. Return presses Save.
    ExportCategoriesTitleText.setMultiline(true);
    HelpText.setText(designHelpText());
    HelpText.setMultiline(true);
    // Exporter editing shows the category list.
    CategoryListBox.setVisible(false);
    CategoryListBox.setDragReorderRows(true);
    MasterPasswordField.setPassword(true);
    MasterPasswordField.setLimitText(kPasswordLimit);
    ImporterExporterListBox.setColumnWidths({kJobNameColumnWidth});
    // Neither list scrolls sideways.
    for (fw::ui::ListBox* list : {&CategoryListBox, &ImporterExporterListBox}) {
        list->tree()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ImportExportPeriodField.setLimitText(kPeriodLimit);
    NameField.setLimitText(kNameLimit);
    SaveButton.setDefault(true);
    ImportURLField.setLimitText(kLocationLimit);
    ImportExportFilePathField.setReadOnly(true);
    ImportExportFilePathField.setLimitText(kLocationLimit);
    alignRight(HTTPTitleText);

    // The CX Server controls stay hidden for the window's whole life.
    SrcDstCXServerRadioButton.setVisible(false);
    TestCXServerConnectionButton.setVisible(false);
    CXServerURLField.setVisible(false);
    CXServerURLField.setLimitText(kLocationLimit);
    CXServerURLTitleText.setVisible(false);
    alignRight(CXServerURLTitleText);
    CXServerPortField.setVisible(false);
    CXServerPortField.setLimitText(kLocationLimit);
    CXServerPortTitleText.setVisible(false);
    alignRight(CXServerPortTitleText);

    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, MouseDown);
}

bool AutoDistributionDialog::UnmaskButton_MouseDown(int x, int y) {
    return UnmaskButton.setButtonDownPict(x, y);
}

void AutoDistributionDialog::UnmaskButton_MouseUp(int x, int y) {
    UnmaskButton.setButtonUpPict(x, y);
}
