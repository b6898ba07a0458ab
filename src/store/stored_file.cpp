/*
 * Turns the framework's file errors into plain answers: reading gives none silently, while
 * replacing and copying show a box and give false. Only fw::FileError is caught, so running out of
 * memory, for one, still reaches the caller.
 */
#include "store/stored_file.h"

#include <cerrno>
#include <system_error>

#include "util/error_box.h"

namespace Store {

std::optional<std::string> readStoredFile(const fw::FolderItem& file) {
    // Only regular files: opening a named pipe or a device could block or
    // never end.
    try {
        return fw::readRegularFile(file, kMaxStoredFileBytes);
    } catch (const fw::FileError&) {
        // Unreadable and missing look alike to the caller; copyStoredFile needs the reason, so it
        // calls fw::readRegularFile itself.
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

bool replaceStoredFile(const fw::FolderItem& file, const std::string& bytes, const char* label,
                       fw::FileSharing sharing) {
    try {
        fw::writeFileAtomically(file, bytes, sharing);
        return true;
    } catch (const fw::FileError& e) {
        reportFailure(label, e);
        return false;
    }
}

bool copyStoredFile(const fw::FolderItem& source, const fw::FolderItem& target, const char* label) {
    std::optional<std::string> bytes;
    try {
        bytes = fw::readRegularFile(source, kMaxStoredFileBytes);
        // Tests for a result, not for length: an empty text passes and is copied. The throw lands
        // in the catch below, so a missing source is reported like an unreadable one.
        if (!bytes)
            throw fw::FileError("Could not open " + source.path() + ": " +
                                std::generic_category().message(ENOENT));
    } catch (const fw::FileError& e) {
        reportFailure(label, e);
        return false;
    }
    // Outside the try, since replaceStoredFile reports its own failure; the copy is owner-only
    // whatever the source's sharing.
    return replaceStoredFile(target, *bytes, label);
}

}  // namespace Store
