// The seam for what waits on the user: a window's modal run (question
// windows answer through their program-wide flag), the message box that the
// Qt interaction of interaction.h shows, and the file open, save and folder
// dialogs. The programs
// install the Qt dialogs; a test installs a script that answers each one and
// fails at once on one it did not expect, instead of hanging.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/folder_item.h"

namespace fw {

namespace ui {
class Window;
}

struct FileDialogOptions {
    std::string title;
    // The file-type names the dialog filters by, as the caller gave them
    // ("text/plain;text/csv"); kept so that a test script can check them.
    std::string filter;
    // The extensions those types accept, without points ("txt", "csv");
    // empty for every file.
    std::vector<std::string> extensions;
    // What the dialog calls the files it offers ("Text files").
    std::string filterName;
    // The open dialog offers "All files" beside the types' own filter.
    bool allFiles = false;
    // The save dialog's proposed name.
    std::string defaultName;
    // Where the dialog starts; unset for the dialog's own choice.
    FolderItem initialFolder;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows window modally and returns when it is hidden or closed.
    virtual void runModal(ui::Window& window) = 0;
    // A modal box with text (CR breaks lines) and its one default button.
    virtual void messageBox(const std::string& text) = 0;
    // The chosen file or folder; nullopt when the user cancelled.
    virtual std::optional<FolderItem> chooseFileToOpen(const FileDialogOptions& options) = 0;
    virtual std::optional<FolderItem> chooseFileToSave(const FileDialogOptions& options) = 0;
    virtual std::optional<FolderItem> chooseFolder(const FileDialogOptions& options) = 0;
};

// The filter a file dialog shows for options: the name and its patterns
// ("Text files (*.txt *.csv)"), then "All files (*)" where asked; empty for
// every file.
std::string shownFileFilter(const FileDialogOptions& options);

// The dialogs in force: the Qt dialogs unless a test installed others.
Dialogs& dialogs();
// Installs replacement (not owned; nullptr restores the Qt dialogs) and
// returns the previous one.
Dialogs* setDialogs(Dialogs* replacement);

}  // namespace fw
