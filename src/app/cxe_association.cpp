#include "app/cxe_association.h"

#include <cstdint>
#include <optional>
#include <string>

#include "util/edition.h"
#include "app/xdg_association.h"
#include "framework/external_program.h"
#include "framework/folder_item.h"
#include "framework/folders.h"
#include "login/master_password_state.h"
#include "misc/associate_cxe_files_dialog.h"
#include "util/guard.h"

namespace App {
namespace {

// The desktop's lists are small text files; a larger one is not read.
constexpr int64_t kMostListBytes = int64_t{16} * 1024 * 1024;

std::string readIfThere(const fw::FolderItem& file) {
    try {
        // Only a regular file: a FIFO in its place must not hang the program.
        return fw::readRegularFile(file, kMostListBytes).value_or("");
    } catch (const fw::FileError&) {
        return "";
    }
}

fw::FolderItem userMimeFolder() {
    return fw::applicationSupportFolder().child("mime");
}

fw::FolderItem ourMimePackage() {
    return userMimeFolder().child("packages").child("custodex-document.xml");
}

// The type the user's and the system's mime databases give *.cxe; ours when
// our package is in place (its database may not have been rebuilt).
std::optional<std::string> knownCxeType() {
    if (ourMimePackage().exists()) return std::string(kCxeMimeType);
    if (auto type = cxeTypeInGlobs(readIfThere(userMimeFolder().child("globs2")))) return type;
    for (const fw::FolderItem& folder : fw::systemDataFolders())
        if (auto type = cxeTypeInGlobs(readIfThere(folder.child("mime").child("globs2"))))
            return type;
    return std::nullopt;
}

void ensureFolder(const fw::FolderItem& folder) {
    if (!folder.exists() && !folder.createAsFolder())
        throw fw::FileError("cannot create " + folder.path());
}

void registerCxeFiles(bool outweighOthers) {
    const std::string entry = cxeDesktopEntry(fw::programFolder().child("custodex").path());
    if (entry.empty()) throw fw::FileError("the program's path cannot be given to the desktop");
    const fw::FolderItem packages = userMimeFolder().child("packages");
    const fw::FolderItem applications = fw::applicationSupportFolder().child("applications");
    const fw::FolderItem config = fw::preferencesFolder();
    ensureFolder(packages);
    ensureFolder(applications);
    ensureFolder(config);
    fw::writeFileAtomically(ourMimePackage(), cxeMimePackage(outweighOthers));
    fw::writeFileAtomically(applications.child(kCxeDesktopId), entry);
    const fw::FolderItem mimeapps = config.child("mimeapps.list");
    fw::writeFileAtomically(
        mimeapps, withDefaultApplication(readIfThere(mimeapps), kCxeMimeType, kCxeDesktopId));
    // The database is rebuilt when its tool is installed; without it the
    // desktop reads the package at its next rebuild.
    fw::runInstalledProgram("update-mime-database", {userMimeFolder().path()});
}

}  // namespace

void checkCXERegistryEntry() {
    if (portableBuild) return;
    Guarded("AppClass.checkCXERegistryEntry", [&] {
        associateFilesConfirmed = false;
        const std::optional<std::string> type = knownCxeType();
        if (!type) {
            associateFilesConfirmed = true;
        } else {
            const std::string mimeapps =
                readIfThere(fw::preferencesFolder().child("mimeapps.list"));
            if (defaultApplicationFor(mimeapps, *type) == kCxeDesktopId) return;
            Login::isLoginPending = true;
            Login::DialogOpen = true;
            AssociateCXEFilesDialog_ImplicitInstance().ShowModal();
        }
        if (associateFilesConfirmed) registerCxeFiles(type && *type != kCxeMimeType);
    });
}

}  // namespace App
