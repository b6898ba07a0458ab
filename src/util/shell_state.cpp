/*
 * Defines the program-wide globals and the values they hold until start-up or a later event
 * changes them. Strings and folder items may be constructed during dynamic initialisation, whose
 * order across source files is not fixed, so no other file's static initialiser should read them.
 */
#include "util/shell_state.h"

#include "util/edition.h"

namespace App {

std::string logLineEnd = "\n";
std::shared_ptr<fw::BinaryStream> distributionLogStream;
std::shared_ptr<fw::BinaryStream> dataLogStream;
bool monitorEnabled = false;

std::string backspaceChar = "\x08";
std::string deleteChar = "\x7f";
std::string leftArrowChar = "\x1c";
std::string rightArrowChar = "\x1d";
int64_t splashStartTicks = 0;
std::string osName;

bool isStoreLoaded = false;
bool startupComplete = false;
bool isVista = false;
bool copyPrefsAutoSync = false;

// A const at namespace scope is local to its file unless declared extern first, so this file must
// include the header.
const std::string programVersion = "8.2.5";
std::string programTitle() {
    return portableBuild ? "Roamdex" : "Custodex";
}
std::string PathSeparator = ":";

bool isQuitting = false;
bool isOtherInstanceRunning = false;
bool isCustomQuitImmediately = false;

bool startupMayProceed = false;
bool NewDocumentEventPending = false;
bool OpenDocumentEventPending = false;
fw::FolderItem ItemStore;
bool DocumentLaunchedCX = false;

int64_t startupTicks = 0;
int mainWindowExpandedHeight = 0;
int mainWindowCollapsedHeight = 64;
bool useFloaterWindow = true;

const Colour helpTextBlack{0, 0, 0};
const Colour helpTextRed{170, 0, 0};

fw::FolderItem dataFolder;
fw::FolderItem skinsFolder;
fw::FolderItem buttonSetsFolder;
fw::FolderItem userManualFile;

bool isPrefFolderAvailable = false;
fw::FolderItem portablePrefsFile;
fw::FolderItem newsFile;
fw::FolderItem distributionLogFile;

std::string copyPrefsUsername;
std::string copyPrefsPassword;

fw::CIDictionary<double> accountSyncTimeStamps;

// Null until start-up makes the window; code that can run earlier must test it.
GeneralMessageDialog* generalMessageWindow = nullptr;

}  // namespace App
