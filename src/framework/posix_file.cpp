#include "framework/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "framework/folder_item.h"

namespace fw::posix {

bool writeAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress and no reason: do not spin
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> readRegularFile(const std::string& path, int64_t limit) {
    // Looked at before it is opened: opening a FIFO or a device can block or
    // act on the device.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size >= limit)
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError(failureText("open", path, errno));
    }
    // It may have been swapped for something else in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size >= limit) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileError(failureText("read", path, error));
        }
        content.append(buffer, static_cast<size_t>(n));
        if (static_cast<int64_t>(content.size()) >= limit) {  // it grew while read
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

std::string failureText(std::string_view action, std::string_view path, int error) {
    std::string text = "Could not ";
    text.append(action).append(" ").append(path).append(": ");
    // std::error_code gives the thread-safe strerror text.
    return text + std::generic_category().message(error);
}

}  // namespace fw::posix
