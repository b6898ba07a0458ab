#include "framework/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace fw {

namespace {

// Only characters that cannot leave the folder or hide the file.
std::string safeFileName(const std::string& name) {
    std::string result;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        result += plain ? c : '_';
    }
    return result.empty() ? "_" : result;
}

// A holder's name as shown to the user: nothing that could pass for
// another line or another program's text.
std::string plainHolderName(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (result.size() >= NamedMutex::kMaxHolderName) break;
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
        if (plain) result += c;
    }
    return result;
}

std::string readHolderName(int fd) {
    char buffer[NamedMutex::kMaxHolderName] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    return plainHolderName(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace

NamedMutex::NamedMutex(std::string name) : name_(std::move(name)) {}

NamedMutex::~NamedMutex() {
    Leave();
}

std::string NamedMutex::lockFilePath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/" + safeFileName(name) + ".lock";
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
    return folder + "/" + safeFileName(name) + "-" + std::to_string(getuid()) + ".lock";
}

bool NamedMutex::TryEnter() {
    if (fd_ >= 0) return true;
    // The temporary folder is shared: never follow a link planted there, and
    // use only a file of our own.
    const std::string path = lockFilePath(name_);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw LockFileError(path, std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
        ::close(fd);
        throw LockFileError(path, "it is not a file of this user's own");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Only a lock held elsewhere means that another holder is running.
        if (error == EWOULDBLOCK) {
            otherHolder_ = readHolderName(fd);
            ::close(fd);
            return false;
        }
        ::close(fd);
        throw LockFileError(path, std::strerror(error));
    }
    otherHolder_.clear();
    fd_ = fd;
    return true;
}

void NamedMutex::setHolderName(const std::string& holder) {
    if (fd_ < 0) return;
    const std::string name = plainHolderName(holder);
    // A name that cannot be written only leaves the next copy's message
    // without it.
    if (fchmod(fd_, S_IRUSR | S_IWUSR) != 0 || ftruncate(fd_, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = pwrite(fd_, name.data(), name.size(), 0);
}

void NamedMutex::Leave() {
    if (fd_ < 0) return;
    [[maybe_unused]] const int emptied = ftruncate(fd_, 0);
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace fw
