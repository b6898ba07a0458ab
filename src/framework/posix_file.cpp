#include "framework/posix_file.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fw::posix {

bool writeAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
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

std::string failureText(std::string_view action, std::string_view path, int error) {
    std::string text = "Could not ";
    text.append(action).append(" ").append(path).append(": ");
    // std::error_code gives the thread-safe strerror text.
    return text + std::generic_category().message(error);
}

}  // namespace fw::posix
