// The hover help: each control's sentence in HelpText while the pointer is
// over it, black when the control is enabled and dark red when not; leaving
// it empties HelpText. Three controls say something else for an exporter
// than for an importer.
#include "distribution/auto_distribution_dialog.h"
#include "framework/text.h"

namespace {

// Paragraphs are parted by one empty line.
std::string paragraphs(std::initializer_list<std::string> parts) {
    // The separator goes in before a part, and only once some text exists, so there is none at the
    // start or the end: {"A", "B"} gives A, two CRs, B. An empty part in the middle still brings
    // its own separator, so {"A", "", "B"} has four CRs between A and B.
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += fw::CR + fw::CR;
        text += part;
    }
    return text;
}

// The two sample addresses: one on the local network, one on the Internet.
const std::string kLanSample = "http://192.168.1.20/personal.cxd";
// Both samples must stay above kAddressOpening, which is built from them when the program starts.
// Strings in one source file are constructed in the order they are defined, so moving a sample
// below it would make it read a string not yet constructed.
const std::string kInternetSample = "http://www.example.com/company.cxd";

// Shared by the web address radio button and the address field, so that both describe the download
// alike; each adds its own ending.
const std::string kAddressOpening =
    "The .cxd file located at this URL will be downloaded as a web page (ie. using HTTP) and "
    "imported. The URL can be on a LAN (eg. " +
    kLanSample + ") or on the Internet (eg. " + kInternetSample + ").";

// Used only for an exporter's file path field. The path button and the on-every-change schedule
// carry similar sentences written out in full, so a change of this advice has to be made in those
// places too.
const std::string kTessarinFolder =
    "If you export to a location inside a Tessarin* Web-enabled folder, the latest .cxd file "
    "will always be immediately available to Custodex users on your LAN.";

}  // namespace

// The second paragraph matters most while the button is disabled: the help then appears in dark
// red and tells the user why. Enabled() is read when the pointer enters, as in the other handlers
// here.
void AutoDistributionDialog::ImportExportButton_MouseEnter() {
    helpEnterText(paragraphs({"Import or export the .cxd file for the selected Importer/Exporter "
                              "immediately. ",
                              "If an importer or exporter is missing required information, this "
                              "button will be disabled."}),
                  ImportExportButton.Enabled());
}

// The exception in brackets follows from where edits are kept. Names, passwords, schedules and
// locations go into the window's working copy, but EnableAutoDistributionCheckBox_Action writes
// straight to Store::enableAutoDistribution, so cancelling does not take it back. The sentence
// must change if that handler ever does.
void AutoDistributionDialog::MyCancelButton_MouseEnter() {
    helpEnterText(
        "Close this window without saving any changes to the Importer/Exporter data "
        "(only the 'Enable Auto-Distribution' checkbox setting is stored).",
        MyCancelButton.Enabled());
}

// The two button names are quoted as plain text, so a new caption on either button has to be
// repeated here.
void AutoDistributionDialog::CategoryListBox_MouseEnter() {
    helpEnterText(
        "Select the categories you want to export by checking their checkboxes. All "
        "categories can be set by pressing the 'Set All' button, and cleared by "
        "pressing the 'Clear All' button.",
        CategoryListBox.Enabled());
}

// The text holds for a typed password and for one picked in the popup alike, since picking a row
// only puts that service's password into this field.
void AutoDistributionDialog::MasterPasswordField_MouseEnter() {
    helpEnterText(
        paragraphs({"The password used to encrypt the exported file (adding a layer of AES 128-bit "
                    "encryption on top of the normal 896-bit encryption), and decrypt the imported "
                    "file.",
                    "Note: Files exported by the auto-distribution system do not include data for "
                    "master password recovery (ie. lose the password, lose the data). It is better "
                    "to backup data by manually exporting it."}),
        MasterPasswordField.Enabled());
}

// The exception for 'CXDistribution' is a promise about setCategoryCheckboxes(true), which the
// button calls; the two have to agree. The second paragraph gives the user the reason for it:
// passwords in that category would otherwise travel with the exports.
void AutoDistributionDialog::SetAllButton_MouseEnter() {
    helpEnterText(
        paragraphs({"Set all categories, except the special 'CXDistribution' category - you must "
                    "manually check this category if you wish to include it.",
                    "It is recommended that you exclude this category from exporters, to prevent "
                    "these special passwords being automatically distributed to users (you should "
                    "selectively distribute these passwords via other means)."}),
        SetAllButton.Enabled());
}

void AutoDistributionDialog::ClearAllButton_MouseEnter() {
    helpEnterText("Clear all categories.", ClearAllButton.Enabled());
}

// The 15 seconds are only words here and are not read from DisplayPasswordTimer, so a different
// timeout needs a new sentence. The second press is handled by the same action as the first,
// through fw::ui::pressUnmask.
void AutoDistributionDialog::UnmaskButton_MouseEnter() {
    helpEnterText(
        "Display the 'Master Password To Use' for 15 seconds. Pressing the button again "
        "before this timeout masks it immediately.",
        UnmaskButton.Enabled());
}

void AutoDistributionDialog::ImporterExporterListBox_MouseEnter() {
    helpEnterText(
        paragraphs({"Shows all the importers and exporters set for auto-distribution of passwords.",
                    "If an importer or exporter is missing required information, 'incomplete' will "
                    "be tagged onto it's description. Only complete importers/exporters can be "
                    "active."}),
        ImporterExporterListBox.Enabled());
}

// Only exports are mentioned, since this schedule reacts to changes in the user's own services.
// Choosing it stores "OnEveryChange", without any minutes.
void AutoDistributionDialog::EveryChangeRadioButton_MouseEnter() {
    helpEnterText(
        paragraphs({"Automatically export the .cxd file after any change is made to any service in "
                    "the selected categories.",
                    "If you set this option and export to a location inside a Tessarin* "
                    "Web-enabled folder, the latest .cxd file will always be immediately available "
                    "to Custodex users on your LAN.",
                    "*Tessarin(TM) is a Quillon Software product containing a simple integrated "
                    "Web server."}),
        EveryChangeRadioButton.Enabled());
}

// Both button captions are named because this schedule serves importers and exporters alike, and
// the text does not depend on ExportMode. The stored schedule is the word "Manually".
void AutoDistributionDialog::ManuallyRadioButton_MouseEnter() {
    helpEnterText(
        paragraphs({"Manually import or export a .cxd file. The import or export can be triggered "
                    "by selecting the importer/exporter and pressing the 'Import Now' or 'Export "
                    "Now' button.",
                    "You can set an importer/exporter to 'Manual' to exclude it from being queued "
                    "when auto-distribution is enabled. This can be useful for testing, or "
                    "temporarily disabling an importer/exporter."}),
        ManuallyRadioButton.Enabled());
}

void AutoDistributionDialog::EveryMinutesRadioButton_MouseEnter() {
    helpEnterText("Automatically import or export a .cxd file at the set interval.",
                  EveryMinutesRadioButton.Enabled());
}

// The minimum repeats kMinimumPeriod from the editing code, and both must change together. Typing
// 5 stores "Every 10", while 15 is stored as "Every 15"; an empty field also counts as below the
// minimum. The field's key handler lets through digits and control keys only.
void AutoDistributionDialog::ImportExportPeriodField_MouseEnter() {
    helpEnterText(
        "The interval, in minutes, between an automatic import or export. The minimum "
        "interval is 10 minutes.",
        ImportExportPeriodField.Enabled());
}

// The sentence does not list the rules for names. A name that is empty, already taken by another
// entry or begins with an engine prefix is refused when editing ends, and the reason appears in
// StatusText rather than in the help.
void AutoDistributionDialog::NameField_MouseEnter() {
    helpEnterText("The name of the Importer/Exporter.", NameField.Enabled());
}

void AutoDistributionDialog::AddExporterButton_MouseEnter() {
    helpEnterText("Add a new exporter to the Importers/Exporters listbox.",
                  AddExporterButton.Enabled());
}

void AutoDistributionDialog::RemoveButton_MouseEnter() {
    helpEnterText("Remove the selected importer or exporter from the Importers/Exporters listbox.",
                  RemoveButton.Enabled());
}

// Closing depends on the name being accepted: pressing this button takes the focus from the name
// field, and a refusal at that moment is remembered so that the window stays open.
void AutoDistributionDialog::SaveButton_MouseEnter() {
    helpEnterText("Save all the Importer/Exporter data to disk and close this window.",
                  SaveButton.Enabled());
}

void AutoDistributionDialog::AddImporterButton_MouseEnter() {
    helpEnterText("Add a new importer to the Importers/Exporters listbox.",
                  AddImporterButton.Enabled());
}

void AutoDistributionDialog::SrcDstURLRadioButton_MouseEnter() {
    helpEnterText(
        paragraphs({kAddressOpening + "You can easily set up a web server on a central computer by "
                                      "installing Tessarin* and use it to serve password files.",
                    "*Tessarin(R) is a free Quillon Software product containing a "
                    "simple integrated Web server."}),
        SrcDstURLRadioButton.Enabled());
}

// No footnote is needed here, because this ending names no starred product.
void AutoDistributionDialog::ImportURLField_MouseEnter() {
    helpEnterText(kAddressOpening +
                      "You can use a web server on a central computer and use it to serve "
                      "password files.",
                  ImportURLField.Enabled());
}

void AutoDistributionDialog::ImportExportFilePathField_MouseEnter() {
    // ExportMode is read at each entry, so the help follows the kind of entry being edited. For an
    // exporter the file is a target that will be replaced; for an importer it is a source that
    // must be reachable.
    if (ExportMode) {
        helpEnterText(paragraphs({"The path of the exported .cxd file. If a file with this name "
                                  "already exists at this location, it is automatically "
                                  "overwritten during an export.",
                                  kTessarinFolder,
                                  "*Tessarin(R) is a free Quillon Software product containing a "
                                  "simple integrated Web server."}),
                      ImportExportFilePathField.Enabled());
        return;
    }
    helpEnterText(
        "The path of the .cxd file to be imported. The file can be located on a local "
        "hard drive, or any accessible shared network drive.",
        ImportExportFilePathField.Enabled());
}

void AutoDistributionDialog::ExportPathSelectButton_MouseEnter() {
    // The split mirrors ExportPathSelectButton_Action, which opens a save dialog for an exporter
    // and an open dialog for an importer. That is why only the importer's text asks for an
    // existing file. The overwriting happens when the export runs, not when the path is chosen.
    if (ExportMode) {
        helpEnterText(
            paragraphs({"Set the location to save the exported file. If a file with this name "
                        "already exists at this location, it is automatically overwritten during "
                        "an export.",
                        "If you export to a location inside a Tessarin* Web-enabled folder, the "
                        "latest .cxd file will always be immediately available (via it's URL) to "
                        "Custodex users on your LAN.",
                        "*Tessarin(TM) is a Quillon Software product containing a simple "
                        "integrated Web server."}),
            ExportPathSelectButton.Enabled());
        return;
    }
    helpEnterText(
        "Select the file to be imported. The file must already exist at the designated "
        "location to be selected (this verifies that it is accessible for import).",
        ExportPathSelectButton.Enabled());
}

void AutoDistributionDialog::SrcDstFilePathRadioButton_MouseEnter() {
    // Both texts send the user on to the '...' button because choosing this radio button clears
    // the location: until a file is picked there, the entry has none.
    helpEnterText(ExportMode ? "Set a file as the export destination by pressing the '...' button."
                             : "Set a file as the import source by pressing the '...' button.",
                  SrcDstFilePathRadioButton.Enabled());
}

// This setting covers the whole system and not the selected entry, so the text speaks of the list
// as a whole.
void AutoDistributionDialog::EnableAutoDistributionCheckBox_MouseEnter() {
    helpEnterText(
        "Enable the automatic password distribution system, based on the list of "
        "importers and exporters shown below.",
        EnableAutoDistributionCheckBox.Enabled());
}

// The CX Server controls are never shown and have no sentence of their own.
void AutoDistributionDialog::SrcDstCXServerRadioButton_MouseEnter() {
    // The empty text still goes through helpEnterText, so this control keeps the same enter and
    // exit pair as the others and a sentence can be added here alone.
    helpEnterText("", SrcDstCXServerRadioButton.Enabled());
}

void AutoDistributionDialog::TestCXServerConnectionButton_MouseEnter() {
    helpEnterText("", TestCXServerConnectionButton.Enabled());
}

void AutoDistributionDialog::CXServerURLField_MouseEnter() {
    helpEnterText("", CXServerURLField.Enabled());
}

void AutoDistributionDialog::CXServerPortField_MouseEnter() {
    helpEnterText("", CXServerPortField.Enabled());
}

// Every MouseExit empties the help.
void AutoDistributionDialog::ImportExportButton_MouseExit() {
    // helpExitText is not told which control was left. Moving straight from one control to the
    // next therefore relies on the exit being handled before the new entry, or the new sentence
    // would be emptied too.
    helpExitText();
}
void AutoDistributionDialog::MyCancelButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::CategoryListBox_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::MasterPasswordField_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::SetAllButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ClearAllButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::UnmaskButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ImporterExporterListBox_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::EveryChangeRadioButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ManuallyRadioButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::EveryMinutesRadioButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ImportExportPeriodField_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::NameField_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::AddExporterButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::RemoveButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::SaveButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::AddImporterButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::SrcDstURLRadioButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ImportURLField_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ImportExportFilePathField_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::ExportPathSelectButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::SrcDstFilePathRadioButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::SrcDstCXServerRadioButton_MouseExit() {
    // The controls without a sentence have exit handlers too, so each MouseEnter in this group has
    // its counterpart.
    helpExitText();
}
void AutoDistributionDialog::EnableAutoDistributionCheckBox_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::TestCXServerConnectionButton_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::CXServerURLField_MouseExit() {
    helpExitText();
}
void AutoDistributionDialog::CXServerPortField_MouseExit() {
    helpExitText();
}
