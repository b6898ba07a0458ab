// The framework's named mutex: a lock that every process of the same user
// sees by its name. On Linux it is an flock on a lock file in
// $XDG_RUNTIME_DIR (or, when that is unset, in the temporary folder with the
// user id in the file's name). The kernel drops an flock when its process
// ends, however it ends, so a crashed run leaves no stale lock.
#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// The lock file could not be opened or owned: no other holder is known.
class LockFileError : public std::runtime_error {
public:
    LockFileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

class NamedMutex {
public:
    explicit NamedMutex(std::string name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    const std::string& name() const { return name_; }
    // Takes the lock without waiting; false only when another holder has it.
    // True at once when this object holds it. A lock file that cannot be
    // opened, is not this user's own regular file, or refuses the lock for
    // another reason throws LockFileError.
    bool TryEnter();
    // Releases the lock if this object holds it.
    void Leave();
    bool held() const { return fd_ >= 0; }

    // The holder's name for whoever finds the lock taken: written into the
    // lock file (this user's own, owner-only) while this object holds it.
    // Only letters, digits and blanks are kept, at most kMaxHolderName.
    void setHolderName(const std::string& holder);
    // After a TryEnter that found another holder: the name that holder wrote,
    // empty when it wrote none.
    const std::string& otherHolder() const { return otherHolder_; }
    static constexpr size_t kMaxHolderName = 32;

    // Where the lock of that name lives.
    static std::string lockFilePath(const std::string& name);

private:
    std::string name_;
    std::string otherHolder_;
    int fd_ = -1;
};

}  // namespace fw
