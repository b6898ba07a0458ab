#include "editing/add_service_dialog.h"

#include <QPlainTextEdit>
#include <iterator>

namespace {

constexpr int kWidth = 616;
constexpr int kHeight = 340;

// The field-label vocabulary, in the order the two menus offer it.
constexpr const char* kUsernameLabels[] = {"Username:", "Name:", "Account No:", "Access No:"};
constexpr const char* kPasswordLabels[] = {
    "Password:", "Serial No:", "Runtime Key:", "PIN:", "Code:"};

}  // namespace

AddServiceDialog::AddServiceDialog() : Window("AddServiceDialog") {
    // Each opener sets the title ("Add Service" or "Edit Service") and the
    // place; the preferences store restores the position.
    setTitle("");
    // A movable modal dialog with a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The user cannot resize it; code still widens it for a text clip.
    setFixedDesignSize(kWidth, kHeight);
    setKeptOnClose(true);
    // 12, but the text-clip box and the category popup at the system's size.
    setTextSize(12);
    TextclipCheckBox.setTextSize(0);
    ServiceCategoryPopupMenu.setTextSize(0);

    ServiceNameField.setBounds(144, 14, 195, 22);
    ServiceNameField.setLimitText(60);
    ServiceCategoryComboBox.setBounds(144, 48, 176, 22);
    UsernameField.setBounds(144, 142, 195, 22);
    UsernameField.setLimitText(100);
    PasswordField.setBounds(144, 176, 135, 22);
    PasswordField.setLimitText(1000);
    PasswordField.setPassword(true);
    WebAddressField.setBounds(144, 210, 195, 22);
    WebAddressField.setLimitText(500);
    NotesField.setBounds(358, 73, 240, 207);
    NotesField.setLimitText(5000);
    NotesField.edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StaticText1.setBounds(18, 13, 90, 20);
    NotesTitleText.setBounds(358, 49, 240, 20);
    NotesTitleText.label()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    CancelButton.setBounds(529, 297, 69, 25);
    SaveButton.setBounds(358, 297, 69, 25);
    HelpText.setBounds(18, 245, 321, 90);
    HelpText.setMultiline(true);
    HelpText.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WebAddressTitleText.setBounds(18, 209, 90, 20);
    StaticText3.setBounds(18, 49, 90, 20);
    UsernameTypeMenu.setBounds(18, 142, 115, 20);
    for (const char* row : kUsernameLabels)
        UsernameTypeMenu.AddRow(row);
    UsernameTypeMenu.setListIndex(0);
    PasswordTypeMenu.setBounds(18, 176, 115, 20);
    for (const char* row : kPasswordLabels)
        PasswordTypeMenu.AddRow(row);
    PasswordTypeMenu.setListIndex(0);
    LastModifiedText.setBounds(358, 15, 240, 20);
    DisplayPasswordButton.setBounds(283, 173, 26, 26);
    GenerateRandomButton.setBounds(319, 173, 26, 26);
    ServiceCategoryPopupMenu.setBounds(420, 313, 196, 20);
    ServiceCategoryPopupMenu.setVisible(false);
    CategoryMSBSubComboBox.setBounds(153, 78, 176, 22);
    CategoryMSBSubComboBox.setVisible(false);
    CategoryLSBSubComboBox.setBounds(163, 108, 176, 22);
    CategoryLSBSubComboBox.setVisible(false);
    TextclipCheckBox.setBounds(356, 48, 100, 20);

    // Keyboard focus order; hidden controls are skipped and the picture
    // buttons take no focus.
    const fw::ui::Control* order[] = {&ServiceNameField,       &ServiceCategoryComboBox,
                                      &CategoryMSBSubComboBox, &CategoryLSBSubComboBox,
                                      &UsernameField,          &PasswordField,
                                      &WebAddressField,        &NotesField,
                                      &CancelButton,           &SaveButton,
                                      &UsernameTypeMenu,       &PasswordTypeMenu,
                                      &TextclipCheckBox};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1]->widget(), order[i]->widget());

    bindHandlers();
    bindLimitReports();
}
