#include "framework/binary_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/posix_file.h"

namespace fw {

std::shared_ptr<BinaryStream> BinaryStream::openForAppend(const FolderItem& file) {
    const int fd = ::open(file.path().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(posix::failureText("open", file.path(), errno));
    return std::shared_ptr<BinaryStream>(new BinaryStream(fd, file.path()));
}

BinaryStream::~BinaryStream() {
    close();
}

void BinaryStream::write(const std::string& bytes) {
    if (fd_ < 0)
        return;
    if (!posix::writeAll(fd_, bytes))
        throw FileError(posix::failureText("write", path_, errno));
}

void BinaryStream::flush() {}

void BinaryStream::close() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace fw
