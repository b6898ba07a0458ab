/*
 * Gives the path set by setExecutableFile while that is not empty, and otherwise reads the
 * kernel's link to the running program anew on each call.
 */
#include "framework/executable_file.h"

#include <filesystem>

namespace fw {
namespace {

std::string& replacement() {
    static std::string path;
    return path;
}

}  // namespace

FolderItem executableFile() {
    if (!replacement().empty()) return FolderItem(replacement());
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return FolderItem(executable.string());
}

void setExecutableFile(const std::string& path) {
    replacement() = path;
}

}  // namespace fw
