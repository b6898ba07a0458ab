/*
 * Builds the auto-distribution window: the constructor sizes, places and configures controls that
 * the class's member initialisers have already created, then calls bindHandlers to connect their
 * events. From then on the window is driven by those events and by its two timers, whose intervals
 * are fixed here. The unmask button's presses and releases are handed on to its picture code. The
 * setup fills no job data into the lists or fields.
 */
#include "distribution/auto_distribution_dialog.h"

#include <QLabel>
#include <QTreeWidget>

#include "framework/text.h"

namespace {

// The layout is fixed to this size: the right-hand controls end at x 588 (508 + 80 for Cancel) and
// the bottom buttons at y 591 (566 + 25). Changing either number means moving them too.
constexpr int kWidth = 610;
constexpr int kHeight = 605;
constexpr int kTextSize = 12;
constexpr int kHelpTextSize = 11;

constexpr int kNameLimit = 100;
constexpr int kPasswordLimit = 100;
constexpr int kPeriodLimit = 6;
// Shared by the URL, the file path and both CX Server fields.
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
    // setAlignment replaces both directions at once, so the vertical centring has to be named
    // again or it would be lost.
    label.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// The timers get their intervals here because the header gives them no initialiser. Members are
// created in the header's order, whatever the order of this list or of the setBounds calls below,
// so the keyboard order is changed there.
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
    // These two follow the window's own size because they are the exceptions to it; 0 selects the
    // system's size.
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
    // Bounds count from the window's corner even for controls inside a group box:
    // EveryChangeRadioButton at y 307 would fall outside this box, 140 high, if it counted from
    // the box's top. Moving a box therefore means moving its contents as well.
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
    // getCategoriesList reads the ticked rows in row order, so dragging a row also changes the
    // order in which the categories are next stored.
    CategoryListBox.setDragReorderRows(true);
    MasterPasswordField.setPassword(true);
    MasterPasswordField.setLimitText(kPasswordLimit);
    // Only the first of the two columns is given a width; in a list 430 wide that leaves at most
    // 230 for the second.
    ImporterExporterListBox.setColumnWidths({kJobNameColumnWidth});
    // Neither list scrolls sideways.
    for (fw::ui::ListBox* list : {&CategoryListBox, &ImporterExporterListBox}) {
        list->tree()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ImportExportPeriodField.setLimitText(kPeriodLimit);
    NameField.setLimitText(kNameLimit);
    // Return can press Save while NameField still has the focus, which is why SaveButton_Action
    // commits the name itself.
    SaveButton.setDefault(true);
    ImportURLField.setLimitText(kLocationLimit);
    // bindHandlers connects no TextChange for this field, so text typed into it would reach no
    // handler.
    ImportExportFilePathField.setReadOnly(true);
    ImportExportFilePathField.setLimitText(kLocationLimit);
    // Puts the prefix against the address: the label ends at x 368 (317 + 51) and ImportURLField
    // starts at 371.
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

    // Comes last, so that no text, limit or visibility set above can reach a handler while the
    // window is still being built.
    bindHandlers();
}

// Each line ties one event to the method named control, underscore, event, such as
// SaveButton_Action. Renaming a control means renaming its methods too, and a new handler needs
// its own line here. The order follows the controls' creation.
void AutoDistributionDialog::bindHandlers() {
    CX_HANDLE(ImportExportButton, MouseExit);
    CX_HANDLE(ImportExportButton, MouseEnter);
    CX_HANDLE(ImportExportButton, Action);
    CX_HANDLE(MyCancelButton, MouseExit);
    CX_HANDLE(MyCancelButton, MouseEnter);
    CX_HANDLE(MyCancelButton, Action);
    CX_HANDLE(CategoryListBox, MouseExit);
    CX_HANDLE(CategoryListBox, MouseEnter);
    CX_HANDLE(CategoryListBox, CellClick);
    CX_HANDLE(MasterPasswordField, MouseExit);
    CX_HANDLE(MasterPasswordField, MouseEnter);
    CX_HANDLE(MasterPasswordField, TextChange);
    CX_HANDLE(SetAllButton, MouseExit);
    CX_HANDLE(SetAllButton, MouseEnter);
    CX_HANDLE(SetAllButton, Action);
    CX_HANDLE(ClearAllButton, MouseExit);
    CX_HANDLE(ClearAllButton, MouseEnter);
    CX_HANDLE(ClearAllButton, Action);
    CX_HANDLE(UnmaskButton, MouseExit);
    CX_HANDLE(UnmaskButton, MouseEnter);
    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, MouseDown);
    CX_HANDLE(UnmaskButton, Action);
    // The picture button raises no Open event; UnmaskButton_Open has nothing
    // to do.
    CX_HANDLE_TIMER(DisplayPasswordTimer);
    CX_HANDLE(ImporterExporterListBox, MouseExit);
    CX_HANDLE(ImporterExporterListBox, MouseEnter);
    // Selections made by code matter here too: both Add actions only call setListIndex and rely on
    // this event to load the new entry into the editor.
    CX_HANDLE(ImporterExporterListBox, Change);
    CX_HANDLE(EveryChangeRadioButton, MouseExit);
    CX_HANDLE(EveryChangeRadioButton, MouseEnter);
    CX_HANDLE(EveryChangeRadioButton, Action);
    CX_HANDLE(ManuallyRadioButton, MouseExit);
    CX_HANDLE(ManuallyRadioButton, MouseEnter);
    CX_HANDLE(ManuallyRadioButton, Action);
    CX_HANDLE(EveryMinutesRadioButton, MouseExit);
    CX_HANDLE(EveryMinutesRadioButton, MouseEnter);
    CX_HANDLE(EveryMinutesRadioButton, Action);
    CX_HANDLE(ImportExportPeriodField, MouseExit);
    CX_HANDLE(ImportExportPeriodField, MouseEnter);
    CX_HANDLE(ImportExportPeriodField, TextChange);
    CX_HANDLE(ImportExportPeriodField, KeyDown);
    CX_HANDLE(NameField, MouseExit);
    CX_HANDLE(NameField, MouseEnter);
    // The name is bound on leaving the field, not on each change, so a half-typed name that
    // happens to equal another entry's is not refused on the way.
    CX_HANDLE(NameField, LostFocus);
    CX_HANDLE(AddExporterButton, MouseExit);
    CX_HANDLE(AddExporterButton, MouseEnter);
    CX_HANDLE(AddExporterButton, Action);
    CX_HANDLE(RemoveButton, MouseExit);
    CX_HANDLE(RemoveButton, MouseEnter);
    CX_HANDLE(RemoveButton, Action);
    CX_HANDLE(SaveButton, MouseExit);
    CX_HANDLE(SaveButton, MouseEnter);
    CX_HANDLE(SaveButton, Action);
    // UpdateTimer_Action stores the ticks for the entry selected when it fires, and does nothing
    // when none is selected by then.
    CX_HANDLE_TIMER(UpdateTimer);
    CX_HANDLE(AddImporterButton, MouseExit);
    CX_HANDLE(AddImporterButton, MouseEnter);
    CX_HANDLE(AddImporterButton, Action);
    CX_HANDLE(SrcDstURLRadioButton, MouseExit);
    CX_HANDLE(SrcDstURLRadioButton, MouseEnter);
    CX_HANDLE(SrcDstURLRadioButton, Action);
    CX_HANDLE(ImportURLField, TextChange);
    CX_HANDLE(ImportURLField, MouseExit);
    CX_HANDLE(ImportURLField, MouseEnter);
    CX_HANDLE(ImportExportFilePathField, MouseExit);
    CX_HANDLE(ImportExportFilePathField, MouseEnter);
    CX_HANDLE(ExportPathSelectButton, MouseExit);
    CX_HANDLE(ExportPathSelectButton, MouseEnter);
    CX_HANDLE(ExportPathSelectButton, Action);
    CX_HANDLE(SrcDstFilePathRadioButton, MouseExit);
    CX_HANDLE(SrcDstFilePathRadioButton, MouseEnter);
    CX_HANDLE(SrcDstFilePathRadioButton, Action);
    CX_HANDLE(SrcDstCXServerRadioButton, MouseExit);
    CX_HANDLE(SrcDstCXServerRadioButton, MouseEnter);
    CX_HANDLE(SrcDstCXServerRadioButton, Action);
    CX_HANDLE(EnableAutoDistributionCheckBox, MouseExit);
    CX_HANDLE(EnableAutoDistributionCheckBox, MouseEnter);
    CX_HANDLE(EnableAutoDistributionCheckBox, Action);
    CX_HANDLE(TestCXServerConnectionButton, MouseExit);
    CX_HANDLE(TestCXServerConnectionButton, MouseEnter);
    CX_HANDLE(CXServerURLField, TextChange);
    CX_HANDLE(CXServerURLField, MouseExit);
    CX_HANDLE(CXServerURLField, MouseEnter);
    CX_HANDLE(CXServerPortField, TextChange);
    CX_HANDLE(CXServerPortField, MouseExit);
    CX_HANDLE(CXServerPortField, MouseEnter);
    CX_HANDLE(AutoDistPasswordPopupMenu, Change);
    // Needed besides Change: without the presses isMouseHitAutoDistPopup would stay false, and no
    // change of the popup would count as the user's choice.
    bindPopupPresses();
}

bool AutoDistributionDialog::UnmaskButton_MouseDown(int x, int y) {
    // The picture button's answer is passed back unchanged as the result of the event.
    return UnmaskButton.setButtonDownPict(x, y);
}

void AutoDistributionDialog::UnmaskButton_MouseUp(int x, int y) {
    // Deals with the release alone; the button's effect is bound separately, as
    // UnmaskButton_Action.
    UnmaskButton.setButtonUpPict(x, y);
}
