// A benchmark's folder for the files it writes and reads back: made on first
// use in /tmp and removed with everything in it when the program ends, so
// that runs leave no data files behind to fill the disk.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) : path_("/tmp/" + prefix + "-XXXXXX") {
        // No figure is worth anything without the folder.
        if (::mkdtemp(path_.data()) == nullptr) {
            std::perror(("cx_bench: could not make " + path_).c_str());
            std::exit(1);
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace bench
