#include "framework/folder_item.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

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
// six letters or digits that mkostemp chooses. Long names are cut so that the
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
        if (!name.empty()) names.push_back(name.string());
    }
    return names;
}

}  // namespace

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
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), S_IRWXU) == 0) ::chmod(folder.c_str(), S_IRWXU);
        if (slash == std::string::npos) break;
    }
    return isDirectory();
}

bool FolderItem::remove() const {
    if (!isSet()) return false;
    std::error_code error;
    fs::remove(path_, error);
    return !fs::exists(fs::symlink_status(path_, error));
}

bool FolderItem::removeTree() const {
    if (!isSet()) return false;
    std::error_code error;
    fs::remove_all(path_, error);
    return !fs::exists(fs::symlink_status(path_, error));
}

void FolderItem::copyFileTo(const FolderItem& destination) const {
    writeFileAtomically(destination, readFile(*this));
}

std::vector<FolderItem> FolderItem::items() const {
    std::vector<FolderItem> found;
    std::error_code error;
    if (!isDirectory()) return found;
    for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
        found.push_back(child(it->path().filename().string()));
    }
    std::sort(found.begin(), found.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name() < b.name(); });
    return found;
}

bool FolderItem::contains(const FolderItem& other) const {
    if (!isSet() || !other.isSet()) return false;
    const std::vector<std::string> outer = realNames(path_);
    const std::vector<std::string> inner = realNames(other.path_);
    if (outer.empty() || inner.empty() || inner.size() < outer.size()) return false;
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

std::string readFile(const FolderItem& file) {
    const int fd = ::open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("open", file.path(), errno);
    std::string content;
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(info.st_size);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            fail("read", file.path(), error);
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

void writeFileAtomically(const FolderItem& file, const std::string& bytes) {
    if (!file.isSet()) throw FileError("Could not write a file without a path");
    const FolderItem target(writeTarget(file));
    std::string temporary = temporaryTemplate(target);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) fail("create a file beside", file.path(), errno);

    const auto abandon = [&](std::string_view action, int error) {
        ::unlink(temporary.c_str());
        fail(action, file.path(), error);
    };
    const bool written =
        ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && posix::writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) abandon("write", written ? errno : writeError);
    if (::rename(temporary.c_str(), target.path().c_str()) != 0) abandon("replace", errno);

    const FolderItem folder = target.parent();
    syncFolder(folder.isSet() ? folder.path() : std::string("."));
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

}  // namespace fw
