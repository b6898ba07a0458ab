// The application object's events: the start-up sequence (Event_Open), the
// new-document and open-document events that load the data file and run the
// login, and the start of the programs around them.
#pragma once

#include "framework/folder_item.h"

namespace App {

// The start-up sequence: single instance, constants, folders, the
// preferences folder and its migration, file locations, splash, stored news,
// Backups folder, distribution log, account lists, a pending document event,
// and last the removal of the CX Server menu. Error box "2" on a failure.
void Event_Open();
// Launch without a document: loads or creates the data file, offers the
// portable first-run copy, runs the login. Error box "1" on a failure.
void Event_NewDocument();
// A data file given to the program (the command line, a file manager); the
// login's account switch runs it as openDocument. Error box "3" on a failure.
void Event_OpenDocument(const fw::FolderItem& file);
// Gives the login window's password field the focus.
void Event_Activate();

// The steps of the start-up sequence that tests look at on their own.
// The preferences folder, migrating the older folders into it.
void choosePreferencesFolder();
// Opens DistributionLog.txt for appending and writes the launch line.
void openDistributionLog();
// Fills the account popups of the login and preferences windows.
void fillAccountLists();
// The launch line's text for the current time.
std::string launchLine();

// For tests that start the program more than once in one process: puts the
// shell's state back as at process start.
void resetShellForTests();
void resetShutdownForTests();

// Open, then the one document event; what the programs run once their event
// loop has started.
void startApplication(int argc, char** argv);
}  // namespace App
