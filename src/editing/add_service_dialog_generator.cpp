// The password generator button beside the password field and its
// contextual menu of types and lengths.
#include <QGuiApplication>

#include "editing/add_service_dialog.h"
#include "editing/password_generator.h"
#include "framework/text.h"
#include "mainwindow/context_menu.h"
#include "store/preferences_state.h"

// Puts a generated password into the password field, replacing its text. A plain click uses the
// type and size held in the store; a right-click opens a menu whose choice applies to that one
// password and leaves the stored settings unchanged. The menu's entries carry a tag of type and
// length, which the action handler splits again and passes on to this method.
std::string AddServiceDialog::generatePassword(const std::string& type, int32_t length) {
    return Editing::generatePassword(type, length);
}

void AddServiceDialog::GenerateRandomButton_Action() {
    PasswordField.setText(
        Editing::generateButtonPassword(Store::passwordGeneratorType, Store::passwordSize));
}

bool AddServiceDialog::GenerateRandomButton_MouseDown(int x, int y) {
    // A right press opens the menu and returns before the pressed picture is set; other presses go
    // on to the picture.
    if (QGuiApplication::mouseButtons() & Qt::RightButton) {
        showGeneratorMenu();
        return false;
    }
    return GenerateRandomButton.setButtonDownPict(x, y);
}

void AddServiceDialog::GenerateRandomButton_MouseUp(int x, int y) {
    GenerateRandomButton.setButtonUpPict(x, y);
}

void AddServiceDialog::GenerateRandomButton_MouseEnter() {
    const std::string kind =
        fw::equalsCI(Store::passwordGeneratorType, "Alphanumeric") ? "alphanumeric" : "hexadecimal";
    helpEnterText("Generate a " + fw::formatCount(Store::passwordSize) + " character random " +
                      kind +
                      " password for the service. Right-Click this button to select alternative "
                      "password types and sizes.",
                  GenerateRandomButton.Enabled());
}

void AddServiceDialog::GenerateRandomButton_MouseExit() {
    helpExitText();
}

std::vector<AddServiceDialog::GeneratorMenuEntry> AddServiceDialog::generatorMenuEntries() {
    // Each size yields a row showing the bare number and a tag joining type and number:
    // "Hexadecimal" with "64" shows "64" and carries "Hexadecimal-64". Type names must contain no
    // hyphen, because the tag is split there.
    const auto lengths = [](const std::string& type, std::initializer_list<const char*> sizes) {
        std::vector<GeneratorMenuEntry> entries;
        for (const char* size : sizes)
            entries.push_back({size, type + "-" + size, {}});
        return entries;
    };
    return {
        {"Default", "", {}},
        {"Alphanumeric", "", lengths("Alphanumeric", {"8", "12", "16"})},
        {"Numeric", "", lengths("Numeric", {"4", "8", "12", "16"})},
        {"Special Mix", "", lengths("Special", {"8", "12", "16"})},
        {"Hexadecimal", "", lengths("Hexadecimal", {"16", "32", "64", "128", "256", "512"})},
    };
}

bool AddServiceDialog::GenerateRandomButton_ContextualMenuAction(const GeneratorMenuEntry& chosen) {
    // "Default" is known by its text and must be tested before the tag, which is empty for it as
    // for the rows that only open a submenu.
    if (chosen.text == "Default") {
        PasswordField.setText(generatePassword(Store::passwordGeneratorType, Store::passwordSize));
        return true;
    }
    if (chosen.tag.empty()) return false;
    const std::string type = fw::nthField(chosen.tag, "-", 1);
    const double length = fw::val(fw::nthField(chosen.tag, "-", 2));
    // The length is checked while still a double, before the cast. A tag without a type or with a
    // length below 1 leaves the field unchanged, yet still counts as handled.
    if (!type.empty() && length >= 1)
        PasswordField.setText(generatePassword(type, static_cast<int32_t>(length)));
    return true;
}

void AddServiceDialog::showGeneratorMenu() {
    const std::vector<GeneratorMenuEntry> entries = generatorMenuEntries();
    std::vector<MainWindowLook::ContextMenuItem> items;
    // Items are added in the order of entries, one for one, so the index that comes back can be
    // used directly on entries.
    for (const GeneratorMenuEntry& entry : entries) {
        MainWindowLook::ContextMenuItem item{entry.text, {}, false};
        for (const GeneratorMenuEntry& sub : entry.subEntries)
            item.submenu.push_back(sub.text);
        items.push_back(item);
    }
    // The button's top left corner in screen coordinates, so the menu opens at the button and not
    // at the mouse.
    const QPoint at = GenerateRandomButton.widget()->mapToGlobal(QPoint(0, 0));
    const auto choice = MainWindowLook::contextMenus().choose(items, at.x(), at.y());
    // No choice, or an index outside the list, ends here with the password untouched.
    if (!choice || choice->item < 0 || choice->item >= static_cast<int>(entries.size())) return;
    const GeneratorMenuEntry& entry = entries[static_cast<size_t>(choice->item)];
    // A negative subItem means a top-level row was chosen. That generates for "Default"; for a row
    // that only heads a submenu the handler returns false and nothing changes.
    if (choice->subItem < 0) {
        GenerateRandomButton_ContextualMenuAction(entry);
    } else if (choice->subItem < static_cast<int>(entry.subEntries.size())) {
        GenerateRandomButton_ContextualMenuAction(
            entry.subEntries[static_cast<size_t>(choice->subItem)]);
    }
}
