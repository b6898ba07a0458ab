#include "store/stored_file.h"

#include <filesystem>
#include <system_error>

#include "util/error_box.h"

namespace Store {

std::optional<std::string> readStoredFile(const fw::FolderItem& file) {
    if (!file.isSet()) return std::nullopt;
    // Only regular files: opening a named pipe or a device could block or
    // never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.path(), error)) return std::nullopt;
    if (file.length() > kMaxStoredFileBytes) return std::nullopt;
    try {
        std::string content = fw::readFile(file);
        if (static_cast<int64_t>(content.size()) > kMaxStoredFileBytes) return std::nullopt;
        return content;
    } catch (const fw::FileError&) {
        return std::nullopt;
    }
}

namespace {

// The error box's form: the label, then the reason under it.
void reportFailure(const char* label, const fw::FileError& error) {
    CommonModule::showMessage(std::string(label) + "\r\r" + error.what() +
                              "\rNothing was saved; the file on disk is as it was.");
}

}  // namespace

bool replaceStoredFile(const fw::FolderItem& file, const std::string& bytes, const char* label) {
    try {
        fw::writeFileAtomically(file, bytes);
        return true;
    } catch (const fw::FileError& e) {
        reportFailure(label, e);
        return false;
    }
}

bool copyStoredFile(const fw::FolderItem& source, const fw::FolderItem& target, const char* label) {
    std::string bytes;
    try {
        bytes = fw::readFile(source);
    } catch (const fw::FileError& e) {
        reportFailure(label, e);
        return false;
    }
    return replaceStoredFile(target, bytes, label);
}

}  // namespace Store
