// The atomic write of a whole file and the clean-up of the temporaries that
// killed writes can leave.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

#include "framework/folder_item.h"
#include "framework/posix_file.h"

namespace fs = std::filesystem;

namespace fw {
namespace {

[[noreturn]] void fail(std::string_view action, std::string_view path, int error) {
    throw FileError(posix::failureText(action, path, error));
}

// Best effort: some file systems cannot sync a folder (EINVAL), which loses
// nothing the rename has not already made safe there.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    if (!synced) fail("sync the folder", folder, error);
}

// The temporary file's name beside the target: "." + the name + the marker +
// six letters or digits chosen at random. Long names are cut so that the
// suffix still fits the file system's limit of 255 bytes.
constexpr size_t kTemporaryNameBytes = 200;
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr size_t kTemporaryUniqueBytes = 6;

std::string temporaryTemplate(const FolderItem& file) {
    const std::string name = file.name().substr(0, kTemporaryNameBytes);
    const FolderItem folder = file.parent();
    return (folder.isSet() ? folder.path() : std::string(".")) + "/." + name +
           std::string(kTemporaryMarker) + std::string(kTemporaryUniqueBytes, 'X');
}

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether name is of the form temporaryTemplate gives, with its unique part
// filled in.
bool isTemporaryName(std::string_view name) {
    constexpr size_t tail = kTemporaryMarker.size() + kTemporaryUniqueBytes;
    if (name.size() < 2 + tail || name.size() > 1 + kTemporaryNameBytes + tail || name[0] != '.')
        return false;
    const std::string_view unique = name.substr(name.size() - kTemporaryUniqueBytes);
    return name.substr(name.size() - tail, kTemporaryMarker.size()) == kTemporaryMarker &&
           std::all_of(unique.begin(), unique.end(), isAsciiLetterOrDigit);
}

// The file a write replaces: file itself, or the file its links lead to, so
// that a data file kept as a link stays one and the file it names gets the
// new content. A link whose file is missing leads to where the file would be.
std::string writeTarget(const FolderItem& file) {
    constexpr int kMostLinks = 40;  // as the kernel's own limit
    std::string path = file.path();
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error) fail("follow the link", file.path(), error.value());
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    fail("follow the link", file.path(), ELOOP);
}

// The permission bits that files the process creates get from the umask.
mode_t currentUmask() {
    // Read rather than set and set back, which would race with other threads
    // creating files.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (n > 0) {
            const std::string_view status(buffer, static_cast<size_t>(n));
            const size_t at = status.find("\nUmask:");
            if (at != std::string_view::npos) {
                size_t i = at + 7;
                while (i < status.size() && (status[i] == '\t' || status[i] == ' '))
                    ++i;
                mode_t mask = 0;
                bool digits = false;
                for (; i < status.size() && status[i] >= '0' && status[i] <= '7'; ++i) {
                    mask = mask * 8 + static_cast<mode_t>(status[i] - '0');
                    digits = true;
                }
                if (digits) return mask & 0777;
            }
        }
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask & 0777;
}

mode_t permissionsFor(const FolderItem& target, FileSharing sharing) {
    if (sharing == FileSharing::OwnerOnly) return S_IRUSR | S_IWUSR;
    struct stat info;
    if (::stat(target.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    return 0666 & ~currentUmask();
}

// Fills the unique part of a temporary name's template.
void fillUnique(std::string& name) {
    static constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mutex guard;
    static std::mt19937_64 generator{std::random_device{}()};
    const std::lock_guard<std::mutex> lock(guard);
    std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
    for (size_t i = name.size() - kTemporaryUniqueBytes; i < name.size(); ++i)
        name[i] = letters[pick(generator)];
}

// The notes of temporaries, set by the program once it holds its lock.
constexpr int64_t kMostNotesBytes = int64_t{16} * 1024 * 1024;
struct TemporaryNotes {
    std::mutex guard;
    std::string path;
    int underWay = 0;  // notes whose write has not ended
    bool unnamedAllowed = true;
};

TemporaryNotes& temporaryNotes() {
    static TemporaryNotes notes;
    return notes;
}

bool unnamedTemporariesAllowed() {
    TemporaryNotes& notes = temporaryNotes();
    const std::lock_guard<std::mutex> lock(notes.guard);
    return notes.unnamedAllowed;
}

// Appends path to the notes, when they are set and it can be; false when it
// was not noted. A note that cannot be written only leaves the temporary to
// the folders' clean-up.
bool noteTemporary(const std::string& path) {
    TemporaryNotes& notes = temporaryNotes();
    const std::lock_guard<std::mutex> lock(notes.guard);
    if (notes.path.empty() || path.find('\n') != std::string::npos) return false;
    const int fd = ::open(notes.path.c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    struct stat info;
    const bool noted =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && posix::writeAll(fd, path + "\n");
    ::close(fd);
    if (noted) ++notes.underWay;
    return noted;
}

// Once no noted write is under way the notes are emptied, so that they only
// ever list the temporaries a kill can leave.
void endNote() {
    TemporaryNotes& notes = temporaryNotes();
    const std::lock_guard<std::mutex> lock(notes.guard);
    if (--notes.underWay == 0 && !notes.path.empty()) ::unlink(notes.path.c_str());
}

// A fresh temporary name beside the target, noted before any file has it and
// until the write ends (the file renamed into place or removed).
class NotedTemporary {
public:
    explicit NotedTemporary(const FolderItem& target) : path_(temporaryTemplate(target)) {
        fillUnique(path_);
        noted_ = noteTemporary(path_);
    }
    ~NotedTemporary() {
        if (noted_) endNote();
    }
    NotedTemporary(const NotedTemporary&) = delete;
    NotedTemporary& operator=(const NotedTemporary&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool noted_ = false;
};

// Gives the unnamed file fd a temporary name beside the target; false (errno
// set) when the system cannot name it.
bool nameUnnamedFile(int fd, const FolderItem& target, std::optional<NotedTemporary>& temporary) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string& name = temporary.emplace(target).path();
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == EEXIST) continue;
        if (errno != ENOENT) return false;
        // No /proc: the empty path form, which some systems allow.
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Makes a new named temporary file beside target, noted first; its
// descriptor, or -1 (errno set).
int createNotedTemporary(const FolderItem& target, std::optional<NotedTemporary>& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string& name = temporary.emplace(target).path();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAndSync(int fd, const std::string& bytes, mode_t permissions) {
    return ::fchmod(fd, permissions) == 0 && posix::writeAll(fd, bytes) && ::fsync(fd) == 0;
}

std::atomic<void (*)(const std::string&)> beforeRename{nullptr};

void renameIntoPlace(const std::string& temporary, const FolderItem& file,
                     const FolderItem& target) {
    if (void (*const hook)(const std::string&) = beforeRename.load()) hook(temporary);
    if (::rename(temporary.c_str(), target.path().c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail("replace", file.path(), error);
    }
    const FolderItem folder = target.parent();
    syncFolder(folder.isSet() ? folder.path() : std::string("."));
}

// The write through an unnamed file; false when the file system has none (or
// the system cannot name one), with nothing left behind.
bool writeThroughUnnamedFile(const FolderItem& file, const FolderItem& target,
                             const std::string& bytes, mode_t permissions) {
    const FolderItem folder = target.parent();
    const std::string folderPath = folder.isSet() ? folder.path() : std::string(".");
    const int fd = ::open(folderPath.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS)
            return false;
        fail("create a file beside", file.path(), errno);
    }
    const bool written = writeAndSync(fd, bytes, permissions);
    const int writeError = errno;
    std::optional<NotedTemporary> temporary;
    const bool named = written && nameUnnamedFile(fd, target, temporary);
    const int nameError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) fail("write", file.path(), writeError);
    if (!named) {
        if (nameError == EEXIST) fail("create a file beside", file.path(), nameError);
        return false;
    }
    if (!closed) {
        const int error = errno;
        ::unlink(temporary->path().c_str());
        fail("write", file.path(), error);
    }
    renameIntoPlace(temporary->path(), file, target);
    return true;
}

}  // namespace

void writeFileAtomically(const FolderItem& file, const std::string& bytes, FileSharing sharing) {
    if (!file.isSet()) throw FileError("Could not write a file without a path");
    const FolderItem target(writeTarget(file));
    const mode_t permissions = permissionsFor(target, sharing);
    if (unnamedTemporariesAllowed() && writeThroughUnnamedFile(file, target, bytes, permissions))
        return;

    // A named temporary file, noted before it is made: what the start's
    // clean-up removes after a kill.
    std::optional<NotedTemporary> temporary;
    const int fd = createNotedTemporary(target, temporary);
    if (fd < 0) fail("create a file beside", file.path(), errno);
    const bool written = writeAndSync(fd, bytes, permissions);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(temporary->path().c_str());
        fail("write", file.path(), error);
    }
    renameIntoPlace(temporary->path(), file, target);
}

int removeStaleTemporaries(const FolderItem& folder) {
    if (!folder.isDirectory()) return 0;
    int removed = 0;
    const uid_t user = ::geteuid();
    std::error_code error;
    for (fs::directory_iterator it(folder.path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name)) continue;
        // Never a link, a folder or another user's file.
        struct stat info;
        const std::string path = folder.child(name).path();
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != user)
            continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

void setTemporaryNotes(const FolderItem& notesFile) {
    TemporaryNotes& notes = temporaryNotes();
    const std::lock_guard<std::mutex> lock(notes.guard);
    notes.path = notesFile.path();
}

int removeNotedTemporaries(const FolderItem& notesFile) {
    std::optional<std::string> noted;
    try {
        noted = readRegularFile(notesFile, kMostNotesBytes);
    } catch (const FileError&) {
        // Notes too large to read (a very long run) are dropped, so that the
        // next run's are read again; anything but a regular file is left.
        struct stat info;
        if (::lstat(notesFile.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(notesFile.path().c_str());
        return 0;
    }
    if (!noted) return 0;
    int removed = 0;
    const uid_t user = ::geteuid();
    for (size_t start = 0; start < noted->size();) {
        size_t end = noted->find('\n', start);
        if (end == std::string::npos) end = noted->size();
        const FolderItem item(noted->substr(start, end - start));
        start = end + 1;
        // Never a link, a folder, another user's file or a name of another form.
        struct stat info;
        if (!item.isSet() || !isTemporaryName(item.name()) ||
            ::lstat(item.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != user)
            continue;
        if (::unlink(item.path().c_str()) == 0) ++removed;
    }
    ::unlink(notesFile.path().c_str());
    return removed;
}

void setUnnamedTemporariesAllowed(bool allowed) {
    TemporaryNotes& notes = temporaryNotes();
    const std::lock_guard<std::mutex> lock(notes.guard);
    notes.unnamedAllowed = allowed;
}

void setBeforeRenameHook(void (*hook)(const std::string& temporary)) {
    beforeRename.store(hook);
}

}  // namespace fw
