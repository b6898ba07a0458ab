// The help line: each control's MouseEnter writes its sentence (black for an
// enabled control, dark red for a disabled one) while the main window is in
// front, and MouseExit empties the line.
#include <QLabel>
#include <QPalette>

#include "util/shell_state.h"
#include "mainwindow/main_window.h"
#include "util/guard.h"

namespace {

// Held once because the arrow and the canvas of the same popup both show it; a change here reaches
// both controls. The sort sentence below is shared in the same way.
constexpr const char kSubCategoryHelp[] =
    "Select a service sub-category. Sub-categories allow you to organize and locate services "
    "more effectively.";
constexpr const char kSortHelp[] =
    "Sort the displayed services. For example, this allows you to have recently used services "
    "shown at the top of the list.";

}  // namespace

// ForeMost is set by the window's Activate event and cleared by Deactivate, so a pointer passing
// over a window in the background leaves the line as it was. The check runs inside the guard, at
// the moment the pointer enters.
void MainWindow::helpEnterText(const std::string& text, bool enabled) {
    Guarded("11", [&] {
        if (ForeMost) showHelpLine(text, enabled);
    });
}

// Sets text and colour together, so a red sentence never leaves its colour behind for the next
// enabled control. It does not look at ForeMost itself; helpEnterText does that first.
void MainWindow::showHelpLine(const std::string& text, bool enabled) {
    HelpText.setText(text);
    const App::Colour& colour = enabled ? App::helpTextBlack : App::helpTextRed;
    // The label's palette is copied, changed in one role and set back, which keeps its other
    // colours. WindowText is the role a QLabel draws its text with.
    QPalette palette = HelpText.label()->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    HelpText.label()->setPalette(palette);
}

// Unlike entering, leaving does not ask for ForeMost: a sentence shown before the window lost the
// front still goes when the pointer leaves its control. The colour stays until the next sentence
// sets it.
void MainWindow::helpExitText() {
    HelpText.setText("");
}

void MainWindow::bindHelpHandlers() {
    const auto help = [this](fw::ui::Control& control, const char* name, std::string sentence) {
        // The handler runs long after this function has returned, so it holds its own copy of the
        // sentence but a reference to the control, which must outlive the binding. Enabled() is
        // read on each entry: a control disabled later turns its sentence red without a new
        // binding.
        control.MouseEnter.bind(
            labelOf(std::string(name) + "_MouseEnter"),
            [this, &control, sentence] { helpEnterText(sentence, control.Enabled()); });
        control.MouseExit.bind(labelOf(std::string(name) + "_MouseExit"),
                               [this] { helpExitText(); });
    };
    help(NotesField, "NotesField",
         "Displays notes included with the selected service information. Any text from the "
         "notes can be highlighted and copied to the clipboard.");
    help(ServiceMenu, "ServiceMenu", "Allows you to select the service you need information on.");
    help(CategoryPopupMenu, "CategoryPopupMenu",
         "Show services in the selected category. Selecting 'All' shows all services. Hold down "
         "the 'Ctrl' key to keep the existing service type when changing categories.");
    help(SearchEditField, "SearchEditField",
         "Enter the first characters of a service name to filter the results. Start with '%' to "
         "display all service names containing the text eg. '%foru' finds 'Yo forums'. "
         "Double-click clears it.");
    help(SubCategoryPopupArrow, "SubCategoryPopupArrow", kSubCategoryHelp);
    help(SubCategoryPopupCanvas, "SubCategoryPopupCanvas", kSubCategoryHelp);
    help(SortByPopupArrow, "SortByPopupArrow", kSortHelp);
    help(SortByPopupCanvas, "SortByPopupCanvas", kSortHelp);
    // The arrow and the canvas have different sentences here, so no constant is shared and each is
    // edited on its own.
    help(ServiceTypePopupArrow, "ServiceTypePopupArrow",
         "Show all services, or only a particular type of service in the selected category. For "
         "example, choose 'Show Textclips' when constructing a standardized email.");
    help(ServiceTypePopupCanvas, "ServiceTypePopupCanvas",
         "Show only one service type in the selected category. For example, choose 'Show "
         "Textclips' when constructing a standardized email.");
    help(ExpandButton, "ExpandButton",
         std::string("Minimizes and maximizes the main window. The minimum size takes up very "
                     "little screen area and floats above all other windows") +
             ".");
    help(LockButton, "LockButton",
         "Hides the main window instantly to protect your data from view. You then need to "
         "re-enter your master password to continue.");
    help(MasterPasswordButton, "MasterPasswordButton",
         "Displays the 'Master Password Preferences' dialog, so you can change your master "
         "password and clues for the master password recovery system.");
    help(UnmaskButton, "UnmaskButton",
         "Unmask the password for 15 seconds. Pressing the button again before this timeout "
         "masks it immediately.");

    // The logo shows its own cursor whether or not the window is in front.
    Canvas1.MouseEnter.bind(labelOf("Canvas1_MouseEnter"), [this] {
        Canvas1.widget()->setCursor(Qt::PointingHandCursor);
        // Bound by hand because the helper above sets only the text. The ForeMost check inside
        // this call still holds back the sentence, though not the cursor.
        helpEnterText(
            "Displays the Quillon Software home page (containing more information on Custodex as "
            "well as our other products) in your Web browser.",
            Canvas1.Enabled());
    });
    Canvas1.MouseExit.bind(labelOf("Canvas1_MouseExit"), [this] {
        Canvas1.widget()->setCursor(Qt::ArrowCursor);
        helpExitText();
    });
}
