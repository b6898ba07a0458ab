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
        ::close(fd);
        // Only a lock held elsewhere means that another holder is running.
        if (error == EWOULDBLOCK) return false;
        throw LockFileError(path, std::strerror(error));
    }
    fd_ = fd;
    return true;
}

void NamedMutex::Leave() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace fw
