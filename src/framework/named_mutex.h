// The framework's named mutex: a lock that every process of the same user
// sees by its name. On Linux it is an flock on a lock file in
// $XDG_RUNTIME_DIR (or, when that is unset, in the temporary folder with the
// user id in the file's name). The kernel drops an flock when its process
// ends, however it ends, so a crashed run leaves no stale lock.
#pragma once

#include <string>

namespace fw {

class NamedMutex {
public:
    explicit NamedMutex(std::string name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    const std::string& name() const { return name_; }
    // Takes the lock without waiting; false when another holder has it (or
    // the lock file cannot be opened). True at once when this object holds it.
    bool TryEnter();
    // Releases the lock if this object holds it.
    void Leave();
    bool held() const { return fd_ >= 0; }

    // Where the lock of that name lives.
    static std::string lockFilePath(const std::string& name);

private:
    std::string name_;
    int fd_ = -1;
};

}  // namespace fw
