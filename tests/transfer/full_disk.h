// A disk that takes no more than a few bytes into any file, made real for
// the process: the file-size limit (RLIMIT_FSIZE, which binds root too)
// lowered, and its signal ignored, so that a write past it fails with EFBIG
// part way, as a write onto a full disk fails with ENOSPC. Reading is not
// limited. Both are put back at the end of the scope.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace transfertest {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*signal_)(int) = SIG_DFL;
};

}  // namespace transfertest
