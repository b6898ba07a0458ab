/*
 * Works out the program's folders as paths, without creating them or checking that they exist.
 * With a root text set, the folder functions answer a fixed name below it and leave the
 * environment unread; otherwise they derive the path from environment variables, the account entry
 * or the running executable. Nothing is cached, so a new root counts from the next call.
 */
#include "framework/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fw {
namespace {

std::string root;

std::string homeFolder() {
    // An empty HOME counts as unset, so the account entry decides then.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// An XDG variable counts only when it holds an absolute path.
std::string xdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return homeFolder() + "/" + fallbackUnderHome;
}

}  // namespace

FolderItem programFolder() {
    if (!root.empty()) return FolderItem(root + "/program");
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return FolderItem(std::filesystem::current_path(error).string());
    return FolderItem(executable.parent_path().string());
}

FolderItem preferencesFolder() {
    if (!root.empty()) return FolderItem(root + "/config");
    return FolderItem(xdgFolder("XDG_CONFIG_HOME", ".config"));
}

FolderItem applicationSupportFolder() {
    if (!root.empty()) return FolderItem(root + "/share");
    return FolderItem(xdgFolder("XDG_DATA_HOME", ".local/share"));
}

FolderItem userHomeFolder() {
    if (!root.empty()) return FolderItem(root + "/home");
    return FolderItem(homeFolder());
}

FolderItem machineApplicationSupportFolder() {
    if (!root.empty()) return FolderItem(root + "/machine-share");
    return FolderItem("/usr/local/share");
}

std::vector<FolderItem> systemDataFolders() {
    if (!root.empty()) return {FolderItem(root + "/machine-share")};
    std::string list = "/usr/local/share:/usr/share";
    // A set list replaces the default even if none of its entries is absolute; the result is then
    // empty.
    if (const char* value = std::getenv("XDG_DATA_DIRS"); value && *value) list = value;
    std::vector<FolderItem> folders;
    size_t start = 0;
    while (start <= list.size()) {
        // The clamp makes the last entry end the loop: "/a:/b" gives colons 2 and 5, then start 6.
        // Unclamped, npos + 1 would wrap to 0 and restart.
        const size_t colon = std::min(list.find(':', start), list.size());
        const std::string entry = list.substr(start, colon - start);
        // Only absolute paths count, as for the other XDG variables.
        if (!entry.empty() && entry[0] == '/') folders.emplace_back(entry);
        start = colon + 1;
    }
    return folders;
}

void setFolderRoot(const std::string& newRoot) {
    root = newRoot;
}
const std::string& folderRoot() {
    // This refers to the live text; copy it before setFolderRoot to restore it later.
    return root;
}

}  // namespace fw
