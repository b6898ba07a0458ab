// The framework's folder item: a file or folder by its path. Missing files are
// valid items (Exists is false), as the framework had them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// A file that cannot be read, written or opened; the text names it and why.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation needed a folder item that the framework did not give (no
// executable file, no parent folder, no child).
class NilObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(std::string path) : path_(std::move(path)) {}

    bool isSet() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string name() const;
    FolderItem child(const std::string& name) const;
    FolderItem parent() const;

    bool exists() const;
    bool isDirectory() const;
    int64_t length() const;
    // Seconds since the framework's epoch; 0 when missing.
    double modificationSeconds() const;

    // Creates this folder (and missing parents), readable by the owner only;
    // true when it exists after.
    bool createAsFolder() const;
    // Deletes a file or an empty folder; true when nothing is left there.
    bool remove() const;
    // Deletes a folder with everything in it.
    bool removeTree() const;
    // Copies this regular file to destination (a file path), replacing it
    // atomically, owner-only. Throws FileError, also for anything but a
    // regular file, which is never opened.
    void copyFileTo(const FolderItem& destination) const;
    // The items of this folder, sorted by name; empty when not a folder.
    std::vector<FolderItem> items() const;
    // True when other is this folder or lies anywhere inside it, by their
    // real paths (links and dots resolved, a missing tail taken as written),
    // compared name by name: "/a/bc" is not inside "/a/b".
    bool contains(const FolderItem& other) const;

    bool operator==(const FolderItem& other) const = default;

private:
    std::string path_;
};

// The whole content of a file. Throws fw::FileError when it cannot be read.
std::string readFile(const FolderItem& file);
// The whole content of file when it is a regular file (links followed) of at
// most maxBytes; none when nothing is there. Anything else is never opened
// for reading, as a FIFO or a device could block the program or never end:
// it throws fw::FileError, as a file too large or unreadable does.
std::optional<std::string> readRegularFile(const FolderItem& file, int64_t maxBytes);

// Who may read a file that writeFileAtomically puts in place.
enum class FileSharing {
    // The user's own data: readable and writable by the owner only.
    OwnerOnly,
    // A file made to be shared (already enciphered for others): a replaced
    // file keeps its permissions, a new one gets those the umask gives.
    AsShared,
};

// Writes the file whole: to a temporary file beside it, flushed to disk, then
// renamed over the old one, so a crash or a full disk never leaves half a
// file. Where the file system allows, the temporary file has no name until
// just before the rename, so a kill in the middle leaves nothing behind; the
// name it then gets is noted first (see setTemporaryNotes), as is that of a
// temporary made with a name where the file system has no unnamed files.
// When file is a link, the file it leads to is replaced and the link stays.
// Throws fw::FileError.
void writeFileAtomically(const FolderItem& file, const std::string& bytes,
                         FileSharing sharing = FileSharing::OwnerOnly);

// Removes from folder the temporary files writeFileAtomically can leave there
// when the program is killed in the middle of a write (on a file system
// without unnamed temporary files, or between naming and renaming): only regular files of
// the user's own whose names have exactly its temporary form. Answers how
// many were removed; a missing folder has none. Call it only while no write
// into the folder can be under way (the single-instance lock held).
int removeStaleTemporaries(const FolderItem& folder);

// Where writeFileAtomically notes the names it gives its temporary files (one
// path a line, appended before a file has the name), so that the start can
// remove those a kill left anywhere, a team's folder too; unset (the default)
// notes none. Once no write is under way the notes are removed, so they list
// only what a kill can leave. The note is not synced: a kill loses nothing
// the kernel has.
void setTemporaryNotes(const FolderItem& notesFile);
// Removes the noted temporaries that are still there (only regular files of
// the user's own with the temporary form's names), then the notes. Answers
// how many were removed. As removeStaleTemporaries, only while no write can
// be under way.
int removeNotedTemporaries(const FolderItem& notesFile);
// False makes every write take a named temporary file, as on a file system
// without unnamed ones: for tests of that path.
void setUnnamedTemporariesAllowed(bool allowed);
// For tests of a kill at the worst moment: hook is called with the
// temporary's path once it has its name, just before the rename (nullptr,
// the default, calls nothing).
void setBeforeRenameHook(void (*hook)(const std::string& temporary));

}  // namespace fw
