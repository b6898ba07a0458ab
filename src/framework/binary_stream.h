// An open file that the program appends to, as the framework's binary stream
// opened for writing: the logs hold one each for the whole run.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/folder_item.h"

namespace fw {

class BinaryStream {
public:
    // Opens the file for writing at its end, creating it (owner-only
    // permissions) when missing. Throws FileError when it cannot, and when
    // anything but a regular file is there (a link, a FIFO, a device, a
    // folder), which is never opened in a way that could block.
    static std::shared_ptr<BinaryStream> openForAppend(const FolderItem& file);
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    // Writes at the end, straight to the kernel: nothing is buffered across
    // entries, so the program crashing loses none. A write to a closed stream
    // is dropped.
    // Throws FileError.
    void write(const std::string& bytes);
    // Nothing to do, as every write has reached the kernel already; not a
    // sync to disk, which would be far too slow for logs.
    void flush();
    // Idempotent; the destructor closes too.
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    BinaryStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;  // for error texts
};

}  // namespace fw
