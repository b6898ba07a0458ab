/*
 * Works on a path held as text: name, child and parent only cut or join that text, while the other
 * methods ask the file system anew on each call. Queries and folder operations report failure as
 * false, 0 or an empty result, whereas reading and copying throw FileError. copyFileTo goes
 * through readRegularFile, which tells an absent file (nullopt) from one it refuses or cannot read
 * (an exception).
 */
#include "framework/folder_item.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <string_view>

#include "framework/clock.h"
#include "framework/posix_file.h"

namespace fs = std::filesystem;

namespace fw {
namespace {

// The path without trailing slashes, except for the root itself.
std::string_view withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

[[noreturn]] void fail(std::string_view action, std::string_view path, int error) {
    throw FileError(posix::failureText(action, path, error));
}

// The names along the real path (links and dots resolved as far as the path
// exists), the root's included; empty when it cannot be resolved.
std::vector<std::string> realNames(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return {};
    const fs::path real = fs::weakly_canonical(absolute, error);
    if (error) return {};
    std::vector<std::string> names;
    for (const fs::path& name : real.lexically_normal()) {
        // A trailing slash yields an empty last element; dropping it makes "/a/" and "/a" give the
        // same names.
        if (!name.empty()) names.push_back(name.string());
    }
    return names;
}

}  // namespace

// "/a/b/" gives "b", a path without a slash gives itself, and the root has no name.
std::string FolderItem::name() const {
    const std::string_view path = withoutTrailingSlashes(path_);
    if (path == "/") return {};
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

FolderItem FolderItem::child(const std::string& name) const {
    if (!isSet()) return {};
    return FolderItem(path_.back() == '/' ? path_ + name : path_ + "/" + name);
}

FolderItem FolderItem::parent() const {
    std::string_view path = withoutTrailingSlashes(path_);
    const size_t slash = path.rfind('/');
    if (path == "/" || slash == std::string_view::npos) return {};
    // Keeping at least one character makes the parent of "/a" the root rather than an empty path.
    // The second trim handles doubled slashes: "a//b" is cut to "a/" and then to "a".
    path = withoutTrailingSlashes(path.substr(0, std::max<size_t>(slash, 1)));
    return FolderItem(std::string(path));
}

bool FolderItem::exists() const {
    std::error_code error;
    return isSet() && fs::exists(path_, error);
}

bool FolderItem::isDirectory() const {
    std::error_code error;
    return isSet() && fs::is_directory(path_, error);
}

// stat follows links, so a link to a file gives the size of its target; folders and missing paths
// give 0.
int64_t FolderItem::length() const {
    struct stat info;
    if (!isSet() || ::stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return info.st_size;
}

double FolderItem::modificationSeconds() const {
    struct stat info;
    if (!isSet() || ::stat(path_.c_str(), &info) != 0) return 0;
    return static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9 +
           static_cast<double>(kUnixToTotalSeconds);
}

bool FolderItem::createAsFolder() const {
    if (!isSet()) return false;
    // Each missing folder along the path is made owner-only whatever the
    // umask, as the files in it are; existing ones are left as they are.
    const std::string path(withoutTrailingSlashes(path_));
    // Starting at 1 skips the root's slash. For "/a/b" the first pass makes "/a"; the next search
    // finds nothing, so substr takes the whole path and the loop ends before npos is added to.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), S_IRWXU) == 0) ::chmod(folder.c_str(), S_IRWXU);
        if (slash == std::string::npos) break;
    }
    // Failures of mkdir, such as a folder that already exists, are passed over in the loop; what
    // counts is whether a folder is there at the end.
    return isDirectory();
}

bool FolderItem::remove() const {
    if (!isSet()) return false;
    std::error_code error;
    fs::remove(path_, error);
    // Looks at a link itself, not its target, so a dangling link that could not be removed still
    // counts as present. A path that was already missing counts as removed.
    return !fs::exists(fs::symlink_status(path_, error));
}

bool FolderItem::removeTree() const {
    if (!isSet()) return false;
    std::error_code error;
    fs::remove_all(path_, error);
    return !fs::exists(fs::symlink_status(path_, error));
}

void FolderItem::copyFileTo(const FolderItem& destination) const {
    // Only a regular file is read: a FIFO among the copied files must not
    // hang the copy.
    std::optional<std::string> bytes =
        readRegularFile(*this, std::numeric_limits<int64_t>::max() - 1);
    // The limit passed above is one below the maximum because readRegularFile adds 1 to it, which
    // would otherwise overflow.
    if (!bytes) fail("open", path_, ENOENT);
    writeFileAtomically(destination, *bytes);
}

std::vector<FolderItem> FolderItem::items() const {
    std::vector<FolderItem> found;
    std::error_code error;
    if (!isDirectory()) return found;
    // The error-code forms end the listing on a failure instead of throwing, leaving the items
    // found so far.
    for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
        found.push_back(child(it->path().filename().string()));
    }
    // Directories are read in no particular order; sorting by bytes makes the result repeatable,
    // with "B" before "a".
    std::sort(found.begin(), found.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name() < b.name(); });
    return found;
}

// Compares whole names, not characters, so "/a/b" does not contain "/a/bc". A folder contains
// itself.
bool FolderItem::contains(const FolderItem& other) const {
    if (!isSet() || !other.isSet()) return false;
    const std::vector<std::string> outer = realNames(path_);
    const std::vector<std::string> inner = realNames(other.path_);
    // The size check must come before std::equal, which would otherwise read past the end of
    // inner.
    if (outer.empty() || inner.empty() || inner.size() < outer.size()) return false;
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

std::string readFile(const FolderItem& file) {
    const int fd = ::open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("open", file.path(), errno);
    std::string content;
    struct stat info;
    // The size only saves reallocations; the loop reads until read returns 0, so a file that grows
    // or reports size 0 is still read to its end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(info.st_size);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            fail("read", file.path(), error);
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

// maxBytes must be below the largest int64_t, as 1 is added to it further down.
std::optional<std::string> readRegularFile(const FolderItem& file, int64_t maxBytes) {
    if (!file.isSet()) return std::nullopt;
    struct stat info;
    if (::stat(file.path().c_str(), &info) != 0) {
        // ENOTDIR means that a file stands where the path needs a folder, so the file asked for is
        // just as absent.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        fail("look at", file.path(), errno);
    }
    if (!S_ISREG(info.st_mode))
        throw FileError("Could not read " + file.path() + ": it is not a regular file");
    if (info.st_size > maxBytes)
        throw FileError("Could not read " + file.path() + ": it is larger than " +
                        std::to_string(maxBytes) + " bytes");
    // Opened without blocking and looked at again, as it may have been swapped
    // for something else in between.
    std::optional<std::string> content = posix::readRegularFile(file.path(), maxBytes + 1);
    if (!content)
        throw FileError("Could not read " + file.path() +
                        ": it changed into something else while it was read");
    return content;
}

}  // namespace fw
