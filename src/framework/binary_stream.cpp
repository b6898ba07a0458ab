#include "framework/binary_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/posix_file.h"

namespace fw {

namespace {

[[noreturn]] void refuseNonRegular(const FolderItem& file) {
    throw FileError("Could not open " + file.path() + ": it is not a regular file");
}

}  // namespace

std::shared_ptr<BinaryStream> BinaryStream::openForAppend(const FolderItem& file) {
    // Only a regular file of its own name: a FIFO would block the open (or
    // every write), a device would take the log, and a link could lead the
    // entries anywhere. Looked at first, so that nothing else is ever opened.
    struct stat info;
    if (::lstat(file.path().c_str(), &info) == 0 && !S_ISREG(info.st_mode)) refuseNonRegular(file);
    const int fd =
        ::open(file.path().c_str(),
               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENXIO) refuseNonRegular(file);
        throw FileError(posix::failureText("open", file.path(), errno));
    }
    // It may have been swapped for something else in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refuseNonRegular(file);
    }
    return std::shared_ptr<BinaryStream>(new BinaryStream(fd, file.path()));
}

BinaryStream::~BinaryStream() {
    close();
}

void BinaryStream::write(const std::string& bytes) {
    if (fd_ < 0) return;
    if (!posix::writeAll(fd_, bytes)) throw FileError(posix::failureText("write", path_, errno));
}

void BinaryStream::flush() {}

void BinaryStream::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace fw
