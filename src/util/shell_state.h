// Program-wide state that the application shell sets at start-up and the rest
// of the program reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/binary_stream.h"
#include "framework/ci_dictionary.h"
#include "framework/folder_item.h"

class GeneralMessageDialog;

namespace App {

// The line end appended to log entries and monitor lines: one LF, the
// system's own, so that an editor shows the logs' lines.
extern std::string logLineEnd;
// The two logs, open for appending for the whole run; unset (null) when their
// folder is unknown. Closed when the main window closes, but left set.
extern std::shared_ptr<fw::BinaryStream> distributionLogStream;
extern std::shared_ptr<fw::BinaryStream> dataLogStream;
// Set when the activity monitor was asked for (Control and Shift at launch).
extern bool monitorEnabled;

// The control-key characters of the key filters, set at start-up: Backspace
// (8), Delete (127) and the left and right arrows (28, 29). They hold their
// values from the start, so a filter works before start-up has run too.
extern std::string backspaceChar;
extern std::string deleteChar;
extern std::string leftArrowChar;
extern std::string rightArrowChar;
// The tick count right after the splash window was shown.
extern int64_t splashStartTicks;
// The operating system's version text, read at start-up.
extern std::string osName;

// --- Start-up flags the store reads ---

// Set at the end of the first new-document or open-document run, after the
// login; never cleared. The window-state saver waits for it.
extern bool isStoreLoaded;
// Set once, at the end of the first new-document or open-document run: the
// data file loaded, the first login passed and the one-second timer going.
// Handlers that must not take the program's filling of their controls for
// the user's doing test it.
extern bool startupComplete;
// True when osName contains "Vista".
extern bool isVista;
// The auto-sync choice of the portable edition's first-run copy window;
// false until that window is confirmed.
extern bool copyPrefsAutoSync;

// --- The start-up's program-wide values and file locations ---

// The program's version, "8.2.5", and the edition's product name.
extern const std::string programVersion;
std::string programTitle();
// The separator of path texts.
extern std::string PathSeparator;

// Set once the program is quitting (the quit timer, the Quit commands, the
// shutdown routine); never cleared. Keeps one quit from starting another.
extern bool isQuitting;
// Another running copy held the single-instance lock at start-up.
extern bool isOtherInstanceRunning;
// Set by the CX Server connection window's "Quit"; cleared at start-up.
extern bool isCustomQuitImmediately;

// From the ready point of the start-up on, document events run as they come;
// before it they only mark themselves pending.
extern bool startupMayProceed;
extern bool NewDocumentEventPending;
extern bool OpenDocumentEventPending;
// The file of the last open-document event.
extern fw::FolderItem ItemStore;
// True after an open-document event, false after a new-document event.
extern bool DocumentLaunchedCX;

// The tick count just before the built-in categories were added.
extern int64_t startupTicks;
// The main window's design height and its collapsed height.
extern int mainWindowExpandedHeight;
extern int mainWindowCollapsedHeight;
// The expand button switches to the floater window.
extern bool useFloaterWindow;

// The text colours of the hover-help lines: enabled and disabled controls.
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};
extern const Colour helpTextBlack;
extern const Colour helpTextRed;

// Program folders next to the program.
extern fw::FolderItem dataFolder;
extern fw::FolderItem skinsFolder;
// "Button_Sets" in skinsFolder; unset without a "Skins" folder.
extern fw::FolderItem buttonSetsFolder;
extern fw::FolderItem userManualFile;

// The main window's PrefFolderFolderItem is set and existed when the
// start-up chose it.
extern bool isPrefFolderAvailable;
// The portable edition's own data file, "Prefs.txt" in dataFolder.
extern fw::FolderItem portablePrefsFile;
// "News.txt" and "DistributionLog.txt" in the data location.
extern fw::FolderItem newsFile;
extern fw::FolderItem distributionLogFile;

// The answers of the portable edition's first-run copy window.
extern std::string copyPrefsUsername;
extern std::string copyPrefsPassword;

// Each account's last online-sync time stamp, kept across account switches.
extern fw::CIDictionary<double> accountSyncTimeStamps;

// The one general message window, made hidden at start-up.
extern GeneralMessageDialog* generalMessageWindow;

}  // namespace App
