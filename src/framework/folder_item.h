// The framework's folder item: a file or folder by its path. Missing files are
// valid items (Exists is false), as the framework had them.
#pragma once

#include <cstdint>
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
    // Copies this file to destination (a file path), replacing it atomically.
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
// Writes the file whole: to a temporary file beside it, flushed to disk, then
// renamed over the old one, so a crash or a full disk never leaves half a
// file. Created readable and writable by the owner only. When file is a link,
// the file it leads to is replaced and the link stays. Throws fw::FileError.
void writeFileAtomically(const FolderItem& file, const std::string& bytes);

// Removes from folder the temporary files writeFileAtomically leaves there
// when the program is killed in the middle of a write: only regular files of
// the user's own whose names have exactly its temporary form. Answers how
// many were removed; a missing folder has none. Call it only while no write
// into the folder can be under way (the single-instance lock held).
int removeStaleTemporaries(const FolderItem& folder);

}  // namespace fw
